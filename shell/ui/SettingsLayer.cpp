#include "shell/ui/SettingsLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "services/I18N.h"
#include "services/Setting.h"
#include "services/Settings.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/SettingSlider.h"
#include "shell/ui/StepKeys.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// Where a page's things go, in the window's units (y up from its bottom edge).
struct Layout {
    Size window;
    /// The distance from one row's line down to the next's; the rows are centred between the
    /// tabs and the close button.
    float rowPitch;
    /// With the label above its control: how far above and below the row's line each sits.
    float labelRaise;
    float controlDrop;
};

/// Each label left of its control: a wide window.
const Layout WIDE{Size(820, 830), 105, 0, 0};
/// Each label over its control: a square or tall window, narrower and higher.
const Layout TALL{Size(600, 1010), 135, 38, 32};

constexpr float SIDE_MARGIN = 50;
constexpr float TABS_DROP = 140;
constexpr float TAB_GAP = 20;
const Size TAB_SIZE(230, 72);
const Size CHOICE_SIZE(SettingSlider::WIDTH, SettingSlider::HEIGHT);
const Size CLOSE_SIZE(220, 72);
constexpr float CLOSE_Y = 70;
constexpr float LABEL_FONT_SIZE = 28;
/// Room between a label and its control beside it.
constexpr float LABEL_GAP = 30;

/// What starts the names of a page's settings, and the text key of its tab.
struct PageInfo {
    const char* prefix;
    const char* titleKey;
};
const PageInfo PAGES[] = {{"sound.", "SettingsPageSound"}, {"display.", "SettingsPageDisplay"}};

std::string text(const std::string& key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }

/// The text of a choice's value in force.
std::string valueText(const Setting& setting) {
    const int index = setting.indexOf(Settings::getInstance().getValue(setting));
    return index < 0 ? std::string() : text(setting.valueKeys[static_cast<std::size_t>(index)]);
}

CommonButton* button(const Size& size, const std::string& label, CommonButton::Color color) {
    return CommonButton::createButton(size, label, 1.5f * TTU::getInterfaceScale(), color, nullptr, 0,
                                      CommonButton::PreferredBound::HEIGHT, true);
}

/// A label in the game's font, dark on the light window, no wider than `room`.
engine::Text* label(const std::string& words, float room) {
    const float fontScale = TTU::getFontScale();
    engine::Text* made = engine::Text::create(words, CommonButton::FONT_FILE, LABEL_FONT_SIZE * fontScale);
    if (!made) return nullptr;
    made->setTextColor(engine::Color4B(0, 0, 0, 255));
    const float width = made->getContentSize().width / fontScale;
    // A long translation is drawn smaller rather than under its control.
    made->setScale((width > room ? room / width : 1.0f) / fontScale);
    return made;
}

}  // namespace

SettingsLayer* SettingsLayer::create() { return engine::createNode<SettingsLayer>(); }

std::vector<const Setting*> SettingsLayer::settingsOf(Page page) {
    const std::string prefix = PAGES[static_cast<int>(page)].prefix;
    std::vector<const Setting*> settings;
    for (const Setting& setting : Settings::getAll()) {
        if (setting.name.rfind(prefix, 0) == 0) settings.push_back(&setting);
    }
    return settings;
}

bool SettingsLayer::isWide(const Size& visibleSize) {
    return visibleSize.height <= 0 || visibleSize.width / visibleSize.height >= WIDE_ASPECT;
}

bool SettingsLayer::init() {
    if (!TypicalAbstractWindowLayer::init()) return false;
    wide_ = isWide(getContentSize());
    build();
    if (!getWindow()) return false;
    showScreen();
    return true;
}

void SettingsLayer::showPage(Page page) {
    page_ = page;
    build();
    getFocus()->focus(getTab(page));
}

engine::Widget* SettingsLayer::makeControl(const Setting& setting) {
    if (setting.kind == Setting::Kind::NUMBER) return SettingSlider::create(setting);
    CommonButton* choice = button(CHOICE_SIZE, valueText(setting), CommonButton::Color::ORANGE);
    if (!choice) return nullptr;
    const Setting* shown = &setting;
    auto stepBy = [choice, shown](int direction) {
        const std::vector<std::string> values =
            Settings::offeredValues(*shown, engine::Director::getInstance().getScreenSize());
        const int count = static_cast<int>(values.size());
        const auto at = std::find(values.begin(), values.end(), Settings::getInstance().getValue(*shown));
        // A value no longer offered (a size too big for this screen) steps from the first.
        const int index = at == values.end() ? (direction > 0 ? -1 : 0) : static_cast<int>(at - values.begin());
        const int next = ((index + direction) % count + count) % count;
        // A value of the setting's own list: it cannot be refused.
        static_cast<void>(Settings::getInstance().setValue(*shown, values[static_cast<std::size_t>(next)]));
        // The language rebuilds the whole screen, this button with it.
        if (shown->name != Settings::LANGUAGE) choice->setText(valueText(*shown));
    };
    choice->addClickEventListener([stepBy](engine::Widget*) { stepBy(1); });
    StepKeys::attach(choice, stepBy);
    return choice;
}

void SettingsLayer::build() {
    // The focus stays at the same place: on the same tab, row or button as before.
    std::vector<engine::Widget*> before(std::begin(tabs_), std::end(tabs_));
    before.insert(before.end(), controls_.begin(), controls_.end());
    before.push_back(close_);
    engine::Widget* focused = getFocus()->getFocused();
    const auto at = std::find(before.begin(), before.end(), focused);
    const std::ptrdiff_t focusIndex = focused && at != before.end() ? at - before.begin() : 0;
    for (engine::Widget* widget : before) {
        if (widget) getFocus()->removeWidget(widget);
    }
    controls_.clear();
    labels_.clear();

    const Layout& layout = wide_ ? WIDE : TALL;
    const float k = TTU::getInterfaceScale();
    AbstractWindow* window = AbstractWindow::create();
    if (!window) return;
    window->setContentSize(layout.window);
    window->setScale(k);
    window->setHeader(text("MoreSettings"));
    const float width = layout.window.width;
    const float middle = width / 2;

    for (Page page : {Page::SOUND, Page::DISPLAY}) {
        const int i = static_cast<int>(page);
        CommonButton* tab = button(TAB_SIZE, text(PAGES[i].titleKey),
                                   page == page_ ? CommonButton::Color::YELLOW : CommonButton::Color::ORANGE);
        if (!tab) return;
        const float side = i == 0 ? -1.0f : 1.0f;
        tab->setPosition(Vec2(middle + side * (TAB_SIZE.width + TAB_GAP) / 2, layout.window.height - TABS_DROP));
        tab->addClickEventListener([this, page](engine::Widget*) {
            if (page != page_) showPage(page);
        });
        window->addChild(tab);
        tabs_[i] = tab;
    }

    const std::vector<const Setting*> settings = settingsOf(page_);
    const float top = layout.window.height - TABS_DROP - TAB_SIZE.height / 2;
    const float bottom = CLOSE_Y + CLOSE_SIZE.height / 2;
    float y = (top + bottom) / 2 + static_cast<float>(settings.size() - 1) * layout.rowPitch / 2;
    for (const Setting* setting : settings) {
        engine::Widget* control = makeControl(*setting);
        const float room = wide_ ? width - 2 * SIDE_MARGIN - CHOICE_SIZE.width - LABEL_GAP : width - 2 * SIDE_MARGIN;
        engine::Text* words = label(text(setting->labelKey), room);
        if (!control || !words) return;
        if (wide_) {
            words->setAnchorPoint(Vec2(0, 0.5f));
            words->setPosition(Vec2(SIDE_MARGIN, y));
            control->setPosition(Vec2(width - SIDE_MARGIN - CHOICE_SIZE.width / 2, y));
        } else {
            words->setAnchorPoint(Vec2(0.5f, 0.5f));
            words->setPosition(Vec2(middle, y + layout.labelRaise));
            control->setPosition(Vec2(middle, y - layout.controlDrop));
        }
        window->addChild(words);
        window->addChild(control);
        labels_.push_back(words);
        controls_.push_back(control);
        y -= layout.rowPitch;
    }

    close_ = button(CLOSE_SIZE, text("Ok"), CommonButton::Color::YELLOW);
    if (!close_) return;
    close_->setPosition(Vec2(middle, CLOSE_Y));
    close_->addClickEventListener([this](engine::Widget*) {
        if (!isHiding()) hideScreen();
    });
    window->addChild(close_);
    listenForRows(window);

    // Read from the top down.
    std::vector<engine::Widget*> after(std::begin(tabs_), std::end(tabs_));
    after.insert(after.end(), controls_.begin(), controls_.end());
    after.push_back(close_);
    for (engine::Widget* widget : after) getFocus()->addWidget(widget);
    // A page with fewer rows puts the focus on its last.
    getFocus()->focus(after[std::min(static_cast<std::size_t>(focusIndex), after.size() - 1)]);

    const bool rebuilt = getWindow() != nullptr;
    setWindow(window);
    // A screen already shown changes in place; only the first window slides in.
    if (rebuilt && !isHiding()) window->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void SettingsLayer::listenForRows(engine::Node* window) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        const int direction = key == engine::KeyCode::DOWN_ARROW ? 1 : key == engine::KeyCode::UP_ARROW ? -1 : 0;
        if (direction == 0 || !getFocus()->isFocusShown()) return;
        // One row at a time, whatever the row's width: the page's tab, each setting, the button.
        std::vector<engine::Widget*> rows = {getTab(page_)};
        rows.insert(rows.end(), controls_.begin(), controls_.end());
        rows.push_back(close_);
        engine::Widget* focused = getFocus()->getFocused();
        const bool onTab = focused == tabs_[0] || focused == tabs_[1];
        const auto at = std::find(rows.begin(), rows.end(), focused);
        const int row = onTab ? 0 : at == rows.end() ? 0 : static_cast<int>(at - rows.begin());
        const int next = std::clamp(row + direction, 0, static_cast<int>(rows.size()) - 1);
        event->stopPropagation();
        getFocus()->focus(rows[static_cast<std::size_t>(next)]);
    };
    // On the window, over the screen's focus: it hears the key first.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, window);
}

void SettingsLayer::onVisibleSizeChanged(const Size& visibleSize) {
    TypicalAbstractWindowLayer::onVisibleSizeChanged(visibleSize);
    if (isWide(visibleSize) == wide_) return;
    wide_ = !wide_;
    build();
}

void SettingsLayer::onEnter() {
    TypicalAbstractWindowLayer::onEnter();
    languageNotice_.listen([this] { build(); });
}

void SettingsLayer::onExit() {
    languageNotice_.stop();
    TypicalAbstractWindowLayer::onExit();
}

void SettingsLayer::hideScreen() {
    TypicalAbstractWindowLayer::hideScreen([this] { removeFromParent(); });
}

}  // namespace Tavrino
