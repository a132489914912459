#include "shell/ui/SettingsLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/MenuKeys.h"
#include "engine/ui/Text.h"
#include "services/Bindings.h"
#include "services/I18N.h"
#include "services/KeyNames.h"
#include "services/Setting.h"
#include "services/Settings.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/BindDialog.h"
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
    /// The tabs' rows: one where the window is wide enough for every tab's label to read.
    int tabRows;
};

/// Each label left of its control: a wide window.
const Layout WIDE{Size(940, 830), 105, 0, 0, 1};
/// Each label over its control: a square or tall window, narrower and higher.
const Layout TALL{Size(600, 1090), 135, 38, 32, 2};

constexpr float SIDE_MARGIN = 50;
constexpr float TABS_DROP = 140;
constexpr float TAB_GAP = 20;
/// Tabs whose labels do not fit one row take two.
constexpr int MOST_TAB_ROWS = 2;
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
const PageInfo PAGES[SettingsLayer::PAGE_COUNT] = {{"sound.", "SettingsPageSound"},
                                                   {"display.", "SettingsPageDisplay"},
                                                   {"seeing.", "SettingsPageSeeing"},
                                                   {"controls.", "SettingsPageControls"},
                                                   {"game.", "SettingsPageGame"}};

/// The Controls page: a key's or button's slot, and the room between rows and columns.
const Size SLOT_SIZE(66, 32);
constexpr float SLOT_GAP = 6;
constexpr float CONTROLS_LABEL_FONT_SIZE = 22;
constexpr float COLUMN_GAP = 30;
constexpr int BIND_DIALOG_Z = 100;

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

/// The width a tab needs to show its label at the tabs' full font size: the label as a tab of
/// the best width draws it, or wider.
float tabNeed(const std::string& words) {
    constexpr float ROOMY = 1000;
    CommonButton* probe = button(Size(ROOMY, TAB_SIZE.height), words, CommonButton::Color::ORANGE);
    if (!probe || !probe->getLabel() || probe->getContentSize().width <= 0) return TAB_SIZE.width;
    engine::RefPtr<CommonButton> keep(probe);
    const float unit = probe->getContentSize().width / ROOMY;
    return std::max(TAB_SIZE.height, probe->getLabel()->getContentSize().width / unit + 2 * CommonButton::LABEL_SIDE_MARGIN);
}

}  // namespace

std::vector<std::vector<float>> SettingsLayer::tabRows(int leastRows, float room) {
    const int mostRows = std::max(leastRows, MOST_TAB_ROWS);
    for (int rows = leastRows;; ++rows) {
        const int perRow = (PAGE_COUNT + rows - 1) / rows;
        std::vector<std::vector<float>> widths;
        bool fits = true;
        for (int first = 0; first < PAGE_COUNT && fits; first += perRow) {
            const int inRow = std::min(perRow, PAGE_COUNT - first);
            const float gaps = TAB_GAP * static_cast<float>(inRow - 1);
            const float equal = std::min(TAB_SIZE.width, (room - gaps) / static_cast<float>(perRow));
            std::vector<float> needs;
            float needed = gaps;
            for (int i = first; i < first + inRow; ++i) {
                needs.push_back(tabNeed(text(PAGES[i].titleKey)));
                needed += needs.back();
            }
            if (std::all_of(needs.begin(), needs.end(), [&](float need) { return need <= equal; })) {
                widths.emplace_back(static_cast<std::size_t>(inRow), equal);
            } else if (needed <= room) {
                // What the row has left over goes to every tab alike.
                const float share = (room - needed) / static_cast<float>(inRow);
                for (float& need : needs) need += share;
                widths.push_back(needs);
            } else if (rows < mostRows) {
                fits = false;
            } else {
                // Past the most rows the labels are drawn smaller instead.
                widths.emplace_back(static_cast<std::size_t>(inRow), equal);
            }
        }
        if (fits) return widths;
    }
}

SettingsLayer* SettingsLayer::create() { return engine::createNode<SettingsLayer>(); }

std::vector<const Setting*> SettingsLayer::settingsOf(Page page) {
    const std::string prefix = PAGES[static_cast<int>(page)].prefix;
    std::vector<const Setting*> settings;
    for (const Setting& setting : Settings::getAll()) {
        const bool row = setting.kind == Setting::Kind::NUMBER || setting.kind == Setting::Kind::CHOICE ||
                         setting.kind == Setting::Kind::SET;
        if (row && setting.name.rfind(prefix, 0) == 0) settings.push_back(&setting);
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
    auto stepBy = [this, choice, shown](int direction) {
        const std::vector<std::string> values =
            Settings::offeredValues(*shown, engine::Director::getInstance().getScreenSize());
        const int count = static_cast<int>(values.size());
        const auto at = std::find(values.begin(), values.end(), Settings::getInstance().getValue(*shown));
        // A value no longer offered (a size too big for this screen) steps from the first.
        const int index = at == values.end() ? (direction > 0 ? -1 : 0) : static_cast<int>(at - values.begin());
        const int next = ((index + direction) % count + count) % count;
        // A value of the setting's own list: it cannot be refused.
        static_cast<void>(Settings::getInstance().setValue(*shown, values[static_cast<std::size_t>(next)]));
        // The language rebuilds the whole screen, this button with it; the text size lays the
        // screen out anew for the texts' new size.
        if (shown->name == Settings::TEXT_SIZE) build();
        else if (shown->name != Settings::LANGUAGE) choice->setText(valueText(*shown));
    };
    choice->addClickEventListener([stepBy](engine::Widget*) { stepBy(1); });
    StepKeys::attach(choice, stepBy);
    return choice;
}

engine::Widget* SettingsLayer::makeSwitch(const Setting& set, const std::string& member) {
    auto isOn = [&set, member] {
        const std::vector<std::string> on = set.membersOf(Settings::getInstance().getValue(set));
        return std::find(on.begin(), on.end(), member) != on.end();
    };
    CommonButton* toggle = button(CHOICE_SIZE, text(isOn() ? "SettingOn" : "SettingOff"), CommonButton::Color::ORANGE);
    if (!toggle) return nullptr;
    const Setting* shown = &set;
    // Either way round a switch has only the other value to go to.
    auto flip = [toggle, shown, member, isOn](int) {
        const bool on = !isOn();
        const std::string value = shown->withMember(Settings::getInstance().getValue(*shown), member, on);
        // A value written by the set itself: it cannot be refused.
        static_cast<void>(Settings::getInstance().setValue(*shown, value));
        toggle->setText(text(on ? "SettingOn" : "SettingOff"));
    };
    toggle->addClickEventListener([flip](engine::Widget*) { flip(1); });
    StepKeys::attach(toggle, flip);
    return toggle;
}

void SettingsLayer::buildControls(engine::Node* window, float top, float bottom) {
    const Bindings bindings = Bindings::game();
    const engine::PadFamily pad =
        engine::Director::getInstance().getEventDispatcher().getLastKeysPad().value_or(engine::PadFamily::GENERIC);
    const std::vector<Bindings::Action>& actions = Bindings::getActions();
    // Wide: play's actions on the left, the screens' on the right; tall: one column.
    const int columns = wide_ ? 2 : 1;
    const std::size_t perColumn = wide_ ? 6 : actions.size();
    const float width = window->getContentSize().width;
    const float columnWidth = (width - 2 * SIDE_MARGIN - (columns - 1) * COLUMN_GAP) / static_cast<float>(columns);
    const float slotsWidth = Bindings::KEY_SLOTS * (SLOT_SIZE.width + SLOT_GAP) + SLOT_SIZE.width;
    const float pitch = (top - bottom) / static_cast<float>(perColumn);
    const float fontScale = TTU::getFontScale();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Bindings::Action action = actions[i];
        const std::size_t column = wide_ && !Bindings::isInPlay(action) ? 1 : 0;
        const std::size_t row = column == 1 ? i - 5 : i;
        const float left = SIDE_MARGIN + static_cast<float>(column) * (columnWidth + COLUMN_GAP);
        const float y = top - pitch * (static_cast<float>(row) + 0.5f);
        engine::Text* words = engine::Text::create(text(Bindings::labelKey(action)), CommonButton::FONT_FILE,
                                                   CONTROLS_LABEL_FONT_SIZE * fontScale);
        if (!words) return;
        words->setTextColor(engine::Color4B(0, 0, 0, 255));
        const float room = columnWidth - slotsWidth - SLOT_GAP;
        const float wordsWidth = words->getContentSize().width / fontScale;
        words->setScale((wordsWidth > room ? room / wordsWidth : 1.0f) / fontScale);
        words->setAnchorPoint(Vec2(0, 0.5f));
        words->setPosition(Vec2(left, y));
        window->addChild(words);
        for (int slot = 0; slot <= Bindings::BUTTON_SLOT; ++slot) {
            const engine::KeyCode key = bindings.getSlot(action, slot);
            CommonButton* made = button(SLOT_SIZE, KeyNames::of(key, pad),
                                        slot == Bindings::BUTTON_SLOT ? CommonButton::Color::YELLOW
                                                                      : CommonButton::Color::ORANGE);
            if (!made) return;
            made->setPosition(Vec2(left + columnWidth - slotsWidth + SLOT_SIZE.width / 2 +
                                       static_cast<float>(slot) * (SLOT_SIZE.width + SLOT_GAP),
                                   y));
            const int actionIndex = static_cast<int>(i);
            made->addClickEventListener([this, actionIndex, slot](engine::Widget*) { openBindDialog(actionIndex, slot); });
            window->addChild(made);
            bindingButtons_.push_back(made);
        }
    }
    reset_ = button(CLOSE_SIZE, text("ControlsReset"), CommonButton::Color::ORANGE);
    if (!reset_) return;
    reset_->setPosition(Vec2(SIDE_MARGIN + CLOSE_SIZE.width / 2, CLOSE_Y));
    reset_->addClickEventListener([this](engine::Widget*) {
        Bindings::game().resetToDefaults();
        build();
    });
    window->addChild(reset_);
}

void SettingsLayer::openBindDialog(int action, int slot) {
    const Bindings::Action bound = Bindings::getActions()[static_cast<std::size_t>(action)];
    BindDialog* dialog = BindDialog::create(bound, slot, [this] { build(); });
    if (dialog) addChild(dialog, BIND_DIALOG_Z);
}

void SettingsLayer::build() {
    // The focus stays at the same place: on the same tab, row or button as before.
    std::vector<engine::Widget*> before(std::begin(tabs_), std::end(tabs_));
    before.insert(before.end(), bindingButtons_.begin(), bindingButtons_.end());
    if (reset_) before.push_back(reset_);
    before.insert(before.end(), controls_.begin(), controls_.end());
    before.push_back(close_);
    engine::Widget* focused = getFocus()->getFocused();
    const auto at = std::find(before.begin(), before.end(), focused);
    const std::ptrdiff_t focusIndex = focused && at != before.end() ? at - before.begin() : 0;
    for (engine::Widget* widget : before) {
        if (widget) getFocus()->removeWidget(widget);
    }
    for (engine::Widget* widget : bindingButtons_) getFocus()->removeWidget(widget);
    if (reset_) getFocus()->removeWidget(reset_);
    controls_.clear();
    labels_.clear();
    bindingButtons_.clear();
    reset_ = nullptr;

    const Layout& layout = wide_ ? WIDE : TALL;
    const float k = TTU::getInterfaceScale();
    AbstractWindow* window = AbstractWindow::create();
    if (!window) return;
    window->setHeader(text("MoreSettings"));
    const float width = layout.window.width;
    const float middle = width / 2;

    // The tabs share their rows, the first rows full. A row takes each tab as wide as its label
    // needs when equal widths would squeeze one; tabs that cannot all fit a row take two.
    const std::vector<std::vector<float>> tabWidths = tabRows(layout.tabRows, width - 2 * SIDE_MARGIN);
    const std::vector<const Setting*> settings = settingsOf(page_);
    // A set has a row for each of its members, labelled with the member's own text.
    struct Row {
        const Setting* setting;
        int member;
    };
    std::vector<Row> rows;
    for (const Setting* setting : settings) {
        if (setting->kind != Setting::Kind::SET) {
            rows.push_back({setting, -1});
            continue;
        }
        for (std::size_t i = 0; i < setting->values.size(); ++i) rows.push_back({setting, static_cast<int>(i)});
    }
    // Tabs in more rows than the layout's (larger words) leave the page's rows less room: the
    // window grows to hold them all and is drawn smaller, as high on the screen as before.
    const float tabsHeight = TABS_DROP + static_cast<float>(tabWidths.size() - 1) * (TAB_SIZE.height + TAB_GAP) +
                             TAB_SIZE.height / 2;
    const float bottom = CLOSE_Y + CLOSE_SIZE.height / 2;
    const float height = page_ == Page::CONTROLS
                             ? layout.window.height
                             : std::max(layout.window.height,
                                        tabsHeight + static_cast<float>(rows.size()) * layout.rowPitch + bottom);
    window->setContentSize(Size(width, height));
    window->setScale(k * layout.window.height / height);
    int i = 0;
    for (std::size_t row = 0; row < tabWidths.size(); ++row) {
        float rowWidth = TAB_GAP * static_cast<float>(tabWidths[row].size() - 1);
        for (float tabWidth : tabWidths[row]) rowWidth += tabWidth;
        float left = middle - rowWidth / 2;
        for (float tabWidth : tabWidths[row]) {
            const Page page = static_cast<Page>(i);
            CommonButton* tab = button(Size(tabWidth, TAB_SIZE.height), text(PAGES[i].titleKey),
                                       page == page_ ? CommonButton::Color::YELLOW : CommonButton::Color::ORANGE);
            if (!tab) return;
            tab->setPosition(Vec2(left + tabWidth / 2, height - TABS_DROP -
                                                           static_cast<float>(row) * (TAB_SIZE.height + TAB_GAP)));
            left += tabWidth + TAB_GAP;
            tab->addClickEventListener([this, page](engine::Widget*) {
                if (page != page_) showPage(page);
            });
            window->addChild(tab);
            tabs_[i] = tab;
            ++i;
        }
    }
    tabRows_ = static_cast<int>(tabWidths.size());

    const float top = height - TABS_DROP - static_cast<float>(tabRows_ - 1) * (TAB_SIZE.height + TAB_GAP) -
                      TAB_SIZE.height / 2;
    float y = (top + bottom) / 2 + static_cast<float>(rows.size() - 1) * layout.rowPitch / 2;
    if (page_ == Page::CONTROLS) {
        // The jump mode's row sits over the reset and the close button, the actions above it; a
        // tall window's row has its label on top and needs the more room.
        y = bottom + (wide_ ? 1.5f * SLOT_SIZE.height : layout.controlDrop + CHOICE_SIZE.height / 2 + TAB_GAP);
        buildControls(window, top, y + (wide_ ? 1.5f * SLOT_SIZE.height : layout.labelRaise + LABEL_FONT_SIZE));
    }
    for (const Row& row : rows) {
        const Setting* setting = row.setting;
        const auto member = static_cast<std::size_t>(row.member);
        engine::Widget* control = row.member < 0 ? makeControl(*setting) : makeSwitch(*setting, setting->values[member]);
        const float room = wide_ ? width - 2 * SIDE_MARGIN - CHOICE_SIZE.width - LABEL_GAP : width - 2 * SIDE_MARGIN;
        engine::Text* words = label(text(row.member < 0 ? setting->labelKey : setting->valueKeys[member]), room);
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
    // Beside the reset on the Controls page, alone in the middle elsewhere.
    close_->setPosition(Vec2(page_ == Page::CONTROLS ? width - SIDE_MARGIN - CLOSE_SIZE.width / 2 : middle, CLOSE_Y));
    close_->addClickEventListener([this](engine::Widget*) {
        if (!isHiding()) hideScreen();
    });
    window->addChild(close_);
    listenForRows(window);

    // Read from the top down.
    std::vector<engine::Widget*> after(std::begin(tabs_), std::end(tabs_));
    after.insert(after.end(), bindingButtons_.begin(), bindingButtons_.end());
    if (reset_) after.push_back(reset_);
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
        const engine::MenuKeys::Meaning meaning = engine::MenuKeys::meaningOf(key);
        engine::Widget* focused = getFocus()->getFocused();
        const auto tab = std::find(std::begin(tabs_), std::end(tabs_), focused);
        const bool onTab = tab != std::end(tabs_);
        // Left and right walk the tabs in their order, from one row of them to the next.
        const int sideways = meaning == engine::MenuKeys::Meaning::RIGHT ? 1
                             : meaning == engine::MenuKeys::Meaning::LEFT ? -1
                                                                          : 0;
        if (onTab && sideways != 0 && getFocus()->isFocusShown()) {
            const auto next = std::clamp(static_cast<int>(tab - std::begin(tabs_)) + sideways, 0, PAGE_COUNT - 1);
            event->stopPropagation();
            getFocus()->focus(tabs_[next]);
            return;
        }
        const int direction = meaning == engine::MenuKeys::Meaning::DOWN ? 1
                              : meaning == engine::MenuKeys::Meaning::UP ? -1
                                                                         : 0;
        // The Controls page's grid is walked by the focus's own nearest-in-direction rule.
        if (direction == 0 || !getFocus()->isFocusShown() || page_ == Page::CONTROLS) return;
        // One row at a time, whatever the row's width: the page's tab, each setting, the button.
        std::vector<engine::Widget*> rows = {getTab(page_)};
        rows.insert(rows.end(), controls_.begin(), controls_.end());
        rows.push_back(close_);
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
