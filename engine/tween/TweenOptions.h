#pragma once
// The small enumerations and the settings of the tween library, shared by its tweens, sequences and handles.

#include "engine/tween/Ease.h"

#include <functional>

namespace Ruvadi::Engine
{

// How a cycle after the first begins: from the start values again, or running the timeline backwards.
enum class LoopType
{
    Restart,
    Yoyo,
};

// Which frame time a tween or sequence advances by: game time (the engine's time scale applied) or real time.
enum class TimeSource
{
    Game,
    Unscaled,
};

// Euler rotation tweens: the shortest way round on each axis, or the whole difference of the angles (a full turn
// and more when asked: 0 to 720 turns twice).
enum class RotateMode
{
    Shortest,
    FullTurn,
};

// A look-at about every axis, or about the vertical axis only.
enum class AxisConstraint
{
    None,
    Y,
};

// Where a sequence places what is added: at its end, at the start time of the item added just before, at an
// absolute time, or at its start (moving everything already placed later).
enum class Placement
{
    Append,
    Join,
    Insert,
    Prepend,
};

// A function without arguments that a tween or sequence runs at a point of its life or of its timeline.
using TweenHandler = std::function<void()>;

struct TweenSettings
{
    // What Ease::Unset means for a tween.
    Ease DefaultEase = Ease::OutQuad;
    EaseOptions DefaultEaseOptions;
    // Tweens and sequences made when the library is initialised, so the first frames do not allocate.
    int TweenCapacity = 200;
    int SequenceCapacity = 50;
    // The seed of the library's random source (shakes).
    std::uint64_t RandomSeed = 0x5EED;
};

} // namespace Ruvadi::Engine
