#pragma once
// What a call of the sound engine answers. Our own numbering; only Success means the call did what it was asked.

#include <string_view>

namespace Ruvadi::Engine
{

enum class SoundResult
{
    Success = 0,
    NotInitialized = 1, // the engine is not up (its initializer has not started, or the init bank is not loaded)
    InvalidObject = 2,  // an object was needed and none (or a destroyed one) was given
    IdNotFound = 3,     // the event is in no loaded bank
    InvalidId = 4,      // the id 0
    InvalidValue = 5,   // a value that is not a finite number, or a negative fade time
    UnknownCurve = 6,   // a fade curve outside the eleven shapes
    UnknownAction = 7,  // an event action outside the five
};

// "Success", "NotInitialized", ...
[[nodiscard]] std::string_view SoundResultName(SoundResult result);

} // namespace Ruvadi::Engine
