#pragma once

#include <string>

#include "engine/platform/FileUtils.h"

namespace Loc {

/// Points the asset tree at the test fixtures for its lifetime and then restores the root
/// the rest of the suite reads from.
class FixtureAssetRoot {
public:
    FixtureAssetRoot() : previousRoot_(engine::FileUtils::getInstance().getAssetRoot()) {
        engine::FileUtils::getInstance().setAssetRoot(TAVRINO_FIXTURE_DIR);
    }
    ~FixtureAssetRoot() { engine::FileUtils::getInstance().setAssetRoot(previousRoot_); }

    FixtureAssetRoot(const FixtureAssetRoot&) = delete;
    FixtureAssetRoot& operator=(const FixtureAssetRoot&) = delete;

private:
    std::string previousRoot_;
};

}  // namespace Loc
