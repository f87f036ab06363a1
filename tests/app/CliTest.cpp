#include "engine/assets/Json.h"
#include "engine/prefs/DataDirLock.h"
#include "tests/app/RunGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using apptest::RunGame;

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tmp.Path();
        data = dir / "data";
    }

    void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    /// A content folder whose first scene is `sceneText`.
    fs::path Content(const std::string& sceneText) {
        fs::path c = dir / "content";
        WriteFile(c / "project.json", R"({"firstScene": "First"})");
        WriteFile(c / "scenes" / "First.json", sceneText);
        return c;
    }

    test_support::TempDir tmp;
    fs::path dir;
    fs::path data;
};

} // namespace

TEST_F(CliTest, HeadlessRunDumpsPrefsAsOneJsonObjectOnStdout) {
    auto r = RunGame({"--headless", "--frames", "5", "--data-dir", data.string(), "--dump-prefs"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = engine::Json::parse(r.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.out;
    EXPECT_TRUE(j.is_object());
    EXPECT_TRUE(fs::exists(data / "aquarium.log"));
}

TEST_F(CliTest, DumpSceneListsObjectsWithPathsAndComponents) {
    auto content = Content(R"({"objects": [{"name": "Island", "position": [1, 2, 3], "layer": 13,
        "children": [{"name": "Tank", "active": false}]}]})");
    auto r = RunGame(
        {"--headless", "--frames", "2", "--data-dir", data.string(), "--content", content.string(), "--dump-scene"},
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = engine::Json::parse(r.out);
    auto& objects = j["scenes"][0]["objects"];
    EXPECT_EQ(j["scenes"][0]["name"], "First");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["path"], "Island");
    EXPECT_EQ(objects[0]["layer"], 13);
    EXPECT_EQ(objects[0]["position"], engine::Json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(objects[1]["path"], "Island/Tank");
    EXPECT_EQ(objects[1]["active"], false);
    EXPECT_TRUE(objects[1]["components"].is_array());
}

struct BadInputCase {
    const char* name;
    std::vector<std::string> args;
    const char* scene;  ///< first scene text, or null for the real content
    const char* script; ///< script text, or null
    const char* expected;
};
static void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class CliBadInputTest : public CliTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(CliBadInputTest, ExitsWithCodeTwoAndOneClearLineWithoutTouchingTheSave) {
    const BadInputCase& c = GetParam();
    std::vector<std::string> args = c.args;
    auto given = [&](const std::string& flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
    args.push_back("--headless");
    if (!given("--frames") && !given("--seconds")) args.insert(args.end(), {"--frames", "3"});
    if (!given("--data-dir")) args.insert(args.end(), {"--data-dir", data.string()});
    if (c.scene) args.insert(args.end(), {"--content", Content(c.scene).string()});
    if (c.script) {
        WriteFile(dir / "script.jsonl", c.script);
        args.insert(args.end(), {"--script", (dir / "script.jsonl").string()});
    }
    auto r = RunGame(args, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db")) << "the save must not be created or touched";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadInputTest,
    ::testing::Values(
        BadInputCase{"UnknownFlag", {"--bogus"}, nullptr, nullptr, "--bogus"},
        BadInputCase{"BadNumber", {"--fixed-dt", "fast"}, nullptr, nullptr, "--fixed-dt"},
        BadInputCase{"NanFrames", {"--frames", "nan"}, nullptr, nullptr, "--frames"},
        BadInputCase{"HugeFrames", {"--frames", "1e30"}, nullptr, nullptr, "--frames"},
        BadInputCase{"NanSeconds", {"--seconds", "nan"}, nullptr, nullptr, "--seconds"},
        BadInputCase{"InfiniteSeconds", {"--seconds", "inf"}, nullptr, nullptr, "--seconds"},
        BadInputCase{"NanStep", {"--fixed-dt", "nan"}, nullptr, nullptr, "--fixed-dt"},
        BadInputCase{"NanRenderScale", {"--render-scale", "nan"}, nullptr, nullptr, "--render-scale"},
        BadInputCase{"RenderScaleBelowHalf", {"--render-scale", "0.25"}, nullptr, nullptr, "--render-scale"},
        BadInputCase{"ScriptIsADirectory", {"--script", "/tmp"}, nullptr, nullptr, "--script"},
        BadInputCase{"EmptyDataDir", {"--data-dir", ""}, nullptr, nullptr, "--data-dir"},
        BadInputCase{"WindowWithTrailingText", {"--window", "1280x720garbage"}, nullptr, nullptr, "--window"},
        BadInputCase{"MissingContent",
                     {"--content", "/nonexistent/content"},
                     nullptr,
                     nullptr,
                     "content folder not found: /nonexistent/content"},
        BadInputCase{"MalformedScene", {}, R"({"objects": [ {"name": "A",, ]})", nullptr, "First.json"},
        BadInputCase{"UnknownComponent",
                     {},
                     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                     nullptr,
                     "First.json: A: unknown component type 'Nope'"},
        BadInputCase{"MalformedScript",
                     {},
                     nullptr,
                     "{\"t\": 0, \"move\": [0, 1]}\n{\"t\": oops}\n",
                     "script.jsonl:2: not a JSON object"},
        BadInputCase{"ScriptWithoutTime", {}, nullptr, "{\"key\": \"space\"}\n", "script.jsonl:1: needs a time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, ScriptedQuitEndsTheRun) {
    WriteFile(dir / "quit.jsonl", "{\"t\": 0.5, \"quit\": true}\n");
    auto r = RunGame({"--headless", "--data-dir", data.string(), "--script", (dir / "quit.jsonl").string()}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CliTest, ASecondGameOnTheSameDataDirStopsAtOnceWithoutTouchingTheSave) {
    engine::DataDirLock first(data);
    ASSERT_TRUE(first.Locked());
    auto r = RunGame({"--headless", "--frames", "3", "--data-dir", data.string()}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("already running on"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db"));
}
