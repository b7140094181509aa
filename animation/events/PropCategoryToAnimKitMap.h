#pragma once
// The authored map from a weapon's attack category and hand to the animation kit a character fights with, with a
// primary and a secondary default. The combat set-up asks it with the avatar's melee models (primary kit) and
// ranged models (secondary kit). Plain data after loading; main thread.
//
//     const Boot::Content::AssetReference* kit = map.GetAPSL(avatar.MeleeWeaponModels());
//     if (kit == nullptr) kit = &map.GetDefaultPrimaryAnimationKit();

#include "animation/events/CharacterHandedness.h"
#include "animation/events/PropAttackCategory.h"
#include "boot/content/AssetReference.h"

#include <span>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Animation::Events
{

struct AnimKitData
{
    Events::PropAttackCategory PropAttackCategory = Events::PropAttackCategory::None;
    Events::CharacterHandedness CharacterHandedness = Events::CharacterHandedness::None;
    Boot::Content::AssetReference AnimationKitAssetReference;
};

class PropCategoryToAnimKitMap
{
public:
    PropCategoryToAnimKitMap() = default;
    PropCategoryToAnimKitMap(AnimKitData defaultPrimary, AnimKitData defaultSecondary,
                             std::vector<AnimKitData> animationKitData);

    [[nodiscard]] const Boot::Content::AssetReference& GetDefaultPrimaryAnimationKit() const;
    [[nodiscard]] const Boot::Content::AssetReference& GetDefaultSecondaryAnimationKit() const;
    // The kit of the first entry of that category whose hand shares a bit with handedness; the default primary kit
    // (with an error) when none does.
    [[nodiscard]] const Boot::Content::AssetReference& GetAnimationKit(PropAttackCategory category,
                                                                       CharacterHandedness handedness) const;
    // The kit of the first weapon model's attack category (right hand); null, with an error, for an empty list, a
    // missing first model or one without a PropAttackInfo.
    [[nodiscard]] const Boot::Content::AssetReference*
    GetAPSL(std::span<Avatar::Mesh::IMeshAssembler* const> meshAssemblers) const;

    [[nodiscard]] const std::vector<AnimKitData>& AnimationKitData() const { return m_animationKitData; }

private:
    AnimKitData _defaultPrimary;
    AnimKitData _defaultSecondary;
    std::vector<AnimKitData> m_animationKitData;
};

} // namespace Ruvadi::Animation::Events
