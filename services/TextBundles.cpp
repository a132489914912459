#include "services/TextBundles.h"

#include <iterator>

#include "engine/base/Log.h"
#include "services/I18N.h"

namespace Tavrino {

void loadTextBundles(Loc::I18N& texts, const std::string& languageCode) {
    for (int id = 0; id < static_cast<int>(std::size(TEXT_BUNDLES)); ++id) {
        if (!texts.loadBundleOrEmpty(id, TEXT_BUNDLES[id], languageCode)) {
            engine::Log::diagnostic("I18N",
                                    std::string("missing bundle ") + TEXT_BUNDLES[id] + ".plist: its texts are empty");
        }
    }
}

}  // namespace Tavrino
