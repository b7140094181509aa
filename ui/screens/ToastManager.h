#pragma once
// The toasts the server leaves as client messages (SimpleTextToast): finds the first one in the message queue whose
// scheduled time has come and announces it to the banner (EvtDisplayToast), tells the pacing screens that a banner
// went away (EvtToastDismissed) and sends the navigation request of a tapped toast's link. It holds no state: each
// check reads the message queue, the inventory and the clock afresh. System "toast_manager" (after "gmt_manager",
// "ui_manager" and "auth_manager"), installed as Singleton<IToastManager>; main thread only.
//
//     ToastManager::Create();   // from the boot table

#include "core/ISystem.h"
#include "ui/screens/api/IToastManager.h"

namespace Ruvadi::State
{
class IClockManager;
class IInventoryManager;
class IMessageManager;
} // namespace Ruvadi::State

namespace Ruvadi::UI::Screens
{

class ToastManager final : public IToastManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "toast_manager";
    static constexpr const char* kLogGroup = "systems.toast_manager";

    // Reads the managers from the service locator at each call.
    ToastManager();
    // For tests: these managers instead of the service locator's; any may be null (no toast, logged).
    ToastManager(const State::IMessageManager* messages, const State::IInventoryManager* inventory,
                 const State::IClockManager* clock);
    ToastManager(const ToastManager&) = delete;
    ToastManager& operator=(const ToastManager&) = delete;

    // Installs a manager as Singleton<IToastManager>.
    static void Create();

    [[nodiscard]] bool CheckForToasts() override;
    void OnToastDismissed() override;
    void ToastClicked(const Protos::Inventory::Messages::SimpleTextToast& toast) override;

    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}

private:
    [[nodiscard]] const State::IMessageManager* Messages() const;
    [[nodiscard]] const State::IInventoryManager* Inventory() const;
    [[nodiscard]] const State::IClockManager* Clock() const;

    bool m_fromLocator = true;
    const State::IMessageManager* m_messages = nullptr;
    const State::IInventoryManager* m_inventory = nullptr;
    const State::IClockManager* m_clock = nullptr;
};

} // namespace Ruvadi::UI::Screens
