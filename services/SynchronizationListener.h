#pragma once

namespace Tavrino {

/// Hears how the host's saved-games screen ended. On success the host has already replaced
/// the player's store, so the listener re-reads the progress.
class SynchronizationListener {
public:
    virtual ~SynchronizationListener() = default;
    virtual void synchronizationSuccess() = 0;
    virtual void synchronizationFailure() = 0;
};

}  // namespace Tavrino
