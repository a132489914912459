/*
 * Builds the help in five languages and three window shapes with the text size set to 150, and
 * checks that no text runs past the bottom of the window.
 */
#include "editor/EditorHelp.h"

#include <gtest/gtest.h>

#include "editor/EditorChrome.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/Language.h"
#include "engine/scene/Label.h"
#include "services/Seeing.h"
#include "services/Settings.h"

namespace Tavrino {
namespace {

TEST(EditorHelp, EveryKeyStaysInTheWindowInEveryLanguageAtTheLargestText) {
    ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TEXT_SIZE), "150").ok());
    Seeing::applyTextSize();
    // Visible sizes in design units: a tall phone-like window, a square one, a wide one.
    const engine::Size shapes[] = {{607.5f, 1080}, {1080, 1080}, {1920, 1080}};
    for (const char* language : {"en", "ru", "de", "fr", "es"}) {
        engine::Language::setOverride(language);
        for (const engine::Size& visible : shapes) {
            SCOPED_TRACE(testing::Message() << language << " " << visible.width << " x " << visible.height);
            engine::RefPtr<EditorChrome> chrome = EditorChrome::create();
            EditorHelp::build(*chrome, visible, [] {});
            int texts = 0;
            for (const engine::Node* child : chrome->getChildren()) {
                const auto* label = dynamic_cast<const engine::Label*>(child);
                if (!label) continue;
                ++texts;
                // The label's position is taken as its top edge with y growing upwards, so
                // subtracting the height gives its bottom, which must not fall below 0.
                EXPECT_GE(label->getPositionY() - label->getContentSize().height, 0) << label->getString().substr(0, 40);
            }
            // Without this count a page that built no labels would pass.
            EXPECT_EQ(texts, 3);
        }
    }
    // Language, settings and text size outlive this test, so they are put back for the tests that
    // follow.
    engine::Language::setOverride("");
    Settings::getInstance().clearRunValues();
    Seeing::applyTextSize();
}

}  // namespace
}  // namespace Tavrino
