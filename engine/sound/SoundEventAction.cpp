/*
 * Maps an action to a string literal, so the returned view stays valid for the whole run.
 */
#include "engine/sound/SoundEventAction.h"

namespace Ruvadi::Engine
{

std::string_view SoundEventActionName(SoundEventAction action)
{
    switch (action)
    {
    case SoundEventAction::Stop:
        return "Stop";
    case SoundEventAction::Pause:
        return "Pause";
    case SoundEventAction::Resume:
        return "Resume";
    case SoundEventAction::Break:
        return "Break";
    case SoundEventAction::Release_Envelope:
        return "Release_Envelope";
    }
    // A cast number such as 5 ends here.
    return {};
}

} // namespace Ruvadi::Engine
