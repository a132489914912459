// tavrino-level-compiler SOURCE.level OUTPUT.json: turns an authored level into the level file
// the game reads. The file is written beside its final name and renamed into place, so the game
// and the tests never see half of one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/level-compiler/LevelJson.h"
#include "tools/level-compiler/LevelSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: tavrino-level-compiler SOURCE.level OUTPUT.json\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << input.rdbuf();
    std::string json;
    try {
        json = Tavrino::levelJsonFor(Tavrino::LevelSource::fromText(text.str()));
    } catch (const std::exception& fault) {
        std::cerr << argv[1] << ": " << fault.what() << "\n";
        return 1;
    }
    std::filesystem::path output = argv[2];
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << json;
        if (!file.flush()) {
            std::cerr << temporary << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::cerr << output << ": " << error.message() << "\n";
        std::filesystem::remove(temporary, error);
        return 1;
    }
    return 0;
}
