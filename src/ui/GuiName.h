#pragma once

/// The names of the screens; the template of screen N is loaded from "GUI/" + N.
struct GuiName {
    static constexpr const char* GamePlay = "PlayGUI";
    static constexpr const char* Setting = "SettingGUI";
    static constexpr const char* Shop = "ShopGUI";
    static constexpr const char* Upgrade = "UpgradeGUI";
    static constexpr const char* PhoneOrder = "PhoneOrderGUI";
    static constexpr const char* MartIncome = "MartIncomeGUI";
    static constexpr const char* Loading = "LoadingGUI";
    static constexpr const char* CoinReward = "CoinRewardGUI";
    static constexpr const char* LevelUp = "LevelUpGUI";
    static constexpr const char* BonusItem = "GetBonusItemGUI";
    static constexpr const char* Pet = "PetGUI";
    static constexpr const char* WinMiniGame = "WinMiniGameGUI";
    static constexpr const char* GamePlayMiniGame = "GamePlayMiniGameGUI";
    static constexpr const char* MoreFish = "MoreFishGUI";
    static constexpr const char* DailyReward = "DailyRewardGUI";
    static constexpr const char* DailyQuest = "DailyQuestGUI";
    static constexpr const char* Model = "ModelGUI";
    /// The screen-tutorial overlay: placed in the map from its template, not opened by name.
    static constexpr const char* Tutorial = "TutorialGUI";
};
