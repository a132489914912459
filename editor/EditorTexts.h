#pragma once

#include <string>

#include "services/I18NBundle.h"

namespace Tavrino {

/// The editor's words in the player's language, from its own bundle `TEXTS`, read once when
/// first asked for.
class EditorTexts {
public:
    static constexpr const char* TEXTS = "data/i18n/editor";

    static const Loc::I18NBundle& bundle();
    static std::string get(const std::string& key) { return bundle().get(key); }
    template <typename... Args>
    static std::string format(const std::string& key, const Args&... args) {
        return bundle().format(key, args...);
    }
};

}  // namespace Tavrino
