#pragma once
// What the data element tests share: the frame loop whose slots can be read, a registry that keeps the controllers'
// element tables and the floating table as the UI manager does, a recording trigger bus, a component that records
// the redraws it is asked for, and two element classes. Test-only.

#include "core/Singleton.h"
#include "engine/Component.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/tests/ReadableFrameLoop.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

// The controllers' element tables and the floating table, with the manager's rules: a controller's list keeps
// duplicates, removal takes the first entry equal to the element, a lookup takes the last entry, the floating
// table keeps one element per element id, and a controller's registration offers every floating element
// registration.
class ListingRegistry final : public IElementRegistry
{
public:
    using List = std::vector<std::shared_ptr<IElementId>>;

    bool AddToController(std::string_view controllerId, std::shared_ptr<IElementId> element) override
    {
        const auto controller = m_controllers.find(std::string(controllerId));
        if (controller == m_controllers.end())
            return false;
        controller->second[element->Id()].push_back(std::move(element));
        return true;
    }
    bool RemoveFromController(std::string_view controllerId, const IElementId& element) override
    {
        const auto controller = m_controllers.find(std::string(controllerId));
        if (controller == m_controllers.end())
            return false;
        List& list = controller->second[element.Id()];
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == &element; });
        if (found != list.end())
            list.erase(found);
        return true;
    }
    void RegisterFloatingElement(std::shared_ptr<IElementId> element) override
    {
        const auto found =
            std::find_if(m_floating.begin(), m_floating.end(), [&](const auto& e) { return e->Id() == element->Id(); });
        if (found != m_floating.end())
            *found = std::move(element);
        else
            m_floating.push_back(std::move(element));
    }
    void RemoveFloatingElement(const IElementId& element) override
    {
        std::erase_if(m_floating, [&](const auto& e) { return e->Id() == element.Id(); });
    }

    void RegisterController(const std::string& controllerId)
    {
        m_controllers[controllerId];
        List floating = m_floating;
        for (const auto& element : floating)
            if (element->RegisterElement())
                std::erase(m_floating, element);
    }
    [[nodiscard]] const List& Listed(const std::string& controllerId, const std::string& elementId)
    {
        return m_controllers[controllerId][elementId];
    }
    // The element a view control finds for a full id (controller id, dot, element id): the last one listed.
    [[nodiscard]] IElementId* Lookup(const std::string& fullId)
    {
        const auto dot = fullId.find('.');
        const auto controller = m_controllers.find(fullId.substr(0, dot));
        if (controller == m_controllers.end())
            return nullptr;
        const auto list = controller->second.find(fullId.substr(dot + 1));
        return list == controller->second.end() || list->second.empty() ? nullptr : list->second.back().get();
    }
    [[nodiscard]] bool IsFloating(const IElementId& element) const
    {
        return std::any_of(m_floating.begin(), m_floating.end(), [&](const auto& e) { return e.get() == &element; });
    }
    // Lets the listed elements go while this registry is still in the locator (their destruction reaches it).
    void Clear()
    {
        auto controllers = std::move(m_controllers);
        auto floating = std::move(m_floating);
        m_controllers.clear();
        m_floating.clear();
    }

private:
    std::map<std::string, std::map<std::string, List>> m_controllers;
    List m_floating;
};

class RecordingTriggers final : public State::Rules::ITriggerManager
{
public:
    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto& triggerProto) override
    {
        Activated.push_back(triggerProto);
    }

    std::vector<Protos::Common::TriggerProto> Activated;
};

// A view control stand-in: each redraw runs OnRedraw (which records what it read).
class Redraw final : public Engine::Component
{
public:
    void OnElementUpdated()
    {
        ++Calls;
        if (OnRedraw)
            OnRedraw();
    }

    int Calls = 0;
    std::function<void()> OnRedraw;
};

struct CounterData : IElementData
{
    int Value = 0;
};

// An element whose record is a number; the test writes it and asks for the notifications.
class CounterElement final : public BaseElement<CounterData>
{
public:
    CounterElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
    }

    void Write(int value) { _data.Value = value; }
    void Deferred() { TriggerUpdateDeferred(); }
    void Immediate() { TriggerUpdateImmediate(); }
    void Interact(bool before) { TriggerInteraction(before); }
    void PulseValue(int during, int after) { Pulse(_data.Value, during, after); }
    void Act(const std::function<void()>& action) { RunInteraction(action); }
    using ElementBase::TutorialGate;
};

// A record held by reference: readers see its later changes.
struct SharedCounterData : IElementData
{
    static constexpr bool kHeldByReference = true;
    int Value = 0;
};

class SharedCounterElement final : public BaseElement<SharedCounterData>
{
public:
    SharedCounterElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = std::make_shared<SharedCounterData>();
    }

    void Write(int value) { _data->Value = value; }
};

} // namespace Ruvadi::UI::Framework::Testing
