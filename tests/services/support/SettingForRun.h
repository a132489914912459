#pragma once

#include <gtest/gtest.h>

#include "services/Settings.h"

namespace Tavrino::test {

/// A setting's value for as long as the object lives, as `--set` gives it: nothing is stored,
/// and the game's own value is back afterwards.
class SettingForRun {
public:
    SettingForRun(const char* name, const char* value) {
        EXPECT_TRUE(Settings::getInstance().setForRun(*Settings::find(name), value).ok()) << name << "=" << value;
    }
    ~SettingForRun() { Settings::getInstance().clearRunValues(); }
    SettingForRun(const SettingForRun&) = delete;
    SettingForRun& operator=(const SettingForRun&) = delete;
};

}  // namespace Tavrino::test
