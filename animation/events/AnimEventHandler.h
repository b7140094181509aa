#pragma once
// The receiver of a model's game events ("OnAnimationEvent" clip events, whose object is an event dispatcher): it
// drops repeated sound events (a dispatcher named "Dispatcher_C_SFX..." fires at most once per 0.15 s of game time
// per model), queues the rest, and once every graph of the frame has been evaluated hands each queued event, in
// arrival order, to its dispatcher with the model's transform and context list (AnimEventQueue runs the queues).
// An event whose object is no dispatcher is dropped with a warning; an action that throws is logged and the queue
// goes on. On a template it is a set-up component: instances with an animator get one. Main thread only.
//
//     auto& handler = model.AddComponent<AnimEventHandler>();
//     if (auto* target = handler.ContextList().GetContextObject<ProjectileTargetContext>(true)) Aim(target->Target());

#include "animation/events/IAnimEventContextList.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/LogGroup.h"
#include "engine/AnimationEvent.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Animation::Events
{

class IAnimEventLoader;

class AnimEventHandler final : public Engine::Component,
                               public Engine::IAnimationEventReceiver,
                               public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    // The function name of the clip events the handler receives.
    static constexpr std::string_view kGameEventFunction = "OnAnimationEvent";
    static constexpr std::string_view kSoundDispatcherPrefix = "Dispatcher_C_SFX";
    static constexpr double kSoundRepeatSeconds = 0.15;

    // The repeat filter: per dispatcher name, the game time it was last let through.
    class AnimEventsCache
    {
    public:
        AnimEventsCache(std::string eventPrefix, double timeToLive);

        // An empty or blank prefix filters every dispatcher; otherwise a name that starts with it, ignoring case.
        [[nodiscard]] bool FallsUnderFilter(std::string_view dispatcherName) const;
        // Let through less than (or exactly) the time to live ago.
        [[nodiscard]] bool HasBeenPlayed(std::string_view dispatcherName, double now) const;
        // Starts a window at now unless one is open: a burst is measured from its first event.
        void MarkAsPlayed(std::string_view dispatcherName, double now);
        // Forgets every name whose age is at least the time to live.
        void CleanUp(double now);
        [[nodiscard]] std::size_t Count() const { return _playedEvents.size(); }

    private:
        // Found by a name's view: no text is made to look one up.
        struct NameHash
        {
            using is_transparent = void;
            [[nodiscard]] std::size_t operator()(std::string_view name) const
            {
                return std::hash<std::string_view>{}(name);
            }
        };
        std::unordered_map<std::string, double, NameHash, std::equal_to<>> _playedEvents;
        std::string _eventPrefix;
        double _timeToLive;
        bool m_filtersAll; // a blank prefix
    };

    // The model's contexts by concrete type, at most one per type, in registration order.
    class AnimEventContextList final : public IAnimEventContextList
    {
    public:
        // Adds it under its concrete type unless that type is present (the present one stays). A context that is a
        // component is found only while that component lives.
        void AddUniqueContextObject(IAnimEventContext& context);
        // Removes the entry of its concrete type.
        void RemoveContextObject(const IAnimEventContext& context);
        [[nodiscard]] std::size_t Count() const { return _contextTypeDictionary.size(); }

    protected:
        [[nodiscard]] IAnimEventContext* FindExact(std::type_index type) const override;
        [[nodiscard]] IAnimEventContext* FindDerived(std::type_index base, SubtypeTest isSubtype) const override;

    private:
        struct Entry
        {
            std::type_index Type;
            IAnimEventContext* Context = nullptr;
            std::weak_ptr<const Engine::Component> Life; // empty for a context that is no component
            bool IsComponent = false;
        };
        [[nodiscard]] static IAnimEventContext* Live(const Entry& entry);

        std::vector<Entry> _contextTypeDictionary;
    };

    // "vfx.anim_event_handler", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    AnimEventHandler();
    ~AnimEventHandler() override;

    // An event raised without its clip (labels and the clip's name are then unknown).
    void OnAnimationEvent(const Engine::AnimationEvent& event) override;
    void OnClipAnimationEvent(const Engine::AnimationEvent& event,
                              const std::shared_ptr<const Engine::AnimationClip>& clip) override;

    // Built on first use from the contexts of the handler's object and its parents, the nearest winning per type;
    // later changes of the hierarchy are seen only through AddUniqueContextObject and RemoveContextObject.
    [[nodiscard]] AnimEventContextList& ContextList();

    [[nodiscard]] bool IsAudioAnimEvent(const Engine::AnimationEvent& event) const;
    [[nodiscard]] bool HasAudioEventBeenPlayed(const Engine::AnimationEvent& event) const;
    void MarkEventAsPlayed(const Engine::AnimationEvent& event);
    void CleanUpPlayedAudioEvents();
    [[nodiscard]] const AnimEventsCache& PlayedAudioEvents() const { return _animEventsCache; }

    // Gets or adds a handler on the instance's root object when that object has an animator.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

    // Hands each queued event to its dispatcher in arrival order, then empties the queue. AnimEventQueue calls it
    // once the frame's graphs have been evaluated; events queued meanwhile wait for the next run.
    void ProcessQueue();
    [[nodiscard]] std::size_t QueuedCount() const { return m_queued; }

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void Receive(const Engine::AnimationEvent& event, const std::shared_ptr<const Engine::AnimationClip>& clip);
    void Dispatch(const Engine::FiredAnimationEvent& fired);

    // Slots past m_queued are kept for reuse; so are the run's.
    std::vector<Engine::FiredAnimationEvent> _animEventQueue;
    std::size_t m_queued = 0;
    std::vector<Engine::FiredAnimationEvent> m_processing; // the queue being run
    std::unique_ptr<AnimEventContextList> _ctxList;
    AnimEventsCache _animEventsCache{std::string(kSoundDispatcherPrefix), kSoundRepeatSeconds};
    bool m_enlisted = false; // AnimEventQueue will run this handler
    // The model's event loader once found, so that dispatch does not search the model's components per event.
    Engine::WeakRef<IAnimEventLoader> m_loader;
};

} // namespace Ruvadi::Animation::Events
