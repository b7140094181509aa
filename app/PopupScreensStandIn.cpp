#include "app/PopupScreensStandIn.h"

#include "app/AppLog.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/inventory/VaultOverflowMessage.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IMessageManager.h"
#include "ui/framework/api/EvtStartPopup.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Messages = Protos::Inventory::Messages;
using PopupType = PopupScreensStandIn::PopupType;

const State::IMessageManager::Kind* KindOf(PopupType type)
{
    switch (type)
    {
    case PopupType::VaultOverflowPopup:
        return &Messages::VaultOverflowPopupMessage::kMessageInfo;
    default:
        return nullptr;
    }
}

// The popup is done, whatever the server answered: the sequence goes on.
void Recall()
{
    if (auto* popups = Core::Singleton<UI::Screens::IPopupManager>::Get()) // Get: gone at shutdown
        popups->RecallPopups();
}

} // namespace

PopupScreensStandIn::PopupScreensStandIn()
    : m_screens{{
          {{PopupType::VaultOverflowPopup}, MessageSource::FirstOfKind},
      }}
{
    for (const Screen& screen : m_screens)
        m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtStartPopup>::Subscribe(
            [&screen](const UI::Framework::EvtStartPopup& start)
            {
                if (!start.EnablePanel &&
                    std::find(screen.Kinds.begin(), screen.Kinds.end(), start.PopupType) != screen.Kinds.end())
                    Show(screen, start.PopupType);
            }));
}

void PopupScreensStandIn::Create()
{
    Core::Singleton<PopupScreensStandIn>::Set(std::make_shared<PopupScreensStandIn>());
}

void PopupScreensStandIn::Show(const Screen& screen, PopupType type)
{
    const std::string kind = Protocol::EnumNameOrNumber(type);
    AppLog().Info("popup {0} shown", kind);
    auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: the popup manager found it a moment ago
    const auto* messageKind = KindOf(type);
    std::optional<std::string> id;
    if (screen.Source == MessageSource::CurrentMessage)
    {
        if (const auto* popups = Core::Singleton<UI::Screens::IPopupManager>::Get()) // Get: it sent the start
            id = popups->CurrMessageId();
    }
    else if (messages != nullptr && messageKind != nullptr)
    {
        const auto queue = messages->GetMessageQueueOfType(*messageKind);
        if (!queue.empty())
            id = queue.front();
    }
    if (messages == nullptr || messageKind == nullptr || !id || id->empty())
    {
        // Nothing to consume: the popup closes at once and the sequence looks again.
        AppLog().Error("popup {0}: no message to consume", kind);
        Recall();
        return;
    }
    messages->ConsumeMessage(
        *messageKind, *id, [](const Protos::Rpc::ConsumeMessageResponseProto&) { Recall(); },
        [](const std::string&) { Recall(); });
}

} // namespace Ruvadi::App
