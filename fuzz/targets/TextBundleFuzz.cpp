#include <fstream>
#include <string>

#include "engine/core/Value.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzInput.h"
#include "services/I18NBundle.h"

// A text bundle's property list, as a translator writes it: loaded as the default file of a
// bundle, and every key read, as arrays and as formats with the game's kinds of arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = [] {
        engine::FileUtils::getInstance().setAssetRoot(Tavrino::Fuzz::scratchFolder());
        return Tavrino::Fuzz::scratchFolder();
    }();
    std::ofstream(root + "/texts.plist", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return Tavrino::Fuzz::run([&] {
        Loc::I18NBundle bundle;
        bundle.load("texts", "xx");
        const engine::ValueMap texts = engine::FileUtils::getInstance().getValueMapFromFile("texts.plist").valueOr({});
        for (const auto& [key, value] : texts) {
            bundle.get(key);
            bundle.has(key, true);
            for (const engine::Value& item : bundle.getArray(key)) item.asString();
            bundle.format(key, 250);
            bundle.format(key, std::string("Zazi"));
            bundle.format(key, std::string("Zazi"), -3);
        }
    });
}
