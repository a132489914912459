#pragma once

namespace Tavrino {

/// An observer an achievement can be given. The game itself sets none.
class AchievementListener {
public:
    virtual ~AchievementListener() = default;
};

}  // namespace Tavrino
