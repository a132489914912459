#include <stdlib.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/tavrino-sim/SimProgram.h"

int main(int argc, char** argv) {
    // Objects play their sounds; nobody hears a headless run, and no sound card is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Tavrino::runSimulator(arguments, std::cout, std::cerr);
}
