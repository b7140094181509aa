#pragma once
// The contact-import library's logger: every line goes to the platform log on the channel "AddressBookImport";
// trace lines are dropped. Addresses, numbers and message texts never reach it (callers log a short hash or a
// length in their place). Any thread.
//
//     AbiLog::Error("Received error from onboarding process {0}", exception->what());

#include "login/auth/ChannelLog.h"

namespace Corvane::Platform::AddressBookImport
{

using AbiLog = Auth::ChannelLog<"AddressBookImport">;

} // namespace Corvane::Platform::AddressBookImport
