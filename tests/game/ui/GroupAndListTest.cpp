/*
 * Tests the tab group, the view-reusing list and the data item that put BaseData records on
 * screen. All three are class templates, so small concrete classes are derived here, and two of
 * them record the calls they receive. The group tests build a tab template by hand, let the group
 * make its tabs from the records, then open it with parameters or click tabs. The list tests show
 * record lists of changing length on one list and count the views made, in use and set aside. The
 * last test clones an item template and fills the clone from a record.
 */
#include "app/TypeCatalog.h"
#include "engine/assets/ObjectIO.h"
#include "engine/ui/SpriteStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "src/data/BaseData.h"
#include "src/ui/BaseDataItem.h"
#include "src/ui/BaseTab.h"
#include "src/ui/GroupGUI.h"
#include "src/ui/Item.h"
#include "src/ui/ListItem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Fills what the tab and list tests need; the item test adds the description and avatar itself.
std::shared_ptr<BaseData> Record(const std::string& id, const std::string& name) {
    auto r = std::make_shared<BaseData>();
    r->ID = id;
    r->Name = name;
    return r;
}

// Serves its records to the group and logs GoTo positions and displayed IDs in call order, so a
// test can check what happened and also that nothing extra did.
class TestGroup : public GroupGUI<BaseData> {
public:
    std::vector<std::shared_ptr<BaseData>> records;
    std::vector<int> goTos;
    std::vector<std::string> shown;
    std::vector<std::shared_ptr<BaseData>> Datas() override { return records; }
    void GoTo(int position) override { goTos.push_back(position); }
    void Display(const std::shared_ptr<BaseData>& data) override { shown.push_back(data->ID); }
};

class GroupTest : public ::testing::Test {
protected:
    GroupTest() {
        game::RegisterAllTypes();
        // The tab class is a template instance chosen by this test, so it is registered here
        // beside the game's own types.
        RegisterTab<BaseTab<BaseData>>("TestTab");
        // The tab template: a button with a background and a title.
        auto* tabObject = w->CreateObject("TabTemplate");
        // Stays inactive for good: this object is only the source from which the group's tabs are
        // made.
        tabObject->SetActive(false);
        auto* bg = w->CreateObject("Bg", tabObject)->AddComponent<engine::UiImage>();
        auto* title = w->CreateObject("Title", tabObject)->AddComponent<engine::Text>();
        tabObject->AddComponent<engine::Button>();
        auto* tab = tabObject->AddComponent<BaseTab<BaseData>>();
        tab->bgImage.Reset(bg);
        tab->titleText.Reset(title);
        // The two heights differ in sign and size, so a y check can tell which state last moved
        // the background.
        tab->selectedYPos = 10.0f;
        tab->unselectedYPos = -5.0f;

        auto* g = w->CreateObject("Group");
        // Kept inactive until the records and the tab prefab are set, so that the group wakes with
        // both in place. Activating it earlier would let it start with no records to make tabs
        // from.
        g->SetActive(false);
        group = g->AddComponent<TestGroup>();
        group->records = {Record("fish", "Fish"), Record("turtle", "Sea_Turtle"), Record("coral", "Coral")};
        group->tabPrefab.Reset(tab);
        g->SetActive(true);
        w.Step();
    }
    // Compares pointers and returns the tab's position in tabs, or -1 when selectedTab matches
    // none of them, as when nothing is selected.
    int SelectedIndex() const {
        for (std::size_t i = 0; i < group->tabs.size(); ++i)
            if (group->tabs[i].Get() == group->selectedTab.Get()) return static_cast<int>(i);
        return -1;
    }

    engine::test::TestWorld w;
    TestGroup* group = nullptr;
};

// One way to open the group. The params are absent, empty, or a list with the tab index first and
// the position second. A selected value of -1 means no tab, and an empty goTos means that GoTo
// must not be called.
struct OpenCase {
    const char* name;
    GuiParams params;
    int selected;
    std::vector<int> goTos;
};
// GoogleTest picks this overload up by argument type and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupOpen : public GroupTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(GroupOpen, ParametersPickTheTabAndThePosition) {
    const OpenCase& c = GetParam();
    group->Open(c.params, nullptr);
    EXPECT_EQ(SelectedIndex(), c.selected);
    EXPECT_EQ(group->goTos, c.goTos);
    // Selection is held twice, in the group's selectedTab and in each tab's isSelected, and this
    // loop checks that they agree. The cast keeps the comparison with -1 signed, so in the cases
    // without a selection every tab must be unselected.
    for (std::size_t i = 0; i < group->tabs.size(); ++i)
        EXPECT_EQ(group->tabs[i]->isSelected, static_cast<int>(i) == c.selected) << "tab " << i;
    group->Close(nullptr);
}

// Absent parameters and an empty list are different requests: the first opens tab 0, the second
// selects nothing. With {2, 5} tab 2 is selected and GoTo(5) runs; with {1} there is no position,
// so GoTo is not called. With {7} the index lies beyond the three tabs and nothing is selected.
INSTANTIATE_TEST_SUITE_P(
    GroupGUI, GroupOpen,
    ::testing::Values(OpenCase{"NoParametersOpensTheDefaultTab", std::nullopt, 0, {}},
                      OpenCase{"TabAndPosition", std::vector<std::any>{std::any(2), std::any(5)}, 2, {5}},
                      OpenCase{"TabOnly", std::vector<std::any>{std::any(1)}, 1, {}},
                      OpenCase{"EmptyParametersSelectNothing", std::vector<std::any>{}, -1, {}},
                      OpenCase{"TabOutOfRangeSelectsNothing", std::vector<std::any>{std::any(7)}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroupTest, TabsShowTheirRecordsAndOnlyAnUnselectedTabSelects) {
    ASSERT_EQ(group->tabs.size(), 3u);
    EXPECT_EQ(group->tabs[1]->titleText->text(), "Sea\nTurtle") << "an underscore in a title breaks the line";
    // Opening without parameters selects tab 0, which displays "fish" once and moves its
    // background to selectedYPos, 10.
    group->Open(std::nullopt, nullptr);
    auto* bg = group->tabs[0]->bgImage.Get();
    EXPECT_FLOAT_EQ(bg->transform().LocalPosition().y, 10.0f);
    group->tabs[0]->OnClick();
    EXPECT_EQ(group->shown, (std::vector<std::string>{"fish"})) << "clicking the selected tab does nothing";
    // Selecting tab 2 must also release tab 0: its background goes from 10 to -5 and its flag
    // clears, while the log gains "coral" only.
    group->tabs[2]->OnClick();
    EXPECT_EQ(SelectedIndex(), 2);
    EXPECT_FALSE(group->tabs[0]->isSelected);
    EXPECT_FLOAT_EQ(bg->transform().LocalPosition().y, -5.0f);
    EXPECT_EQ(group->shown, (std::vector<std::string>{"fish", "coral"}));
}

class RecordView : public Item<BaseData> {};

// OnItemSpawned is called for newly made views and not for reused ones, so this counter tells
// growth from reuse.
class RecordList : public ListItem<RecordView, BaseData> {
public:
    int spawned = 0;

protected:
    void OnItemSpawned(RecordView*) override { ++spawned; }
};

// The displays are played in turn on one list, and the remaining numbers describe the state after
// the last of them. The name using_ ends in an underscore because using is a C++ keyword.
struct DisplayCase {
    const char* name;
    std::vector<std::optional<int>> displays; ///< record counts shown in turn; none = no records
    int spawned;
    std::size_t using_;
    std::size_t unused;
    int active;
};
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class ListDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ListDisplay, ReusesViewsAndMakesOnlyWhatIsMissing) {
    const DisplayCase& c = GetParam();
    game::RegisterAllTypes();
    // RecordView lives in this file's unnamed namespace, so the game's own registration cannot
    // include it.
    engine::RegisterComponent<RecordView>("RecordView");
    engine::test::TestWorld w;
    // The template is an object of its own outside the list, so it is not among the views counted
    // under the list at the end.
    auto* templ = w->CreateObject("ViewTemplate");
    templ->SetActive(false);
    auto* view = templ->AddComponent<RecordView>();
    auto* list = w->CreateObject("List")->AddComponent<RecordList>();
    list->prefab.Reset(view);
    std::vector<std::shared_ptr<BaseData>> datas;
    // Eight records cover the largest case, which shows five. A case above eight would push
    // begin() + *count past the end.
    for (int i = 0; i < 8; ++i)
        datas.push_back(Record("r" + std::to_string(i), "R"));
    for (const auto& count : c.displays) {
        // An absent count passes a null list, which is a different call from showing an empty one.
        if (!count) {
            list->Display(nullptr);
            continue;
        }
        std::vector<std::shared_ptr<BaseData>> shown(datas.begin(), datas.begin() + *count);
        list->Display(shown);
        // View i must hold record i after each display, so a reused view has to be refilled and
        // the order kept.
        for (int i = 0; i < *count; ++i)
            EXPECT_EQ(list->UsingItems()[i]->HoldingData, datas[i]);
    }
    EXPECT_EQ(list->spawned, c.spawned);
    EXPECT_EQ(list->usingItems.size(), c.using_);
    EXPECT_EQ(list->unuseItems.size(), c.unused);
    int active = 0;
    for (auto* v : list->gameObject().GetComponentsInChildren<RecordView>(true))
        active += v->gameObject().ActiveSelf();
    EXPECT_EQ(active, c.active);
    for (auto& v : list->unuseItems)
        EXPECT_FALSE(v->gameObject().ActiveSelf());
}

// In {5, 2, 4} five views are made, three are set aside and two of those come back: 4 in use, 1
// unused, still 5 spawned. A null list only switches views off: after {3, none} all three still
// count as in use, none is unused and none is active.
INSTANTIATE_TEST_SUITE_P(ListItem, ListDisplay,
                         ::testing::Values(DisplayCase{"GrowFromThreeToFiveMakesTwo", {3, 5}, 5, 5, 0, 5},
                                           DisplayCase{"ShrinkMovesTheSurplusToUnused", {5, 2}, 5, 2, 3, 2},
                                           DisplayCase{"RegrowReusesUnusedViews", {5, 2, 4}, 5, 4, 1, 4},
                                           DisplayCase{"NoRecordsHidesEveryView", {3, std::nullopt}, 3, 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {
class TestDataItem : public BaseDataItem<BaseData> {};
} // namespace

TEST(BaseDataItemTest, AClonedItemShowsTheRecordsNameDescriptionAndPicture) {
    engine::test::TestWorld w;
    game::RegisterAllTypes();
    RegisterDataItem<TestDataItem, BaseData>("TestDataItem");
    // Stored under the name that the record's Avatar will carry. Its size of 96 by 64 is what the
    // image's rect must take on later, because setNativeSizeAvatar is set.
    engine::SpriteStore::Instance().Add(
        {"avatars/clownfish", {}, glm::vec2(0), glm::vec2(1), glm::vec2(96, 64), glm::vec4(0)});

    auto* proto = w->CreateObject("ItemTemplate");
    auto* name = w->CreateObject("Name", proto)->AddComponent<engine::Text>();
    auto* description = w->CreateObject("Description", proto)->AddComponent<engine::Text>();
    engine::GameObject* avatarObject = w->CreateObject("Avatar", proto);
    avatarObject->AddComponent<engine::RectTransform>();
    auto* avatar = avatarObject->AddComponent<engine::UiImage>();
    auto* item = proto->AddComponent<TestDataItem>();
    item->nameText.Reset(name);
    item->descriptionText.Reset(description);
    item->avatarImage.Reset(avatar);
    item->setNativeSizeAvatar = true;

    // Cloning has to point the item's references at the clone's own children. If nameText still
    // led to the template's text, SetData would write there and the last check would fail.
    auto* copy = engine::Instantiate(*proto)->GetComponent<TestDataItem>();
    ASSERT_NE(copy, nullptr);
    auto record = Record("clownfish", "Clownfish");
    record->Description = "Orange and white";
    record->Avatar = "avatars/clownfish";
    copy->SetData(record);

    EXPECT_EQ(copy->HoldingData, record);
    EXPECT_EQ(copy->nameText->text(), "Clownfish");
    EXPECT_EQ(copy->descriptionText->text(), "Orange and white");
    EXPECT_EQ(copy->avatarImage->SpriteName(), "avatars/clownfish");
    auto* rect = copy->avatarImage->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(96, 64));
    EXPECT_EQ(name->text(), "") << "the template stays untouched";
}
