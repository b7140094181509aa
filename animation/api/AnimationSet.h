#pragma once
// A set of clips of one animation, one per rig type: GetMatchingAnimation gives the entry for a model's rig, whose
// clip is a content address. RigTypeHelper, on a model, says which rig it is built on. Authored values; main thread
// only.
//
//     if (const auto* entry = set.GetMatchingAnimation(RigTypeHelper::Of(model)))
//         content.LoadAsync<Engine::AnimationClip>(entry->AnimationClip);

#include "animation/api/AnimationRigType.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Ruvadi::Animation
{

struct AnimationSet
{
    struct Entry
    {
        AnimationRigType RigType = AnimationRigType::Medium;
        std::string AnimationClip; // content address
    };

    std::vector<Entry> Entries;

    // The entry for the rig type, or null when the set has none.
    [[nodiscard]] const Entry* GetMatchingAnimation(AnimationRigType rigType) const
    {
        for (const Entry& entry : Entries)
            if (entry.RigType == rigType)
                return &entry;
        return nullptr;
    }
};

class RigTypeHelper final : public Engine::Component
{
public:
    AnimationRigType RigType = AnimationRigType::Medium;

    // The rig of the model under root (its first helper); Medium, the common rig, for a model without one.
    [[nodiscard]] static AnimationRigType Of(const Engine::GameObject& root)
    {
        const auto* helper = root.GetComponentInChildren<RigTypeHelper>(Engine::IncludeInactive::Yes);
        return helper != nullptr ? helper->RigType : AnimationRigType::Medium;
    }
};

} // namespace Ruvadi::Animation
