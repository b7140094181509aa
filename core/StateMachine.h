#pragma once
// A small state machine with a stack of active states, shared by the stateful features (combat visuals, incident
// runners, the map avatar and its locomotion, visibility thresholds). The feature owns the machine, adds its states
// once, switches by id and ticks it from its own frame code. SetState keeps the exited state on the stack beneath
// the new one; PushState deactivates it instead; PopState exits the top and activates the one below. A machine
// made with StackPolicy::EachStateOnce holds each state once: switching to a state that is already below drops
// its older entry, so a long run of switches keeps the stack as deep as the number of states at most. Exceptions
// from states go to the caller. Main thread only.
//
//     StateMachine<AvatarState> machine;
//     machine.AddState(std::make_unique<IdleState>());
//     auto subscription = machine.OnStateChanged.Subscribe([](AvatarState id) { ... });
//     machine.SetState(AvatarState::Idle);
//     machine.Update(dt);

#include "core/EnumText.h"
#include "core/LogGroup.h"
#include "core/State.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::Core
{

namespace Detail
{
// The id's text for log lines: a ToString found for the type (enumerations with a name table), else a scoped
// enumeration's declared member name, else the streamed value, else the enumeration's number.
template <typename T> std::string IdText(const T& id)
{
    if constexpr (requires {
                      {
                          ToString(id)
                          } -> std::convertible_to<std::string>;
                  })
        return std::string(ToString(id));
    else if constexpr (requires { DeclaredEnumName(id); })
    {
        const auto name = DeclaredEnumName(id);
        return name.empty() ? std::to_string(static_cast<std::underlying_type_t<T>>(id)) : std::string(name);
    }
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(id));
    else if constexpr (requires(std::ostream & out) { out << id; })
    {
        std::ostringstream out;
        out << id;
        return out.str();
    }
    else
        return "?";
}
} // namespace Detail

// A list of listeners of one value type; the returned handle removes its listener when it goes.
template <typename T> class StateChangedEvent
{
public:
    class [[nodiscard]] Subscription
    {
    public:
        Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept : m_event(other.m_event), m_id(other.m_id)
        {
            other.m_event = nullptr;
        }
        Subscription& operator=(Subscription&& other) noexcept
        {
            if (this != &other)
            {
                Dispose();
                m_event = other.m_event;
                m_id = other.m_id;
                other.m_event = nullptr;
            }
            return *this;
        }
        ~Subscription() { Dispose(); }
        void Dispose()
        {
            if (m_event != nullptr)
                m_event->Remove(m_id);
            m_event = nullptr;
        }

    private:
        friend class StateChangedEvent;
        Subscription(StateChangedEvent* event, int id) : m_event(event), m_id(id) {}
        StateChangedEvent* m_event = nullptr;
        int m_id = 0;
    };

    StateChangedEvent() = default;
    StateChangedEvent(const StateChangedEvent&) = delete;
    StateChangedEvent& operator=(const StateChangedEvent&) = delete;

    Subscription Subscribe(std::function<void(const T&)> listener)
    {
        const int id = ++m_nextId;
        m_listeners.push_back({id, std::move(listener)});
        return Subscription(this, id);
    }

    void Raise(const T& value)
    {
        // A copy, so listeners may unsubscribe while being called.
        const auto listeners = m_listeners;
        for (const auto& entry : listeners)
            entry.second(value);
    }

private:
    void Remove(int id)
    {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }

    std::vector<std::pair<int, std::function<void(const T&)>>> m_listeners;
    int m_nextId = 0;
};

// How SetState and PushState treat a state that is already on the stack below the top.
enum class StackPolicy
{
    Grow,          // it stays there too: the stack only grows
    EachStateOnce, // its older entry is dropped, without calling it
};

template <typename T> class StateMachine
{
public:
    // Without a group, all machines share the group "statemachine" (level Error).
    explicit StateMachine(const LogGroup* logGroup = nullptr, StackPolicy policy = StackPolicy::Grow)
        : _logGroup(logGroup != nullptr ? logGroup : &LogGroup::Create("StateMachine", LogLevel::Error)),
          m_policy(policy)
    {
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    [[nodiscard]] State<T>* CurrentState() const { return _activeStates.empty() ? nullptr : _activeStates.back(); }
    [[nodiscard]] T CurrentStateId() const { return _activeStates.empty() ? T{} : _activeStates.back()->Id; }

    // Stores the state under its id; a second state of the same id is logged and dropped.
    void AddState(std::unique_ptr<State<T>> newState)
    {
        if (!newState)
            return;
        const T id = newState->Id;
        if (_allStates.contains(id))
        {
            _logGroup->Log(LogLevel::Exception,
                           "An item with the same key has already been added. Key: " + Detail::IdText(id));
            return;
        }
        _allStates.emplace(id, std::move(newState));
    }

    void SetState(const T& id)
    {
        State<T>* next = GetStateById(id);
        if (next == nullptr)
            return;
        if (State<T>* current = CurrentState())
            current->Exit();
        Push(next);
        OnStateEntered.Raise(id);
        next->Enter();
        OnStateChanged.Raise(id);
    }

    void PushState(const T& id)
    {
        State<T>* next = GetStateById(id);
        if (next == nullptr)
            return;
        if (State<T>* current = CurrentState())
            current->Deactivate();
        Push(next);
        OnStateEntered.Raise(id);
        next->Enter();
        OnStateChanged.Raise(id);
    }

    void PopState()
    {
        if (_activeStates.empty())
            return;
        State<T>* top = _activeStates.back();
        _activeStates.pop_back();
        top->Exit();
        if (State<T>* current = CurrentState())
        {
            current->Activate();
            OnStateChanged.Raise(current->Id);
        }
    }

    void Update(float deltaTime)
    {
        if (State<T>* current = CurrentState())
            current->Update(deltaTime);
    }

    // Empties the stack without calling any state.
    void ClearState() { _activeStates.clear(); }
    // Empties the stack and forgets every state, without calling any.
    void Reset()
    {
        _activeStates.clear();
        _allStates.clear();
    }

    [[nodiscard]] State<T>* GetStateById(const T& id) const
    {
        const auto found = _allStates.find(id);
        if (found == _allStates.end())
        {
            _logGroup->Log(LogLevel::Error, "State " + Detail::IdText(id) + " not found!");
            return nullptr;
        }
        return found->second.get();
    }

    [[nodiscard]] std::size_t StackDepth() const { return _activeStates.size(); }

    // Every change of the top state: an entry (SetState, PushState) or a return (PopState).
    StateChangedEvent<T> OnStateChanged;
    // Only entries, as the state becomes the top, just before its Enter (which may switch on at once).
    StateChangedEvent<T> OnStateEntered;

private:
    void Push(State<T>* next)
    {
        if (m_policy == StackPolicy::EachStateOnce)
            std::erase(_activeStates, next);
        _activeStates.push_back(next);
    }

    std::vector<State<T>*> _activeStates;              // the top is the current state; borrowed from _allStates
    std::map<T, std::unique_ptr<State<T>>> _allStates; // one state per id, owned
    const LogGroup* _logGroup;
    StackPolicy m_policy;
};

} // namespace Ruvadi::Core
