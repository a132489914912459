/*
 * Checks that a window resized while open ends up laid out like one opened at the new size. For
 * each comparison layoutAt() runs the same screen twice on stages of its own, once with a resize
 * on the way and once without, and returns the placed nodes. Both runs show the screen for the
 * same total time, so anything that moves has got equally far.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/SynchronizationLayer.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/shell/ui/support/WindowTestSupport.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {

class WindowResizeTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // The texts have to be loaded before a test makes its windows, as their length can affect
        // the layout.
        test::loadGameTexts();
    }

    /// The screen made at `size` and shown for `before` seconds, perhaps resized then and
    /// shown for `after` more.
    static std::vector<testing::PlacedNode> layoutAt(engine::Size size, const engine::Size* resizedTo,
                                                     const std::function<engine::Node*()>& make, float before,
                                                     float after) {
        // Each call gets its own stage, which sets the surface size before the screen is made. The
        // screen is declared after it and is therefore released first.
        test::RunningScene stage(size);
        engine::RefPtr<engine::Node> screen = make();
        stage.scene->addChild(screen.get());
        stage.frames(before);
        if (resizedTo) engine::Director::getInstance().setSurfaceSize(*resizedTo);
        stage.frames(after);
        // The nodes are recorded while screen and stage still exist; both are gone when the caller
        // compares the lists.
        return testing::layoutOf(screen.get());
    }
};

TEST_F(WindowResizeTest, EveryWindowLooksAfterAResizeAsIfOpenedAtTheNewSize) {
    struct Screen {
        const char* name;
        std::function<engine::Node*()> make;
        float shown;  ///< seconds before the comparison
    };
    const Screen screens[] = {
        {"preferences", [] { return PreferencesLayer::create(); }, 0.5f},
        {"synchronization", [] { return SynchronizationLayer::create(); }, 0.5f},
        {"confirmation", [] { return ConfirmationWindow::create(); }, 0.5f},
        {"information", [] { return InformationWindow::create(); }, 0.5f},
        {"credits", [] { return CreditsLayer::create(); }, 5},
    };
    for (const Screen& screen : screens) {
        for (const testing::Resize& resize : testing::RESIZES) {
            SCOPED_TRACE(std::string(screen.name) + " " + resize.name);
            // With the preferences both runs last 0.6 seconds: 0.5 + 0.1 around the resize here
            // and 0.6 at a stretch below. For the credits it is 5.1 seconds each.
            const auto resized = layoutAt(resize.from, &resize.to, screen.make, screen.shown, 0.1f);
            const auto fresh = layoutAt(resize.to, nullptr, screen.make, screen.shown + 0.1f, 0);
            testing::expectSameLayout(resized, fresh, 0.05f);
        }
    }
}

TEST_F(WindowResizeTest, WindowResizedWhileSlidingInEndsInTheMiddleOfTheNewScreen) {
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        auto make = [] { return PreferencesLayer::create(); };
        // At 0.1 seconds the window is about halfway through its slide of 0.2. The 0.4 that follow
        // are ample for the rest, so both layouts are taken at 0.5 seconds with the window in
        // place.
        const auto resized = layoutAt(resize.from, &resize.to, make, 0.1f, 0.4f);
        const auto fresh = layoutAt(resize.to, nullptr, make, 0.5f, 0);
        testing::expectSameLayout(resized, fresh, 0.05f);
    }
}

}  // namespace
}  // namespace Tavrino
