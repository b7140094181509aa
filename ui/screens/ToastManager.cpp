/*
 * Picks the next due toast out of the message queue and broadcasts it, and relays the banner's
 * dismissals and taps as events. The managers it reads come either from the service locator or
 * from the constructor's pointers, chosen once by m_fromLocator and hidden behind three small
 * accessors. ToastsController listens for the display event and calls back into OnToastDismissed
 * and ToastClicked.
 */
#include "ui/screens/ToastManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IMessageManager.h"
#include "ui/screens/api/EvtDisplayToast.h"
#include "ui/screens/api/EvtToastDismissed.h"
#include "ui/screens/api/NavigationUtils.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

using Protos::Inventory::ClientMessageProto;
using Protos::Inventory::Messages::SimpleTextToast;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(ToastManager::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

} // namespace

ToastManager::ToastManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "ui_manager");
    Core::SystemHelper::AddDependency(*this, "auth_manager");
}

// Does not register with the system helper, so an instance made this way takes no part in the
// system start order.
ToastManager::ToastManager(const State::IMessageManager* messages, const State::IInventoryManager* inventory,
                           const State::IClockManager* clock)
    : m_fromLocator(false), m_messages(messages), m_inventory(inventory), m_clock(clock)
{
}

void ToastManager::Create()
{
    Core::Singleton<IToastManager>::Set(std::make_shared<ToastManager>());
}

// Looks the manager up at each call instead of keeping the pointer; with injected managers the
// result may be null, which callers have to expect.
const State::IMessageManager* ToastManager::Messages() const
{
    return m_fromLocator ? &Core::Singleton<State::IMessageManager>::Require() : m_messages;
}

const State::IInventoryManager* ToastManager::Inventory() const
{
    return m_fromLocator ? &Core::Singleton<State::IInventoryManager>::Require() : m_inventory;
}

const State::IClockManager* ToastManager::Clock() const
{
    return m_fromLocator ? &Core::Singleton<State::IClockManager>::Require() : m_clock;
}

// Announces at most one toast per call and returns whether it did. The message is not taken off
// the queue here: the banner consumes it when it shows the toast.
bool ToastManager::CheckForToasts()
{
    const auto* messages = Messages();
    const auto* inventory = Inventory();
    const auto* clock = Clock();
    if (messages == nullptr || inventory == nullptr || clock == nullptr)
    {
        Log().Error("No message manager, inventory or clock: no toast can be checked");
        return false;
    }
    // Seconds past 2^63 do not occur; the cast keeps the comparison with the signed schedule well defined.
    const auto now = static_cast<std::int64_t>(clock->GetNowUtcInSeconds());
    for (const std::string& id : messages->GetMessageQueueOfType(SimpleTextToast::kMessageInfo))
    {
        const auto* message = inventory->Get<ClientMessageProto>(id);
        if (message == nullptr)
        {
            // A bad entry is logged and skipped, so it cannot block the toasts queued behind it.
            Log().Error("Message proto with id {0} is null.", id);
            continue;
        }
        if (message->TypeCase() != ClientMessageProto::TypeOneofCase::SimpleTextToast)
        {
            Log().Error("Requested a toast {0} from message manager, but the toast content inside was null.", id);
            continue;
        }
        const SimpleTextToast& toast = message->SimpleTextToast();
        // A schedule of 0 means due at once. With now at 1000, a toast scheduled for 1000 is sent,
        // while one for 1001 is passed over and looked at again on the next check.
        if (toast.ScheduledTime != 0 && toast.ScheduledTime > now)
            continue;
        Core::StaticCh<EvtDisplayToast>::Send(EvtDisplayToast{.ToastProto = toast, .MessageId = id});
        return true;
    }
    return false;
}

void ToastManager::OnToastDismissed()
{
    Core::StaticCh<EvtToastDismissed>::Send(EvtToastDismissed{});
}

void ToastManager::ToastClicked(const SimpleTextToast& toast)
{
    const std::string link =
        NavigationUtils::GetNavigationFromToastTypeAndContext(toast.ToastType, toast.ContextualData, Inventory());
    // A link that does not break down into parameters sends no request, so the tap then has no
    // navigation effect.
    if (auto parameters = NavigationUtils::DeconstructSchema(link))
        Core::StaticCh<State::EvtNavigationRequested>::Send(
            State::EvtNavigationRequested{.DeepLinkParameters = std::move(*parameters)});
}

} // namespace Ruvadi::UI::Screens
