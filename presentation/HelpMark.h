#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace Tavrino {

struct Assists;

/// The mark of a result won with help: a life ring and a line saying what help it had
/// ("Assisted", "60% speed" or both), so that a helped result never passes for a plain one.
/// Its anchor is its middle.
class HelpMark : public engine::Node {
public:
    /// Height of the ring and of the line's font, in the units of the window it sits in.
    static constexpr float ICON_HEIGHT = 30;
    static constexpr float FONT_SIZE = 22;
    /// Room between the ring and the line.
    static constexpr float GAP = 8;

    /// The mark of a game at that speed (percent) with those assists; null for a game without
    /// help, which has none.
    static HelpMark* create(int speedPercent, const Assists& assists);
    using engine::Node::init;
    bool init(int speedPercent, const Assists& assists);

    /// The line, as the player reads it.
    const std::string& getWords() const { return words; }

private:
    std::string words;
};

}  // namespace Tavrino
