#pragma once
// Sent on its StaticCh by the toast manager: show this toast on the banner. The message id names the client
// message the toast came from, which the banner consumes on the server; it may be empty.

#include "protocol/inventory/SimpleTextToast.msg.h"

#include <string>

namespace Ruvadi::UI::Screens
{

struct EvtDisplayToast
{
    Protos::Inventory::Messages::SimpleTextToast ToastProto;
    std::string MessageId;
};

} // namespace Ruvadi::UI::Screens
