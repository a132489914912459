#include "progress/screens/AchievementNotification.h"

#include <string>

#include "engine/ui/ImageView.h"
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
    addLine(this, localized(Loc::I18N::COMMON, "AchievementGot"), 18 * u, TITLE_COLOR, Vec2(0, 0.5f),
            Vec2(120 * u, h * 0.66f));
    addLine(this, localized(Loc::I18N::ACHIEVEMENTS, textKey(achievement->getName(), "name")),
            16 * u, NAME_COLOR, Vec2(0, 0.5f), Vec2(120 * u, h * 0.34f));

    // An unseen coin only marks where the reward goes, as in the achievements list.
    engine::ImageView* coin = engine::ImageView::create(COIN_IMAGE);
    TTU::setProportionalHeight(coin, 50);
    coin->setOpacity(0);
    coin->setAnchorPoint(Vec2(0, 0.5f));
    coin->setPosition(Vec2(w - 130 * u, h * 0.33f));
    addChild(coin);
    addLine(this, localized(Loc::I18N::COMMON, "Reward"), 18 * u, TITLE_COLOR, Vec2(0, 0.5f),
            Vec2(w - 130 * u, h * 0.66f));
    addMoney(this, std::to_string(achievement->getReward()), 18 * u,
             Vec2(coin->getPositionX() + 30 * u, coin->getPositionY() + h * 0.02f));
}

}  // namespace Tavrino
