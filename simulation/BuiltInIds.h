#pragma once

namespace Tavrino {

/// The constants the whole simulation shares. Lengths are in blocks (one block is one unit),
/// times in seconds; the multipliers are plain factors.
namespace BuiltInIds {

inline constexpr float BLOCK_SIZE = 1.0f;
inline constexpr float BLOCK_HALF_SIZE = 0.5f;

/// Diameters of the ball.
namespace BallSizes {
inline constexpr float SMALL = 1.0f;
/// Also the factor by which an inflating ball is pushed away from the inflater.
inline constexpr float BIG = 1.35f;
}  // namespace BallSizes

inline constexpr float DEFAULT_GRAVITY = 1.0f;
/// The gravity multiplier under helium: the ball falls upwards.
inline constexpr float REVERSED_GRAVITY = -1.0f;
inline constexpr float DEFAULT_JUMP_MULTIPLIER = 1.0f;
inline constexpr float DEFAULT_SPEED = 1.0f;
inline constexpr float ENHANCED_SPEED = 1.5f;
/// How long levitation, speed and helium last, in seconds.
inline constexpr float DEFAULT_EFFECT_TIME = 10.0f;
/// The step by which chained bounce jumps raise the jump multiplier; also a small
/// geometric offset.
inline constexpr float POSSIBLE_THRESHOLD = 0.1f;

/// The renderer signal for a changed score.
inline constexpr int SCORE_SIGNAL = -4;

/// Timer keys of the three timed effects.
inline constexpr const char* LEVITATION_BADGE = "l";
inline constexpr const char* SPEED_BADGE = "s";
inline constexpr const char* HELIUM_BADGE = "h";

/// Stored-settings keys of the on-screen buttons.
inline constexpr const char* VIRTUAL_BUTTON_KEY = "virtual_button_pos";
inline constexpr const char* VIRTUAL_BUTTON_SIZE = "virtual_button_size";

}  // namespace BuiltInIds
}  // namespace Tavrino
