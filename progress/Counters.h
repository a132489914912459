#pragma once

#include "progress/Notifiable.h"

namespace Tavrino {

// The lifetime totals and records kept in the user data store, one counter per history event.
// Each writes its entry (integers with rotation `UserDataHandler::SHIFT`, floats plain, both 0
// when absent) and flushes; the records write only when they grow.

/// Bubbles collected ("bubble").
class BubbleCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_bubblecounter";
    void notify(void* payload) override;
};

/// Money earned ("earned", int* payload > 0).
class EarnedCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_earned";
    void notify(void* payload) override;
};

/// Money spent ("spent", int* payload <= 0: the total grows by the amount spent).
class SpentCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_spent";
    void notify(void* payload) override;
};

/// Keys spent ("keyspent", int* payload <= 0).
class KeysSpentCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_keys_spent";
    void notify(void* payload) override;
};

/// Achievements got ("ach").
class AchievementCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_ach";
    void notify(void* payload) override;
};

/// Distance rolled, in blocks ("distance", float* payload).
class RolledCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_rolled";
    void notify(void* payload) override;
};

/// The highest peak speed ("speed", float* payload).
class SpeedCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_speed";
    void notify(void* payload) override;
};

/// The highest rising speed ("high", float* payload).
class HighCounter : public Notifiable {
public:
    static constexpr const char* KEY = "d_high";
    void notify(void* payload) override;
};

/// Hears every finished game ("gamestate") and keeps nothing: the results that matter are
/// stored with the level.
class GameResultCounter : public Notifiable {
public:
    void notify(void* payload) override;
};

}  // namespace Tavrino
