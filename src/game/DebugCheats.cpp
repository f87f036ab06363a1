#include "src/game/DebugCheats.h"

#include "engine/debug/DebugPanel.h"
#include "src/data/DataManager.h"

#include <imgui.h>

engine::Subscription DebugCheats::Install() {
    return engine::DebugPanel::AddSection("Cheats", [] {
        DataManager* data = DataManager::Ins();
        if (!data) {
            ImGui::TextUnformatted("No save loaded yet");
            return;
        }
        ImGui::Text("Money %d  Level %d", data->Coin(), DataManager::Level());
        if (ImGui::Button("+100 money")) data->EarnMoney(100);
        ImGui::SameLine();
        if (ImGui::Button("+1000 money")) data->EarnMoney(1000);
        if (ImGui::Button("+1 level")) data->Uplevel();
    });
}
