/*
 * Checks the diver and creature models against the animation controllers that move them. The
 * controllers are read from the shipped content folder, the models are built in a test world by
 * adding their art component, and the two meet where each part path a controller names is looked
 * up under the model. Further tests compare a diver built from nothing with one whose bare parts
 * were already there, and confirm that switching a creature's kind leaves one model behind. Mesh
 * names must be registered before the tests run, which the fixture does.
 */
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "src/art/ArtCatalog.h"
#include "src/art/DiverArt.h"
#include "src/art/FishArt.h"
#include "src/art/FishMeshes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads the JSON, parses it and prepares the controller, recording a test failure where a step
// goes wrong. Parsing comes after RegisterAnimTypes. The file stream isn't checked, so a file that
// can't be opened reaches FromJson as empty text. A failed parse returns null, so callers assert
// on the result; a failed Prepare is recorded but still returns the controller.
std::shared_ptr<engine::AnimatorController> LoadController(const std::string& name) {
    engine::RegisterAnimTypes();
    std::ifstream in(std::string(AQUARIUM_CONTENT_DIR) + "/anim/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto c = engine::AnimatorController::FromJson(text.str(), name, &error);
    EXPECT_NE(c, nullptr) << error;
    if (c) {
        std::vector<std::string> errors;
        EXPECT_TRUE(c->Prepare(&errors)) << (errors.empty() ? "" : errors.front());
    }
    return c;
}

// Looks up each non-empty path in Parts() under the model. The ASSERT returns from this helper
// only: the first missing part ends the search, while the calling test carries on.
void ExpectEveryPartFound(const engine::AnimatorController& c, engine::GameObject& model) {
    for (const auto& path : c.Parts()) {
        if (path.empty()) continue;
        engine::GameObject* part = model.FindChild(path);
        ASSERT_NE(part, nullptr) << "no part '" << path << "'";
    }
}

class ArtModelTest : public testing::Test {
protected:
    void SetUp() override { game::ArtCatalog::RegisterMeshes(); }
    engine::test::TestWorld w;
};

TEST_F(ArtModelTest, DiverHasEveryPartItsControllerMovesAndTheEventsThePlayerWaitsFor) {
    auto* diver = w->CreateObject("Diver");
    diver->AddComponent<game::DiverArt>();
    auto c = LoadController("Diver");
    ASSERT_NE(c, nullptr);
    ExpectEveryPartFound(*c, *diver);
    for (const char* p : {"ChangeMotionState", "Speed", "MotionState", "DiveStyle", "GroundVehicleID", "WaterVehicleID",
                          "DeepDive", "UpgradeDiveStyle"})
        EXPECT_GE(c->ParameterIndex(p), 0) << p;
    // Searches the events of all clips by exact name, since an event may sit in whichever clip
    // raises it.
    auto hasEvent = [&](const std::string& e) {
        for (const auto& clip : c->clips)
            for (const auto& ev : clip.events)
                if (ev.name == e) return true;
        return false;
    };
    EXPECT_TRUE(hasEvent("DeepDivePick"));
    EXPECT_TRUE(hasEvent("EndDiving"));
    // Fins and the full marker start hidden; the game shows them.
    EXPECT_FALSE(diver->FindChild("Body/LeftLeg/Fin")->ActiveSelf());
    EXPECT_FALSE(diver->FindChild("Full Marker")->ActiveSelf());
    EXPECT_NE(diver->FindChild("Body/Bag/Fish Point"), nullptr);
}

namespace {

// Lists descendants depth first, each parent ahead of its children: a Body holding LeftLeg holding
// Fin gives "Body", "Body/LeftLeg", "Body/LeftLeg/Fin". The root's own name is left out, so the
// same paths work with FindChild on another model.
void PartPaths(const engine::GameObject& g, const std::string& prefix, std::vector<std::string>& out) {
    for (const auto& c : g.Children()) {
        std::string path = prefix.empty() ? c->Name() : prefix + "/" + c->Name();
        out.push_back(path);
        PartPaths(*c, path, out);
    }
}

} // namespace

TEST_F(ArtModelTest, DiverNamedBareByAFileIsBuiltLikeOneFromNothingKeepingWhatHangsOnIt) {
    auto* built = w->CreateObject("Built");
    built->AddComponent<game::DiverArt>();
    // As a map writes it: only the parts its references need, bare, and the bag's contents.
    auto* named = w->CreateObject("Named");
    auto* body = w->CreateObject("Body", named);
    w->CreateObject("Fin", w->CreateObject("LeftLeg", body));
    auto* bag = w->CreateObject("Bag", body);
    w->CreateObject("Fish Point", bag);
    auto* contents = w->CreateObject("Bag View", bag);
    // An offset away from zero, so that a build which reset or replaced this object would show in
    // the last check.
    contents->transform().SetLocalPosition({0, 0.05f, -0.3f});
    w->CreateObject("Full Marker", named);
    // Added after the bare parts exist, so the build has to take them over; on "Built" the same
    // component started with no children.
    named->AddComponent<game::DiverArt>();

    std::vector<std::string> paths;
    PartPaths(*built, "", paths);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine::GameObject* want = built->FindChild(path);
        engine::GameObject* got = named->FindChild(path);
        ASSERT_NE(got, nullptr);
        EXPECT_NEAR(glm::distance(got->transform().LocalPosition(), want->transform().LocalPosition()), 0.0f, 1e-5f);
        EXPECT_EQ(got->ActiveSelf(), want->ActiveSelf());
        auto* wr = want->GetComponent<engine::MeshRenderer>();
        auto* gr = got->GetComponent<engine::MeshRenderer>();
        // Both parts must have a renderer or neither, which is what lets the lines below use gr
        // after testing only wr.
        ASSERT_EQ(gr != nullptr, wr != nullptr);
        if (!wr) continue;
        EXPECT_EQ(gr->mesh.shape, wr->mesh.shape);
        ASSERT_NE(gr->GetMesh(), nullptr) << "a part named live draws its own mesh, not the default box";
        EXPECT_EQ(gr->GetMesh()->vertices.size(), wr->GetMesh()->vertices.size());
    }
    // The loop looks parts up by path and can't reveal a second child of the same name, so the
    // counts do. The bag's children aren't counted because it also holds the extra Bag View.
    EXPECT_EQ(named->Children().size(), built->Children().size()) << "no part built twice";
    EXPECT_EQ(body->Children().size(), built->FindChild("Body")->Children().size());
    EXPECT_EQ(bag->FindChild("Bag View"), contents);
    EXPECT_EQ(contents->transform().LocalPosition(), glm::vec3(0, 0.05f, -0.3f)) << "what the file hangs on stays";
}

TEST_F(ArtModelTest, EveryCreatureKindBuildsPartsItsControllerMoves) {
    auto fish = LoadController("Fish");
    auto floor = LoadController("SeaFloor");
    ASSERT_TRUE(fish && floor);
    for (const auto& kind : game::FishMeshes::Kinds()) {
        auto* g = w->CreateObject(kind.name);
        auto* art = g->AddComponent<game::FishArt>();
        art->kind = kind.id;
        art->SetKind(kind.id);
        SCOPED_TRACE(kind.id);
        // Swimming kinds are checked against the Fish controller and the others against SeaFloor,
        // so a new kind's swims flag decides which part names it must have.
        ExpectEveryPartFound(kind.swims ? *fish : *floor, *g);
        auto* body = g->FindChild("Body")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(engine::MeshLibrary::Instance().Knows(body->mesh.shape)) << body->mesh.shape;
    }
}

TEST_F(ArtModelTest, ChangingTheKindReplacesTheModel) {
    auto* g = w->CreateObject("Fish");
    auto* art = g->AddComponent<game::FishArt>(); // wakes as a clownfish
    art->SetKind("manta_ray");
    w.Step();
    int bodies = 0;
    // Counts direct children by name, because FindChild gives back one Body even if the old
    // model's were still there. A leftover would make the count 2.
    for (const auto& child : g->Children())
        bodies += child->Name() == "Body";
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(g->FindChild("Body")->GetComponent<engine::MeshRenderer>()->mesh.shape, "Manta Ray Body");
    art->SetKind("no_such_fish"); // kept as it was
    EXPECT_EQ(art->kind, "manta_ray");
}

} // namespace
