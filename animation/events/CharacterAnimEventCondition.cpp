/*
 * Decides whether an event entry applies to a character by looking for one tag text common to the
 * condition and the model's context.
 */
#include "animation/events/CharacterAnimEventCondition.h"

#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/IAnimEventContextList.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

CharacterAnimEventCondition::CharacterAnimEventCondition(std::string name, std::vector<Core::TagCat> tagCats)
    : TagCats(std::move(tagCats)), m_name(std::move(name))
{
}

bool CharacterAnimEventCondition::IsTrue(Engine::Transform* /*src*/, const IAnimEventContextList* ctx) const
{
    const auto* character = ctx != nullptr ? ctx->GetContextObject<CharacterAnimEventContext>() : nullptr;
    if (character == nullptr)
        return false;
    // One match is enough; a condition with no tags, like a missing character context, gives
    // false.
    for (const Core::TagCat& wanted : TagCats)
        for (const Core::TagCat& held : character->GetTags())
            if (wanted.Tag == held.Tag)
                return true;
    return false;
}

} // namespace Ruvadi::Animation::Events
