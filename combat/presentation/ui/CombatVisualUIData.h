#pragma once
// The record of the combat scene's floating-interface element: which actor the next floating copy decorates and the
// actor's visual object it hangs under. Value record; main thread only.

#include "ui/framework/api/IElementData.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;

struct CombatVisualUIData : UI::Framework::IElementData
{
    static constexpr std::int32_t kNoActor = -1;

    CombatVisualUIData() = default;
    explicit CombatVisualUIData(std::string id) : _id(std::move(id)) {}

    std::string _id;
    std::int32_t _actorId = kNoActor;
    // The anchor; not owned: it lives with the combat scene, which outlives the copies it carries.
    CharacterVisuals* _parentTransform = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
