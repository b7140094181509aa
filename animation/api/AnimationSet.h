#pragma once
// A set of clips of one move, one entry per authored rig: GetMatchingAnimation gives the first entry a model's rig
// may play, whose clip is a content address. RigTypeHelper, on a model, says which rig it is built on. Authored
// values, shared; main thread only.
//
//     if (const auto* entry = set.GetMatchingAnimation(RigTypeHelper::Of(model)))
//         content.LoadAsync<Engine::AnimationClip>(entry->AnimationClip);

#include "animation/api/AnimationRigType.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::Animation
{

struct AnimationSetEntry
{
    std::string AnimationClip; // content address or GUID text
    AnimationRigType AuthoredRigType = AnimationRigType::Medium;
    std::vector<AnimationRigType> CompatibleRigTypes;

    [[nodiscard]] bool IsCompatible(AnimationRigType rigType) const
    {
        return std::find(CompatibleRigTypes.begin(), CompatibleRigTypes.end(), rigType) != CompatibleRigTypes.end();
    }
};

struct AnimationSet
{
    using Entry = AnimationSetEntry;

    std::string Name;
    std::vector<AnimationSetEntry> Entries;

    // The first entry the rig may play; logs "Animation Set {0} has no valid entry for {1}" and gives null when
    // there is none.
    [[nodiscard]] const AnimationSetEntry* GetMatchingAnimation(AnimationRigType rigType) const
    {
        if (const AnimationSetEntry* entry = Find(rigType))
            return entry;
        Log.Error("Animation Set {0} has no valid entry for {1}", Name, ToString(rigType));
        return nullptr;
    }
    [[nodiscard]] bool HasMatchingAnimation(AnimationRigType rigType) const { return Find(rigType) != nullptr; }

    static inline Core::LogGroup& Log = Core::LogGroup::Create("character.animation_set", Core::LogLevel::Error);

private:
    [[nodiscard]] const AnimationSetEntry* Find(AnimationRigType rigType) const
    {
        for (const AnimationSetEntry& entry : Entries)
            if (entry.IsCompatible(rigType))
                return &entry;
        return nullptr;
    }
};

// The rig a model is built on. The playback's helper, which also builds the model's rig jobs, is one of these, so a
// model carries one helper whichever side added it first.
class RigTypeHelper : public Engine::Component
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
