#pragma once
// What the combat interface's buttons tell whoever follows the HUD (the app's road observer, tests): a HUD button
// acted on a press, and a character ability button became ready (its fill reached 1). Sent on their StaticCh; main
// thread only.
//
//     auto sub = Ruvadi::Core::StaticCh<EvtHudButtonPressed>::Subscribe(
//         [](const EvtHudButtonPressed& e) { Print("hud: pressed " + e.Button); });

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

// A HUD button's press was taken: Button is the button's sub-controller id ("melee_button", "ranged_button", an
// ability button's id).
struct EvtHudButtonPressed
{
    std::string Button;
};

// A character ability button's energy reached 1: Character is the hero id on the button, Slot the ability it
// fires (1 for the hero's first ability, 2 for its second), Button the button's sub-controller id.
struct EvtHudAbilityReady
{
    std::string Character;
    std::int32_t Slot = 0;
    std::string Button;
};

} // namespace Ruvadi::Combat::Presentation
