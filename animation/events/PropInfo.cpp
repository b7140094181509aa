/*
 * Passes one tag list by shared pointer from a template's component to those it adds on instance
 * roots and to clones, so an edit through any of them shows in all.
 */
#include "animation/events/PropInfo.h"

#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

PropInfo::PropInfo(std::vector<Core::TagCat> tagCats, CharacterHandedness whichHand)
    : m_tagCats(std::make_shared<std::vector<Core::TagCat>>(std::move(tagCats))), m_whichHand(whichHand)
{
}

// A null list is replaced by an empty one, because TagCats and GetTagCats dereference the pointer
// without a check.
PropInfo::PropInfo(std::shared_ptr<std::vector<Core::TagCat>> tagCats, CharacterHandedness whichHand)
    : m_tagCats(tagCats != nullptr ? std::move(tagCats) : std::make_shared<std::vector<Core::TagCat>>()),
      m_whichHand(whichHand)
{
}

void PropInfo::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    if (Engine::GameObject* root = instance.Mesh())
        root->AddComponent<PropInfo>(m_tagCats, m_whichHand);
}

std::string PropInfo::GetName() const
{
    return IsDestroyed() ? std::string() : Owner().Name();
}

std::shared_ptr<Engine::Component> PropInfo::Clone() const
{
    return std::make_shared<PropInfo>(m_tagCats, m_whichHand);
}

} // namespace Ruvadi::Animation::Events
