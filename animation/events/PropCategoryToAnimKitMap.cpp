/*
 * Finds the animation kit for a weapon by searching a list of entries for its attack category and
 * hand. A lookup from weapon models reads the category off the first model and then goes through
 * the same search. The kits are handed out as references or pointers into the map's own data, so
 * they must not outlive the map or a change to its entries.
 */
#include "animation/events/PropCategoryToAnimKitMap.h"

#include "animation/events/PropAttackInfo.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <utility>

namespace Ruvadi::Animation::Events
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("combat.animation", Core::LogLevel::Error);
    return s_log;
}

} // namespace

PropCategoryToAnimKitMap::PropCategoryToAnimKitMap(AnimKitData defaultPrimary, AnimKitData defaultSecondary,
                                                   std::vector<AnimKitData> animationKitData)
    : _defaultPrimary(std::move(defaultPrimary)), _defaultSecondary(std::move(defaultSecondary)),
      m_animationKitData(std::move(animationKitData))
{
}

const Boot::Content::AssetReference& PropCategoryToAnimKitMap::GetDefaultPrimaryAnimationKit() const
{
    return _defaultPrimary.AnimationKitAssetReference;
}

const Boot::Content::AssetReference& PropCategoryToAnimKitMap::GetDefaultSecondaryAnimationKit() const
{
    return _defaultSecondary.AnimationKitAssetReference;
}

const Boot::Content::AssetReference& PropCategoryToAnimKitMap::GetAnimationKit(PropAttackCategory category,
                                                                               CharacterHandedness handedness) const
{
    // The first match wins, so the order of the entries matters when two of one category share a
    // hand. The category must be equal, while the hands need only overlap: an entry with hand bits
    // 3 answers a request for 1.
    for (const AnimKitData& entry : m_animationKitData)
        if (entry.PropAttackCategory == category && SharesHand(entry.CharacterHandedness, handedness))
            return entry.AnimationKitAssetReference;
    Log().Error("Could not find prop attack category {0} with {1} handedness in AnimKitMap. Returning default kit.",
                category, handedness);
    return GetDefaultPrimaryAnimationKit();
}

const Boot::Content::AssetReference*
PropCategoryToAnimKitMap::GetAPSL(std::span<Avatar::Mesh::IMeshAssembler* const> meshAssemblers) const
{
    if (meshAssemblers.empty())
    {
        Log().Error("Could not acquire animation kit from an empty list of mesh assemblers.");
        return nullptr;
    }
    Avatar::Mesh::IMeshAssembler* first = meshAssemblers.front();
    // The assembler interface is cast across to the component that implements it, to reach its
    // object. A null pointer casts to null, and an assembler that is no component is refused like
    // a missing one.
    auto* component = dynamic_cast<Engine::Component*>(first);
    if (first == nullptr || component == nullptr || component->IsDestroyed())
    {
        Log().Error("Could not acquire animation kit - mesh assembler is null.");
        return nullptr;
    }
    const auto* info = component->Owner().GetComponent<PropAttackInfo>();
    if (info == nullptr)
    {
        Log().Error("Could not acuire animation kit - could not get PropAttackInfo on {0}", component->Owner().Name());
        return nullptr;
    }
    return &GetAnimationKit(info->PropAttackCategory, CharacterHandedness::Right);
}

} // namespace Ruvadi::Animation::Events
