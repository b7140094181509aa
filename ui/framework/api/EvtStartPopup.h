#pragma once
// Start the popup for one kind of client message (the message's type case). Sent on its StaticCh by the popup
// manager; main thread only. Carries a generated message header: include it only where the event is used.

#include "protocol/inventory/ClientMessage.msg.h"

namespace Ruvadi::UI::Framework
{

struct EvtStartPopup
{
    Protos::Inventory::ClientMessageProto::TypeOneofCase PopupType{};
    bool EnablePanel = false;
};

} // namespace Ruvadi::UI::Framework
