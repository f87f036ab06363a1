/*
 * Plays the game through the input layer, with a stick and single taps chosen from what the scene
 * holds. A hook in the input stage calls Tick, which lifts a pressed finger, handles the pipe
 * puzzle, records progress and tries one tap on an open screen; failing that, Think picks a Goal
 * and Steer walks to it. The planners propose goal_, Begin and Drop replace it, and the tap
 * methods read it to know which button is wanted. openSince_ and resting_ hold back taps and
 * targets by time. Observe has to run before Think, as planning reads the zone list it keeps.
 */
#include "app/Autoplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/aquarium/ActionBubbleFP.h"
#include "src/aquarium/ActionBubbleFUI.h"
#include "src/aquarium/FishTank.h"
#include "src/aquarium/IRepairBubble.h"
#include "src/aquarium/MoneyContainer.h"
#include "src/aquarium/MoneyProduct.h"
#include "src/data/DataManager.h"
#include "src/marine/Fish.h"
#include "src/marine/FishManager.h"
#include "src/minigame/MinigameManager.h"
#include "src/minigame/Pipe.h"
#include "src/minigame/PipeBoard.h"
#include "src/minigame/ReadLevelData.h"
#include "src/minigame/UIWinMiniGame.h"
#include "src/player/Player.h"
#include "src/player/bag/BagData.h"
#include "src/player/bag/PlayerBags.h"
#include "src/player/catch/FishCatcher.h"
#include "src/player/triggers/ShowGUIPoint.h"
#include "src/progress/buy/BaseBuyZone.h"
#include "src/progress/upgrade/UpgradeGUI.h"
#include "src/progress/upgrade/UpgradeItem.h"
#include "src/rewards/DailyRewardGUI.h"
#include "src/tutorial/ClickTutorial.h"
#include "src/ui/BasePopupGUI.h"
#include "src/ui/GUIController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {
namespace {

constexpr const char* kUpgradeScreen = "UpgradeGUI";
constexpr const char* kCalendarScreen = "DailyRewardGUI";
// Not a screen of the GUI but a key of its own in openSince_, so Settled() can time the guide's
// hole as it times a screen.
constexpr const char* kGuideHole = "#guide-hole";
constexpr const char* kPipeScene = "MiniGamePipe";
constexpr const char* kPipeWinScreen = "UIWinMiniGame";
/// Real seconds between two taps on the pipes (a turn takes half a second).
constexpr double kPipeTapEvery = 0.35;
// Counted in real seconds from when the puzzle is seen in play. It is longer than kSettleSeconds,
// so it decides when the first pipe is tapped.
constexpr double kPipeLookSeconds = 1.5;
/// Seconds a target is left alone after a walk to it got stuck or its task ran out of time.
constexpr double kRestSeconds = 20.0;
/// Seconds between two taps, about a person's pace.
constexpr double kTapEvery = 0.6;
/// A screen is tapped once it has been open this long (real seconds): its opening animation is over.
constexpr double kSettleSeconds = 0.8;

// Distance in x and z only. Height is left out, so a player right above a fish counts as being at
// it: (0, 5, 0) to (3, -2, 4) gives 5. Arrival, progress and the nearest target are all judged by
// it.
float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

/// Every component of type T under the active roots of the world, in scene order.
template <class T> std::vector<T*> AllActive(engine::World& world) {
    // The raw pointers are meant for use within the same call; a planner puts its choice into a
    // Ref before it is kept across ticks.
    std::vector<T*> out;
    for (engine::GameObject* root : world.AllRoots()) {
        if (!root->ActiveInHierarchy()) continue;
        for (T* c : root->GetComponentsInChildren<T>())
            out.push_back(c);
    }
    return out;
}

/// Where to stand to be inside an object's trigger: the middle of its first trigger volume,
/// else the object itself.
glm::vec3 StandPoint(const engine::GameObject& object) {
    for (auto& c : object.Components())
        if (auto* col = dynamic_cast<engine::Collider*>(c.get()); col && col->IsTrigger()) {
            glm::vec3 lo, hi;
            // A trigger that yields no box is passed over and the next collider is tried. A box
            // from (2, 0, 4) to (6, 2, 8) gives (4, 1, 6).
            if (col->GetWorldAabb(lo, hi)) return (lo + hi) * 0.5f;
        }
    return object.transform().Position();
}

// A missing, hidden or disabled button gives false, which lets the chain in Tick() go on to the
// next thing worth tapping.
bool Tap(engine::World& world, engine::Button* button) {
    if (!button || !button->gameObject().ActiveInHierarchy() || !button->IsInteractable()) return false;
    return engine::EventSystem::Of(world).Tap(button->gameObject());
}

int Carried(const BagData& bag, const std::string& id) {
    auto entry = bag.GetBagData(id);
    return entry ? entry->Quantity : 0;
}

// Callers rely on the FishData() test: after Usable() they read FishData()->ID without a null
// check of their own. A broken tank is left out here and is handled by PlanRepair().
bool Usable(FishTank& tank) {
    return tank.gameObject().ActiveInHierarchy() && tank.IsUnlocked() && !tank.IsBroken() && tank.FishData();
}

} // namespace

Autoplayer::Autoplayer(engine::World& world) : world_(world) {
    // Where a person's stick would be written: after the script player, before gameplay reads it.
    hook_ = world.AddHook(engine::Stage::Input, -1500, [this] { Tick(); });
}

Autoplayer& Autoplayer::Of(engine::World& world) {
    // The system is made on first use and its constructor adds the hook, so the first call is what
    // starts the autoplay in that world.
    if (auto* a = world.GetSystem<Autoplayer>()) return *a;
    return world.AddSystem<Autoplayer>(world);
}

const char* Autoplayer::TaskName(Task task) {
    switch (task) {
    case Task::None:
        return "none";
    case Task::Catch:
        return "catch";
    case Task::Stock:
        return "stock";
    case Task::Collect:
        return "collect";
    case Task::Pay:
        return "pay";
    case Task::Upgrade:
        return "upgrade";
    case Task::Repair:
        return "repair";
    case Task::Wait:
        return "wait";
    }
    // Reached only by a value outside the enum, as each named task returns from the switch.
    return "none";
}

void Autoplayer::SetStick(glm::vec2 stick) {
    // Remembering the value lets the other methods skip needless writes of zero, and lets Steer()
    // notice that something else has moved the stick.
    written_ = stick;
    engine::Input::Of(world_).SetVirtualStick(stick);
}

void Autoplayer::Tick() {
    const double now = world_.Clock().time;
    // The finger put down by PressAt() is lifted before anything else is looked at, so the release
    // happens even if the player is gone or the scene has changed. Nothing more is done in that
    // tick.
    if (pointerDown_) {
        engine::Input::Of(world_).PointerUp(0, pointerAt_);
        pointerDown_ = false;
        return;
    }
    // Comes before the player check because the puzzle takes the whole tick, whether or not a
    // player is present.
    if (PlayRepairTrip()) return;
    Player* player = Player::Current();
    if (!player || !player->IsStarted() || !player->gameObject().ActiveInHierarchy()) {
        // The stick is zeroed once and then left alone, so another writer can use it while the
        // player is not ready.
        if (written_ != glm::vec2(0.0f)) SetStick(glm::vec2(0.0f));
        return;
    }
    // Must stay ahead of the lines that move nextThink_ on: Observe() uses the same deadline for
    // its slower looks and would otherwise miss it.
    Observe(*player);
    // The first success ends the chain, so there is at most one tap per tick. The order matters:
    // the guide masks the rest of the screen, and an upgrade or a claim has to be tapped before
    // ClosePopups() shuts the screen it is on.
    if (now >= nextTap_ && (TapGuideHole() || TapUpgrade() || TapRepairBubble() || ClaimCalendar() || ClosePopups())) {
        nextTap_ = now + kTapEvery;
        SetStick(glm::vec2(0.0f));
        return;
    }
    if (now >= nextThink_) {
        nextThink_ = now + kThinkEvery;
        Think(*player);
    }
    Steer(*player);
}

void Autoplayer::Observe(Player& player) {
    const double now = world_.Clock().time;
    DataManager* dm = DataManager::Ins();
    const int level = DataManager::Level();
    // The first look only sets the baseline, so the level a save starts with is not logged. A
    // later jump from 3 to 5 logs 4 and 5 with the same time.
    if (startLevel_ < 0) startLevel_ = lastLevel_ = level;
    while (lastLevel_ < level)
        levels_.emplace_back(++lastLevel_, now);
    if (dm && earnedAtStart_ < 0) earnedAtStart_ = DataManager::CoinEarned();
    // Compared with the total at the first look, so coins earned before this session do not count
    // as the first money.
    if (!firstMoney_ && earnedAtStart_ >= 0 && DataManager::CoinEarned() > earnedAtStart_) firstMoney_ = now;
    if (const auto& bag = player.MainBagData()) {
        // A count of -1 means the bag has not been looked at yet, so fish already in it are not
        // taken for a catch. This is checked ahead of the slower looks, where a catch and a
        // deposit in between could cancel out.
        if (lastBagCount_ >= 0 && bag->GetCount() > lastBagCount_ && !firstCatch_) firstCatch_ = now;
        lastBagCount_ = bag->GetCount();
    }
    if (now < nextThink_) return;
    // The slower looks ride on the planning pace.
    if (!firstFullTank_)
        for (FishTank* tank : AllActive<FishTank>(world_))
            if (Usable(*tank) && tank->FishCount() >= tank->Capacity()) firstFullTank_ = now;
    // A purchase is logged when a zone seen open turns out to be sold, so a zone already sold at
    // first sight is not listed. A zone whose object is gone is dropped without a record.
    std::erase_if(openZones_, [&](const engine::Ref<BaseBuyZone>& z) {
        BaseBuyZone* zone = z.Get();
        if (!zone) return true;
        if (!zone->IsSold()) return false;
        buyZones_.emplace_back(zone->gameObject().Name(), now);
        return true;
    });
    // Each unsold zone is added once; a duplicate entry would log the same purchase twice.
    for (BaseBuyZone* zone : AllActive<BaseBuyZone>(world_))
        if (!zone->IsSold() && std::none_of(openZones_.begin(), openZones_.end(),
                                            [&](const engine::Ref<BaseBuyZone>& z) { return z.Get() == zone; }))
            openZones_.emplace_back(zone);
    if (dm && dm->UpgradeDatas())
        for (auto& data : dm->UpgradeDatas()->Datas) {
            if (!data) continue;
            // The first sight of an upgrade stores its level and logs nothing. After that, a
            // stored level of 2 and a current one of 4 log levels 3 and 4.
            auto [it, fresh] = upgradeLevels_.try_emplace(data->ID, data->Level());
            for (int l = it->second + 1; !fresh && l <= data->Level(); ++l)
                upgrades_.emplace_back(data->ID, l, now);
            it->second = data->Level();
        }
}

bool Autoplayer::ClosePopups() {
    GUIController* gui = GUIController::Ins();
    if (!gui) return false;
    for (auto& [name, ref] : gui->listGuis) {
        auto* popup = dynamic_cast<BasePopupGUI*>(ref.Get());
        // Settled() is called for closed popups too: that clears their opening time, so a popup
        // that opens again is waited for again.
        if (!Settled(name, popup && popup->IsOpenning() && popup->gameObject().ActiveInHierarchy())) continue;
        for (auto& button : popup->closeButtons)
            if (Tap(world_, button.Get())) return true;
    }
    return false;
}

void Autoplayer::PressAt(glm::vec2 screenPoint) {
    pointerAt_ = screenPoint;
    engine::Input::Of(world_).PointerDown(0, pointerAt_);
    pointerDown_ = true;
}

bool Autoplayer::ClaimCalendar() {
    GUIController* gui = GUIController::Ins();
    if (!gui || !Settled(kCalendarScreen, gui->IsShown(kCalendarScreen))) return false;
    auto* calendar = dynamic_cast<DailyRewardGUI*>(gui->GetGUI(kCalendarScreen));
    // Nothing left to claim: it is closed like any other popup.
    return calendar && Tap(world_, calendar->claimButton.Get());
}

bool Autoplayer::TapGuideHole() {
    ClickTutorial* guide = nullptr;
    for (ClickTutorial* c : AllActive<ClickTutorial>(world_))
        if (c->IsShowing()) guide = c;
    engine::RectTransform* hole = guide ? guide->mask.Get() : nullptr;
    if (!hole || !hole->gameObject().ActiveInHierarchy()) {
        // Forgetting the step makes the next guide count as new, even if it begins at the index
        // where this one ended.
        guideStep_ = -1;
        openSince_.erase(kGuideHole);
        return false;
    }
    // Each step's hole is looked at for a moment, as its button may still be sliding in.
    if (guide->currentIndex != guideStep_) {
        guideStep_ = guide->currentIndex;
        openSince_.erase(kGuideHole);
    }
    // True although nothing has been pressed yet: in Tick() this keeps the other taps back and
    // zeroes the stick while the hole is being looked at.
    if (!Settled(kGuideHole, true)) return true;
    // A finger press at a point, because the hole is a rectangle on the screen and not a button
    // that Tap() could take.
    PressAt(hole->ScreenCenter());
    return true;
}

bool Autoplayer::Settled(const std::string& screen, bool open) {
    if (!open) {
        openSince_.erase(screen);
        return false;
    }
    // Real time, so a screen that stops the game clock still settles. try_emplace keeps the first
    // time seen: a screen first seen open at 10.0 is settled from 10.8 on.
    const double now = world_.Clock().unscaledTime;
    auto [it, fresh] = openSince_.try_emplace(screen, now);
    return now - it->second >= kSettleSeconds;
}

bool Autoplayer::TapUpgrade() {
    GUIController* gui = GUIController::Ins();
    // The screen is only of use while an upgrade is the goal. With any other goal it is left to
    // ClosePopups().
    if (!gui || goal_.task != Task::Upgrade || !Settled(kUpgradeScreen, gui->IsShown(kUpgradeScreen))) return false;
    auto* screen = dynamic_cast<UpgradeGUI*>(gui->GetGUI(kUpgradeScreen));
    if (!screen) return false;
    for (auto& ref : screen->upgradeItems) {
        UpgradeItem* item = ref.Get();
        if (!item || !item->currentData || item->currentData->ID != goal_.upgradeId) continue;
        const bool tapped = Tap(world_, item->coinUpgradeButton.Get());
        // Tapped or not (the price went up, or it is at its maximum), this visit is over.
        Drop(true);
        return tapped;
    }
    // No item matches the goal. Resting the point keeps PlanUpgrade() from walking straight back
    // to it, and returning false lets the chain reach ClosePopups().
    Drop(true);
    return false;
}

bool Autoplayer::PlayRepairTrip() {
    const bool inMinigame = world_.Scenes().ActiveScene().Name() == kPipeScene;
    // Runs once on entering the puzzle scene: the trip is logged, and the taps of an earlier
    // puzzle and the goal set on the map are thrown away.
    if (inMinigame && !inMinigame_) {
        repairs_.push_back(world_.Clock().time);
        pipeTaps_.clear();
        planned_ = false;
        goal_ = Goal{};
    }
    inMinigame_ = inMinigame;
    if (!inMinigame) return false;
    if (written_ != glm::vec2(0.0f)) SetStick(glm::vec2(0.0f));
    const double now = world_.Clock().unscaledTime;
    if (now < nextPipeTap_) return true;
    // The win screen is looked for before the play state is tested, since that test returns early
    // once the game is no longer in play.
    for (UIWinMiniGame* win : AllActive<UIWinMiniGame>(world_))
        if (Settled(kPipeWinScreen, win->IsOpenning()) && Tap(world_, win->backButton.Get())) {
            nextPipeTap_ = now + kTapEvery;
            return true;
        }
    std::vector<MinigameManager*> games = AllActive<MinigameManager>(world_);
    MinigameManager* game = games.empty() ? nullptr : games.front();
    // A person looks at the board first; the pieces also settle into their first turns then.
    if (!Settled(kPipeScene, game && game->GameStatus == MiniGameStatus::Play) ||
        world_.Clock().unscaledTime - openSince_[kPipeScene] < kPipeLookSeconds)
        return true;
    if (!planned_) PlanPipes(*game);
    if (pipeTaps_.empty()) return true; // turned as solved: the water runs to the win
    // Both names refer into the front entry, so --left below counts down in place: a pipe that
    // needs 3 taps stays in front for three rounds. The entry may be erased only after their last
    // use.
    auto& [ref, left] = pipeTaps_.front();
    Pipe* pipe = ref.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (pipe && camera) {
        const glm::vec3 screen = camera->WorldToScreenPoint(pipe->transform().Position());
        PressAt(glm::vec2(screen.x, screen.y));
    }
    if (!pipe || --left <= 0) pipeTaps_.erase(pipeTaps_.begin());
    nextPipeTap_ = now + kPipeTapEvery;
    return true;
}

void Autoplayer::PlanPipes(MinigameManager& game) {
    // Set before any early return, so a level without data or without a solution is not worked on
    // again each tick. The tap list then stays empty.
    planned_ = true;
    pipeTaps_.clear();
    ReadLevelData* level = game.ReadLevelData_.Get();
    if (!level) return;
    const PipeBoard board(level->CurrentLevel);
    const auto solution = board.Solve();
    if (!solution) {
        engine::Log::Warning("autoplay: this pipe level has no solution");
        return;
    }
    for (std::size_t i = 0; i < board.Pieces().size(); ++i) {
        const PipeBoard::Piece& piece = board.Pieces()[i];
        // Taps go one way, so the difference is brought into 0 to 3. From turns 3 to a solution of
        // 1 it is -2, which the added 4 makes 2 taps; without it the C++ remainder would stay
        // negative.
        const int taps = (((*solution)[i] - piece.turns) % 4 + 4) % 4;
        if (taps == 0 || (piece.type != PipeType::Straight && piece.type != PipeType::Curvy)) continue;
        // Pipes stand at (column - 4, 0, -row) under their parent.
        for (const auto& ref : game.PipeList) {
            Pipe* pipe = ref.Get();
            if (!pipe) continue;
            const glm::vec3 at = pipe->transform().LocalPosition();
            // Rounding absorbs small float errors in the position. A pipe at (-2, 0, -3) matches
            // column 2 and row 3.
            if (std::lround(at.x) + 4 == piece.column && std::lround(-at.z) == piece.row) {
                pipeTaps_.emplace_back(engine::Ref<Pipe>(pipe), taps);
                break;
            }
        }
    }
}

void Autoplayer::Begin(Goal goal) {
    // Think() calls this on each plan, mostly with the goal it already has. Keeping startedAt then
    // is what lets kTaskTimeout measure the whole task and not the last quarter second.
    const bool same = goal.task == goal_.task && goal.target.Get() == goal_.target.Get();
    if (same) {
        goal.startedAt = goal_.startedAt;
    } else {
        goal.startedAt = world_.Clock().time;
        // The old path does not fit a new target, and a zero nextRepath_ makes Aim() search at
        // once. The stuck timer also starts afresh from where the player is now.
        corners_.clear();
        nextRepath_ = 0.0;
        progressAt_ = world_.Clock().time;
        if (Player* p = Player::Current()) progressPos_ = p->transform().Position();
    }
    goal_ = std::move(goal);
}

void Autoplayer::Drop(bool rest) {
    // Has to come before goal_ is cleared, as the rest is stored under the target. Dropped at
    // second 100, a target is passed over until second 120; with rest false it may be chosen again
    // at once.
    if (rest && goal_.target) resting_[goal_.target.Get()] = world_.Clock().time + kRestSeconds;
    goal_ = Goal{};
    SetStick(glm::vec2(0.0f));
}

bool Autoplayer::Resting(const engine::GameObject* target) const {
    auto it = resting_.find(target);
    // An expired entry needs no removal: its time simply lies in the past.
    return it != resting_.end() && it->second > world_.Clock().time;
}

glm::vec3 Autoplayer::GoalPoint() const {
    if (engine::GameObject* t = goal_.target.Get()) {
        if (goal_.task == Task::Stock || goal_.task == Task::Pay || goal_.task == Task::Upgrade ||
            goal_.task == Task::Repair)
            return StandPoint(*t);
        return t->transform().Position();
    }
    return goal_.spot;
}

void Autoplayer::Think(Player& player) {
    // Dropping first puts the target to rest, so the planners below that check Resting() already
    // pass it over.
    if (goal_.task != Task::None && world_.Clock().time - goal_.startedAt > kTaskTimeout) {
        engine::Log::Infof("autoplay: {} ran out of time; trying something else", TaskName(goal_.task));
        Drop(true);
    }
    const int coins = DataManager::Ins() ? DataManager::Ins()->Coin() : 0;
    const auto& bag = player.MainBagData();
    const bool bagFull = bag && !bag->CanGet();
    const bool carrying = bag && bag->GetCount() > 0;

    // A task in progress goes on while it still makes sense; plans are made fresh each time so
    // a moving fish or a new pile is followed.
    std::optional<Goal> next;
    // The first plan that yields a goal wins, so the order of the calls below is the order of
    // priority. Arguments are evaluated even once next is set, so planners run regardless and must
    // not change any state.
    auto plan = [&](std::optional<Goal> g) {
        if (!next && g) next = std::move(g);
    };
    // A payment under way accepts any amount, so having fewer coins than the zone still asks for
    // does not break off the visit.
    if (goal_.task == Task::Pay && coins > 0) plan(PlanPay(player, true));
    if (goal_.task == Task::Upgrade) plan(PlanUpgrade(player));
    plan(PlanRepair(player));
    // A full bag ends a catch, a partly filled one does not: the player goes on catching while
    // PlanCatch() finds a fish and stocks tanks afterwards.
    if (bagFull || (carrying && goal_.task != Task::Catch)) plan(PlanStock(player));
    if (goal_.task == Task::Catch && !bagFull) {
        plan(PlanCatch(player));
        if (!next && carrying) plan(PlanStock(player));
    }
    // Only a zone that can be paid off now ranks this high. Paying part of one comes near the end,
    // just before waiting.
    plan(PlanPay(player, false));
    plan(PlanUpgrade(player));
    plan(PlanCollect(player));
    plan(PlanCatch(player));
    if (carrying) plan(PlanStock(player));
    plan(PlanPay(player, true));
    plan(PlanWait(player));
    if (next)
        Begin(std::move(*next));
    else
        Drop(false);
}

std::optional<Autoplayer::Goal> Autoplayer::PlanStock(Player& player) {
    const auto& bag = player.MainBagData();
    if (!bag) return std::nullopt;
    const glm::vec3 at = player.transform().Position();
    FishTank* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (FishTank* tank : AllActive<FishTank>(world_)) {
        if (!Usable(*tank) || !tank->CanGetFish() || Carried(*bag, tank->FishData()->ID) <= 0) continue;
        if (Resting(&tank->gameObject())) continue;
        const float d = Across(at, StandPoint(tank->gameObject()));
        if (d < bestDistance) bestDistance = d, best = tank;
    }
    if (!best) return std::nullopt;
    Goal g;
    g.task = Task::Stock;
    g.target.Reset(&best->gameObject());
    g.radius = 0.6f;
    g.standStill = true;
    return g;
}

std::optional<Autoplayer::Goal> Autoplayer::PlanCollect(Player& player) {
    const glm::vec3 at = player.transform().Position();
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    // Boxes and loose piles compete on distance alone, through the same running best.
    auto consider = [&](engine::GameObject& g) {
        if (Resting(&g)) return;
        const float d = Across(at, g.transform().Position());
        if (d < bestDistance) bestDistance = d, best = &g;
    };
    for (MoneyContainer* box : AllActive<MoneyContainer>(world_))
        if (box->MoneyReceived() > 0 || box->ProductCount() > 0) consider(box->gameObject());
    for (MoneyProduct* pile : AllActive<MoneyProduct>(world_)) {
        // Piles stacked in a container are picked up with it.
        engine::GameObject* parent = pile->gameObject().Parent();
        if (!pile->IsAvailable() || pile->IsCredited() || (parent && parent->GetComponentInParent<MoneyContainer>()))
            continue;
        consider(pile->gameObject());
    }
    if (!best) return std::nullopt;
    Goal g;
    g.task = Task::Collect;
    g.target.Reset(best);
    g.radius = 0.3f;
    return g;
}

int Autoplayer::CheapestOwed() const {
    int cheapest = 0;
    for (const auto& z : openZones_)
        if (BaseBuyZone* zone = z.Get(); zone && zone->gameObject().ActiveInHierarchy() && !zone->IsSold()) {
            const int owed = zone->MoneyRequiredQuantity();
            // Zero doubles as "none found yet", so zones that ask for no money are left out.
            // Amounts of 0, 80 and 50 give 50.
            if (owed > 0 && (cheapest == 0 || owed < cheapest)) cheapest = owed;
        }
    return cheapest;
}

std::optional<Autoplayer::Goal> Autoplayer::PlanPay(Player& player, bool anyAmount) {
    const int coins = DataManager::Ins() ? DataManager::Ins()->Coin() : 0;
    BaseBuyZone* best = nullptr;
    int bestOwed = std::numeric_limits<int>::max();
    for (BaseBuyZone* zone : AllActive<BaseBuyZone>(world_)) {
        if (zone->IsSold() || Resting(&zone->gameObject())) continue;
        // Creatures it asks for are paid from the collection; a zone the player cannot finish waits.
        if (zone->CollectionRequiredQuantity() > 0 && zone->collectionRequirement.Data) {
            PlayerBags* bags = PlayerBags::Of(player.gameObject());
            if (!bags || bags->GetCollectionQuantity(*zone->collectionRequirement.Data) <= 0) continue;
        }
        const int owed = zone->MoneyRequiredQuantity();
        if (owed < bestOwed) bestOwed = owed, best = zone;
    }
    if (!best) return std::nullopt;
    // best is the cheapest candidate, so coins that fall short of it fall short of the others too.
    // With 30 coins and 50 owed, the zone is chosen only if anyAmount is set; a zone owing no
    // money needs no coins.
    if (bestOwed > 0 && (coins <= 0 || (!anyAmount && coins < bestOwed))) return std::nullopt;
    Goal g;
    g.task = Task::Pay;
    g.target.Reset(&best->gameObject());
    g.radius = 0.5f;
    g.standStill = true;
    return g;
}

std::optional<Autoplayer::Goal> Autoplayer::PlanUpgrade(Player&) {
    DataManager* dm = DataManager::Ins();
    if (!dm || !dm->UpgradeDatas()) return std::nullopt;
    ShowGUIPoint* point = nullptr;
    for (ShowGUIPoint* p : AllActive<ShowGUIPoint>(world_))
        if (p->GuiName() == kUpgradeScreen && p->IsUnlocked() && !Resting(&p->gameObject())) point = p;
    if (!point) return std::nullopt;
    // Spare money only: the next buy zone comes first.
    const int spare = dm->Coin() - CheapestOwed();
    std::shared_ptr<UpgradeData> cheapest;
    for (auto& data : dm->UpgradeDatas()->Datas)
        if (data && data->HasNextLevel() && data->CurrentUpgradeLevel().Cost <= spare &&
            (!cheapest || data->CurrentUpgradeLevel().Cost < cheapest->CurrentUpgradeLevel().Cost))
            cheapest = data;
    if (!cheapest) return std::nullopt;
    Goal g;
    g.task = Task::Upgrade;
    g.target.Reset(&point->gameObject());
    g.radius = 0.5f;
    g.standStill = true;
    // Kept for TapUpgrade(), which looks for this item once the screen is open; the walk only
    // brings the player to the point.
    g.upgradeId = cheapest->ID;
    return g;
}

std::optional<Autoplayer::Goal> Autoplayer::PlanCatch(Player& player) {
    const auto& bag = player.MainBagData();
    if (!bag || !bag->CanGet()) return std::nullopt;
    // A catch under way is seen through: the fish is followed until it is in the bag (leaving
    // it for the next nearest one would cancel the catch).
    if (FishCatcher* catcher = player.Catcher())
        for (const auto& ref : catcher->CatchingFishes())
            if (Fish* fish = ref.Get(); fish && fish->gameObject().ActiveInHierarchy()) {
                Goal g;
                g.task = Task::Catch;
                g.target.Reset(&fish->gameObject());
                g.radius = 0.2f;
                return g;
            }
    const auto tanks = AllActive<FishTank>(world_);
    const glm::vec3 at = player.transform().Position();
    Fish* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (FishManager* area : AllActive<FishManager>(world_)) {
        MarinerData* kind = area->GetMarinerData();
        if (!kind || !kind->CanCatch()) continue;
        // Only a kind some tank still has room for, counting what the bag already holds.
        int room = -Carried(*bag, kind->ID);
        for (FishTank* tank : tanks)
            if (Usable(*tank) && tank->FishData()->ID == kind->ID) room += tank->Capacity() - tank->FishCount();
        if (room <= 0) continue;
        for (const auto& ref : area->SpawnedFishes()) {
            Fish* fish = ref.Get();
            if (!fish || !fish->IsActiving() || fish->IsBeingCatched() || !fish->gameObject().ActiveInHierarchy())
                continue;
            if (Resting(&fish->gameObject())) continue;
            // The nearest area first: a fish in the current one beats a nearer fish of a farther kind.
            const float d = Across(at, fish->transform().Position());
            if (d < bestDistance) bestDistance = d, best = fish;
        }
    }
    if (!best) return std::nullopt;
    Goal g;
    g.task = Task::Catch;
    g.target.Reset(&best->gameObject());
    // Close enough for the catch volume; the catch itself takes the fish's catch time.
    g.radius = 0.4f;
    return g;
}

std::optional<Autoplayer::Goal> Autoplayer::PlanRepair(Player&) {
    for (FishTank* tank : AllActive<FishTank>(world_)) {
        // The first match in scene order is taken, not the nearest, so the choice does not change
        // as the player moves.
        if (!tank->IsUnlocked() || !tank->IsBroken()) continue;
        IRepairBubble* bubble = tank->RepairPoint();
        if (!bubble || !bubble->IsShown() || Resting(&tank->gameObject())) continue;
        Goal g;
        g.task = Task::Repair;
        g.target.Reset(&tank->gameObject());
        // TapRepairBubble() tests against this same radius, so the player stops where the bubble
        // may be tapped.
        g.radius = 2.5f;
        g.standStill = true;
        return g;
    }
    return std::nullopt;
}

bool Autoplayer::TapRepairBubble() {
    // The bubble floats over the tank: it is tapped once the tank is near and on screen.
    if (goal_.task != Task::Repair || !goal_.target) return false;
    Player* player = Player::Current();
    if (!player || Across(player->transform().Position(), GoalPoint()) > goal_.radius) return false;
    auto* tank = goal_.target->GetComponent<FishTank>();
    auto* point = tank ? dynamic_cast<ActionBubbleFP*>(tank->RepairPoint()) : nullptr;
    if (!point || !point->IsShown()) return false;
    ActionBubbleFUI* bubble = point->Follower();
    // The goal is kept after the tap. It ends when PlanRepair() no longer finds the bubble shown,
    // or when the puzzle scene opens and PlayRepairTrip() clears it.
    return bubble && Tap(world_, bubble->mainButton.Get());
}

std::optional<Autoplayer::Goal> Autoplayer::PlanWait(Player&) {
    // Nothing to do: stand by the cashier's money, where the next coins come soonest.
    for (MoneyContainer* box : AllActive<MoneyContainer>(world_)) {
        Goal g;
        g.task = Task::Wait;
        g.target.Reset(&box->gameObject());
        g.radius = 1.5f;
        g.standStill = true;
        return g;
    }
    return std::nullopt;
}

void Autoplayer::Steer(Player& player) {
    engine::Input& in = engine::Input::Of(world_);
    // Taking over the foreign value keeps the zero test below correct: without it, a stick moved
    // from elsewhere would stay pushed while there is no goal.
    if (in.VirtualStick() != written_) written_ = in.VirtualStick(); // a script line moved the stick
    if (goal_.task == Task::None) {
        if (written_ != glm::vec2(0.0f)) SetStick(glm::vec2(0.0f));
        return;
    }
    if (goal_.target && !goal_.target->ActiveInHierarchy()) {
        nextThink_ = 0.0; // gone (caught, collected, sold): plan again now
        SetStick(glm::vec2(0.0f));
        return;
    }
    const glm::vec3 from = player.transform().Position();
    const glm::vec3 to = GoalPoint();
    const double now = world_.Clock().time;
    if (Across(from, to) <= goal_.radius) {
        // Standing at the target counts as progress; otherwise a long payment would pass for a
        // stuck walk after kStuckTimeout.
        progressAt_ = now;
        progressPos_ = from;
        SetStick(glm::vec2(0.0f));
        return;
    }
    // Measured from the last marked position and not from frame to frame, so jitter against an
    // obstacle within half a unit still runs into the timeout.
    if (Across(from, progressPos_) > 0.5f) {
        progressPos_ = from;
        progressAt_ = now;
    } else if (now - progressAt_ > kStuckTimeout) {
        engine::Log::Infof("autoplay: stuck on the way to {} ({}); trying something else",
                           goal_.target ? goal_.target->Name() : std::string("a spot"), TaskName(goal_.task));
        Drop(true);
        nextThink_ = 0.0;
        return;
    }
    const glm::vec3 aim = Aim(from, to);
    const glm::vec2 d(aim.x - from.x, aim.z - from.z);
    const float len = glm::length(d);
    // Guards the division when the player is right at the aim point, where the direction would be
    // undefined.
    glm::vec2 stick = len > 1e-5f ? d / len : glm::vec2(0.0f);
    // Slow down near a small target so the diver stops on it rather than running over it.
    const float left = Across(from, to);
    // The distance is to the goal itself, not to the next corner. At 0.75 left the stick is
    // halved; below about 0.53 the floor of 0.35 keeps the player moving until inside the radius.
    if (goal_.standStill && left < 1.5f) stick *= std::max(0.35f, left / 1.5f);
    SetStick(stick);
}

glm::vec3 Autoplayer::Aim(const glm::vec3& from, const glm::vec3& to) {
    engine::NavMeshWorld* nav = world_.GetSystem<engine::NavMeshWorld>();
    if (!nav || !nav->HasMesh()) return to;
    const double now = world_.Clock().time;
    // A new path is made once a second, or sooner when the target has moved more than one unit, so
    // a swimming fish is followed without a search each frame.
    if (now >= nextRepath_ || glm::distance(pathGoal_, to) > 1.0f) {
        nextRepath_ = now + 1.0;
        pathGoal_ = to;
        engine::NavMeshPath path;
        corners_.clear();
        // Corner 0 is where the path starts, so walking begins towards corner 1.
        corner_ = 1;
        // Targets just off the mesh (a point beside a path, a fish below the surface) are looked
        // up farther than the path query does, so the path leads to them and not to a dead end.
        engine::NavMeshHit start, end;
        const glm::vec3 a = nav->SamplePosition(from, 3.0f, engine::NavArea::AllAreas, start) ? start.position : from;
        const glm::vec3 b = nav->SamplePosition(to, 8.0f, engine::NavArea::AllAreas, end) ? end.position : to;
        // If no usable path comes back, corners_ stays empty and the player heads straight for the
        // target.
        if (nav->CalculatePath(a, b, engine::NavArea::AllAreas, path) &&
            path.status != engine::NavPathStatus::Invalid && path.corners.size() >= 2)
            corners_ = std::move(path.corners);
    }
    // Corners within half a unit are passed, but the last one is not used: with four corners the
    // aim is 1, then 2, then the target itself. Adding 1 to the index, not subtracting it from
    // size(), keeps an empty list from wrapping around.
    while (corner_ + 1 < corners_.size() && Across(from, corners_[corner_]) < 0.5f)
        ++corner_;
    return corner_ + 1 < corners_.size() ? corners_[corner_] : to;
}

// May be asked for at any time: moments not reached yet are null, and both levels are -1 until
// Observe() has run once.
engine::Json Autoplayer::Timeline() const {
    auto at = [](const std::optional<double>& t) { return t ? engine::Json(*t) : engine::Json(nullptr); };
    engine::Json j;
    j["firstCatch"] = at(firstCatch_);
    j["firstFullTank"] = at(firstFullTank_);
    j["firstMoney"] = at(firstMoney_);
    j["buyZones"] = engine::Json::array();
    for (auto& [name, t] : buyZones_)
        j["buyZones"].push_back({{"name", name}, {"t", t}});
    j["levels"] = engine::Json::array();
    for (auto& [level, t] : levels_)
        j["levels"].push_back({{"level", level}, {"t", t}});
    j["upgrades"] = engine::Json::array();
    for (auto& [id, level, t] : upgrades_)
        j["upgrades"].push_back({{"id", id}, {"level", level}, {"t", t}});
    j["repairs"] = repairs_;
    j["startLevel"] = startLevel_;
    j["endLevel"] = lastLevel_;
    j["endCoins"] = DataManager::Ins() ? DataManager::Ins()->Coin() : 0;
    j["gameTime"] = world_.Clock().time;
    return j;
}

} // namespace app
