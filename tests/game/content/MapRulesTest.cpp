// The rules between a scene's objects that a file-by-file load cannot see: unlock chains that
// end, saved objects with ids, and scenes that the game loads later.
#include "app/TypeCatalog.h"
#include "engine/assets/ContentValidator.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct MapRuleCase {
    const char* name;
    const char* scene;    ///< objects of "scenes/First.json"
    const char* expected; ///< a substring of one error, or "" for none of the rules' errors
};
void PrintTo(const MapRuleCase& c, std::ostream* os) {
    *os << c.name;
}

// An unfinished piece of JSON: whoever uses it adds the id and then the closing quote and brace.
constexpr const char* kId = R"({"type": "DataIdentifier", "UniqueID": ")";

// Builds one scene object with an id and a LockedFeature. The extra text lands inside the
// LockedFeature's braces, so it is either empty or starts with a comma, as in , "defaultUnlocked":
// true.
std::string Feature(const std::string& name, const std::string& id, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "components": [)" + kId + id + R"("}, {"type": "LockedFeature")" + extra +
           "}]}";
}

// A is open from the start and unlocks B, so every feature can be reached.
const std::string kChainEnds = "[" + Feature("A", "a1", R"(, "defaultUnlocked": true, "unlockFeatures": ["B"])") + "," +
                               Feature("B", "b1", "") + "]";
// A is open but names no feature to unlock, which leaves B locked for good.
const std::string kUnreachable =
    "[" + Feature("A", "a1", R"(, "defaultUnlocked": true)") + "," + Feature("B", "b1", "") + "]";
// A and B unlock each other and neither starts open.
const std::string kLoop = "[" + Feature("A", "a1", R"(, "unlockFeatures": ["B"])") + "," +
                          Feature("B", "b1", R"(, "unlockFeatures": ["A"])") + "]";
// B is opened by an earnings rule on another object instead of by a feature, which must count as a
// way to unlock it.
const std::string kByMoney =
    "[" + Feature("B", "b1", "") +
    R"(, {"name": "Rule", "components": [{"type": "MoneyEarnConditionUnlocker", "moneyEarnToUnlock": 5, "feature": "B"}]}])";
// A feature that saves its state on an object without an id to save it under.
const std::string kNoId = R"([{"name": "Gate", "components": [{"type": "LockedFeature", "defaultUnlocked": true}]}])";
// The loading screen leads to the scene 'World', while the test's folder holds only First.json.
const std::string kLoader = R"([{"name": "Boot", "components": [{"type": "LoadingGUI"}]}])";

class MapRules : public ::testing::TestWithParam<MapRuleCase> {};

} // namespace

// Writes a minimal content folder with a project file and one scene, runs the validator on it and
// searches the joined error text.
TEST_P(MapRules, AreReportedWithTheObjectThatBreaksThem) {
    const MapRuleCase& c = GetParam();
    // The validator needs the game's component types registered to understand the names used in
    // the scenes.
    game::RegisterAllTypes();
    test_support::TempDir tmp;
    fs::create_directories(tmp / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before the validator reads them.
    std::ofstream(tmp / "project.json") << R"({"firstScene": "First"})";
    std::ofstream(tmp / "scenes" / "First.json") << R"({"objects": )" << c.scene << "}";
    auto errors = engine::ContentValidator(tmp.Path()).Run();
    std::string all;
    for (auto& e : errors)
        all += e + "\n";
    if (*c.expected) {
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    } else {
        // A case without an expected error looks only for phrases from these rules; other
        // complaints about so bare a folder do not fail it.
        for (const char* rule : {"unlocks it", "leads back", "DataIdentifier", "which is missing"})
            EXPECT_EQ(all.find(rule), std::string::npos) << all;
    }
}

// The c_str() pointers stay valid because the scene strings are constants that live as long as the
// program.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapRules,
    ::testing::Values(MapRuleCase{"ChainThatEnds", kChainEnds.c_str(), ""},
                      MapRuleCase{"UnlockedByEarnings", kByMoney.c_str(), ""},
                      MapRuleCase{"LockedWithNothingToUnlockIt", kUnreachable.c_str(),
                                  "First.json: B: starts locked, but nothing unlocks it"},
                      MapRuleCase{"ChainThatLoops", kLoop.c_str(), ": unlocks B, which leads back to it"},
                      MapRuleCase{"SavedStateWithoutId", kNoId.c_str(),
                                  "First.json: Gate: LockedFeature saves state, but the object has no DataIdentifier"},
                      MapRuleCase{"LaterSceneMissing", kLoader.c_str(),
                                  "First.json: Boot (LoadingGUI): loads scene 'World', which is missing"}),
    [](const auto& info) { return std::string(info.param.name); });
