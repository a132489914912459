/*
 * Shows a window with a save and a restore button and sends the chosen request to a platform
 * object. The factories pass that object to init, which builds the window on top of the base
 * class's dimmer and focus navigator and then slides it in. A click doesn't send anything by
 * itself: it goes through confirm, and the request runs from the question's success handler.
 */
#include "shell/ui/SynchronizationLayer.h"

#include "engine/ui/FocusNavigator.h"
#include "services/I18N.h"
#include "services/PlatformDepended.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

std::string text(const char* key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }

}  // namespace

SynchronizationLayer* SynchronizationLayer::create() { return createFor(PlatformDepended::getInstance()); }

SynchronizationLayer* SynchronizationLayer::createFor(PlatformDelegate& platform) {
    return engine::createNode<SynchronizationLayer>(platform);
}

bool SynchronizationLayer::init(PlatformDelegate& platform) {
    // The base goes first: it creates the focus navigator that the buttons are registered with
    // below.
    if (!TypicalAbstractWindowLayer::init()) return false;
    platform_ = &platform;
    const float k = TTU::getInterfaceScale();

    AbstractWindow* window = AbstractWindow::create();
    if (!window) return false;
    window->setContentSize(Size(WINDOW_WIDTH, WINDOW_HEIGHT));
    window->setScale(k);
    window->setHeader(text("Synchronization"));

    restore_ = CommonButton::createButton(Size(360, 92), text("Restore"), 1.5f * k, CommonButton::Color::YELLOW, nullptr, 0,
                                          CommonButton::PreferredBound::HEIGHT, true);
    save_ = CommonButton::createButton(Size(360, 84), text("Save"), 1.5f * k, CommonButton::Color::ORANGE, nullptr, 0,
                                       CommonButton::PreferredBound::HEIGHT, true);
    if (!restore_ || !save_) return false;
    restore_->setPosition(Vec2(WINDOW_WIDTH * 0.5f, 100));
    save_->setPosition(Vec2(WINDOW_WIDTH * 0.5f, 210));
    restore_->addClickEventListener(
        [this](engine::Widget*) { confirm("RestoreConfirmation", &PlatformDelegate::synchronizationPerformRestore); });
    save_->addClickEventListener(
        [this](engine::Widget*) { confirm("SaveConfirmation", &PlatformDelegate::synchronizationPerformSave); });
    window->addChild(restore_);
    window->addChild(save_);
    // Registered from top to bottom: Save stands at y 210, Restore below it at y 100.
    getFocus()->addWidget(save_);
    getFocus()->addWidget(restore_);
    setWindow(window);
    showScreen();
    return true;
}

// Takes the request as a member pointer, so both buttons share one path. If the question can't be
// created, nothing is requested.
void SynchronizationLayer::confirm(const char* questionKey, void (PlatformDelegate::*request)()) {
    ConfirmationWindow* question = ConfirmationWindow::create();
    if (!question) return;
    question->setText(text(questionKey));
    // Copied to a local so that the handler captures the platform and not this screen; it then
    // depends only on the platform being alive.
    PlatformDelegate* platform = platform_;
    question->setSuccessHandler([platform, request] { (platform->*request)(); });
    addChild(question);
}

void SynchronizationLayer::hideScreen() {
    // The base's version without arguments would slide the window out but leave the layer in its
    // parent, so the removal is passed as the function to run after the slide.
    TypicalAbstractWindowLayer::hideScreen([this] { removeFromParent(); });
}

}  // namespace Tavrino
