#pragma once

#include <string>

namespace Tavrino {

/// Where a running game's sounds go.
class SoundSink {
public:
    /// `file` is an asset path ("audio/pop.mp3"), volume 0 to 1.
    virtual void playSound(const std::string& file, float volume) = 0;

protected:
    ~SoundSink() = default;
};

}  // namespace Tavrino
