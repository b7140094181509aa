#include "ui/framework/manager/UIRegistries.h"

#include "core/Format.h"
#include "core/Guard.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "core/UpdateManager.h"
#include "engine/Runtime.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IConditionalManager.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/api/IElementId.h"
#include "ui/framework/api/IUIControl.h"

#include <algorithm>
#include <exception>

namespace Ruvadi::UI::Framework
{

namespace
{

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// The message of a failure, or of the failure inside it when it carries one.
std::string FailureMessage(const std::exception& failure)
{
    try
    {
        std::rethrow_if_nested(failure);
    }
    catch (const std::exception& inner)
    {
        return inner.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
    return failure.what();
}

} // namespace

const Core::LogGroup& UIRegistries::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.ui_manager", Core::LogLevel::Error);
    return s_log;
}

UIRegistries::UIRegistries()
    : m_subscriptions(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                            { ReapplyKillswitches(); }))
{
}

UIRegistries::~UIRegistries()
{
    // The step points at this object. At the end of a run the loop may already have left the locator.
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get())
        updates->Remove(Core::UpdateFunc::Of<&UIRegistries::InvokeActionOnUIControl>(*this));
}

// --- Controllers

IController* UIRegistries::GetController(std::string_view id) const
{
    const auto found = m_controllers.find(id);
    return found == m_controllers.end() ? nullptr : found->second.get();
}

void UIRegistries::RegisterController(std::shared_ptr<IController> ctrl)
{
    const std::string& id = ctrl->Id();
    if (m_controllers.contains(id))
    {
        Log().Error("Controller with the id {0} is already instantiated", id);
        return;
    }
    m_controllers.emplace(id, std::move(ctrl));

    // The walk goes over a copy: an element's registration reaches its controller, and whatever it does to the
    // floating table meanwhile must not move the walk. Only the keys of the elements that attached go.
    const auto floating = m_floatingElements;
    std::vector<std::string> attached;
    for (const auto& [key, element] : floating)
        if (element->RegisterElement())
            attached.push_back(key);
    for (const std::string& key : attached)
        std::erase_if(m_floatingElements, [&key](const auto& entry) { return entry.first == key; });
}

void UIRegistries::GetAndCreateControllers(std::span<const ControllerRegistrar> table)
{
    if (m_controllersRegistered)
        return;
    m_controllersRegistered = true;
    Log().Trace("Getting and creating controllers...");
    // Each class has one instance for the run: a row listed again would make a second one, whose elements would
    // attach to the first instance before its own registration is refused.
    std::vector<decltype(ControllerRegistrar::Create)> made;
    for (const ControllerRegistrar& row : table)
    {
        if (std::find(made.begin(), made.end(), row.Create) != made.end())
        {
            Log().Error("The controller class {0} is listed more than once in the controller table", row.FullName);
            continue;
        }
        made.push_back(row.Create);
        CreateController(row);
    }
}

void UIRegistries::CreateController(const ControllerRegistrar& row)
{
    try
    {
        // Elements made by the constructor find no controller of theirs yet and float until the registration.
        // Held here too: a registration refused for its id lets the instance go, and its fields are still listed.
        const std::shared_ptr<IController> controller = row.Create();
        RegisterController(controller);
        for (std::shared_ptr<IElementId>& element : row.FieldElements(*controller))
            if (element)
                controller->AddElement(std::move(element));
    }
    catch (const std::exception& failure)
    {
        // A failure in C++ carries no stack trace of where it was thrown; the log line's own stack, when the group
        // keeps stacks, shows where it was caught.
        Log().Error("{0}", std::string("Error creating Controller: <color=red>") + std::string(row.FullName) +
                               "</color>. Ex: " + FailureMessage(failure));
    }
    catch (...)
    {
        Log().Error("{0}", std::string("Error creating Controller: <color=red>") + std::string(row.FullName) +
                               "</color>. Ex: unknown exception");
    }
}

// --- Elements

bool UIRegistries::AddToController(std::string_view controllerId, std::shared_ptr<IElementId> element)
{
    IController* controller = GetController(controllerId);
    if (controller == nullptr)
        return false;
    controller->AddElement(std::move(element));
    return true;
}

bool UIRegistries::RemoveFromController(std::string_view controllerId, const IElementId& element)
{
    IController* controller = GetController(controllerId);
    if (controller == nullptr)
        return false;
    controller->RemoveElement(element);
    return true;
}

void UIRegistries::RegisterFloatingElement(std::shared_ptr<IElementId> element)
{
    const std::string& key = element->Id();
    const auto found = std::find_if(m_floatingElements.begin(), m_floatingElements.end(),
                                    [&key](const auto& entry) { return entry.first == key; });
    if (found != m_floatingElements.end())
        found->second = std::move(element);
    else
        m_floatingElements.emplace_back(key, std::move(element));
}

void UIRegistries::RemoveFloatingElement(const IElementId& element)
{
    const std::string& key = element.Id();
    std::erase_if(m_floatingElements, [&key](const auto& entry) { return entry.first == key; });
}

IElementId* UIRegistries::FloatingElement(std::string_view elementId) const
{
    const auto found = std::find_if(m_floatingElements.begin(), m_floatingElements.end(),
                                    [elementId](const auto& entry) { return entry.first == elementId; });
    return found == m_floatingElements.end() ? nullptr : found->second.get();
}

// --- Kill switches

class UIRegistries::Applying
{
public:
    explicit Applying(UIRegistries& self) : m_self(self) { ++m_self.m_applying; }
    ~Applying()
    {
        if (--m_self.m_applying == 0)
            std::erase_if(m_self.m_uiControlKillswitches, [](const Killswitch& entry) { return !entry.Control; });
    }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    UIRegistries& m_self;
};

Core::Result<void> UIRegistries::RegisterUIControl(IUIControl& uiControl,
                                                   const Protos::Gmt::UIElementProto* uiElementProto)
{
    if (uiElementProto == nullptr)
        return Core::Result<void>::Ok();
    if (HasKillswitch(uiControl))
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                        std::string("UI control ") + uiControl.Id() +
                                            " already has a kill switch; its first template stays");
    // A copy: a template reload replaces the records the manager would otherwise point into.
    auto proto = std::make_unique<const Protos::Gmt::UIElementProto>(*uiElementProto);
    const Protos::Gmt::UIElementProto& applied = *proto;
    m_uiControlKillswitches.push_back({&uiControl, std::move(proto)});
    const Applying applying(*this);
    UpdateKillswitch(Core::Singleton<State::IConditionalManager>::Require(), uiControl, applied);
    return Core::Result<void>::Ok();
}

void UIRegistries::UnregisterUIControl(IUIControl& uiControl)
{
    const auto found = std::find_if(m_uiControlKillswitches.begin(), m_uiControlKillswitches.end(),
                                    [&uiControl](const Killswitch& entry) { return entry.Control == &uiControl; });
    if (found == m_uiControlKillswitches.end())
        return;
    // While switches are being applied the entries must hold their places and their templates; the last
    // application drops the emptied entry.
    if (m_applying > 0)
        found->Control = nullptr;
    else
        m_uiControlKillswitches.erase(found);
}

bool UIRegistries::HasKillswitch(const IUIControl& uiControl) const
{
    return std::any_of(m_uiControlKillswitches.begin(), m_uiControlKillswitches.end(),
                       [&uiControl](const Killswitch& entry) { return entry.Control == &uiControl; });
}

std::size_t UIRegistries::KillswitchCount() const
{
    return static_cast<std::size_t>(std::count_if(m_uiControlKillswitches.begin(), m_uiControlKillswitches.end(),
                                                  [](const Killswitch& entry) { return entry.Control != nullptr; }));
}

void UIRegistries::ReapplyKillswitches()
{
    // A control switched by its override may register or unregister controls. Entries added meanwhile were
    // applied by their registration and lie past the end read here; one unregistered meanwhile is emptied in
    // place and skipped; every other entry is applied exactly once.
    const Applying applying(*this);
    const auto& conditions = Core::Singleton<State::IConditionalManager>::Require();
    const std::size_t count = m_uiControlKillswitches.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Read afresh each time: a registration may have moved the entries (not their templates).
        const Killswitch& entry = m_uiControlKillswitches[i];
        if (entry.Control != nullptr)
            UpdateKillswitch(conditions, *entry.Control, *entry.Proto);
    }
}

void UIRegistries::UpdateKillswitch(const State::IConditionalManager& conditions, IUIControl& uiControl,
                                    const Protos::Gmt::UIElementProto& proto)
{
    // An empty condition id is not evaluated; an id without a template does not hold.
    if (!proto.RefCondActive.empty())
    {
        const bool active = conditions.Holds(proto.RefCondActive, nullptr);
        uiControl.OverrideSetActive(!active, active);
        // The control's id is made for the line only when the line is written.
        if (Log().IsEnabled(Core::LogLevel::Trace))
            Log().Trace("UI Control with id: {0} Active set to : {1} by killswitch system ", uiControl.Id(),
                        TrueFalse(active));
    }
    if (!proto.RefCondEnabled.empty())
    {
        const bool enabled = conditions.Holds(proto.RefCondEnabled, nullptr);
        uiControl.OverrideSetEnabled(!enabled, enabled, true, std::string());
        if (Log().IsEnabled(Core::LogLevel::Trace))
            Log().Trace("UI Control with id: {0} Enabled set to : {1} by killswitch system ", uiControl.Id(),
                        TrueFalse(enabled));
    }
}

// --- Frame-delayed actions

std::int64_t UIRegistries::FrameCount()
{
    return Core::Singleton<Engine::Runtime>::Require().FrameCount();
}

void UIRegistries::InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback)
{
    m_currentFrameCount = FrameCount();
    m_desiredFrameDelay = frameDelay;
    m_uiControlActions.push_back(std::move(callback));
    // The loop keeps one registration of a step (also while that step runs), so adding is enough. Taking the step
    // out first would, during its own run, let the finishing step take the new registration out with it.
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&UIRegistries::InvokeActionOnUIControl>(*this));
}

Core::RepeatCall UIRegistries::InvokeActionOnUIControl(float /*frameTime*/)
{
    const std::int64_t elapsed = FrameCount() - m_currentFrameCount;
    if ((elapsed < 0 ? -elapsed : elapsed) <= m_desiredFrameDelay)
        return Core::RepeatCall::Again;

    // Taken out before it runs: an action that queues another queues it for the next run, and a failure cannot
    // leave run actions behind to run again. The spare list keeps its storage between runs.
    m_runningActions.swap(m_uiControlActions);
    const auto step = Core::UpdateFunc::Of<&UIRegistries::InvokeActionOnUIControl>(*this);
    for (const std::function<void()>& action : m_runningActions)
    {
        if (!action)
            continue;
        try
        {
            action();
        }
        catch (...)
        {
            // Written as the frame loop writes a step that fails; the rest of the run still runs.
            Core::LogCaught(Core::UpdateManager::Log(),
                            [&step] { return Core::Format("during IUpdateManager call of {0}", step.Name()); });
        }
    }
    m_runningActions.clear();
    return m_uiControlActions.empty() ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

// --- Life

void UIRegistries::BeforeShutdown()
{
    Core::Singleton<Core::IUpdateManager>::Require().Remove(
        Core::UpdateFunc::Of<&UIRegistries::InvokeActionOnUIControl>(*this));
}

void UIRegistries::Shutdown()
{
    m_floatingElements.clear();
    m_uiControlActions.clear();
    m_currentFrameCount = 0;
    m_desiredFrameDelay = 0;
}

} // namespace Ruvadi::UI::Framework
