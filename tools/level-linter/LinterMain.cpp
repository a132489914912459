// tavrino-level-linter PACK-FOLDER: checks a level pack and its level files; prints one line per
// fault and exits with 1 when there is any.
#include <iostream>

#include "tools/level-linter/LevelLinter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: tavrino-level-linter PACK-FOLDER\n";
        return 2;
    }
    std::vector<std::string> faults = Tavrino::lintPack(argv[1]);
    for (const std::string& fault : faults) std::cerr << fault << "\n";
    return faults.empty() ? 0 : 1;
}
