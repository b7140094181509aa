/*
 * Decides whether an animation event entry applies, from the tags and the hand of the prop in use.
 * The prop comes from the interaction context in the event's context list, and a missing context
 * or prop makes the condition false.
 */
#include "animation/events/PropAnimEventCondition.h"

#include "animation/events/IAnimEventContextList.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/events/PropInfo.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::Animation::Events
{

PropAnimEventCondition::PropAnimEventCondition(std::string name, std::vector<Core::TagCat> allowedPropTags,
                                               CharacterHandedness whichHand)
    : m_name(std::move(name)), _allowedPropTags(std::move(allowedPropTags)), _whichHand(whichHand)
{
}

const Core::LogGroup& PropAnimEventCondition::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.prop_condition", Core::LogLevel::Error);
    return s_log;
}

bool PropAnimEventCondition::IsTrue(Engine::Transform* src, const IAnimEventContextList* ctx) const
{
    const auto* interaction = ctx != nullptr ? ctx->GetContextObject<PropCharacterInteractionContext>() : nullptr;
    if (interaction == nullptr)
        return false;
    const PropInfo* prop = interaction->CurrentPropInteraction().OwnerPropTags.Get();
    // The owner is asked only while the context is alive, which is why the destroyed check comes
    // first.
    if (prop == nullptr && !interaction->IsDestroyed())
        prop = interaction->Owner().GetComponent<PropInfo>();
    if (prop == nullptr)
    {
        Log().Warning("prop info is null for character {0}", src != nullptr ? src->Owner().Name() : std::string());
        return false;
    }
    // One shared tag is enough, and only the Tag member is compared. An empty allowed list
    // therefore matches no prop.
    bool tagMatch = false;
    for (const Core::TagCat& allowed : _allowedPropTags)
        for (const Core::TagCat& held : prop->TagCats())
            tagMatch = tagMatch || allowed.Tag == held.Tag;
    if (_whichHand == CharacterHandedness::None)
        return tagMatch;
    // Hands are compared as bit masks: asking for 3 of a prop held as 1 gives 1 & 3 = 1, which is
    // not 3, so it fails.
    const auto asked = static_cast<std::int32_t>(_whichHand);
    return tagMatch && (static_cast<std::int32_t>(prop->WhichHand()) & asked) == asked;
}

} // namespace Ruvadi::Animation::Events
