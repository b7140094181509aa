#pragma once
// The character info screen's channel messages. Its controller sends the roster neighbours each time a hero is
// applied and the step direction when the player steps; the model manager that stages the three hero models
// answers with the centre model's rig and with the moment all three are ready. Each is sent on its StaticCh, never
// set; main thread only.

#include "animation/api/AnimationRigType.h"

#include <string>
#include <utility>

namespace Ruvadi::Avatar::UI
{

// The previous, shown and next hero of the roster order (empty keys when the roster list is empty).
struct EvtRosterScreenCharacterUpdated
{
    std::string LeftCharacterKey;
    std::string ActiveCharacterKey;
    std::string RightCharacterKey;
};

// The player steps; sent before the new hero is set.
struct EvtRosterScreenCycle
{
    bool IsLeftCycle = false;
};

// A character model carrying a rig has loaded.
struct EvtCharacterModelLoaded
{
    Animation::AnimationRigType RigType = Animation::AnimationRigType::Medium;
};

// The three staged models of the character info screen are ready.
struct EvtCharacterInfoAllModelsLoaded
{
};

} // namespace Ruvadi::Avatar::UI
