/*
 * Keeps the text bundles in one map and the path each was read from in another, both keyed by id.
 * Loading fills the two together, so a language change can read every bundle again in place and
 * callers need not fetch it anew. Lookups go through `find`; `get` turns its null into an
 * exception.
 */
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
    // A second load under an id reads no file and reports nothing, even if its path differs.
    if (!inserted) return I18NBundle::Reading{};
    // Stored before the read, so `reloadAll` tries a bundle again even if its default file was
    // missing at first.
    basePaths_[id] = basePath;
    return it->second.read(basePath, languageCode);
}

std::vector<std::string> I18N::reloadAll(const std::string& languageCode) {
    std::vector<std::string> unreadable;
    for (auto& [id, bundle] : bundles_) {
        const auto path = basePaths_.find(id);
        if (path == basePaths_.end()) continue;
        engine::Result<I18NBundle::Reading> read = bundle.read(path->second, languageCode);
        if (!read) {
            unreadable.push_back(path->second + ".plist: missing file; its texts are empty");
            continue;
        }
        unreadable.insert(unreadable.end(), read->unreadable.begin(), read->unreadable.end());
    }
    return unreadable;
}

const I18NBundle& I18N::get(int id) const {
    const I18NBundle* bundle = find(id);
    if (!bundle) throw std::invalid_argument("There's no bundle with such id");
    return *bundle;
}

const I18NBundle* I18N::find(int id) const {
    auto it = bundles_.find(id);
    return it == bundles_.end() ? nullptr : &it->second;
}

}  // namespace Loc
