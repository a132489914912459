#include "services/TextBundles.h"

#include <iterator>

#include "engine/base/Log.h"
#include "services/I18N.h"
#include "services/I18NBundle.h"

namespace Tavrino {

void loadTextBundles(Loc::I18N& texts, const std::string& languageCode) {
    // Said even without --verbose: a bundle that cannot be read leaves texts blank or in another
    // language, and whoever ships the files must hear why.
    for (int id = 0; id < static_cast<int>(std::size(TEXT_BUNDLES)); ++id) {
        const engine::Result<Loc::I18NBundle::Reading> loaded = texts.loadBundleOrEmpty(id, TEXT_BUNDLES[id], languageCode);
        if (!loaded) {
            engine::Log::warning("tavrino", std::string(TEXT_BUNDLES[id]) + ".plist: missing file; its texts are empty");
            continue;
        }
        for (const std::string& unreadable : loaded->unreadable) engine::Log::warning("tavrino", unreadable);
    }
}

}  // namespace Tavrino
