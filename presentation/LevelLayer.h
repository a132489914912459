#pragma once

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "presentation/BallView.h"
#include "presentation/Camera2D.h"
#include "presentation/ChunkGrid.h"
#include "simulation/GameInstance.h"
#include "simulation/GameInteractionTouchHandler.h"
#include "simulation/RendererListener.h"

namespace engine {
class ParallaxNode;
}

namespace Tavrino {

class LevelData;
class LevelHud;
class PauseSwitch;
class RendererResolver;

/// Draws one running level: the sky and the drifting scenery behind it, the tiles, the ball in
/// its skin and every level object. It is the running game's renderer, hears the on-screen
/// controls, and drives the game once per frame. The level content is laid out
/// in blocks, y up from the level's bottom-left corner, inside a chain of nodes that scales
/// blocks to points and follows the camera.
class LevelLayer : public engine::Layer,
                   public RendererListener,
                   public GameInteractionTouchHandler {
public:
    /// Blocks over the view's shorter side at level scale 1: its height on a landscape window,
    /// its width on a portrait one, where eight blocks over the height would leave the player
    /// about four across to see what comes.
    static constexpr int BLOCKS_NUM = 8;
    /// The ball moves the view only once it leaves a window this many blocks wide and high.
    static constexpr float DEAD_ZONE_SIZE = 2;
    /// The key under which the end of a game is handed to the game screen.
    static constexpr const char* FINISH_KEY = "dl";
    static constexpr const char* FIRST_TRACK = "audio/pharaoh.mp3";
    static constexpr const char* SECOND_TRACK = "audio/spread.mp3";

    static LevelLayer* create();
    bool init() override;
    ~LevelLayer() override;

    /// The level to show (not owned): builds the chunk grid and the scenery, starts its music.
    void setLevelData(LevelData* level);
    /// The game to drive; owned from now on. The layer becomes its renderer and starts
    /// updating every frame.
    void setGameInstance(GameInstance* instance);
    /// The game screen (not owned).
    void setPauseSwitch(PauseSwitch* pauseSwitch) { this->pauseSwitch = pauseSwitch; }
    /// The heads-up display (not owned).
    void setGameStateLayer(LevelHud* layer) { gameStateLayer = layer; }
    RendererResolver* getResolver() const { return resolver; }
    /// Builds the ball node again from the stored ball: the flames and the sad look go.
    void forceUpdateBall();

    void addBlock(const BlockData& block, BlockData::Category category) override;
    void addBall(BallHandler& ball) override;
    void addBallListenerDrawable(BallListenerCastableToNode* object) override;
    void updateBallPosition(engine::Vec2 position) override;
    void collisionDetected(engine::Vec2 contact, engine::Vec2 speed) override;
    void setResolver(RendererResolver* value) override { resolver = value; }
    void runActionOnRenderer(engine::Action* action) override;
    float getLevelScale() const override { return levelScale; }
    void setLevelScale(float scale) override;
    void reset() override;
    void notify(int signal, void* data) override;

    void keyPressed(BallHandler::Direction direction) override;
    void keyReleased(BallHandler::Direction direction) override;

    void update(float dt) override;
    /// Lays the level out for the new view as a layer made at that size would be: the view
    /// in blocks, the camera (from a fresh dead zone), the cloud rows, the ball's pictures.
    /// The game, the ball, the scenery's drift and every running action go on.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// Holds the whole level, not only the layer: the ball's squash and flames, the objects'
    /// animations and the drifting clouds stop with the game and go on where they were.
    void pause() override;
    void resume() override;

    GameInstance* getGameInstance() const { return gameInstance.get(); }
    engine::Node* getContentLayer() const { return contentLayer; }
    engine::Node* getScaledLayer() const { return scaledLayer; }
    engine::ParallaxNode* getParallaxNode() const { return parallaxNode; }
    engine::Node* getCloudLayer() const { return cloudLayer; }
    const BallView& getBallView() const { return ballView; }
    const ChunkGrid& getChunkGrid() const { return chunkGrid; }
    Camera2D& getCamera() { return camera; }
    /// How high the on-screen buttons reach from the screen's bottom edge, in points; the view
    /// keeps the level above them (0 while they are hidden).
    void setBottomCover(float points);

private:
    /// The view in blocks at the current level scale.
    engine::Size frameSizeInBlocks() const;
    /// The view in blocks at level scale 1: what the cloud rows cover.
    engine::Size viewSizeInBlocks() const;
    /// Moves the level content and the scenery to the camera's view.
    void followCamera();
    /// Points per block at level scale 1: the view's shorter side over BLOCKS_NUM.
    float pointsPerBlock() const;
    /// The drawing surface's pixels per block at level scale 1.
    float pixelsPerBlock() const;
    /// A point of the level (y down from the top) in layer coordinates (y up from the bottom).
    engine::Vec2 toLayer(engine::Vec2 levelPoint) const;
    void playLifeLost(int lives);
    /// Hands the result to the game screen on the next frame.
    void finishOnNextFrame(const GameProcessor::State& state);

    engine::Node* rootLayer = nullptr;
    engine::Node* scaledLayer = nullptr;
    engine::Node* contentLayer = nullptr;
    engine::Node* sky = nullptr;
    engine::Node* cloudLayer = nullptr;
    LevelData* levelData = nullptr;
    BallView ballView;
    Camera2D camera;
    ChunkGrid chunkGrid;
    PauseSwitch* pauseSwitch = nullptr;
    LevelHud* gameStateLayer = nullptr;
    engine::RefPtr<GameInstance> gameInstance;
    RendererResolver* resolver = nullptr;
    engine::ParallaxNode* parallaxNode = nullptr;
    float levelScale = 1;
    float bottomCover = 0;
    /// The objects' own nodes, kept out of the scene while their pieces are drawn here.
    std::vector<engine::RefPtr<engine::Node>> objectNodes;
};

}  // namespace Tavrino
