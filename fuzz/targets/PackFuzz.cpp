/*
 * Feeds the input to the pack info parser as a C string, so text after a zero byte is not read.
 */
#include "fuzz/FuzzInput.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PackInfo.h"

// A pack's packspec.json.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] {
        const std::string text = Tavrino::Fuzz::text(data, size);
        (void)Tavrino::JSONPackInfoParser().fromData(text.c_str());
    });
}
