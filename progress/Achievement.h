#pragma once

#include <string>
#include <utility>

#include "progress/AchievementListener.h"
#include "progress/Notifiable.h"

namespace Tavrino {

/// A one-time goal of the player's lifetime. It re-evaluates itself on the history event it is
/// subscribed to; once got it stays got until a restore from the store says otherwise.
class Achievement : public Notifiable {
public:
    virtual void setAchievementListener(AchievementListener* listener) = 0;
    virtual bool isGot() const = 0;
    virtual void setGot(bool got) = 0;
    /// Money paid when the achievement is got.
    virtual int getReward() const = 0;
    /// Whether the progress fraction means something (shown as progress) or the achievement is
    /// all-or-nothing.
    virtual bool isIncremental() const = 0;
    /// current / target of `getProgressInfo`; above 1 once a lifetime total has passed its target.
    virtual float getProgress() const = 0;
    /// (current, target).
    virtual std::pair<int, int> getProgressInfo() const = 0;
    /// The stable identifier in storage keys, localisation keys and host messages.
    virtual const std::string& getName() const = 0;
    /// The image shown with the achievement; empty when there is none.
    virtual std::string getTexture() const = 0;
};

}  // namespace Tavrino
