#include "services/I18N.h"

#include <stdexcept>

namespace Loc {

I18N& I18N::getInstance() {
    static I18N instance;
    return instance;
}

void I18N::loadBundle(int id, const std::string& basePath, const std::string& languageCode) {
    if (const engine::Result<I18NBundle::Reading> loaded = loadBundleOrEmpty(id, basePath, languageCode); !loaded) {
        throw std::invalid_argument(loaded.error());
    }
}

engine::Result<I18NBundle::Reading> I18N::loadBundleOrEmpty(int id, const std::string& basePath,
                                                            const std::string& languageCode) {
    // The bundle is registered before it loads, so a failed load still leaves the id usable.
    auto [it, inserted] = bundles_.try_emplace(id);
    if (!inserted) return I18NBundle::Reading{};
    return it->second.read(basePath, languageCode);
}

const I18NBundle& I18N::get(int id) const {
    auto it = bundles_.find(id);
    if (it == bundles_.end()) throw std::invalid_argument("There's no bundle with such id");
    return it->second;
}

}  // namespace Loc
