/*
 * Passes on only those settings changes that concern the language, through at most one settings
 * listener at a time.
 */
#include "services/LanguageNotice.h"

#include <utility>

#include "services/Setting.h"
#include "services/Settings.h"

namespace Tavrino {

void LanguageNotice::listen(std::function<void()> retell) {
    // Otherwise the earlier listener's id would be overwritten and that listener could no longer
    // be removed.
    stop();
    listener_ = Settings::getInstance().addListener([retell = std::move(retell)](const Setting& changed) {
        if (changed.name == Settings::LANGUAGE) retell();
    });
}

void LanguageNotice::stop() {
    if (listener_ == 0) return;
    Settings::getInstance().removeListener(listener_);
    listener_ = 0;
}

}  // namespace Tavrino
