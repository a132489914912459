#pragma once

#include <string>

namespace test {

/// The whole text of a file under tests/fixtures/ (for example "levels/sand-walk.json"); a
/// missing file fails the running test and gives an empty text.
std::string fixtureText(const std::string& relativePath);

}  // namespace test
