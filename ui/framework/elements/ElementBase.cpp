#include "ui/framework/elements/ElementBase.h"

#include "core/Format.h"
#include "core/Guard.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/UpdateFunc.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/elements/IElementRegistry.h"

#include <algorithm>
#include <exception>

namespace Ruvadi::UI::Framework
{

namespace
{

// The last entry equal to the callback, or end.
std::vector<ElementCallback>::const_iterator FindLast(const std::vector<ElementCallback>& list,
                                                      const ElementCallback& callback)
{
    const auto found = std::find(list.rbegin(), list.rend(), callback);
    return found == list.rend() ? list.end() : std::prev(found.base());
}

} // namespace

const Core::LogGroup& ElementBase::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.base_element", Core::LogLevel::Error);
    return s_log;
}

ElementBase::ElementBase(ElementKey /*key*/, std::string id, std::string controllerId)
    : _id(std::move(id)), _controllerId(std::move(controllerId)), m_listeners(std::make_shared<const Listeners>())
{
}

ElementBase::~ElementBase()
{
    // Every table that lists an element shares it, so one being destroyed is listed nowhere and taking it out of
    // the tables would only take out another element floating under the same id. What must go is a pending step,
    // before the memory it points to. At the end of a run the locator may already be empty.
    try
    {
        if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the run's end may empty it first
            updates->Remove(Core::UpdateFunc::Of<&ElementBase::Update>(*this));
    }
    catch (...)
    {
        Core::LogCaught(Log(), [this] { return Core::Format("unregistering element {0}", FullId()); });
    }
}

std::string ElementBase::FullId() const
{
    return _controllerId + "." + _id;
}

void ElementBase::Attach()
{
    if (!RegisterElement())
        Core::Singleton<IElementRegistry>::Require().RegisterFloatingElement(shared_from_this());
}

bool ElementBase::RegisterElement()
{
    return Core::Singleton<IElementRegistry>::Require().AddToController(_controllerId, shared_from_this());
}

void ElementBase::UnregisterElement()
{
    auto& registry = Core::Singleton<IElementRegistry>::Require();
    if (!registry.RemoveFromController(_controllerId, *this))
        registry.RemoveFloatingElement(*this);
    // Cancels a pending notification; the dirty flag keeps its value.
    Core::Singleton<Core::IUpdateManager>::Require().Remove(Core::UpdateFunc::Of<&ElementBase::Update>(*this));
    m_stepRegistered = false;
}

void ElementBase::AddListener(ElementCallback callback)
{
    auto list = std::make_shared<Listeners>(*m_listeners);
    if (const auto found = FindLast(*list, callback); found != list->end())
        list->erase(found);
    list->push_back(std::move(callback));
    m_listeners = std::move(list);
}

void ElementBase::RemoveListener(const ElementCallback& callback)
{
    const auto found = FindLast(*m_listeners, callback);
    if (found == m_listeners->end())
        return;
    auto list = std::make_shared<Listeners>(*m_listeners);
    list->erase(list->begin() + (found - m_listeners->begin()));
    m_listeners = std::move(list);
}

void ElementBase::TriggerUpdateDeferred()
{
    _isDirty = true;
    // At most one step is pending however often the element asks, so a request while one is registered (also the
    // one now running) is the flag write alone.
    if (m_stepRegistered)
        return;
    Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&ElementBase::Update>(*this));
    m_stepRegistered = true;
}

void ElementBase::TriggerUpdateImmediate()
{
    Notify(m_listeners);
    _isDirty = false;
}

Core::RepeatCall ElementBase::Update(float /*frameTime*/)
{
    // The step ends with this call whether the listeners return or fail (the pass drops a step that throws); until
    // then it is still registered, so a request made by a listener adds nothing.
    struct StepEnds
    {
        bool& Registered;
        ~StepEnds() { Registered = false; }
    } const ends{m_stepRegistered};
    if (!_isDirty)
        return Core::RepeatCall::Done;
    const std::shared_ptr<const Listeners> listeners = m_listeners;
    _isDirty = false;
    Notify(listeners);
    return Core::RepeatCall::Done;
}

void ElementBase::Notify(const std::shared_ptr<const Listeners>& listeners)
{
    // The list is held for the whole walk: a listener that subscribes or unsubscribes replaces the element's list,
    // not this one.
    const std::shared_ptr<const Listeners> held = listeners;
    for (const ElementCallback& callback : *held)
    {
        if (!callback())
            RemoveListener(callback);
    }
}

void ElementBase::TriggerInteraction(bool beforeInteractionProcessed)
{
    Protos::Common::UIInteractionTrigger interaction;
    interaction.ElementId = FullId();
    interaction.BeforeInteractionAction = beforeInteractionProcessed;
    Protos::Common::TriggerProto trigger;
    trigger.SetUiInteractionTrigger(std::move(interaction));
    Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
}

void ElementBase::RunInteraction(const std::function<void()>& action)
{
    TriggerInteraction(true);
    try
    {
        if (action)
            action();
    }
    catch (...)
    {
        // The listeners that heard "before" (a tutorial step waiting for the interaction's end) hear "after" too;
        // the failure itself is the caller's, whose boundary logs it.
        TriggerInteraction(false);
        throw;
    }
    TriggerInteraction(false);
}

void ElementBase::TutorialGate(std::string_view targetId, int listIndex, std::function<void()> continuation)
{
    auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get(); // Get: the samples have no tutorials
    if (tutorials == nullptr)
    {
        if (continuation)
            continuation();
        return;
    }
    // The default interaction: value 0 of the tutorial's interaction kinds.
    tutorials->TryTutorialComplete(targetId, std::move(continuation),
                                   static_cast<Progression::ITutorialManager::InteractionType>(0), listIndex, false);
}

} // namespace Ruvadi::UI::Framework
