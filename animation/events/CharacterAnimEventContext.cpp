/*
 * Passes a character's id and tag list from a template to its instances, and to clones, by handing
 * on the list's pointer rather than its contents, so an edit through GetTagCats on one context
 * shows in all that share it.
 */
#include "animation/events/CharacterAnimEventContext.h"

#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

CharacterAnimEventContext::CharacterAnimEventContext(std::string characterId, std::vector<Core::TagCat> tags)
    : CharacterId(std::move(characterId)), tagCats(std::make_shared<std::vector<Core::TagCat>>(std::move(tags)))
{
}

// A null list becomes a new empty one, because the tag getters and SetInstanceData dereference the
// pointer without a check.
CharacterAnimEventContext::CharacterAnimEventContext(std::string characterId,
                                                     std::shared_ptr<std::vector<Core::TagCat>> tags)
    : CharacterId(std::move(characterId)),
      tagCats(tags != nullptr ? std::move(tags) : std::make_shared<std::vector<Core::TagCat>>())
{
}

void CharacterAnimEventContext::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    // Either part alone is enough to go on: an id without tags still reaches the instance.
    if (CharacterId.empty() && tagCats->empty())
        return;
    if (Engine::GameObject* root = instance.Mesh())
        root->AddComponent<CharacterAnimEventContext>(CharacterId, tagCats);
}

std::string CharacterAnimEventContext::GetName() const
{
    return IsDestroyed() ? std::string() : Owner().Name();
}

std::shared_ptr<Engine::Component> CharacterAnimEventContext::Clone() const
{
    return std::make_shared<CharacterAnimEventContext>(CharacterId, tagCats);
}

} // namespace Ruvadi::Animation::Events
