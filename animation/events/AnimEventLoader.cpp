/*
 * Gathers the action templates that a model's clip events can reach, requests them from the asset
 * loader and answers lookups once they are loaded. Each request runs Init, fills a new asset list
 * and hands it to LoadAnimationEventsForList; the list's completion enters OnListLoaded, which
 * fills the action map and may run the ready callbacks. The map and m_keyOrder hold the same keys
 * and change together. A key mapped to null has been requested but has no action yet.
 */
#include "animation/events/AnimEventLoader.h"

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/CharacterAnimEventCondition.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/IAnimEventAction.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Animation::Events
{

namespace
{

// Whether the character's tags hold one of the condition's (tag and category both equal).
bool SharesTag(const CharacterAnimEventCondition& condition, const std::optional<std::vector<Core::TagCat>>& tags)
{
    // A model without tags meets no character condition, and a condition with an empty TagCats is
    // met by no model.
    if (!tags.has_value())
        return false;
    return std::any_of(condition.TagCats.begin(), condition.TagCats.end(),
                       [&tags](const Core::TagCat& wanted)
                       { return std::find(tags->begin(), tags->end(), wanted) != tags->end(); });
}

} // namespace

AnimEventLoader::AnimEventLoader()
    : m_alive(std::make_shared<bool>(true)),
      _log(Core::LogGroup::Create("vfx.anim_event_loader", Core::LogLevel::Error))
{
}

// Completions hold their own reference to the flag, so they can still read it after this object
// has gone.
AnimEventLoader::~AnimEventLoader()
{
    *m_alive = false;
}

bool AnimEventLoader::Init()
{
    // Recreated here after Release as well, since that resets the optional.
    if (!_animEventLists.has_value())
        _animEventLists.emplace();
    const auto* context = Owner().GetComponent<CharacterAnimEventContext>();
    // The id is looked up until one is found and then kept, whereas the tags are read again on
    // every call, so a later request filters by the tags the model has at that time.
    if (!_characterId.has_value())
    {
        if (context == nullptr || context->CharacterId.empty())
        {
            _log.Warning("Could not find CharacterAnimEventContext for {0}", Owner().Name());
            return false;
        }
        _characterId = context->CharacterId;
    }
    if (context != nullptr)
        _tagCats = context->GetTags();
    else
        _tagCats.reset();
    if (!_loadedAnimEventActions.has_value())
        _loadedAnimEventActions.emplace();
    return true;
}

void AnimEventLoader::AddAnimations(const std::vector<const Engine::AnimationClip*>& animationClips)
{
    _clips.insert(_clips.end(), animationClips.begin(), animationClips.end());
}

void AnimEventLoader::RemoveAnimations(const std::vector<const Engine::AnimationClip*>& animationClips)
{
    // Removes every occurrence of the clip, even if it was added twice. Actions already requested
    // for it stay in the map.
    for (const Engine::AnimationClip* clip : animationClips)
        std::erase(_clips, clip);
}

void AnimEventLoader::CollectAnimEvents(const Engine::AnimationClip* animationClip, Boot::Content::IAssetList& list)
{
    if (animationClip == nullptr)
    {
        _log.Error("Was unable to load animation clip");
        return;
    }
    for (const Engine::AnimationEvent& event : animationClip->Events())
    {
        // Events that carry no object, or an object that is no dispatcher, need no template.
        const auto* object = dynamic_cast<const Engine::GameObject*>(event.ObjectReferenceParameter.get());
        if (object == nullptr || object->GetComponent<AnimEventDispatcherPrefab>() == nullptr)
            continue;
        // The dispatcher's own entries only: those of its children are loaded when they first dispatch.
        for (const AnimEventEntry* entry : object->GetComponents<AnimEventEntry>())
        {
            if (!entry->Action().has_value())
                continue;
            // Every character condition must share at least one tag. With model tags {A},
            // conditions {A, B} and {C} reject the entry because {C} shares none. Other kinds of
            // condition do not filter here, and an entry without conditions passes.
            const bool tagsMatch =
                std::all_of(entry->GetConditions().begin(), entry->GetConditions().end(),
                            [this](const auto& condition)
                            {
                                const auto* character =
                                    dynamic_cast<const CharacterAnimEventCondition*>(condition.get());
                                return character == nullptr || SharesTag(*character, _tagCats);
                            });
            if (!tagsMatch)
                continue;
            const ComponentReferenceAnimEventAction& action = *entry->Action();
            if (action.AssetGUID().empty())
            {
                _log.Error("{0} has an invalid action", animationClip->Name());
                continue;
            }
            // A key counts as known from its first request, loaded or not, so two clips that use
            // the same action add its asset once.
            if (_loadedAnimEventActions->contains(action))
                continue;
            list.AddAsset(std::string_view(action.AssetGUID()));
            // Null marks the request as pending until OnListLoaded finds the component.
            _loadedAnimEventActions->emplace(action, nullptr);
            m_keyOrder.push_back(action);
        }
    }
}

void AnimEventLoader::LoadAnimEvents(ReadyCallback onReadyCallback)
{
    const bool ready = Init();
    // Stored before the early return below, so the callback is kept even when this request cannot
    // load anything.
    if (onReadyCallback)
        m_onReadyCallbacks.push_back(std::move(onReadyCallback));
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: nothing to load, said below
    if (!ready || loader == nullptr)
    {
        // Nothing can be requested yet: the clips stay, and the first request that finds the character context
        // collects them. The loader is as ready as it was.
        m_clipsWaiting = !_clips.empty();
        if (loader == nullptr)
            _log.Error("Entity {0} cannot load its animation events: no asset loader", Owner().Name());
        // With no earlier list still loading, this runs the callback before LoadAnimEvents
        // returns.
        if (IsReady())
            CallReadyCallbacks();
        return;
    }
    auto list = loader->CreateList();
    CollectWaitingClips(*list);
    LoadAnimationEventsForList(std::move(list));
}

void AnimEventLoader::CollectWaitingClips(Boot::Content::IAssetList& list)
{
    m_clipsWaiting = false;
    // Every clip, each time: templates already requested are skipped, so only what an earlier request could not
    // reach is added.
    for (const Engine::AnimationClip* clip : _clips)
        CollectAnimEvents(clip, list);
}

void AnimEventLoader::LoadAnimEventsForAnimation(const Engine::AnimationClip* animationClip)
{
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: nothing to load
    // Init is evaluated first, so the tags and containers are refreshed even when there is no
    // asset loader.
    if (!Init() || loader == nullptr)
        return;
    auto list = loader->CreateList();
    CollectAnimEvents(animationClip, *list);
    // Clips left over from a refused LoadAnimEvents travel in the same list as this clip.
    if (m_clipsWaiting)
        CollectWaitingClips(*list);
    LoadAnimationEventsForList(std::move(list));
}

void AnimEventLoader::LoadAnimEventForComponent(
    const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction)
{
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: nothing to load
    if (!Init() || loader == nullptr)
        return;
    auto list = loader->CreateList();
    list->AddAsset(std::string_view(componentReferenceAnimEventAction.AssetGUID()));
    // The asset joins this list even when the key is already known, but emplace leaves an existing
    // action in place and the key enters m_keyOrder once.
    if (_loadedAnimEventActions->emplace(componentReferenceAnimEventAction, nullptr).second)
        m_keyOrder.push_back(componentReferenceAnimEventAction);
    if (m_clipsWaiting)
        CollectWaitingClips(*list);
    LoadAnimationEventsForList(std::move(list));
}

void AnimEventLoader::LoadAnimationEventsForList(std::shared_ptr<Boot::Content::IAssetList> list)
{
    // An empty list is neither kept nor loaded, so no completion would come to run the callbacks;
    // the ready test is made here instead.
    if (list->AssetCount() == 0)
    {
        if (IsReady())
            CallReadyCallbacks();
        return;
    }
    // Kept before Load starts: the completion holds only a weak reference, and IsReady must count
    // this list while it loads.
    _animEventLists->push_back(list);
    list->Load().OnCompleted(
        [this, alive = m_alive, weak = std::weak_ptr<Boot::Content::IAssetList>(list)](const Engine::AsyncOperation&)
        {
            const auto loaded = weak.lock();
            // The flag is tested before any member is touched, because this may already be
            // dangling.
            if (!*alive || loaded == nullptr)
                return; // the loader went and released its lists
            OnListLoaded(*loaded);
        });
}

void AnimEventLoader::OnListLoaded(Boot::Content::IAssetList& list)
{
    // Iterates over a copy, so a request made from within action->Load() can append to m_keyOrder
    // without invalidating the loop.
    const std::vector<ComponentReferenceAnimEventAction> keys = m_keyOrder;
    for (const ComponentReferenceAnimEventAction& key : keys)
    {
        auto found = _loadedAnimEventActions->find(key);
        if (found == _loadedAnimEventActions->end() || found->second != nullptr)
            continue; // loaded by an earlier list
        auto* object = dynamic_cast<Engine::GameObject*>(list.GetObject(std::string_view(key.AssetGUID())));
        auto* action = object != nullptr ? object->GetComponent<IAnimEventAction>() : nullptr;
        // The key stays null; IsReady reports it, and the completion of a later list tries it
        // again.
        if (action == nullptr)
            continue;
        // Stored before Load, so a lookup made during the load already finds the action.
        found->second = action;
        action->Load();
    }
    if (IsReady())
        CallReadyCallbacks();
}

void AnimEventLoader::CallReadyCallbacks()
{
    // Each request's callback once: a callback that requests again waits for the next ready test.
    std::vector<ReadyCallback> callbacks = std::exchange(m_onReadyCallbacks, {});
    for (ReadyCallback& callback : callbacks)
        callback();
}

bool AnimEventLoader::HasFinishedLoading()
{
    return IsReady();
}

bool AnimEventLoader::IsReady()
{
    // True before the first request and after Release, when nothing is outstanding.
    if (!_animEventLists.has_value())
        return true;
    if (IsDestroyed())
    {
        _log.Warning("Anim event loader asset is no longer valid");
        return false;
    }
    const std::string& name = Owner().Name();
    for (const auto& list : *_animEventLists)
    {
        if (list->AssetCount() > 0 && !list->IsLoaded())
        {
            _log.Trace("Entity {0} Anim Event loader waiting for another animation list", name);
            return false;
        }
    }
    if (_loadedAnimEventActions.has_value())
    {
        for (const ComponentReferenceAnimEventAction& key : m_keyOrder)
        {
            const IAnimEventAction* action = _loadedAnimEventActions->at(key);
            if (action == nullptr)
            {
                _log.Error("Entity {0} Anim Event Loader ready, but missing asset {1}", name, key.AssetGUID());
                // A missing action is logged but does not hold up readiness: with three keys, one
                // null and two loaded, the test passes. Otherwise one broken asset would block
                // every callback.
                continue;
            }
            if (!action->IsLoaded())
            {
                _log.Warning("Entity {0} Anim event loader asset {1} not instantitated", name, key.AssetGUID());
                return false;
            }
        }
    }
    _log.Trace("Animation events finished loading for {0}", name);
    return true;
}

IAnimEventAction*
AnimEventLoader::GetAnimEventAction(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) const
{
    if (!_loadedAnimEventActions.has_value())
        return nullptr;
    const auto found = _loadedAnimEventActions->find(componentReferenceAnimEventAction);
    // Null means either an unknown key or one without an action so far; ContainsAnimEventKey tells
    // the two apart.
    return found != _loadedAnimEventActions->end() ? found->second : nullptr;
}

bool AnimEventLoader::ContainsAnimEventKey(
    const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) const
{
    return _loadedAnimEventActions.has_value() && _loadedAnimEventActions->contains(componentReferenceAnimEventAction);
}

void AnimEventLoader::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    // The instance's loader starts empty: neither clips nor loaded actions are passed on from this
    // one.
    if (Engine::GameObject* root = instance.Mesh())
        root->AddComponent<AnimEventLoader>();
}

void AnimEventLoader::Release()
{
    if (_animEventLists.has_value())
    {
        // The lists are disposed of explicitly before the references are dropped. The map's action
        // pointers are borrowed from the loaded templates, so they are cleared along with them.
        for (const auto& list : *_animEventLists)
            list->Dispose();
        _animEventLists.reset();
    }
    if (_loadedAnimEventActions.has_value())
        _loadedAnimEventActions->clear();
    m_keyOrder.clear();
    _clips.clear();
    m_clipsWaiting = false;
    // Callbacks still waiting are dropped without being run.
    m_onReadyCallbacks.clear();
}

void AnimEventLoader::OnDestroy()
{
    *m_alive = false;
    // Runs after the flag is cleared, so a completion raised while the lists are disposed of
    // returns at once.
    Release();
}

} // namespace Ruvadi::Animation::Events
