#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/ui/TypicalAbstractWindowLayer.h"

namespace engine {
class Text;
}

namespace Tavrino {

class AbstractListWindow;
class CommonButton;

/// The shared levels a player may import, over the "My levels" screen: one button for each
/// share file found (named by its file), or a note of where to put such files when there is
/// none. There is no file dialog on the desktop: the files are looked for in the given folders.
class ImportLevelLayer : public TypicalAbstractWindowLayer {
public:
    static constexpr float WINDOW_WIDTH = 710;
    static constexpr float WINDOW_HEIGHT = 560;
    static constexpr float BUTTON_WIDTH = 560;
    static constexpr float BUTTON_HEIGHT = 76;
    static constexpr float BUTTON_PITCH = 92;

    /// Hears the path of the file chosen, as the screen slides out.
    using Chosen = std::function<void(const std::string& path)>;

    /// The share files `files` to choose from; `folder` is named when there is none.
    static ImportLevelLayer* create(const std::vector<std::string>& files, const std::string& folder, Chosen chosen);
    using TypicalAbstractWindowLayer::init;
    bool init(const std::vector<std::string>& files, const std::string& folder, Chosen chosen);

    void hideScreen() override;
    using TypicalAbstractWindowLayer::hideScreen;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    const std::vector<CommonButton*>& getFileButtons() const { return buttons_; }
    /// The note shown when no file was found; null otherwise.
    engine::Text* getNote() const { return note_; }

private:
    /// The note fills the window under its header, whatever the window's size.
    void placeNote();

    AbstractListWindow* listWindow_ = nullptr;
    std::vector<CommonButton*> buttons_;
    engine::Text* note_ = nullptr;
};

}  // namespace Tavrino
