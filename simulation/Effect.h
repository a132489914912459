#pragma once

namespace Tavrino {

/// A timed effect that has just started, as the rules tell the presentation about it.
class Effect {
public:
    Effect() = default;
    /// type: the rule code of the effect (5 levitation, 6 speed, 7 helium); duration in
    /// seconds; data is not owned and is null for every effect the game starts.
    Effect(int effectType, float seconds, void* payload)
        : type(effectType), duration(seconds), data(payload) {}

    int getType() const { return type; }
    void setType(int value) { type = value; }
    float getDuration() const { return duration; }
    void setDuration(float value) { duration = value; }
    void* getData() const { return data; }
    void setData(void* value) { data = value; }

private:
    int type = 0;
    float duration = 0;
    void* data = nullptr;
};

}  // namespace Tavrino
