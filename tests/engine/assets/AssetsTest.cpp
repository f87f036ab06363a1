/*
 * Writes small JSON files into a temporary directory and checks what the asset store, the scene
 * loader, the templates and the content validator make of them. The test types are registered
 * under the names the JSON uses, then the store is pointed at the directory and the scene loader
 * is installed; each test adds its own files before loading. The loading tests follow references
 * to objects, components and records to the exact target they must reach. The validator tests look
 * for the message that a broken file has to produce. The store is a process-wide instance, so it
 * is cleared after each test.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/ObjectIO.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Written in JSON by the names given at registration; any other word, such as Huge, is an error.
enum class Kind { Small, Large };

// A reference picks one record out of a file by this ID: Datas/Things#b yields the record priced
// 9.
struct Record {
    std::string ID;
    int price = 0;
};

struct RecordList {
    std::vector<std::shared_ptr<Record>> Datas;
};

// Can point at another link by file and ID, including one in the file being read, which is what
// the chain tests rely on.
struct Link {
    std::string ID;
    AssetRef<Link> next;
};

// The self field refers to a whole list rather than to one record, so a file can be made to name
// itself.
struct LinkList {
    std::vector<std::shared_ptr<Link>> Datas;
    AssetRef<LinkList> self;
};

struct Nested {
    float weight = 0;
    std::vector<int> counts;
};

// Carries one field for each kind of value the reader has to handle: numbers, text, vector,
// colour, enum, list, nested record, and references to an object, a component and an asset.
class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec3 offset{0.0f};
    Color tint;
    Kind kind = Kind::Small;
    std::vector<std::string> tags;
    Nested nested;
    Ref<GameObject> target;
    Ref<Probe> peer;
    AssetRef<Record> record;
    // The validator reports a second component in a scene that carries the same value.
    std::string UniqueID;

    // Not registered as a field, so only Awake sets it. It records whether the object reference
    // was already resolved when Awake ran.
    bool targetSetAtAwake = false;
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

// A second component type, so that a component added by a scene can be told from the template's
// Probe.
class Marker : public Behaviour {
public:
    std::string label;
};

// Runs before each test, so within one process the same names are registered repeatedly.
void RegisterTestTypes() {
    RegisterComponent<Marker>("TestMarker").Field("label", &Marker::label);
    RegisterEnum<Kind>({{"Small", Kind::Small}, {"Large", Kind::Large}});
    RegisterRecord<Record>("TestRecord").Field("ID", &Record::ID).Field("price", &Record::price);
    RegisterRecord<RecordList>("TestRecordList").Field("Datas", &RecordList::Datas);
    RegisterRecord<Link>("TestLink").Field("ID", &Link::ID).Field("next", &Link::next);
    RegisterRecord<LinkList>("TestLinkList").Field("Datas", &LinkList::Datas).Field("self", &LinkList::self);
    RegisterRecord<Nested>("TestNested").Field("weight", &Nested::weight).Field("counts", &Nested::counts);
    // These strings are the keys accepted in JSON; a misspelt one such as cuont is reported as an
    // unknown field.
    RegisterComponent<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("kind", &Probe::kind)
        .Field("tags", &Probe::tags)
        .Field("nested", &Probe::nested)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("record", &Probe::record)
        .Field("UniqueID", &Probe::UniqueID);
}

// Holds the content tree for one test. The temporary directory is declared before the root path
// because the path is initialised from it.
class ContentDir {
public:
    ContentDir() : root_(tmp_.Path()) {}
    void Write(const std::string& rel, const std::string& text) {
        // The extension is added here, so tests name files the way asset references do, without
        // .json.
        auto p = root_ / (rel + ".json");
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before anything loads it.
        std::ofstream(p) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    test_support::TempDir tmp_{"aq-assets"};
    std::filesystem::path root_;
};

// Two records, a and b; tests use b for a reference that resolves and zz for one that does not.
const char* kData = R"({"$type": "TestRecordList", "Datas": [{"ID": "a", "price": 5}, {"ID": "b", "price": 9}]})";

class AssetsTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so the world already exists when the scene loader is
    // installed.
    void SetUp() override {
        RegisterTestTypes();
        dir.Write("Datas/Things", kData);
        AssetStore::Instance().SetRoot(dir.Root());
        InstallSceneLoader();
    }
    // Tests reuse names such as Datas/Things in different directories, so loaded assets must not
    // carry over to the next one.
    void TearDown() override { AssetStore::Instance().Clear(); }
    ContentDir dir;
    test::TestWorld world;
};

} // namespace

TEST_F(AssetsTest, SceneFieldsAndReferencesAreSetBeforeCreationSteps) {
    // Tank refers up to its parent and ahead to Other, which comes later in the file, so
    // references can be resolved only once the objects exist. The peer field names an object but
    // yields its Probe.
    dir.Write("scenes/Main", R"({"objects": [
      {"name": "Island", "position": [1, 2, 3], "layer": 13, "children": [
        {"name": "Tank", "components": [{"type": "Probe", "count": 3, "speed": 1.5, "label": "hi",
          "offset": [0, 1, 0], "tint": "#FF000080", "kind": "Large", "tags": ["x", "y"],
          "nested": {"weight": 2, "counts": [1, 2]}, "target": "Island", "peer": "Other",
          "record": "Datas/Things#b"}]}]},
      {"name": "Other", "active": false, "components": [{"type": "Probe", "enabled": false}]}
    ]})");
    ASSERT_TRUE(world->Scenes().LoadScene("Main"));
    GameObject* tank = world->Find("Island/Tank");
    ASSERT_NE(tank, nullptr);
    auto* p = tank->GetComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, glm::vec3(0, 1, 0));
    // The last two hex digits are alpha: 80 is 128, so 128 / 255 = 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->kind, Kind::Large);
    EXPECT_EQ(p->tags, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(p->nested.counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->target.Get(), world->Find("Island"));
    EXPECT_EQ(p->peer.Get(), world->Find("Other")->GetComponent<Probe>());
    ASSERT_TRUE(p->record);
    EXPECT_EQ(p->record->price, 9);
    // The flag was stored during Awake, so it proves the order, not merely that the reference
    // resolves in the end.
    EXPECT_TRUE(p->targetSetAtAwake);
    EXPECT_EQ(world->Find("Island")->transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(world->Find("Other")->GetComponent<Probe>()->Enabled());
}

TEST_F(AssetsTest, InstantiatedTemplatePointsIntoItsOwnCopy) {
    // The target is a path that starts at the template's own root, so each instance must resolve
    // it among its own children.
    dir.Write("templates/Fish",
              R"({"object": {"name": "Fish", "components": [{"type": "Probe", "target": "Fish/Model"}],
      "children": [{"name": "Model", "position": [0, 0, 2]}]}})");
    GameObject* a = InstantiateTemplate("templates/Fish");
    GameObject* b = InstantiateTemplate("templates/Fish");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), a->FindChild("Model"));
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), b->FindChild("Model"));
    EXPECT_TRUE(a->GetComponent<Probe>()->IsAwake());

    // A live object clones too; a reference outside the copy keeps its target.
    a->GetComponent<Probe>()->peer.Reset(b->GetComponent<Probe>());
    // The copy's target is moved to its own Model child, while peer points at b, outside the
    // copied tree, and stays there. The quaternion is the identity, w first.
    GameObject* c = Instantiate(*a, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(c->GetComponent<Probe>()->peer.Get(), b->GetComponent<Probe>());
    EXPECT_EQ(c->GetComponent<Probe>()->target.Get(), c->FindChild("Model"));
    EXPECT_EQ(c->transform().Position(), glm::vec3(5, 0, 0));
}

TEST_F(AssetsTest, ComponentsWrittenOnATemplateInstanceComeOnTopOfItsOwn) {
    dir.Write("templates/Fish",
              R"({"object": {"name": "Fish", "components": [{"type": "Probe", "target": "Fish/Model"}],
      "children": [{"name": "Model", "position": [0, 0, 2]}]}})");
    // Components written on an instance come on top of the template's.
    dir.Write("scenes/Extra", R"({"objects": [{"name": "Big Fish", "template": "templates/Fish",
      "components": [{"type": "TestMarker", "label": "extra"}]}]})");
    ASSERT_TRUE(world->Scenes().LoadScene("Extra"));
    GameObject* big = world->Find("Big Fish");
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big->GetComponent<Probe>(), nullptr);
    ASSERT_NE(big->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(big->GetComponent<Marker>()->label, "extra");
}

TEST_F(AssetsTest, DataAssetsAreTypeChecked) {
    EXPECT_NE(AssetStore::Instance().Load<RecordList>("Datas/Things"), nullptr);
    EXPECT_EQ(AssetStore::Instance().Load<Record>("Datas/Things"), nullptr) << "wrong type yields none";
    EXPECT_EQ(AssetStore::Instance().Load<RecordList>("Datas/Missing"), nullptr);

    // The list was already loaded above, yet the request still waits for a step, so callers can
    // rely on one order of events.
    auto req = AssetStore::Instance().LoadAsync("Datas/Things");
    EXPECT_FALSE(req->IsDone()) << "an asynchronous load completes on a later frame";
    world.Step();
    EXPECT_TRUE(req->IsDone());
    EXPECT_EQ(req->Get<RecordList>()->Datas.size(), 2u);
}

TEST_F(AssetsTest, RecordsPointingIntoTheirOwnFileResolveOrFailWithoutRecursion) {
    LogCapture captured;
    // Here b points back to a, which has already been read, so it resolves while the file is still
    // loading.
    dir.Write("Datas/Chain",
              R"({"$type": "TestLinkList", "Datas": [{"ID": "a"}, {"ID": "b", "next": "Datas/Chain#a"}]})");
    auto chain = AssetStore::Instance().Load<LinkList>("Datas/Chain");
    ASSERT_NE(chain, nullptr);
    // Compares addresses: the reference must lead to the very record in the list, not to an equal
    // copy.
    EXPECT_EQ(chain->Datas[1]->next.Get(), chain->Datas[0].get());

    dir.Write("Datas/Forward",
              R"({"$type": "TestLinkList", "Datas": [{"ID": "a", "next": "Datas/Forward#b"}, {"ID": "b"}]})");
    dir.Write("Datas/Self", R"({"$type": "TestLinkList", "self": "Datas/Self"})");
    // In Forward, a names b before b has been read; in Self, the file names itself. Either one
    // makes the whole load return null instead of a partly filled list.
    EXPECT_EQ(AssetStore::Instance().Load<LinkList>("Datas/Forward"), nullptr);
    EXPECT_EQ(AssetStore::Instance().Load<LinkList>("Datas/Self"), nullptr);
    EXPECT_TRUE(captured.Contains("must come before the reference"));
    EXPECT_TRUE(captured.Contains("refers to itself"));
}

TEST_F(AssetsTest, FailedSceneLoadKeepsTheCurrentScene) {
    dir.Write("scenes/Bad", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // Belongs to the scene that is current when the load fails, so finding it afterwards shows
    // that scene was not torn down.
    world->CreateObject("Keeper");
    std::string err;
    EXPECT_FALSE(world->Scenes().LoadScene("Bad", &err));
    EXPECT_NE(err.find("unknown component type 'Nope'"), std::string::npos) << err;
    EXPECT_NE(world->Find("Keeper"), nullptr);
}

// One broken file and a piece of the message it must cause. The name also becomes the test's
// suffix, so it has to be unique and use only letters, digits or underscores. The text is a
// std::string because one case builds 90000 brackets at run time.
struct ValidatorCase {
    const char* name;
    const char* file;
    std::string text;
    const char* expected;
};
// GoogleTest finds this by overload lookup and prints the short name instead of the raw bytes of
// the case.
static void PrintTo(const ValidatorCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits the asset fixture, so each case starts with the valid Datas/Things file and registered
// types, and adds one broken file.
class ValidatorTest : public AssetsTest, public ::testing::WithParamInterface<ValidatorCase> {};

TEST_P(ValidatorTest, ReportsFileObjectPathAndReason) {
    const ValidatorCase& c = GetParam();
    dir.Write(c.file, c.text);
    auto errors = ContentValidator(dir.Root()).Run();
    ASSERT_FALSE(errors.empty());
    // The errors are joined because the expected message may be in any of them; extra errors do
    // not fail the case.
    std::string all;
    for (auto& e : errors)
        all += e + "\n";
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    EXPECT_NE(all.find(std::string(c.file) + ".json"), std::string::npos) << all;
}

// Messages name the object by its path, as in R/C for a child, and a duplicate is blamed on the
// later object, Q rather than P. The last two cases are refused while the text is being parsed,
// before any object is looked at.
INSTANTIATE_TEST_SUITE_P(
    ContentErrors, ValidatorTest,
    ::testing::Values(
        ValidatorCase{"Malformed", "scenes/A", R"({"objects": [ {"name": ])", "parse error"},
        ValidatorCase{"UnknownComponent", "scenes/A", R"({"objects": [{"name": "R", "children": [{"name": "C",
            "components": [{"type": "Ghost"}]}]}]})",
                      "R/C: unknown component type 'Ghost'"},
        ValidatorCase{"UnknownField", "templates/T", R"({"object": {"name": "T", "components": [{"type": "Probe",
            "cuont": 1}]}})",
                      "T: unknown field 'cuont' of Probe"},
        ValidatorCase{"WrongValueType", "scenes/A", R"({"objects": [{"name": "R", "components": [{"type": "Probe",
            "count": "three"}]}]})",
                      "Probe.count: expected a number"},
        ValidatorCase{"BrokenReference", "scenes/A", R"({"objects": [{"name": "R", "components": [{"type": "Probe",
            "target": "R/Missing"}]}]})",
                      "broken reference 'R/Missing'"},
        ValidatorCase{"BadAssetReference", "scenes/A", R"({"objects": [{"name": "R", "components": [{"type": "Probe",
            "record": "Datas/Things#zz"}]}]})",
                      "no record with ID 'zz'"},
        ValidatorCase{"UnknownEnum", "scenes/A", R"({"objects": [{"name": "R", "components": [{"type": "Probe",
            "kind": "Huge"}]}]})",
                      "unknown enum value 'Huge'"},
        ValidatorCase{"DuplicateUniqueId", "scenes/A", R"({"objects": [
            {"name": "P", "components": [{"type": "Probe", "UniqueID": "0123"}]},
            {"name": "Q", "components": [{"type": "Probe", "UniqueID": "0123"}]}]})",
                      "Q: duplicate UniqueID '0123'"},
        ValidatorCase{"DataWithoutType", "Datas/Loose", R"({"Datas": []})", "needs a \"$type\""},
        ValidatorCase{"NumberTooBig", "scenes/A", R"({"objects": [], "scale": 1e999})", "number overflow"},
        ValidatorCase{"NestedTooDeep", "scenes/A", "{\"objects\": " + std::string(90000, '[') + "]}",
                      "nested deeper than 256"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsTest, ValidatorAcceptsGoodContentAndReportsMissingRequiredFiles) {
    dir.Write("scenes/Good",
              R"({"objects": [{"name": "R", "components": [{"type": "Probe", "target": "R", "UniqueID": "9f"}]}]})");
    EXPECT_TRUE(ContentValidator(dir.Root()).Run().empty());
    // Registered on the class, not on an instance, so the validator built on the next line sees
    // it. The first run came before this call and had to be free of errors.
    ContentValidator::RequireFile("Datas/AllThings");
    auto errors = ContentValidator(dir.Root()).Run();
    // Exactly one error: the good scene and the data file still add none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Datas/AllThings.json: required file is missing"), std::string::npos);
}
