#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/SceneNames.h"
#include "src/minigame/PipeTypes.h"

#include <glm/glm.hpp>

#include <vector>

class Pipe;
class PipeManager;
class ReadLevelData;

/// The pipe puzzle of one scene: builds a level, turns the tapped pieces, spreads the water
/// and ends in a win that repairs the broken tanks once the game is back in the world.
class MinigameManager : public engine::Behaviour {
public:
    static constexpr const char* kWorldScene = SceneNames::kWorld;
    /// Only the first levels are ever played, whatever the tank.
    static constexpr int kPlayedLevels = 8;

    bool IsHack = false;
    engine::Ref<ReadLevelData> ReadLevelData_;
    std::vector<engine::Ref<Pipe>> PipeList;
    MiniGameStatus GameStatus = MiniGameStatus::InitLevel;
    engine::Ref<PipeManager> PipeManager_;
    engine::Ref<engine::GameObject> CameraFollowPos;
    engine::Ref<engine::GameObject> Hack_;
    /// Parent of the board's squares, and the two squares it is tiled with in turn.
    engine::Ref<engine::GameObject> Board;
    engine::Ref<engine::GameObject> tilePrefab;
    engine::Ref<engine::GameObject> tileDarkPrefab;
    /// A level to play instead of a random one (0: random), for trying a level out.
    int fixedLevel = 0;

    void InitLevel(int level);
    /// Turns the piece under a press this frame.
    void CastRay();
    void FindWaterSourceForElemets();
    /// Water reached the target: the repair is kept for the world, the win screen opens.
    void Win();
    /// The level to play: `fixedLevel`, else a random one among 1 … 8 whose table is sound.
    int PickLevel() const;
    /// Back to the world scene behind the loading screen.
    static void LoadWorld();

    void Start() override;
    void Update() override;

private:
    void ClearLevel();
    void BuildBoard(int level);
    void TapFeedback(Pipe& pipe);
    glm::vec2 pointer_{0.0f};
    bool won_ = false;
};
