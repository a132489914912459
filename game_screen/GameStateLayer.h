#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"
#include "presentation/LevelHud.h"
#include "shell/ui/LabelCounter.h"
#include "shell/ui/TextColors.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

namespace Tavrino {

class Effect;
class PauseSwitch;
class Perk;

/// The heads-up display over a running level: lives, rings passed out of the level's total,
/// the score counting up, a badge that empties while a timed effect runs, the pause button
/// and, while the player holds uses of a perk, the perk button. Laid out in units of a
/// screen 720 high (`TTU::BASE_BOUND`), with y up from the bottom.
class GameStateLayer : public engine::Layer, public LevelHud {
public:
    static constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";
    static constexpr float FONT_SIZE = 40;
    static constexpr engine::Color3B TEXT_COLOR{255, 223, 0};
    /// The rim round every label, in the game's outline brown, and its width in font units of
    /// the display's font size.
    static constexpr engine::Color4B OUTLINE_COLOR{TextColors::INK, 255};
    static constexpr float OUTLINE_WIDTH = 4;
    static constexpr engine::Color3B GAIN_COLOR{0, 255, 0};
    static constexpr engine::Color3B LOSS_COLOR{255, 0, 0};
    /// The rings label once every ring is passed.
    static constexpr engine::Color3B ALL_RINGS_COLOR{32, 209, 32};
    /// The green flash of the rings label after a ring.
    static constexpr int RING_FLASH_TAG = 1488;
    /// The badge of the running effect, and the action that takes it away again.
    static constexpr int EFFECT_BADGE_TAG = 1024;
    /// How far above its place the badge slides in from and back out to.
    static constexpr float BADGE_SLIDE = 180;
    static constexpr float SCORE_COUNT_SECONDS = 0.7f;
    static constexpr float FLASH_SECONDS = 0.5f;
    /// The narrowest strip, in layout units, that holds every element apart. On a screen
    /// narrower than that at the interface scale (a phone held upright) the display is drawn
    /// smaller instead of letting the score run into the lives and rings.
    static constexpr float MIN_LAYOUT_WIDTH = 960;

    /// The display's scale: the interface scale, or less on a narrow screen.
    static float getLayoutScale();

    static GameStateLayer* create();
    bool init() override;

    /// Who the pause and perk buttons call (not owned).
    void setPauseSwitch(PauseSwitch* pauseSwitch) { this->pauseSwitch = pauseSwitch; }

    /// Shows the lives; with `animate`, a gain flashes the number green and a loss red. The
    /// first call after creation never flashes.
    void setLifeAmount(int lives, bool animate) override;
    /// The level's ring count; shows 0 of it passed.
    void setRingAmount(int total);
    /// Shows n of the total passed: a green flash per ring, green for good with a tick once
    /// every ring is passed.
    void setRingPassedAmount(int n) override;
    /// Counts the score up to the new value.
    void setScore(int score) override;
    /// The win screen counts the game's score up itself: the display's score, which may still
    /// be counting, goes until the display is built again, so the two never show different
    /// numbers.
    void hideScore();
    /// Shows the effect's badge (replacing any other) until the effect's time is over.
    void effectEnabled(const Effect& effect) override;
    /// Takes the badge away: the effect was cancelled by a lost life.
    void disableEffect() override;

    /// Places every element again for the new screen, as a display made at that size would
    /// place them; what they show and every flash, count and badge in flight go on.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    /// The badge's countdown stops and goes on with the game.
    void pause() override;
    void resume() override;
    /// Builds everything again as at creation; the ring total and the lives seen are kept.
    void reset();

    void pauseButtonClicked(engine::Widget* sender);
    /// Uses the perk; a perk that cannot be used any more loses its button.
    void perkActivated(engine::Widget* button, Perk* perk);

    engine::Node* getHudRoot() const { return hudRoot; }
    engine::Button* getPauseButton() const { return pauseButton; }
    /// Null without a usable perk.
    engine::Button* getPerkButton() const { return perkButton; }
    engine::Text* getLivesLabel() const { return livesLabel; }
    engine::Text* getRingsLabel() const { return ringsLabel; }
    engine::Node* getRingIcon() const { return ringIcon; }
    LabelCounter<engine::Text>* getScoreCounter() const { return scoreCounter; }
    engine::Node* getEffectHolder() const { return effectHolder; }
    /// The tick beside the ring picture once every ring is passed, or null.
    engine::Node* getAllRingsTick() const;

private:
    /// Makes the elements, then lays them out.
    void build();
    /// Places and scales the elements for the current visible size.
    void layout();
    engine::Vec2 allRingsTickPosition() const;
    /// The perk button, while the current perk has uses.
    void buildPerkButton();
    /// A label in the display's font and colours, anchored at its left middle.
    engine::Text* makeLabel(const std::string& text, const engine::Vec2& position);

    engine::Node* hudRoot = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* perkButton = nullptr;
    engine::Node* lifeIcon = nullptr;
    engine::Text* livesLabel = nullptr;
    engine::Text* ringsLabel = nullptr;
    engine::Node* ringIcon = nullptr;
    LabelCounter<engine::Text>* scoreCounter = nullptr;
    engine::Node* effectHolder = nullptr;
    engine::Node* allRingsTick = nullptr;
    int totalRings = 0;
    int ringsPassed = 0;
    int score = 0;
    int lastLives = -1;
    PauseSwitch* pauseSwitch = nullptr;
};

}  // namespace Tavrino
