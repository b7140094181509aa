#pragma once
// The priority-set list on a model: combines its authored priority sets into one entry per criterion, chooses the
// model's most relevant animation for its status or for a query criterion (highest priority first, ties broken at
// random while avoiding recently played entries), and preloads the clips of the entries of a feature before it
// hands them to the model's event loader, so that the model is ready when clips and event actions are loaded.
// Draws come from the runtime's RandomSource. Component on the model; on a template it sets up every instance
// that has an animator. Main thread only.
//
//     auto& list = model.AddComponent<AnimationPrioritySetList>();
//     list.PrioritySets = template.PrioritySets;
//     list.PreloadAnimations(State::FeatureState::Combat, [&] { Play(list.GetMostRelevantAnimation<Crit>(status, rig));
//     });

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationRigType.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "state/api/FeatureState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Engine
{
class AnimationClip;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class AnimationCriteriaStatus;
class IAnimEventLoader;

class AnimationPrioritySetList final : public Engine::Component, public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    using Entry = std::shared_ptr<const AnimationPrioritySetEntry>;
    using ReadyCallback = std::function<void()>;

    // Authored on the template; order matters to CombineSets.
    std::vector<std::shared_ptr<const AnimationPrioritySet>> PrioritySets;
    // One entry per distinct criterion; none until the first combination.
    std::optional<std::vector<AnimationCriteriaEntry>> CombinedEntries;
    // Every clip preloading requested, by clip reference; null until its load completes.
    std::unordered_map<std::string, Engine::AnimationClip*> LoadedGUIDClipMap;

    ~AnimationPrioritySetList() override;

    // Finds the event loader on the same object.
    void Init();

    // A fresh combination when forced or when there is none yet; otherwise one that already holds entries stays.
    // Later priority sets can remove what earlier ones added.
    void CombineSets(bool force);

    // The status form (criteria exactly of kind T that the status meets) and the query form (criteria exactly of
    // kind T that meet the query); the chosen entry, remembered in the history, or null.
    template <typename T>
    [[nodiscard]] Entry GetMostRelevantAnimation(const AnimationCriteriaStatus& currentStatus, AnimationRigType rigType)
    {
        return GetMostRelevantAnimation(typeid(T), currentStatus, rigType);
    }
    template <typename T>
    [[nodiscard]] Entry GetMostRelevantAnimation(const AbstractAnimationCriteria& animationCriteria,
                                                 AnimationRigType rigType)
    {
        return GetMostRelevantAnimation(typeid(T), animationCriteria, rigType);
    }
    [[nodiscard]] Entry GetMostRelevantAnimation(std::type_index kind, const AnimationCriteriaStatus& currentStatus,
                                                 AnimationRigType rigType);
    [[nodiscard]] Entry GetMostRelevantAnimation(std::type_index kind,
                                                 const AbstractAnimationCriteria& animationCriteria,
                                                 AnimationRigType rigType);

    // Loads the clips of every combined entry whose flags share a bit with the feature, then the event actions
    // of those clips; onReadyCallback (may be empty) runs once, when both are loaded. Refused with a warning
    // while a preload is loading or loaded.
    void PreloadAnimations(State::FeatureState featureAnimsToLoad, ReadyCallback onReadyCallback);
    [[nodiscard]] bool HasLoadedAnimations() const;
    [[nodiscard]] bool IsReady() const;
    // Releases the preloaded clips (also when the component goes): the clip map empties with them, so nothing
    // keeps a released clip, and a later preload starts afresh.
    void ReleaseAnimations();

    // The loaded clip of a chosen entry for the rig, or null.
    [[nodiscard]] Engine::AnimationClip* ClipFor(const AnimationPrioritySetEntry& entry,
                                                 AnimationRigType rigType) const;

    // The history, oldest first (for the debug panel and tests).
    [[nodiscard]] const std::vector<Entry>& RecentlyPlayedAnimations() const { return _recentlyPlayedAnimations; }

    // Only an instance whose root carries an animator gets a list, holding the same sets as this one.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

protected:
    void OnDestroy() override;

private:
    enum class SelectionForm
    {
        Status,
        Query,
    };
    [[nodiscard]] Entry Choose(const std::vector<Entry>& candidates, SelectionForm form);
    void OnClipsLoaded();
    [[nodiscard]] AnimationRigType RigType() const;

    std::vector<Entry> _recentlyPlayedAnimations;
    std::vector<std::string> m_clipOrder; // the keys of LoadedGUIDClipMap in request order
    Core::LogGroup& _log = Core::LogGroup::Create("animation.priorityset", Core::LogLevel::Error);
    // Shared with a clip load in flight, which still calls it when the component has gone.
    std::shared_ptr<ReadyCallback> _onReadyCallback = std::make_shared<ReadyCallback>();
    std::shared_ptr<Boot::Content::IAssetList> _animList;
    Engine::WeakRef<IAnimEventLoader> _animEventLoader;           // a component of the same object
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // a clip load completing late finds it false
};

} // namespace Ruvadi::Animation::Events
