#pragma once
// The model's animation-event loader: collects the action templates its clips' game events can reach (skipping
// entries whose character condition the model's tags do not meet), loads them in asset lists, one list per request,
// and is ready when every list has loaded and every loaded action reports loaded. The actions are the loaded
// templates' own components, shared by every model that loads the same template. Each ready callback runs once,
// when the loader is next ready after its request. Clips stay until the loader goes or their owner takes them back,
// so a request made before the model has its character context leaves them to the first request that has it.
// Component on the model's root object (a template's loader sets up every instance); main thread only.
//
//     auto& loader = model.AddComponent<AnimEventLoader>();
//     loader.AddAnimations(clips);
//     loader.LoadAnimEvents([&] { Play(); });
//     if (IAnimEventAction* action = loader.GetAnimEventAction(entry.Action()))
//         ...

#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventLoader.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/LogGroup.h"
#include "core/TagCat.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Animation::Events
{

class AnimEventLoader final : public IAnimEventLoader, public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    AnimEventLoader();
    ~AnimEventLoader() override;

    void AddAnimations(const std::vector<const Engine::AnimationClip*>& animationClips) override;
    void RemoveAnimations(const std::vector<const Engine::AnimationClip*>& animationClips) override;
    void LoadAnimEventsForAnimation(const Engine::AnimationClip* animationClip) override;
    void LoadAnimEventForComponent(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) override;
    void LoadAnimEvents(ReadyCallback onReadyCallback) override;
    [[nodiscard]] bool HasFinishedLoading() override;
    [[nodiscard]] IAnimEventAction*
    GetAnimEventAction(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) const override;
    [[nodiscard]] bool
    ContainsAnimEventKey(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) const override;

    // The ready test: every list with assets loaded and every loaded action loaded.
    [[nodiscard]] bool IsReady();

    // Adds a new loader to the instance's root object.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

protected:
    void OnDestroy() override;

private:
    using ActionMap = std::unordered_map<ComponentReferenceAnimEventAction, IAnimEventAction*,
                                         ComponentReferenceAnimEventAction::Hash>;

    // Run at the start of every load operation; false when the model has no character context (no action map).
    bool Init();
    void CollectAnimEvents(const Engine::AnimationClip* animationClip, Boot::Content::IAssetList& list);
    // The templates of every kept clip into the list.
    void CollectWaitingClips(Boot::Content::IAssetList& list);
    void LoadAnimationEventsForList(std::shared_ptr<Boot::Content::IAssetList> list);
    void OnListLoaded(Boot::Content::IAssetList& list);
    void CallReadyCallbacks();
    void Release();

    std::optional<std::vector<std::shared_ptr<Boot::Content::IAssetList>>> _animEventLists;
    // Every request's callback waiting for the next ready test that passes; each runs once.
    std::vector<ReadyCallback> m_onReadyCallbacks;
    std::vector<const Engine::AnimationClip*> _clips; // borrowed: the priority-set list's, taken back on release
    // A request for the kept clips was refused (no character context yet): the next request that can load takes
    // them along.
    bool m_clipsWaiting = false;
    std::optional<ActionMap> _loadedAnimEventActions;
    // Request order of the map's keys, for the ready test's order.
    std::vector<ComponentReferenceAnimEventAction> m_keyOrder;
    std::optional<std::string> _characterId;
    std::optional<std::vector<Core::TagCat>> _tagCats;
    std::shared_ptr<bool> m_alive; // completions after destruction find it false
    Core::LogGroup& _log;
};

} // namespace Ruvadi::Animation::Events
