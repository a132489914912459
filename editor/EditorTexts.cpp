#include "editor/EditorTexts.h"

#include "engine/base/Log.h"
#include "engine/platform/Language.h"

namespace Tavrino {

const Loc::I18NBundle& EditorTexts::bundle() {
    static Loc::I18NBundle texts;
    static std::string language;
    static bool read = false;
    // Read again when the player has chosen another language since.
    const std::string current = engine::Language::getCurrentCode();
    if (read && current == language) return texts;
    read = true;
    language = current;
    const engine::Result<Loc::I18NBundle::Reading> reading = texts.read(TEXTS, language);
    // Without its words the editor still works; whoever ships the files must hear why.
    if (!reading) {
        engine::Log::warning("tavrino", std::string(TEXTS) + ".plist: " + reading.error());
        return texts;
    }
    for (const std::string& unreadable : reading->unreadable) engine::Log::warning("tavrino", unreadable);
    return texts;
}

}  // namespace Tavrino
