#pragma once

#include "engine/assets/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/event/Subscription.h"

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

class BaseBuyZone;
class MinigameManager;
class Pipe;
class Player;

namespace app {

/// Plays the map as a newcomer would, through the stick and taps a person uses: fill the bag at
/// the nearest open swim area, stock a tank with room, pick up money, pay the cheapest open buy
/// zone, take an upgrade when there is money to spare, close popups, go on the repair trip when a
/// tank breaks. It reads the world to decide but never changes it. The same seed and save give
/// the same play. Also keeps the session's progression timeline (game seconds).
class Autoplayer : public engine::WorldSystem {
public:
    /// How often the plan is reconsidered (game seconds).
    static constexpr double kThinkEvery = 0.25;
    /// A task that has not finished by then is dropped and its target rested.
    static constexpr double kTaskTimeout = 45.0;
    /// Game seconds without moving half a unit before a walk counts as stuck.
    static constexpr double kStuckTimeout = 4.0;

    explicit Autoplayer(engine::World& world);

    static Autoplayer& Of(engine::World& world);

    /// {"firstCatch","firstFullTank","firstMoney": seconds or null, "buyZones":[{name,t}],
    /// "levels":[{level,t}], "upgrades":[{id,level,t}], "repairs":[t], "startLevel","endLevel",
    /// "endCoins","gameTime"}.
    engine::Json Timeline() const;

    enum class Task { None, Catch, Stock, Collect, Pay, Upgrade, Repair, Wait };
    static const char* TaskName(Task task);

private:
    struct Goal {
        Task task = Task::None;
        engine::Ref<engine::GameObject> target;
        /// Used when the target is gone or when there is none (a fixed spot).
        glm::vec3 spot{0.0f};
        float radius = 1.0f;
        /// Stop the stick within the radius (buy zones pay and tanks take fish only then).
        bool standStill = false;
        double startedAt = 0.0;
        std::string upgradeId;
    };

    void Tick();
    void Observe(Player& player);
    void Think(Player& player);
    bool ClosePopups();
    /// The calendar's claim button while it has a day to give.
    bool ClaimCalendar();
    /// A tap guide masks the screen: a finger on its hole (the only place a tap gets through).
    bool TapGuideHole();
    /// Presses a finger at a screen point; it is lifted on the next frame.
    void PressAt(glm::vec2 screenPoint);
    /// Whether `screen` is open and has been for a moment (taps during its opening miss).
    bool Settled(const std::string& screen, bool open);
    bool TapUpgrade();
    /// In the pipe puzzle: turns the pipes of the level's solution with taps, then leaves
    /// through the win screen. True while the puzzle scene is up.
    bool PlayRepairTrip();
    void PlanPipes(MinigameManager& game);
    bool TapRepairBubble();
    bool StillWorthIt(Player& player);
    void Steer(Player& player);
    void Begin(Goal goal);
    void Drop(bool rest);
    glm::vec3 GoalPoint() const;
    glm::vec3 Aim(const glm::vec3& from, const glm::vec3& to);
    bool Resting(const engine::GameObject* target) const;
    void SetStick(glm::vec2 stick);

    std::optional<Goal> PlanStock(Player& player);
    std::optional<Goal> PlanCollect(Player& player);
    std::optional<Goal> PlanPay(Player& player, bool anyAmount);
    std::optional<Goal> PlanUpgrade(Player& player);
    std::optional<Goal> PlanCatch(Player& player);
    std::optional<Goal> PlanRepair(Player& player);
    std::optional<Goal> PlanWait(Player& player);
    /// Money still owed at the cheapest open zone the player can pay (none open: 0).
    int CheapestOwed() const;

    engine::World& world_;
    engine::Subscription hook_;
    Goal goal_;
    double nextThink_ = 0.0;
    double nextTap_ = 0.0;
    glm::vec2 written_{0.0f};
    std::vector<glm::vec3> corners_;
    std::size_t corner_ = 0;
    glm::vec3 pathGoal_{0.0f};
    double nextRepath_ = 0.0;
    glm::vec3 progressPos_{0.0f};
    double progressAt_ = 0.0;
    /// Targets left alone until the time given (a walk that got stuck, a task that timed out).
    std::map<const engine::GameObject*, double> resting_;
    std::map<std::string, double> openSince_;
    /// The tap guide's step last seen: its hole moves per step.
    int guideStep_ = -1;

    // Timeline.
    std::optional<double> firstCatch_, firstFullTank_, firstMoney_;
    std::vector<std::pair<std::string, double>> buyZones_;
    std::vector<std::pair<int, double>> levels_;
    std::vector<std::tuple<std::string, int, double>> upgrades_;
    std::vector<double> repairs_;
    std::vector<engine::Ref<BaseBuyZone>> openZones_;
    std::map<std::string, int> upgradeLevels_;
    int startLevel_ = -1;
    int lastLevel_ = -1;
    int lastBagCount_ = -1;
    int earnedAtStart_ = -1;
    bool inMinigame_ = false;
    // The pipe puzzle.
    /// Pipes still to turn and how many taps each.
    std::vector<std::pair<engine::Ref<Pipe>, int>> pipeTaps_;
    bool planned_ = false;
    bool pointerDown_ = false;
    glm::vec2 pointerAt_{0.0f};
    double nextPipeTap_ = 0.0;
};

} // namespace app
