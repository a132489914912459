/*
 * Reads a whole fixture in binary mode, so line endings and other bytes arrive unchanged, and
 * reports a missing one without throwing.
 */
#include "tests/support/FixtureText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace test {

std::string fixtureText(const std::string& relativePath) {
    std::ifstream file(std::string(TAVRINO_FIXTURE_DIR) + "/" + relativePath, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "missing fixture " << relativePath;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace test
