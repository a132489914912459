/*
 * Shows a running time and, for a while, a comparison with a best run, each right-aligned on its
 * own plate. It keeps no clock: the caller passes the step count to showTime, which also takes
 * down a comparison once showSplit's deadline is past. A plate takes its size and place from its
 * label, so whatever changes a label's text or position must fit the plate again.
 */
#include "game_screen/RunTimer.h"

#include <fmt/format.h>

#include "engine/base/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Text.h"
#include "game_screen/GameStateLayer.h"
#include "services/I18N.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/StepTime.h"

namespace Tavrino {

namespace {

constexpr float FONT_SIZE = 34;
constexpr float SPLIT_FONT_SIZE = 28;
/// Layout units from the right edge and from the top: under the pause button and the score,
/// clear of the effect badge in the middle and the perk button on the left.
constexpr float RIGHT_MARGIN = 24;
constexpr float TIME_DEPTH = 150;
constexpr float SPLIT_DEPTH = 200;
constexpr float PLATE_PADDING_X = 12;
constexpr float PLATE_PADDING_Y = 4;

}  // namespace

RunTimer* RunTimer::create() { return engine::createNode<RunTimer>(); }

bool RunTimer::init() {
    if (!engine::Node::init()) return false;
    root = engine::Node::create();
    addChild(root);
    timePlate = engine::ColorLayer::create(PLATE_COLOR);
    root->addChild(timePlate);
    timeLabel = makeLabel();
    timeLabel->setFontSize(FONT_SIZE * TTU::getFontScale());
    root->addChild(timeLabel);
    splitPlate = engine::ColorLayer::create(PLATE_COLOR);
    root->addChild(splitPlate);
    splitLabel = makeLabel();
    root->addChild(splitLabel);
    splitPlate->setVisible(false);
    splitLabel->setVisible(false);
    showTime(0);
    layout();
    return true;
}

engine::Text* RunTimer::makeLabel() {
    const float fontScale = TTU::getFontScale();
    engine::Text* label = engine::Text::create("", GameStateLayer::FONT_FILE, SPLIT_FONT_SIZE * fontScale);
    // Cancels the font scale in the node's size: at a font scale of 2, a font size of 56 drawn at
    // 0.5 is 28 layout units again.
    label->setScale(1 / fontScale);
    label->setTextColor(TIME_COLOR);
    // Anchored at the right middle, so longer text grows leftwards from the margin; fitPlate
    // relies on this anchor.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    return label;
}

void RunTimer::showTime(int steps) {
    timeLabel->setString(StepTime::text(steps));
    fitPlate(timePlate, timeLabel);
    // The deadline follows the steps passed in, not real time, so the comparison stays up while
    // the count stands still.
    if (splitUntil >= 0 && steps > splitUntil) {
        splitUntil = -1;
        splitPlate->setVisible(false);
        splitLabel->setVisible(false);
    }
}

void RunTimer::showSplit(int steps, int bestSteps) {
    const int difference = steps - bestSteps;
    const std::string line = Loc::I18N::getInstance().get(Loc::I18N::COMMON).format("BestTime", StepTime::text(bestSteps)) +
                             "   " + StepTime::differenceText(difference);
    splitLabel->setString(line);
    // Fewer steps than the best run is ahead: 580 against 600 gives -20 and green, while a tie
    // keeps the plain time colour.
    splitLabel->setTextColor(difference < 0 ? AHEAD_COLOR : difference > 0 ? BEHIND_COLOR : TIME_COLOR);
    splitLabel->setVisible(true);
    splitPlate->setVisible(true);
    fitPlate(splitPlate, splitLabel);
    // A new comparison replaces one still showing and starts its time afresh. At 60 steps a
    // second, one shown at step 600 lasts through step 780.
    splitUntil = steps + static_cast<int>(SPLIT_SECONDS * StepTime::STEPS_PER_SECOND);
}

void RunTimer::fitPlate(engine::ColorLayer* plate, engine::Text* label) {
    const engine::Size text = label->getContentSize() * label->getScale();
    plate->setContentSize(engine::Size(text.width + 2 * PLATE_PADDING_X, text.height + 2 * PLATE_PADDING_Y));
    // From the middle of the label's right edge to the plate's lower left corner: text 100 by 40
    // at (500, 300) gets a plate 124 by 48 at (388, 276).
    plate->setPosition(label->getPosition() - engine::Vec2(text.width + PLATE_PADDING_X, text.height / 2 + PLATE_PADDING_Y));
}

void RunTimer::layout() {
    const float k = GameStateLayer::getLayoutScale();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float width = visible.width / k;
    const float top = visible.height / k;
    root->setScale(k);
    timeLabel->setPosition(engine::Vec2(width - RIGHT_MARGIN, top - TIME_DEPTH));
    // Larger texts push the split down, clear of the time over it.
    const float splitDrop = (TTU::getTextGrowth(FONT_SIZE) + TTU::getTextGrowth(SPLIT_FONT_SIZE)) / 2;
    // Both labels are centred on their height, so only half of each one's growth reaches into the
    // space between them: growths of 10 and 8 lower the split by 9.
    splitLabel->setPosition(engine::Vec2(width - RIGHT_MARGIN, top - SPLIT_DEPTH - splitDrop));
    fitPlate(timePlate, timeLabel);
    fitPlate(splitPlate, splitLabel);
}

void RunTimer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Node::onVisibleSizeChanged(visibleSize);
    layout();
}

}  // namespace Tavrino
