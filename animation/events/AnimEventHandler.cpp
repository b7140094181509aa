/*
 * Takes the game events a model's clips fire, drops recent repeats by dispatcher name and queues
 * the rest. Receive filters an event, copies it into a reusable slot and enlists the handler once;
 * ProcessQueue later swaps the queue out, and Dispatch hands each event to the dispatcher on its
 * object parameter with the model's transform, context list and loader. The repeat filter works on
 * names and game time. The context list is gathered on first use and checks at each lookup that
 * component contexts are still alive.
 */
#include "animation/events/AnimEventHandler.h"

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventQueue.h"
#include "animation/events/IAnimEventLoader.h"
#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/audio/api/AudioDebug.h"
#include "core/Format.h"
#include "core/Guard.h"
#include "core/TypeName.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>
#include <utility>

namespace Ruvadi::Animation::Events
{
namespace
{

// Gives the name helpers below something lasting to return by reference when there is no object to
// name.
const std::string kNoName;

// ASCII letters folded, as the invariant culture folds the ASCII names of authored dispatchers (and without the
// locale lookup of std::tolower, which every event would pay).
constexpr char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // Also keeps text[i] in range below. The prefix "sfx_" matches "SFX_Step" but not "SF".
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldCase(text[i]) != FoldCase(prefix[i]))
            return false;
    return true;
}

bool IsBlank(std::string_view text)
{
    // isspace is undefined for negative values, hence the cast. Empty text counts as blank, so an
    // empty prefix makes the repeat filter cover every dispatcher.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// "ProjectileTargetContext" for the log, without its namespaces.
std::string ShortTypeName(std::type_index type)
{
    std::string name = Core::Demangle(type.name());
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

const std::string& ClipName(const std::shared_ptr<const Engine::AnimationClip>& clip)
{
    return clip != nullptr ? clip->Name() : kNoName;
}

const std::string& DispatcherName(const Engine::AnimationEvent& event)
{
    return event.ObjectReferenceParameter != nullptr ? event.ObjectReferenceParameter->Name() : kNoName;
}

} // namespace

// The repeat filter.

AnimEventHandler::AnimEventsCache::AnimEventsCache(std::string eventPrefix, double timeToLive)
    : _eventPrefix(std::move(eventPrefix)), _timeToLive(timeToLive), m_filtersAll(IsBlank(_eventPrefix))
{
}

bool AnimEventHandler::AnimEventsCache::FallsUnderFilter(std::string_view dispatcherName) const
{
    return m_filtersAll || StartsWithIgnoringCase(dispatcherName, _eventPrefix);
}

bool AnimEventHandler::AnimEventsCache::HasBeenPlayed(std::string_view dispatcherName, double now) const
{
    const auto found = _playedEvents.find(dispatcherName);
    // The limit is inclusive: with a time to live of 2, a dispatcher marked at 10 is still a
    // repeat at 12 and may play again at 12.5.
    return found != _playedEvents.end() && now - found->second <= _timeToLive;
}

void AnimEventHandler::AnimEventsCache::MarkAsPlayed(std::string_view dispatcherName, double now)
{
    if (const auto found = _playedEvents.find(dispatcherName); found != _playedEvents.end())
    {
        // A mark inside the window keeps the old time, so steady repeats cannot stretch the
        // window. With a time to live of 2 and a mark at 10, marking at 11 leaves 10, while
        // marking at 13 stores 13.
        if (now - found->second > _timeToLive)
            found->second = now;
        return;
    }
    _playedEvents.emplace(std::string(dispatcherName), now);
}

void AnimEventHandler::AnimEventsCache::CleanUp(double now)
{
    // Nothing else takes names out of the map; a removed one reads as never played.
    std::erase_if(_playedEvents, [&](const auto& entry) { return now - entry.second >= _timeToLive; });
}

// The context list.

void AnimEventHandler::AnimEventContextList::AddUniqueContextObject(IAnimEventContext& context)
{
    const std::type_index type(typeid(context));
    // The dynamic type is the key: the first object of a class stays and later ones are ignored,
    // so the order of adding decides the winner.
    for (const Entry& entry : _contextTypeDictionary)
        if (entry.Type == type)
            return;
    Entry entry{type, &context, {}, false};
    if (const auto* component = dynamic_cast<const Engine::Component*>(&context))
    {
        entry.IsComponent = true;
        // Only a plain reference came in, so the owner's list is searched for the shared pointer
        // that Life can watch. For a component already destroyed Life stays empty, and Live
        // answers null.
        if (!component->IsDestroyed())
            for (const auto& owned : component->Owner().Components())
                if (owned.get() == component)
                    entry.Life = owned;
    }
    _contextTypeDictionary.push_back(std::move(entry));
}

void AnimEventHandler::AnimEventContextList::RemoveContextObject(const IAnimEventContext& context)
{
    const std::type_index type(typeid(context));
    // Matches by type, not by address: another object of the same class removes the entry too.
    std::erase_if(_contextTypeDictionary, [&](const Entry& entry) { return entry.Type == type; });
}

IAnimEventContext* AnimEventHandler::AnimEventContextList::Live(const Entry& entry)
{
    // A context that is not a component has no life to check, so it must be removed from the list
    // before it dies.
    if (!entry.IsComponent)
        return entry.Context;
    const auto component = entry.Life.lock();
    return component != nullptr && !component->IsDestroyed() ? entry.Context : nullptr;
}

IAnimEventContext* AnimEventHandler::AnimEventContextList::FindExact(std::type_index type) const
{
    // A type occurs once in the list, so the first match settles the answer, even when that is
    // null for a destroyed component.
    for (const Entry& entry : _contextTypeDictionary)
        if (entry.Type == type)
            return Live(entry);
    return nullptr;
}

IAnimEventContext* AnimEventHandler::AnimEventContextList::FindDerived(std::type_index base,
                                                                       SubtypeTest isSubtype) const
{
    const Entry* first = nullptr;
    for (const Entry& entry : _contextTypeDictionary)
    {
        IAnimEventContext* context = Live(entry);
        if (context == nullptr || !isSubtype(*context))
            continue;
        if (first == nullptr)
        {
            first = &entry;
            continue;
        }
        // The search goes past the first match just to report ambiguity. If A, B and C all match,
        // A is returned, A and B are logged, and C is not tested.
        Log().Warning("Found animation contexts with type {0} and {1} for {2}", ShortTypeName(first->Type),
                      ShortTypeName(entry.Type), ShortTypeName(base));
        break;
    }
    return first != nullptr ? first->Context : nullptr;
}

// The handler.

const Core::LogGroup& AnimEventHandler::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.anim_event_handler", Core::LogLevel::Error);
    return s_log;
}

AnimEventHandler::AnimEventHandler() = default;
AnimEventHandler::~AnimEventHandler() = default;

void AnimEventHandler::OnAnimationEvent(const Engine::AnimationEvent& event)
{
    Receive(event, nullptr);
}

void AnimEventHandler::OnClipAnimationEvent(const Engine::AnimationEvent& event,
                                            const std::shared_ptr<const Engine::AnimationClip>& clip)
{
    Receive(event, clip);
}

void AnimEventHandler::Receive(const Engine::AnimationEvent& event,
                               const std::shared_ptr<const Engine::AnimationClip>& clip)
{
    // The clip's other events (labels, links) are read by the components that need them.
    if (event.FunctionName != kGameEventFunction || !IsActiveAndEnabled())
        return;
    const std::string& clipName = ClipName(clip);
    const std::string& dispatcherName = DispatcherName(event);
    if (Cinematics::Audio::AudioDebug::IsListening())
        Cinematics::Audio::AudioDebug::PostMessage(
            Core::Format("AnimEventHandler: {0} | {1}", clipName, dispatcherName));
    Log().Trace("AnimEventHandler: {0} | {1} | {2}", clipName, dispatcherName, event.StringParameter);
    if (event.ObjectReferenceParameter == nullptr)
    {
        Log().Error("'{0}' has missing dispatcher in set", clipName);
        return;
    }
    if (_animEventsCache.FallsUnderFilter(dispatcherName))
    {
        const double now = GetRuntime().GameTime();
        if (_animEventsCache.HasBeenPlayed(dispatcherName, now))
        {
            static constexpr std::string_view kSkipping =
                "AnimEventHandler: [{0}]: Skipping already played event from {1} at [{2}]: {3}";
            if (Cinematics::Audio::AudioDebug::IsListening())
                Cinematics::Audio::AudioDebug::PostMessage(
                    Core::Format(kSkipping, Owner().Name(), clipName, event.Time, dispatcherName));
            Log().Trace(kSkipping, Owner().Name(), clipName, event.Time, dispatcherName);
            return;
        }
        // Marked when queued, not when dispatched, so a second clip that fires the same dispatcher
        // before the queue runs already counts as a repeat.
        _animEventsCache.MarkAsPlayed(dispatcherName, now);
    }
    // Slots are kept between runs and assigned in place: a warm queue copies an event without allocating.
    if (m_queued < _animEventQueue.size())
    {
        // m_queued counts the slots in use and never exceeds the vector's size. With 3 slots kept
        // and m_queued at 0, three events reuse slots 0 to 2 and a fourth grows the vector.
        _animEventQueue[m_queued].Event = event;
        _animEventQueue[m_queued].Clip = clip;
    }
    else
        _animEventQueue.push_back(Engine::FiredAnimationEvent{event, clip});
    ++m_queued;
    if (!m_enlisted)
    {
        // One enlistment covers all events queued until ProcessQueue clears the flag.
        m_enlisted = true;
        GetRuntime().Extension<AnimEventQueue>().Enlist(*this);
    }
}

AnimEventHandler::AnimEventContextList& AnimEventHandler::ContextList()
{
    // The walk up the parents happens once; contexts that appear later are not picked up by it and
    // have to be added to the returned list.
    if (_ctxList == nullptr)
    {
        _ctxList = std::make_unique<AnimEventContextList>();
        // Nearest first, so the context nearest the model wins for each type.
        for (Engine::Transform* at = IsDestroyed() ? nullptr : &Owner().GetTransform(); at != nullptr;
             at = at->Parent())
            for (const auto& component : at->Owner().Components())
                if (auto* context = dynamic_cast<IAnimEventContext*>(component.get());
                    context != nullptr && !component->IsDestroyed())
                    _ctxList->AddUniqueContextObject(*context);
    }
    return *_ctxList;
}

bool AnimEventHandler::IsAudioAnimEvent(const Engine::AnimationEvent& event) const
{
    // Asks about the name filter alone: with a blank prefix the answer is true for any event.
    return _animEventsCache.FallsUnderFilter(DispatcherName(event));
}

bool AnimEventHandler::HasAudioEventBeenPlayed(const Engine::AnimationEvent& event) const
{
    return _animEventsCache.HasBeenPlayed(DispatcherName(event), GetRuntime().GameTime());
}

void AnimEventHandler::MarkEventAsPlayed(const Engine::AnimationEvent& event)
{
    _animEventsCache.MarkAsPlayed(DispatcherName(event), GetRuntime().GameTime());
}

void AnimEventHandler::CleanUpPlayedAudioEvents()
{
    _animEventsCache.CleanUp(GetRuntime().GameTime());
}

void AnimEventHandler::SetInstanceData(Avatar::Mesh::IMeshInstance& instance)
{
    Engine::GameObject* root = instance.Mesh();
    // A model without an animator gets no handler, and the check further down keeps repeated calls
    // from adding a second one.
    if (root == nullptr || root->GetComponent<Engine::Animator>() == nullptr)
        return;
    if (root->GetComponent<AnimEventHandler>() == nullptr)
        root->AddComponent<AnimEventHandler>();
}

void AnimEventHandler::ProcessQueue()
{
    // Cleared before dispatching, so that an event raised by an action enlists the handler again;
    // otherwise it would be queued without a run requested for it.
    m_enlisted = false;
    // Swapped out first: what a dispatch queues belongs to the next run.
    std::swap(m_processing, _animEventQueue);
    // Zero marks the slots just swapped in as free for reuse. As new events go to the other
    // vector, its growth cannot move the event being dispatched.
    const std::size_t count = std::exchange(m_queued, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (IsDestroyed() || Owner().IsDestroyed())
            break; // an action destroyed the model: its remaining events have no one to act on
        Dispatch(m_processing[i]);
    }
    // The slots keep their text's room; what they point to is let go.
    for (std::size_t i = 0; i < count; ++i)
    {
        // Runs over the full count, so events skipped by the break above let go of their
        // dispatcher and clip too.
        m_processing[i].Event.ObjectReferenceParameter.reset();
        m_processing[i].Clip.reset();
    }
}

void AnimEventHandler::Dispatch(const Engine::FiredAnimationEvent& fired)
{
    // GameObject is final: its type is told without a cast's hierarchy search.
    const Engine::Object* parameter = fired.Event.ObjectReferenceParameter.get();
    const auto* object = parameter != nullptr && typeid(*parameter) == typeid(Engine::GameObject)
                             ? static_cast<const Engine::GameObject*>(parameter)
                             : nullptr;
    AnimEventDispatcherPrefab* dispatcher =
        object != nullptr ? object->GetComponent<AnimEventDispatcherPrefab>() : nullptr;
    if (dispatcher == nullptr)
    {
        Log().Warning("'{0}': event object {1} is no event dispatcher; the event is dropped", ClipName(fired.Clip),
                      DispatcherName(fired.Event));
        return;
    }
    IAnimEventLoader* loader = m_loader.Get();
    // The loader is held weakly and looked up again once it is gone. While the model has none,
    // each event repeats the lookup, so one added later is found.
    if (loader == nullptr)
    {
        loader = Owner().GetComponent<IAnimEventLoader>();
        m_loader = Engine::MakeWeakRef(loader);
    }
    (void)Core::GuardCall(
        Log(),
        [&]
        {
            // Passing the loader spares the dispatcher its own search; without one it looks on the
            // source when an entry first needs it.
            if (loader != nullptr)
                dispatcher->OnAnimEvent(&Owner().GetTransform(), &ContextList(), &fired, *loader);
            else
                dispatcher->OnAnimEvent(&Owner().GetTransform(), &ContextList(), &fired);
        },
        [&]
        { return Core::Format("dispatching {0} of clip '{1}'", dispatcher->Owner().Name(), ClipName(fired.Clip)); });
}

std::shared_ptr<Engine::Component> AnimEventHandler::Clone() const
{
    // Queue, contexts, play times and loader belong to one model, so the clone starts with none of
    // them.
    return std::make_shared<AnimEventHandler>();
}

} // namespace Ruvadi::Animation::Events
