/*
 * Hands the whole input, zero bytes included, to the skin catalogue parser and drops the result.
 */
#include "fuzz/FuzzInput.h"
#include "progress/JSONZaziParser.h"

// The skin catalogue (".yobas.json").
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tavrino::Fuzz::run([&] { (void)Tavrino::JSONZaziParser().fromData(Tavrino::Fuzz::text(data, size)); });
}
