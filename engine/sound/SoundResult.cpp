/*
 * Turns a result code into its enumerator's spelling with a switch that has no default, so a value
 * outside the enumeration, such as one cast from an integer, matches no case and ends as
 * "Unknown".
 */
#include "engine/sound/SoundResult.h"

namespace Ruvadi::Engine
{

std::string_view SoundResultName(SoundResult result)
{
    switch (result)
    {
    case SoundResult::Success:
        return "Success";
    case SoundResult::NotInitialized:
        return "NotInitialized";
    case SoundResult::InvalidObject:
        return "InvalidObject";
    case SoundResult::IdNotFound:
        return "IdNotFound";
    case SoundResult::InvalidId:
        return "InvalidId";
    case SoundResult::InvalidValue:
        return "InvalidValue";
    case SoundResult::UnknownCurve:
        return "UnknownCurve";
    case SoundResult::UnknownAction:
        return "UnknownAction";
    }
    return "Unknown";
}

} // namespace Ruvadi::Engine
