/*
 * Lays out one row of the achievements list: the picture, the name, a description or a progress
 * bar with its count, and the reward. The base class's setup() must run before the texts and the
 * bar are placed, because they are measured from the scale factor and content size read after it.
 * Horizontal places are row units times that factor, while vertical ones are mostly shares of the
 * content height.
 */
#include "progress/screens/AchievementUIElementContainer.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "progress/Achievement.h"
#include "progress/screens/ContainerTexts.h"
#include "services/I18N.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

const Color3B TITLE_COLOR = TextColors::INK;
const Color3B DESCRIPTION_COLOR = TextColors::DESCRIPTION_INK;
constexpr Color3B PROGRESS_COLOR = TextColors::EMBER;
// In both insets the stretchable centre is a single pixel, 15 or 29 pixels in, so the corners of
// the nine-part images keep their shape at any size.
const Rect BORDER_INSETS(15, 15, 1, 1);
const Rect BAR_INSETS(29, 29, 1, 1);
constexpr float TITLE_FONT_SIZE = 18;
constexpr float REWARD_FONT_SIZE = 24;
constexpr float BOTTOM_MARGIN = 5;
constexpr float CAPTION_MARGIN = 10;

}  // namespace

AchievementUIElementContainer* AchievementUIElementContainer::create() {
    return engine::createNode<AchievementUIElementContainer>();
}

AchievementUIElementContainer* AchievementUIElementContainer::createContainer(const Size& size, float scale,
                                                                              Achievement* achievement) {
    AchievementUIElementContainer* row = create();
    if (row) row->setup(size, scale, achievement);
    return row;
}

void AchievementUIElementContainer::setup(const Size& size, float scale, Achievement* achievement) {
    // Without an achievement the row is only an empty border, and the getters for its parts keep
    // returning null.
    if (!achievement) {
        UIElementContainer::setup(size, scale, ContainerType::BORDER, nullptr, 0, false, true);
        return;
    }
    const bool got = achievement->isGot();
    const std::string texture = achievement->getTexture();
    engine::ImageView* picture = engine::ImageView::create(texture.empty() ? DEFAULT_PICTURE : texture);
    setForceCenteredIcon(true);
    setAbsPadding(70);
    UIElementContainer::setup(size, scale, got ? ContainerType::BORDER_YELLOW : ContainerType::BORDER, picture,
                              size.height - 55, got, true);

    const float u = getScaleFactor();
    const Size& content = getContentSize();
    const std::string& name = achievement->getName();
    using namespace ContainerTexts;
    // Larger texts grow up into the room over the name and the caption, clear of the
    // description below them; the reward, whose line hangs from its place, rises by its growth.
    const float titleRaise = TTU::getTextGrowth(TITLE_FONT_SIZE * u) / 2;
    title_ = addLine(this, localized(Loc::I18N::ACHIEVEMENTS, textKey(name, "name")), TITLE_FONT_SIZE * u,
                     TITLE_COLOR, Vec2(0, 0.5f), Vec2(150 * u, content.height * 0.7f + titleRaise));
    // A row gets either the progress parts or the description, as both take the space under the
    // name; the members of the other kind stay null.
    if (achievement->isIncremental()) {
        addProgress(*achievement, got);
    } else {
        // Down to the row's bottom margin; a long one at a large text size is drawn smaller.
        description_ = addParagraph(this, localized(Loc::I18N::ACHIEVEMENTS, textKey(name, "desc")),
                                    15 * u, DESCRIPTION_COLOR,
                                    Size((size.width - 320) * u, content.height * 0.6f - BOTTOM_MARGIN * u),
                                    Vec2(150 * u, content.height * 0.6f));
        // Shrinking works against the fixed box given above. Its width leaves out 150 units left
        // of the text, 160 for the reward column and a gap of 10, so a row 640 wide gives the text
        // 320 units.
        if (description_) description_->getVirtualRenderer()->setOverflow(engine::Label::Overflow::SHRINK);
    }

    engine::ImageView* coin = engine::ImageView::create(COIN_IMAGE);
    TTU::setProportionalHeight(coin, 50);
    coin->setAnchorPoint(Vec2(0, 0.5f));
    coin->setPosition(Vec2(content.width - 160 * u, content.height * 0.35f + TTU::getTextGrowth(REWARD_FONT_SIZE * u)));
    coin->setOpacity(COIN_OPACITY);
    addChild(coin);
    engine::Text* caption = addLine(this, localized(Loc::I18N::COMMON, "Reward"), TITLE_FONT_SIZE * u, TITLE_COLOR,
                                    Vec2(0, 0.5f), Vec2(content.width - 160 * u, content.height * 0.7f + titleRaise));
    // The caption stops short of the row's edge.
    fitLine(caption, (160 - CAPTION_MARGIN) * u);
    // The amount is placed from the coin's position, so the coin must be positioned first; a
    // change to the coin's place moves both.
    reward_ = addMoney(this, std::to_string(achievement->getReward()), REWARD_FONT_SIZE * u,
                       Vec2(coin->getPositionX() + 40 * u, coin->getPositionY() + content.height * 0.025f));
}

void AchievementUIElementContainer::addProgress(const Achievement& achievement, bool got) {
    const float u = getScaleFactor();
    const float h = getContentSize().height;
    engine::Scale9Sprite* frame =
        engine::Scale9Sprite::create(got ? BORDER_YELLOW_IMAGE : BORDER_IMAGE, BORDER_INSETS);
    if (frame) {
        // Made 1.5 times too large and then scaled by 2/3, the frame ends up 302 by 32 units with
        // its corners drawn at two thirds of their size. It starts one unit left of and below the
        // 300 by 30 bar, which leaves a rim of one unit on each side.
        frame->setContentSize(Size(302 * u * 1.5f, 32 * u * 1.5f));
        frame->setScale(2.0f / 3.0f);
        frame->setAnchorPoint(Vec2(0, 0));
        frame->setPosition(Vec2(149 * u, h * 0.225f - u));
        addChild(frame);
        progressFrame_ = frame;
    }

    const float progress = achievement.getProgress();
    // Progress is a fraction of 1. Exactly zero makes no bar at all, while 0.02 is raised to
    // MIN_BAR_FRACTION and drawn as 5 percent.
    if (progress != 0) {
        progressBar_ = engine::LoadingBar::create(BAR_IMAGE);
        progressBar_->setScale9Enabled(true);
        progressBar_->setCapInsets(BAR_INSETS);
        // Twice the wanted size, halved by the scale below: the bar measures 300 by 30 units and
        // its corners are drawn at half size.
        progressBar_->setContentSize(Size(300 * u * 2, 30 * u * 2));
        progressBar_->setScale(0.5f);
        progressBar_->setAnchorPoint(Vec2(0, 0));
        progressBar_->setPosition(Vec2(150 * u, h * 0.225f));
        // A sliver of progress still shows; the bar itself stops at full.
        progressBar_->setPercent(std::max(progress, MIN_BAR_FRACTION) * 100);
        addChild(progressBar_);
    }

    // A count past its target is capped, so 12 of 10 reads "10/10". The text is centred at 300
    // units, the middle of a bar that runs from 150 to 450.
    const auto [current, target] = achievement.getProgressInfo();
    progressText_ = ContainerTexts::addLine(this, fmt::format("{}/{}", std::min(current, target), target), 18 * u,
                                            PROGRESS_COLOR, Vec2(0.5f, 0), Vec2(300 * u, h * 0.26f));
}

}  // namespace Tavrino
