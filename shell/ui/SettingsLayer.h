#pragma once

#include <string>
#include <vector>

#include "services/LanguageNotice.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

namespace Tavrino {

class CommonButton;
struct Setting;

/// The settings screen: one page of the player's settings at a time (Sound, Display, Seeing,
/// Controls, Game) under a row
/// of tabs, each setting a row with its label and its control, a slider for a number and a
/// button that steps through the values of a choice. Every change is the player's at once
/// (`Settings`). Keys, a controller and the mouse all work it: up and down (and Tab) move the
/// focus from row to row, left and right move the focused slider or choice (or go from tab to
/// tab), Enter presses, Escape closes.
/// Laid out for wide windows with each label beside its control, and for square and tall
/// ones with the label above; built again in the new language when the player picks one.
class SettingsLayer : public TypicalAbstractWindowLayer {
public:
    enum class Page { SOUND = 0, DISPLAY = 1, SEEING = 2, CONTROLS = 3, GAME = 4 };
    static constexpr int PAGE_COUNT = 5;

    /// A window is wide enough to put each label beside its control from this width ÷ height.
    static constexpr float WIDE_ASPECT = 1.2f;

    /// A ready screen on the Sound page, already sliding in.
    static SettingsLayer* create();
    bool init() override;

    /// The settings a page shows as rows, in the table's order: the choices, numbers and sets whose
    /// name starts with the page's own ("sound.", "display.", "seeing.", "controls.", "game."). The Controls
    /// page shows each action's keys and button in rows of their own above them.
    static std::vector<const Setting*> settingsOf(Page page);

    /// Shows the page in place of the current one; the focus goes to its tab.
    void showPage(Page page);
    Page getPage() const { return page_; }

    /// The tab of the page, the button that closes the screen, and the controls of the page's
    /// settings in the order of `settingsOf` (a `SettingSlider` or a `CommonButton`; a set's one
    /// button per member, in the set's order), with their labels in the same order.
    CommonButton* getTab(Page page) const { return tabs_[static_cast<int>(page)]; }
    CommonButton* getCloseButton() const { return close_; }
    const std::vector<engine::Widget*>& getControls() const { return controls_; }
    /// On the Controls page: each action's slots (two keys, then the button), in the order of
    /// `Bindings::getActions`, and the reset button.
    const std::vector<CommonButton*>& getBindingButtons() const { return bindingButtons_; }
    CommonButton* getResetButton() const { return reset_; }
    const std::vector<engine::Text*>& getLabels() const { return labels_; }
    /// Whether the labels stand beside their controls (a wide window).
    bool isWideLayout() const { return wide_; }

    /// Slides out and removes the screen.
    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;
    /// A window that turns from wide to tall or back gets the other layout.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    void onEnter() override;
    void onExit() override;

private:
    /// Makes the window for the page, the layout and the language in force, keeping the focus on
    /// the control at the same place.
    void build();
    engine::Widget* makeControl(const Setting& setting);
    /// The button that switches one member of a set on and off.
    engine::Widget* makeSwitch(const Setting& set, const std::string& member);
    /// The Controls page's rows into the window: each action's two keys and its button, which
    /// open the press-to-bind dialog, from `top` down to `bottom`, and the reset below them.
    void buildControls(engine::Node* window, float top, float bottom);
    /// Opens the press-to-bind dialog for the slot; the page is built again once it changed.
    void openBindDialog(int action, int slot);
    /// Up and down go from row to row of the window: the tab, each setting, the close button.
    void listenForRows(engine::Node* window);
    static bool isWide(const engine::Size& visibleSize);
    /// The widths of the tabs, row by row, in at least `leastRows` rows `room` wide: equal where
    /// every label fits that way, else each as its label needs, else in another row.
    static std::vector<std::vector<float>> tabRows(int leastRows, float room);

    Page page_ = Page::SOUND;
    bool wide_ = true;
    CommonButton* tabs_[PAGE_COUNT] = {};
    /// How many rows the tabs took.
    int tabRows_ = 1;
    CommonButton* close_ = nullptr;
    std::vector<engine::Widget*> controls_;
    std::vector<engine::Text*> labels_;
    std::vector<CommonButton*> bindingButtons_;
    CommonButton* reset_ = nullptr;
    /// Rebuilds the screen in a new language while on screen.
    LanguageNotice languageNotice_;
};

}  // namespace Tavrino
