/*
 * Draws the "Cheats" section of the debug panel. Money and level buttons act directly on
 * DataManager, while the others raise events that handlers elsewhere carry out, so this code needs
 * no link to them.
 */
#include "src/game/DebugCheats.h"

#include "engine/debug/DebugPanel.h"
#include "src/data/DataManager.h"

#include <imgui.h>

namespace {

/// A button that raises `request`, greyed out with the reason when nothing answers it.
void RequestButton(const char* label, engine::Event<>& request, const char* nobody) {
    // Read once before the click, so the greying and the reason text agree within a frame even if
    // the handler count changes during the request.
    const bool answered = request.HandlerCount() > 0;
    ImGui::BeginDisabled(!answered);
    if (ImGui::Button(label)) request();
    ImGui::EndDisabled();
    if (!answered) {
        ImGui::SameLine();
        ImGui::TextDisabled("(%s)", nobody);
    }
}

} // namespace

engine::Subscription DebugCheats::Install() {
    return engine::DebugPanel::AddSection("Cheats", [] {
        DataManager* data = DataManager::Ins();
        // Looked up on each draw, so the section can be installed before the save exists.
        if (!data) {
            ImGui::TextUnformatted("No save loaded yet");
            return;
        }
        ImGui::Text("Money %d  Level %d", data->Coin(), DataManager::Level());
        if (ImGui::Button("+100 money")) data->EarnMoney(100);
        ImGui::SameLine();
        if (ImGui::Button("+1000 money")) data->EarnMoney(1000);
        if (ImGui::Button("+1 level")) data->Uplevel();
        RequestButton("Break a tank", OnBreakTank, "no tank manager on this map");
        RequestButton("Add creatures", OnAddCreatures, "no diver on this map");
        RequestButton("Unlock all", OnUnlockAll, "no diver on this map");
        RequestButton("Skip tutorial", OnSkipTutorial, "no tutorials on this map");
    });
}
