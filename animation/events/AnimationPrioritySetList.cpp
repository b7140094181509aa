/*
 * Merges the authored priority sets into one list of entries per criterion, draws an entry that
 * fits the model's status or a query, and loads the clips the entries need. Selection and
 * preloading both call CombineSets, so either can come first. Each draw goes into a history that
 * later draws use to avoid repeats. A preload collects clip keys and loads them as one asset list;
 * OnClipsLoaded then fills the clip map and passes the clips and the ready callback to the event
 * loader. ReleaseAnimations undoes this.
 */
#include "animation/events/AnimationPrioritySetList.h"

#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/IAnimEventLoader.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Ruvadi::Animation::Events
{

namespace
{

// One common bit is enough: flags 0b0110 match feature 0b0100 but not 0b1001, and a zero on either
// side matches nothing.
bool SharesFeature(State::FeatureState flags, State::FeatureState feature)
{
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(feature)) != 0;
}

// Compares object identity, not content. A forced CombineSets builds new entry objects, so plays
// recorded before it no longer count against the new entries.
bool Contains(const std::vector<AnimationPrioritySetList::Entry>& entries, const AnimationPrioritySetEntry* entry)
{
    return std::any_of(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; });
}

} // namespace

// OnDestroy clears the same flag; clearing it here as well covers a component that goes without
// that call, so a late load completion does not use its stale pointer.
AnimationPrioritySetList::~AnimationPrioritySetList()
{
    *m_alive = false;
}

void AnimationPrioritySetList::Init()
{
    // Called again from PreloadAnimations and OnClipsLoaded: a loader found once is kept, and a
    // missing one is looked for again unless the component is destroyed.
    if (_animEventLoader.Get() == nullptr && !IsDestroyed())
        _animEventLoader = Owner().GetComponentShared<IAnimEventLoader>();
}

void AnimationPrioritySetList::CombineSets(bool force)
{
    // An existing but empty combination is filled again rather than kept, so sets assigned after a
    // first call without any are still picked up.
    if (force || !CombinedEntries.has_value())
        CombinedEntries.emplace();
    else if (!CombinedEntries->empty())
        return;

    for (const auto& prioritySet : PrioritySets)
    {
        if (prioritySet == nullptr)
            continue;
        for (const AnimationCriteriaEntry& criteriaEntry : prioritySet->Entries)
        {
            for (const auto& entry : criteriaEntry.Entries)
            {
                if (entry == nullptr)
                    continue;
                // Searched anew for each entry because the push_back below may move the elements
                // and invalidate an earlier iterator.
                auto combined = std::find_if(CombinedEntries->begin(), CombinedEntries->end(),
                                             [&criteriaEntry](const AnimationCriteriaEntry& c)
                                             { return c.AnimationCriteria == criteriaEntry.AnimationCriteria; });
                // Builds a separate object so that the shared authored entry stays untouched; the
                // feature flags come from the whole set, not from the entry.
                auto make = [&entry, &prioritySet]
                {
                    auto added = std::make_shared<AnimationPrioritySetEntry>();
                    added->Operation = AnimationSetOperation::Add;
                    added->AnimationSet = entry->AnimationSet;
                    added->Priority = entry->Priority;
                    added->AnimFeatureSetFlags = prioritySet->AnimFeatureSetFlags;
                    return added;
                };
                if (combined == CombinedEntries->end())
                {
                    // Only an Add opens a criterion; Remove, Union and Intersection of an unknown one do nothing.
                    if (entry->Operation == AnimationSetOperation::Add)
                        CombinedEntries->push_back({criteriaEntry.AnimationCriteria, {make()}});
                    continue;
                }
                auto& entries = combined->Entries;
                // Adding X at priority 5 and then at 9 keeps 5. With a Remove of X in between, the
                // second Add finds no match and X comes back at 9, at the end of the list.
                const auto same =
                    std::find_if(entries.begin(), entries.end(),
                                 [&entry](const Entry& e) { return e->AnimationSet == entry->AnimationSet; });
                if (same != entries.end())
                {
                    // The first priority registered for a set stays; a later Remove takes it out.
                    if (entry->Operation == AnimationSetOperation::Remove)
                        entries.erase(same);
                    continue;
                }
                if (entry->Operation == AnimationSetOperation::Add)
                    entries.push_back(make());
            }
        }
    }
}

AnimationPrioritySetList::Entry
AnimationPrioritySetList::GetMostRelevantAnimation(std::type_index kind, const AnimationCriteriaStatus& currentStatus,
                                                   AnimationRigType rigType)
{
    CombineSets(false);
    const auto candidates = AnimationPrioritySet::Candidates(
        *CombinedEntries, kind,
        [&currentStatus](const AbstractAnimationCriteria& criteria)
        { return currentStatus.IsCriteriaMet(criteria.GetAllCriteriaStates()); },
        rigType);
    return Choose(candidates, SelectionForm::Status);
}

AnimationPrioritySetList::Entry AnimationPrioritySetList::GetMostRelevantAnimation(
    std::type_index kind, const AbstractAnimationCriteria& animationCriteria, AnimationRigType rigType)
{
    CombineSets(false);
    // Here the stored criterion is asked whether the query meets it, whereas the status overload
    // asks the status about the stored criterion's states.
    const auto candidates = AnimationPrioritySet::Candidates(
        *CombinedEntries, kind,
        [&animationCriteria](const AbstractAnimationCriteria& criteria)
        { return criteria.IsCriteriaMet(animationCriteria); },
        rigType);
    return Choose(candidates, SelectionForm::Query);
}

// Narrows the candidates to a pool that leaves out recent plays, draws one from it, records it and
// trims the history. Being chosen counts as played, whether or not the caller starts the
// animation. Without candidates the history is left alone.
AnimationPrioritySetList::Entry AnimationPrioritySetList::Choose(const std::vector<Entry>& candidates,
                                                                 SelectionForm form)
{
    if (candidates.empty())
        return nullptr;

    const std::size_t n = candidates.size();
    const auto isCandidate = [&candidates](const Entry& e)
    {
        return Contains(candidates, e.get());
    };
    std::vector<Entry> pool;
    if (n == 1)
    {
        pool = candidates;
    }
    else
    {
        std::vector<Entry> fresh;
        for (const Entry& candidate : candidates)
            if (!Contains(_recentlyPlayedAnimations, candidate.get()))
                fresh.push_back(candidate);
        if (fresh.size() == n)
        {
            pool = candidates;
        }
        else if (!fresh.empty())
        {
            // With candidates A, B and C and a history of A and B, only C is left in the pool.
            pool = std::move(fresh);
        }
        else
        {
            // Every candidate was played: the oldest n - 1 plays of candidates make the pool, so the most recent
            // one waits. The status form also forgets those plays; the query form keeps its history.
            std::vector<Entry> older;
            bool stopped = false;
            if (form == SelectionForm::Status)
            {
                // Takes n - 1 plays for the pool and erases the next one without pooling it. With
                // n = 3 and history A, X, B, C, where X is no candidate, the pool is A and B and
                // the history shrinks to X. Erase returns the next position, so the iterator is
                // advanced by hand only past X.
                for (auto it = _recentlyPlayedAnimations.begin(); it != _recentlyPlayedAnimations.end();)
                {
                    if (!isCandidate(*it))
                    {
                        ++it;
                        continue;
                    }
                    if (older.size() == n - 1)
                    {
                        _recentlyPlayedAnimations.erase(it);
                        stopped = true;
                        break;
                    }
                    older.push_back(*it);
                    it = _recentlyPlayedAnimations.erase(it);
                }
            }
            else
            {
                // Reads from the oldest play and stops at n - 1 without changing the history: for
                // n = 3 and history A, B, C, the pool is A and B.
                for (const Entry& played : _recentlyPlayedAnimations)
                {
                    if (isCandidate(played))
                        older.push_back(played);
                    if (older.size() == n - 1)
                    {
                        stopped = true;
                        break;
                    }
                }
            }
            // Every candidate has been played by now, so n distinct candidates give at least n
            // matching plays and the loop has stopped early. The pool is not empty, since n is at
            // least 2.
            pool = stopped ? std::move(older) : candidates;
        }
    }

    auto& random = GetRuntime().Extension<Engine::RandomSource>();
    Entry chosen = pool[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(pool.size())))];
    _recentlyPlayedAnimations.push_back(chosen);
    // The query form never forgets on its own, and the status form forgets only when every candidate was played,
    // so a model with one idle would remember every play for ever. Keeping twice the candidates (the query form)
    // or twice the combined entries (the status form, whose candidates change with the model's state) leaves every
    // choice over a recent history as it was and stops the growth.
    std::size_t entries = 0;
    if (CombinedEntries)
        for (const AnimationCriteriaEntry& criteriaEntry : *CombinedEntries)
            entries += criteriaEntry.Entries.size();
    // For 3 candidates out of 10 combined entries, a query keeps 6 plays and a status choice keeps
    // 20.
    const std::size_t limit = 2 * (form == SelectionForm::Query ? n : std::max(n, entries));
    if (_recentlyPlayedAnimations.size() > limit)
        _recentlyPlayedAnimations.erase(_recentlyPlayedAnimations.begin(),
                                        _recentlyPlayedAnimations.end() - static_cast<std::ptrdiff_t>(limit));
    return chosen;
}

AnimationRigType AnimationPrioritySetList::RigType() const
{
    const auto* helper = Owner().GetComponent<Playback::RigTypeHelper>();
    return helper != nullptr ? helper->RigType : AnimationRigType::Medium;
}

void AnimationPrioritySetList::PreloadAnimations(State::FeatureState featureAnimsToLoad, ReadyCallback onReadyCallback)
{
    // The refused call's callback is dropped, so its caller must not wait for it; an earlier
    // callback stays in place.
    if (HasLoadedAnimations())
    {
        _log.Warning("Entity {0} HasLoadedAnimations, exiting without callback", Owner().Name());
        return;
    }
    *_onReadyCallback = std::move(onReadyCallback);
    Init();
    CombineSets(false);
    // One rig is read for the whole preload, so ClipFor later finds a clip only if the rig it is
    // given maps to a key requested here.
    const AnimationRigType rigType = RigType();

    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: nothing can load, said below
    if (loader == nullptr)
    {
        _log.Error("Entity {0} cannot preload its animations: no asset loader", Owner().Name());
        if (auto callback = std::exchange(*_onReadyCallback, nullptr))
            callback();
        return;
    }
    _animList = loader->CreateList();
    for (const AnimationCriteriaEntry& criteriaEntry : *CombinedEntries)
    {
        for (const Entry& entry : criteriaEntry.Entries)
        {
            if (!SharesFeature(entry->AnimFeatureSetFlags, featureAnimsToLoad) || entry->AnimationSet == nullptr)
                continue;
            // A set without a clip for the rig logs its own error; its entry cannot play here and is left out.
            const AnimationSetEntry* setEntry = entry->AnimationSet->GetMatchingAnimation(rigType);
            if (setEntry == nullptr || LoadedGUIDClipMap.contains(setEntry->AnimationClip))
                continue;
            _animList->AddAsset(std::string_view(setEntry->AnimationClip));
            // The null marks the key as requested until OnClipsLoaded fills it in; the vector
            // keeps the request order, which an unordered map does not.
            LoadedGUIDClipMap.emplace(setEntry->AnimationClip, nullptr);
            m_clipOrder.push_back(setEntry->AnimationClip);
        }
    }

    // With nothing to wait for, the callback runs at once, although IsReady stays false for an
    // empty list.
    if (_animList->AssetCount() == 0)
    {
        _log.Trace("Entity {0} has no animations to load", Owner().Name());
        if (auto callback = std::exchange(*_onReadyCallback, nullptr))
            callback();
        return;
    }
    // The completion can outlive this component, so what the destroyed case needs (flag, callback
    // slot, log and name) is captured apart from this, and the flag is tested before a member is
    // touched.
    _animList->Load().OnCompleted(
        [this, alive = m_alive, pending = _onReadyCallback, list = std::weak_ptr<Boot::Content::IAssetList>(_animList),
         &log = _log, name = Owner().Name()](const Engine::AsyncOperation&)
        {
            if (!*alive)
            {
                log.Warning("Entity {0} was destroyed before its priority-set animations finished loading", name);
                // OnDestroy may have run the callback already; the shared slot is then empty and
                // nothing runs twice.
                if (auto callback = std::exchange(*pending, nullptr))
                    callback();
                return;
            }
            if (list.lock() != _animList)
                return; // released meanwhile: its clips are gone
            OnClipsLoaded();
        });
}

void AnimationPrioritySetList::OnClipsLoaded()
{
    std::vector<const Engine::AnimationClip*> clips;
    for (const std::string& key : m_clipOrder)
    {
        auto* clip = _animList->GetAsset<Engine::AnimationClip>(std::string_view(key));
        LoadedGUIDClipMap[key] = clip;
        clips.push_back(clip);
    }
    Init();
    IAnimEventLoader* loader = _animEventLoader.Get();
    // Once it is taken out, either the branch below or the event loader has to run it, and
    // OnDestroy finds the slot empty.
    auto callback = std::exchange(*_onReadyCallback, nullptr);
    if (loader == nullptr)
    {
        _log.Error("Entity {0} has no animation event loader; its clips are loaded without their events",
                   Owner().Name());
        if (callback)
            callback();
        return;
    }
    loader->AddAnimations(clips);
    loader->LoadAnimEvents(std::move(callback));
}

bool AnimationPrioritySetList::HasLoadedAnimations() const
{
    return _animList != nullptr && (_animList->IsLoading() || _animList->IsLoaded());
}

bool AnimationPrioritySetList::IsReady() const
{
    if (_animList == nullptr)
        return false;
    if (_animList->AssetCount() == 0)
    {
        _log.Error("Number of animations for {0} is 0", Owner().Name());
        return false;
    }
    IAnimEventLoader* loader = _animEventLoader.Get();
    // Loaded clips alone are not enough: the event loader must exist and have finished too, so a
    // model without one stays not ready.
    return _animList->IsLoaded() && loader != nullptr && loader->HasFinishedLoading();
}

void AnimationPrioritySetList::ReleaseAnimations()
{
    if (IAnimEventLoader* loader = _animEventLoader.Get(); loader != nullptr && !LoadedGUIDClipMap.empty())
    {
        // The loader borrows the clips it was given; they go with the list.
        std::vector<const Engine::AnimationClip*> clips;
        for (const auto& [key, clip] : LoadedGUIDClipMap)
            if (clip != nullptr)
                clips.push_back(clip);
        loader->RemoveAnimations(clips);
    }
    // The member is cleared before Dispose, so code that Dispose may reach already sees no list.
    if (auto list = std::exchange(_animList, nullptr))
        list->Dispose();
    LoadedGUIDClipMap.clear();
    m_clipOrder.clear();
}

Engine::AnimationClip* AnimationPrioritySetList::ClipFor(const AnimationPrioritySetEntry& entry,
                                                         AnimationRigType rigType) const
{
    if (entry.AnimationSet == nullptr)
        return nullptr;
    const AnimationSetEntry* setEntry = entry.AnimationSet->GetMatchingAnimation(rigType);
    if (setEntry == nullptr)
        return nullptr;
    const auto found = LoadedGUIDClipMap.find(setEntry->AnimationClip);
    return found != LoadedGUIDClipMap.end() ? found->second : nullptr;
}

void AnimationPrioritySetList::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    Engine::GameObject* root = instance.Mesh();
    if (root == nullptr || root->GetComponent<Engine::Animator>() == nullptr)
        return;
    auto& list = root->AddComponent<AnimationPrioritySetList>();
    // Only shared pointers are copied: instances share the authored sets, but each builds its own
    // combination, history and clip map.
    list.PrioritySets = PrioritySets;
}

void AnimationPrioritySetList::OnDestroy()
{
    // Applies only while the clips load; after that, OnClipsLoaded has run the callback or passed
    // it to the event loader.
    if (_animList != nullptr && _animList->IsLoading() && *_onReadyCallback)
    {
        // The clips' load ends with the list: its callback would never run.
        _log.Warning("Entity {0} was destroyed before its priority-set animations finished loading", Owner().Name());
        std::exchange(*_onReadyCallback, nullptr)();
    }
    ReleaseAnimations();
    *m_alive = false;
}

} // namespace Ruvadi::Animation::Events
