#pragma once
// Asks the login scene to show the location prompt: set once as the sticky value of its channel while the player has
// not accepted the prompt, so a prompt that subscribes later still sees it.

namespace Ruvadi::Boot
{

struct EvtMirrinLocationAndroidPrompt
{
};

} // namespace Ruvadi::Boot
