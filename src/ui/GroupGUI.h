/*
 * Builds one tab per record from a prefab and leads clicks and open parameters to the same
 * selection step. SetUp creates the tabs, which must exist before Open can pick one by index. Both
 * ways end in SetSelectedTab, which unmarks the old tab, marks the new one and passes its record
 * to the subclass's Display. T needs a Name that converts to std::string.
 */
#pragma once

#include "engine/assets/ObjectIO.h"
#include "engine/core/Log.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/BaseTab.h"

#include <any>
#include <memory>
#include <vector>

/// A popup with one tab per record; the selected tab's record is shown by the concrete screen.
/// Opened with parameters, the first picks the tab and the second a position inside it.
template <class T> class GroupGUI : public BasePopupGUI {
public:
    using Record = T;
    using Tab = BaseTab<T>;

    engine::Ref<Tab> tabPrefab;
    /// Container of the tab buttons (this object when unset).
    engine::Ref<engine::GameObject> tabsParent;
    std::vector<engine::Ref<Tab>> tabs;
    engine::Ref<Tab> selectedTab;

    /// The records, one tab each.
    virtual std::vector<std::shared_ptr<T>> Datas() = 0;
    virtual int OpenTabIndex() const { return 0; }
    // Gets the second open parameter, after the first has been used to pick a tab.
    virtual void GoTo(int position) {}
    /// Shows the selected record.
    virtual void Display(const std::shared_ptr<T>& data) = 0;

    void SetUp() override {
        BasePopupGUI::SetUp();
        SetDatas(Datas());
    }

    // Adds to the tabs already there instead of replacing them. Without a prefab it adds none.
    void SetDatas(const std::vector<std::shared_ptr<T>>& datas) {
        Tab* original = tabPrefab.Get();
        if (!original) return;
        engine::GameObject* parent = tabsParent.Get() ? tabsParent.Get() : &gameObject();
        for (const auto& record : datas) {
            engine::GameObject* g = engine::Instantiate(original->gameObject(), parent);
            Tab* tab = g ? g->template GetComponent<Tab>() : nullptr;
            // A record whose tab cannot be made is skipped and later tabs move down: if record 1
            // of 0 to 2 fails, record 2 sits at index 1.
            if (!tab) continue;
            tabClicks.push_back(tab->OnSelect.Subscribe([this](Tab* t) { OnSelectTab(t); }));
            tab->SetData(record);
            tab->SetSelect(false);
            // A null record still gets a tab, with an empty title.
            tab->SetTitle(record ? record->Name : std::string());
            tabs.emplace_back(tab);
        }
    }

    void Open(GuiParams initParams, std::function<void()> finish) override {
        // The parameters are not moved, because they are read again below.
        BasePopupGUI::Open(initParams, std::move(finish));
        if (!initParams) {
            SelectIndex(OpenTabIndex());
            return;
        }
        // An empty parameter list differs from none at all: it leaves the selection alone, and
        // OpenTabIndex is not asked.
        if (!initParams->empty()) SelectIndex(IntOf((*initParams)[0]));
        if (initParams->size() >= 2) GoTo(IntOf((*initParams)[1]));
    }

    void SetSelectedTab(Tab* tab) {
        // Selecting the current tab again switches it off and on and calls Display once more.
        if (Tab* previous = selectedTab.Get()) previous->SetSelect(false);
        selectedTab.Reset(tab);
        // Null clears the selection without calling Display.
        if (!tab) return;
        tab->SetSelect(true);
        Display(tab->Data);
    }
    void OnSelectTab(Tab* tab) { SetSelectedTab(tab); }

private:
    void SelectIndex(int index) {
        // Also catches the -1 from IntOf and tabs that no longer exist; the current selection is
        // kept.
        if (index < 0 || index >= static_cast<int>(tabs.size()) || !tabs[index]) {
            engine::Log::Warningf("{}: no tab {}", gameObject().Name(), index);
            return;
        }
        SetSelectedTab(tabs[index].Get());
    }
    // std::any_cast matches only the exact stored type, so each accepted type is tried in turn. An
    // int 2, a long long 2 and a float 2.7 all give 2, while a double or a string gives -1.
    static int IntOf(const std::any& value) {
        if (const int* i = std::any_cast<int>(&value)) return *i;
        if (const long long* l = std::any_cast<long long>(&value)) return static_cast<int>(*l);
        if (const float* f = std::any_cast<float>(&value)) return static_cast<int>(*f);
        return -1;
    }

    std::vector<engine::Subscription> tabClicks;
};

/// Registers a concrete tabbed screen with the popup and tab-list fields.
template <class TGroup> engine::TypeBuilder<TGroup> RegisterGroupGUI(const std::string& name) {
    using Group = GroupGUI<typename TGroup::Record>;
    return engine::RegisterComponent<TGroup>(name)
        .template Base<BasePopupGUI>()
        .Field("tabPrefab", &Group::tabPrefab)
        .Field("tabsParent", &Group::tabsParent);
}
