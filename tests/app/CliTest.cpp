/*
 * Checks the command line of the real executable: each test starts it through RunGame in a
 * temporary folder and judges it by exit code, stdout, stderr and the files it leaves behind.
 * Inputs such as scenes and scripts have to be written before the run that reads them. A
 * parameterised suite on the same fixture feeds in bad input and expects exit code 2, one error
 * line and no save, while the other tests cover dumps, logs, screenshots, scripted input, locking
 * and the help text.
 */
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
        // Only the path is set here and no folder is made, so what a test later finds under it
        // came from the run or from the test itself.
        data = dir / "data";
    }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the game starts.
    void WriteFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    /// A content folder whose first scene is `sceneText`.
    fs::path Content(const std::string& sceneText) {
        fs::path c = dir / "content";
        // The project file names the scene without folder or extension; "First" matches
        // scenes/First.json written below.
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
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing. The whole
    // of stdout has to parse as one value, so a stray log line there would fail the test.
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
    // The dump is a flat list although the scene nests its objects: the parent comes first, and
    // the child follows with its full path, Island/Tank. The inactive child has to be listed too,
    // which is why two objects are expected.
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

// One bad command line, scene or script, with a piece of the error text it must produce. The name
// also becomes the test's name, so it has to be unique and made of letters, digits or underscores.
struct BadInputCase {
    const char* name;
    std::vector<std::string> args;
    const char* scene;  ///< first scene text, or null for the real content
    const char* script; ///< script text, or null
    const char* expected;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes. It
// has to stay in the same namespace as the struct.
static void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class CliBadInputTest : public CliTest, public ::testing::WithParamInterface<BadInputCase> {};

// Fills in whatever the case leaves out, so that its bad input is the one thing wrong with the
// run.
TEST_P(CliBadInputTest, ExitsWithCodeTwoAndOneClearLineWithoutTouchingTheSave) {
    const BadInputCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // Compares whole arguments, so a default is added only when the case doesn't pass that flag
    // itself. NanFrames brings its own --frames and gets no second one, and a case with --seconds
    // gets no --frames, because the two exclude each other.
    auto given = [&](const std::string& flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
    args.push_back("--headless");
    if (!given("--frames") && !given("--seconds")) args.insert(args.end(), {"--frames", "3"});
    // EmptyDataDir passes its own empty value, which must not be overridden by this default.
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
    // Counting newlines proves the error is a single finished line, with no usage text or second
    // message after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db")) << "the save must not be created or touched";
}

// Script errors carry the file name and a line number counted from 1: MalformedScript has a good
// first line and a broken second, so it expects script.jsonl:2. In ScriptMoveBeyondFloat the
// number 1e300 is valid JSON and fits a double, but it is far above the largest float, about
// 3.4e38, and has to be refused.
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
        BadInputCase{"FlagWithAValue", {"--no-analytics=maybe"}, nullptr, nullptr, "--no-analytics"},
        BadInputCase{"WindowWithTrailingText", {"--window", "1280x720garbage"}, nullptr, nullptr, "--window"},
        BadInputCase{"FramesAndSeconds", {"--frames", "1", "--seconds", "2"}, nullptr, nullptr, "exclude each other"},
        BadInputCase{"WindowTooSmall", {"--window", "32x720"}, nullptr, nullptr, "width and height 64–16384"},
        BadInputCase{"WindowTooLarge", {"--window", "1280x20000"}, nullptr, nullptr, "width and height 64–16384"},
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
        BadInputCase{"ScriptWithoutTime", {}, nullptr, "{\"key\": \"space\"}\n", "script.jsonl:1: needs a time"},
        BadInputCase{"ScriptMoveBeyondFloat",
                     {},
                     nullptr,
                     "{\"t\": 0, \"move\": [1e300, 0]}\n",
                     "script.jsonl:1: 'move' needs [x, y]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, NoAnalyticsWritesNoAnalyticsLog) {
    // The run with analytics on shows that three seconds are enough to write the log, without
    // which its absence in the other run would prove nothing. Each run has its own data folder, so
    // neither sees the other's file.
    for (bool off : {false, true}) {
        const fs::path run = dir / (off ? "off" : "on");
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--data-dir", run.string()};
        if (off) args.push_back("--no-analytics");
        auto r = RunGame(args, dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(fs::exists(run / "analytics.jsonl"), !off);
    }
}

TEST_F(CliTest, ScriptedQuitEndsTheRun) {
    WriteFile(dir / "quit.jsonl", "{\"t\": 0.5, \"quit\": true}\n");
    // Neither --frames nor --seconds is given, so the end is expected from the script's quit at
    // 0.5 seconds.
    auto r = RunGame({"--headless", "--data-dir", data.string(), "--script", (dir / "quit.jsonl").string()}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(CliTest, ASecondGameOnTheSameDataDirStopsAtOnceWithoutTouchingTheSave) {
    // The test process holds the lock itself for the whole test, standing in for a first running
    // game. The lock must outlive RunGame, or the second start would find the folder free.
    engine::DataDirLock first(data);
    ASSERT_TRUE(first.Locked());
    auto r = RunGame({"--headless", "--frames", "3", "--data-dir", data.string()}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("already running on"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data / "prefs.db"));
}

TEST_F(CliTest, AScriptedF12ReachesTheWindowsOwnKeyAndSavesAScreenshot) {
    WriteFile(dir / "shot.jsonl", "{\"t\": 0.1, \"key\": \"F12\"}\n");
    // This run leaves out --headless because the key belongs to the window. On a machine without a
    // display the game still exits with 0 and reports that no window opened, and the test is then
    // skipped.
    auto r = RunGame({"--frames", "20", "--window", "320x240", "--data-dir", data.string(), "--script",
                      (dir / "shot.jsonl").string()},
                     dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (r.err.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no window here";
    ASSERT_TRUE(fs::is_directory(data / "screenshots")) << r.err;
    EXPECT_FALSE(fs::is_empty(data / "screenshots"));
}

TEST_F(CliTest, AScreenshotWithNoFrameToRunWarns) {
    // With zero frames there is nothing to capture. That is expected to be a warning and not an
    // error, hence exit code 0.
    auto r = RunGame(
        {"--headless", "--frames", "0", "--data-dir", data.string(), "--screenshot", (dir / "never.png").string()},
        dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("--screenshot with no frame"), std::string::npos) << r.err;
}

TEST_F(CliTest, RemoteValuesGoToTheLogFileNotTheConsole) {
    auto r = RunGame({"--headless", "--seconds", "3", "--data-dir", data.string()}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Both halves are needed: the message must be missing from stderr and present in the log file,
    // otherwise a message that was never written would pass.
    EXPECT_EQ(r.err.find("Cloud Fetch Complete"), std::string::npos) << r.err;
    const std::string log = apptest::Slurp(data / "aquarium.log");
    EXPECT_NE(log.find("[debug] Cloud Fetch Complete"), std::string::npos) << log.substr(0, 2000);
}

TEST_F(CliTest, HelpStartsEveryDescriptionInOneColumn) {
    auto r = RunGame({"--help"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::size_t column = 0;
    int options = 0;
    while (std::getline(lines, line)) {
        // Headings and wrapped description lines don't begin with two spaces and a dash, so they
        // are passed over.
        if (line.rfind("  -", 0) != 0) continue;
        ++options;
        // The option and its type name, then at least two spaces, then the description.
        const std::size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << "no description on the option's line: " << line;
        // The search for the gap starts at 2 to skip the indent. In "  --seed N   Text" the gap is
        // found at 10 and the description at 13.
        const std::size_t start = line.find_first_not_of(' ', gap);
        // Zero means not set yet; a description can't start there because the indent comes first.
        // The first option sets the column for the rest.
        if (column == 0) column = start;
        EXPECT_EQ(start, column) << line;
    }
    // Guards against a help text in which no line looked like an option, which would pass the loop
    // unchecked.
    EXPECT_GT(options, 10) << r.out;
}
