#pragma once
// The registry half of the UI manager, which owns one: the controllers by id (one instance of every controller
// class, made once from the controller table), the floating table of the data elements whose controller is not
// registered yet, the kill switches of the view controls (their UI element templates' conditions, applied at
// registration and again after every inventory update) and the frame-delayed action queue. Elements reach it as
// IElementRegistry. Main thread only.
//
//     UIRegistries registries;
//     registries.GetAndCreateControllers(table);           // once, at the first completed start-up
//     registries.RegisterUIControl(button, template);      // forced off while its condition fails
//     registries.InvokeActionOnUIControlOnDelay(1, [] { ... });   // runs in the second frame from now

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/Result.h"
#include "core/StringHash.h"
#include "protocol/world/Ui.msg.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::State
{
class IConditionalManager;
}

namespace Ruvadi::UI::Framework
{

class IController;
class IElementId;
class IUIControl;

class UIRegistries final : public IElementRegistry
{
public:
    // Listens to the inventory updates for as long as it lives.
    UIRegistries();
    UIRegistries(const UIRegistries&) = delete;
    UIRegistries& operator=(const UIRegistries&) = delete;
    ~UIRegistries() override;

    // --- Controllers
    // Null, and nothing logged, when no controller has that id.
    [[nodiscard]] IController* GetController(std::string_view id) const;
    // Keeps the controller under its id and offers every floating element registration; a second controller with
    // an id already registered is refused with an error, and the floating elements are not offered anything.
    void RegisterController(std::shared_ptr<IController> ctrl);
    // Makes one instance of the class of every row, in table order (the creation order), registers it and passes
    // the elements it holds in fields to its AddElement, so that an element that attached through the floating
    // table is listed twice. A row that fails is logged and the next one is made. Runs once in the life of the
    // registries; later calls do nothing.
    void GetAndCreateControllers(std::span<const ControllerRegistrar> table);
    [[nodiscard]] bool ControllersRegistered() const { return m_controllersRegistered; }
    [[nodiscard]] std::size_t ControllerCount() const { return m_controllers.size(); }

    // --- Elements (the floating table and the controllers' element lists)
    bool AddToController(std::string_view controllerId, std::shared_ptr<IElementId> element) override;
    bool RemoveFromController(std::string_view controllerId, const IElementId& element) override;
    void RegisterFloatingElement(std::shared_ptr<IElementId> element) override;
    void RemoveFloatingElement(const IElementId& element) override;
    // The element floating under that element id, or null.
    [[nodiscard]] IElementId* FloatingElement(std::string_view elementId) const;
    [[nodiscard]] std::size_t FloatingCount() const { return m_floatingElements.size(); }

    // --- Kill switches
    // Keeps the control with a copy of its template and applies the template's conditions at once. Without a
    // template nothing is kept. A control that already has an entry is refused (the first template stays).
    [[nodiscard]] Core::Result<void> RegisterUIControl(IUIControl& uiControl,
                                                       const Protos::Gmt::UIElementProto* uiElementProto);
    // Nothing when the control has no entry. A control unregisters before it is destroyed.
    void UnregisterUIControl(IUIControl& uiControl);
    [[nodiscard]] bool HasKillswitch(const IUIControl& uiControl) const;
    [[nodiscard]] std::size_t KillswitchCount() const;
    // Applies every entry's conditions again, in registration order: what an inventory update does.
    void ReapplyKillswitches();

    // --- Frame-delayed actions
    // Queues the callback; the whole queue runs together in the first update pass whose frame number differs from
    // this request's by more than frameDelay (0: the next frame). Each request moves every queued action to its
    // deadline. An action queued while the queue runs waits for the next run.
    void InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback);
    [[nodiscard]] std::size_t QueuedActionCount() const { return m_uiControlActions.size(); }

    // --- Life
    // Takes the queue's frame step out of the frame loop (the manager's BeforeShutdown).
    void BeforeShutdown();
    // Empties the floating table and the action queue and zeroes the frame counters (the manager's Shutdown). The
    // controllers and the kill switches stay for the run.
    void Shutdown();

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    struct Killswitch
    {
        IUIControl* Control = nullptr; // null: unregistered while the switches were applied, dropped after it
        // Apart from the list, so that it stays where it is while its control's override changes the list.
        std::unique_ptr<const Protos::Gmt::UIElementProto> Proto;
    };
    // Marks the switches as being applied: an unregistration meanwhile empties its entry in place, and the last
    // guard to go drops the emptied entries.
    class Applying;

    static void UpdateKillswitch(const State::IConditionalManager& conditions, IUIControl& uiControl,
                                 const Protos::Gmt::UIElementProto& proto);
    void CreateController(const ControllerRegistrar& row);
    // The frame step of the delayed queue (frame time unused).
    Core::RepeatCall InvokeActionOnUIControl(float frameTime);
    [[nodiscard]] static std::int64_t FrameCount();

    // The kill-switch map in registration order, one entry per control.
    std::vector<Killswitch> m_uiControlKillswitches;
    int m_applying = 0; // applications under way (one may nest in a control's override)
    std::unordered_map<std::string, std::shared_ptr<IController>, Core::StringHash, std::equal_to<>> m_controllers;
    // The floating table in insertion order, one element per element id; a replacement keeps the key's place.
    std::vector<std::pair<std::string, std::shared_ptr<IElementId>>> m_floatingElements;
    std::vector<std::function<void()>> m_uiControlActions; // in request order
    std::vector<std::function<void()>> m_runningActions;   // the queue taken out for its run; empty otherwise
    std::int64_t m_currentFrameCount = 0;                  // the frame of the newest request
    int m_desiredFrameDelay = 0;                           // the delay of the newest request
    bool m_controllersRegistered = false;                  // set once, never reset
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::UI::Framework
