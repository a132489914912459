#include "progress/screens/AchievementNotification.h"

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "progress/Achievement.h"
#include "progress/screens/ContainerTexts.h"
#include "services/I18N.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"
#include "simulation/TTU.h"

namespace Tavrino {

using engine::Color3B;
using engine::Vec2;

namespace {

const Color3B TITLE_COLOR = TextColors::INK;
/// Dark enough to read on the banner's light panel.
const Color3B NAME_COLOR = TextColors::DESCRIPTION_INK;
constexpr float TITLE_FONT_SIZE = 18;
constexpr float NAME_FONT_SIZE = 16;
/// Where the texts start from the banner's left edge, and the reward's column from its right.
constexpr float TEXT_LEFT = 120;
constexpr float REWARD_LEFT = 130;
constexpr float TEXT_GAP = 10;

}  // namespace

AchievementNotification* AchievementNotification::create() { return engine::createNode<AchievementNotification>(); }

AchievementNotification* AchievementNotification::createContainer(const engine::Size& size, float scale,
                                                                  Achievement* achievement) {
    AchievementNotification* banner = create();
    if (banner) banner->setup(size, scale, achievement);
    return banner;
}

void AchievementNotification::setup(const engine::Size& size, float scale, Achievement* achievement) {
    achievement_ = achievement;
    engine::ImageView* cup = engine::ImageView::create(CUP_IMAGE);
    UIElementContainer::setup(size, scale, ContainerType::WINDOW, cup, size.height - 25, true, true);
    if (!achievement) return;

    const float u = getScaleFactor();
    const engine::Size& content = getContentSize();
    const float w = content.width;
    const float h = content.height;
    using namespace ContainerTexts;
    // Larger texts grow away from the banner's middle line, the top row up and the bottom row
    // down; the reward, whose line hangs from its place, rises by its growth.
    const float titleRaise = TTU::getTextGrowth(TITLE_FONT_SIZE * u) / 2;
    engine::Text* title = addLine(this, localized(Loc::I18N::COMMON, "AchievementGot"), TITLE_FONT_SIZE * u, TITLE_COLOR,
                                  Vec2(0, 0.5f), Vec2(TEXT_LEFT * u, h * 0.66f + titleRaise));
    addLine(this, localized(Loc::I18N::ACHIEVEMENTS, textKey(achievement->getName(), "name")), NAME_FONT_SIZE * u,
            NAME_COLOR, Vec2(0, 0.5f), Vec2(TEXT_LEFT * u, h * 0.34f - TTU::getTextGrowth(NAME_FONT_SIZE * u) / 2));

    // An unseen coin only marks where the reward goes, as in the achievements list.
    engine::ImageView* coin = engine::ImageView::create(COIN_IMAGE);
    TTU::setProportionalHeight(coin, 50);
    coin->setOpacity(0);
    coin->setAnchorPoint(Vec2(0, 0.5f));
    coin->setPosition(Vec2(w - REWARD_LEFT * u, h * 0.33f + TTU::getTextGrowth(TITLE_FONT_SIZE * u)));
    addChild(coin);
    engine::Text* reward = addLine(this, localized(Loc::I18N::COMMON, "Reward"), TITLE_FONT_SIZE * u, TITLE_COLOR,
                                   Vec2(0, 0.5f), Vec2(w - REWARD_LEFT * u, h * 0.66f + titleRaise));
    addMoney(this, std::to_string(achievement->getReward()), TITLE_FONT_SIZE * u,
             Vec2(coin->getPositionX() + 30 * u, coin->getPositionY() + h * 0.02f));
    // The title stops short of the reward's column, and the column short of the banner's edge.
    fitLine(title, (w - REWARD_LEFT * u) - TEXT_LEFT * u - TEXT_GAP * u);
    fitLine(reward, REWARD_LEFT * u - TEXT_GAP * u);
}

}  // namespace Tavrino
