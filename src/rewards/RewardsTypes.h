#pragma once

/// Registers the bonus items, daily rewards and daily quests.
void RegisterRewardsTypes();
