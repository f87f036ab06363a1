/*
 * Runs one set of tests against the memory store and the SQLite store, so that the two cannot
 * drift apart. Each test writes, reads back, calls Reopen() and reads again; for SQLite the second
 * read has to come from the file, while the memory store is simply handed on. Separate tests cover
 * the scopes that decide which store Prefs() returns, and the JSON text made from a list of
 * entries.
 */
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PrefsJson.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace engine;
using test_support::TempDir;

namespace {

// Both stores must behave the same; "reopening" a memory store keeps it.
struct StoreKind {
    const char* name;
    // Takes over the previous store, null on the first call, and returns the one to use from then
    // on.
    std::function<std::unique_ptr<PreferenceStore>(const TempDir&, std::unique_ptr<PreferenceStore>)> open;
};

const StoreKind kKinds[] = {
    {"Memory",
     [](const TempDir&, std::unique_ptr<PreferenceStore> previous) -> std::unique_ptr<PreferenceStore> {
         return previous ? std::move(previous) : std::make_unique<MemoryPreferenceStore>();
     }},
    {"Sqlite",
     [](const TempDir& dir, std::unique_ptr<PreferenceStore> previous) -> std::unique_ptr<PreferenceStore> {
         // Closes the old connection first, so the new store can know only what reached the file.
         previous.reset();
         return std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::FileIn(dir.Path()));
     }},
};

void PrintTo(const StoreKind& kind, std::ostream* os) {
    *os << kind.name;
}

class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // The old store is moved into open(), so a pointer into it must not be used after this call.
    void Reopen() { store = GetParam().open(dir, std::move(store)); }

    // Declared before store because members are built in this order and destroyed in reverse: the
    // directory exists before the database opens and outlasts it.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store = GetParam().open(dir, nullptr);
};

// Floats compare by bits so -0 and NaN survive only if really kept.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Also protects the std::get<float>(b) below, which would throw if b held another type.
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // -0.0f == 0.0f is true, but their bits are 0x80000000 and 0x00000000, so a lost sign
        // shows up. Any NaN matches any other, whatever its payload.
        return std::isnan(*fa) ? std::isnan(fb) : std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
    }
    return a == b;
}

std::string Describe(const PrefValue& v) {
    return std::visit([](auto& x) { return ::testing::PrintToString(x); }, v);
}

} // namespace

// What each typed getter must return for key "K" after setup; an empty optional means that the
// getter falls back to its default.
struct DefaultsCase {
    const char* name;
    std::optional<int> asInt; // none: the default comes back
    std::optional<float> asFloat;
    std::optional<std::string> asString;
    bool has;
    std::function<void(PreferenceStore&)> setup;
};

TEST_P(PreferenceStoreTest, ReadsGiveStoredValueOnlyForItsTypeElseTheDefault) {
    using S = PreferenceStore&;
    // clang-format off
    const DefaultsCase cases[] = {
        {"Absent",              {}, {},   {},  false, [](S) {}},
        {"Int",                 5,  {},   {},  true,  [](S s) { s.SetInt("K", 5); }},
        {"ZeroIsStillStored",   0,  {},   {},  true,  [](S s) { s.SetInt("K", 0); }},
        {"Float",               {}, 2.5f, {},  true,  [](S s) { s.SetFloat("K", 2.5f); }},
        {"WholeFloatIsNotInt",  {}, 3.0f, {},  true,  [](S s) { s.SetFloat("K", 3.0f); }},
        {"DigitsAreNotAnInt",   {}, {},   "5", true,  [](S s) { s.SetString("K", "5"); }},
        {"EmptyStringIsStored", {}, {},   "",  true,  [](S s) { s.SetString("K", ""); }},
        {"IntThenString",       {}, {},   "x", true,  [](S s) { s.SetInt("K", 5); s.SetString("K", "x"); }},
        {"StringThenFloat",     {}, 1.5f, {},  true,  [](S s) { s.SetString("K", "x"); s.SetFloat("K", 1.5f); }},
        {"Deleted",             {}, {},   {},  false, [](S s) { s.SetInt("K", 5); s.DeleteKey("K"); }},
        {"DeletedAll",          {}, {},   {},  false, [](S s) { s.SetInt("K", 5); s.SetInt("L", 1); s.DeleteAll(); }},
        {"OtherDeletesKeepIt",  5,  {},   {},  true,  [](S s) { s.SetInt("K", 5); s.DeleteKey("k"); }},
        {"SimilarKeys",         {}, {},   {},  false, [](S s) { s.SetInt("k", 1); s.SetInt("K ", 2); }},
        {"SetManyLastWins",     {}, {},   "s", true,  [](S s) { s.SetMany({{"K", 3}, {"K", std::string("s")}}); }},
    };
    // clang-format on
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store, so each has to start from an empty one.
        store->DeleteAll();
        c.setup(*store);
        // The first pass reads from the store that was written to, the second after a reopen,
        // where a type kept only in memory would be lost.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "after reopen" : "same session");
            // No case stores -7, -7.5 or "dflt", so these values can only be the defaults. For the
            // Float case the three reads give -7, 2.5 and "dflt": the number is not converted to
            // the type asked for.
            EXPECT_EQ(store->GetInt("K", -7), c.asInt.value_or(-7));
            EXPECT_EQ(store->GetFloat("K", -7.5f), c.asFloat.value_or(-7.5f));
            EXPECT_EQ(store->GetString("K", "dflt"), c.asString.value_or("dflt"));
            EXPECT_EQ(store->HasKey("K"), c.has);
            Reopen();
        }
    }
}

TEST_P(PreferenceStoreTest, ExtremeValuesAndKeysRoundTripWithTheirType) {
    // Strings with a NUL inside are built with their length, as in "key\0nul" with 7, since they
    // would otherwise end at the NUL. The quote entry holds SQL text that must come back as plain
    // data.
    const std::pair<std::string, PrefValue> entries[] = {
        {"", 1},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"float.tenth", 0.1f},
        {"float.negzero", -0.0f},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.denorm", std::numeric_limits<float>::denorm_min()},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"str.unicode", std::string("Cá hề 🐠")},
        {"str.nul", std::string("a\0b", 3)},
        {"str.quote", std::string("'); DELETE FROM prefs; --")},
        {"str.long", std::string(100000, 'x')},
        {std::string("key\0nul", 7), 2},
        {"キー", 3},
    };
    // Everything is written before anything is read, so keys that a store mixed up would overwrite
    // each other and be noticed.
    for (auto& [key, value] : entries)
        store->Set(key, value);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass ? "after reopen" : "same session");
        for (auto& [key, value] : entries) {
            auto found = store->Find(key);
            // Stops here on a missing key, because *found below needs a value. PrintToString makes
            // a NUL in the key visible.
            ASSERT_TRUE(found) << "key " << ::testing::PrintToString(key);
            EXPECT_TRUE(SameValue(*found, value))
                << "key " << ::testing::PrintToString(key) << ": " << Describe(*found) << " vs " << Describe(value);
        }
        Reopen();
    }
}

TEST_P(PreferenceStoreTest, SnapshotListsEveryKeyInBytewiseOrderWithItsType) {
    store->SetString("b", "two");
    store->SetFloat("a1", 0.5f);
    store->SetInt("B", 1);
    // As a signed char 0xc3 is negative and would sort before the letters, so this entry catches a
    // comparison by plain char.
    store->SetInt("\xc3\xa9", 9); // above ASCII: sorts last as bytes
    store->SetMany({{"a", 7}, {"", std::string("root")}});
    // Deleting a key that was never set must leave no trace in the snapshot.
    store->DeleteKey("zz");

    const PrefEntries expected = {{"", std::string("root")}, {"B", 1},       {"a", 7}, {"a1", 0.5f},
                                  {"b", std::string("two")}, {"\xc3\xa9", 9}};
    EXPECT_EQ(store->Snapshot(), expected);
    Reopen();
    EXPECT_EQ(store->Snapshot(), expected);
    store->DeleteAll();
    EXPECT_TRUE(store->Snapshot().empty());
}

TEST_P(PreferenceStoreTest, SetManyOfNothingChangesNothing) {
    store->SetInt("K", 1);
    // An empty batch counts as a success, not as a failed write.
    EXPECT_TRUE(store->SetMany({}));
    EXPECT_EQ(store->Snapshot(), (PrefEntries{{"K", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreCurrent, ScopesInstallAndRestoreTheStoreTheGameUses) {
    // Both stores outlive the scopes, so their contents can still be read at the end.
    MemoryPreferenceStore outer, inner;
    {
        ScopedPreferenceStore useOuter(outer);
        Prefs().SetInt("A", 1);
        {
            ScopedPreferenceStore useInner(inner);
            EXPECT_EQ(&Prefs(), &inner);
            // The same key in the inner scope must leave the outer store's value at 1.
            Prefs().SetInt("A", 2);
        }
        EXPECT_EQ(&PreferenceStore::Current(), &outer);
    }
    EXPECT_EQ(outer.GetInt("A"), 1);
    EXPECT_EQ(inner.GetInt("A"), 2);
    // With both scopes gone, Prefs() must have let go of the outer store too.
    EXPECT_NE(&Prefs(), &outer);
}

TEST(PrefsJson, DumpKeepsEachTypeAndShortestFloatText) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type. The output keeps the order of this list.
    const PrefEntries entries = {{"CURRENT_MAP", 2},
                                 {"Money", -2147483647 - 1},
                                 {"Volume", 0.1f},
                                 {"Whole", 1.0f},
                                 {"Big", 3.0e38f},
                                 {"Nan", std::numeric_limits<float>::quiet_NaN()},
                                 {"Name", std::string("\"Nemo\"\n")}};
    // 0.1f widened to double is about 0.100000001, so the plain 0.1 shows that the float's own
    // shortest text is used. 1.0 keeps its fraction to stay apart from an int, and NaN becomes
    // null because JSON has no such number.
    EXPECT_EQ(PrefsToJson(entries).dump(), R"({"CURRENT_MAP":2,"Money":-2147483648,"Volume":0.1,"Whole":1.0,)"
                                           R"("Big":3e+38,"Nan":null,"Name":"\"Nemo\"\n"})");
}

TEST(PrefsJson, TextOfStringsThatAreNotUtf8ReplacesTheBadBytesInsteadOfThrowing) {
    // 0xff never occurs in UTF-8, and 0xc3 alone is the start of a two-byte character without its
    // second byte. Each becomes U+FFFD, the bytes ef bf bd, while the complete pair c3 a1 stays as
    // it is.
    const PrefEntries entries = {
        {"Name", std::string("Ne\xffmo")}, {"Cut", std::string("\xc3")}, {"Ok", std::string("\xc3\xa1")}};
    EXPECT_EQ(PrefsJsonText(entries), "{\"Name\":\"Ne\xef\xbf\xbdmo\",\"Cut\":\"\xef\xbf\xbd\",\"Ok\":\"\xc3\xa1\"}");
    // For valid text both ways of writing the entries must agree.
    EXPECT_EQ(PrefsJsonText({{"LEVEL", 2}}), PrefsToJson({{"LEVEL", 2}}).dump());
}
