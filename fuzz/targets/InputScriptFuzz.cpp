#include "engine/base/InputScript.h"
#include "fuzz/FuzzInput.h"

// The scripted input of a headless run (--input).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] {
        (void)engine::InputScript::parse(Tavrino::Fuzz::text(data, size));
    });
}
