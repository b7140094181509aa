#pragma once
// The contact-import library's logger: every line goes to the platform log on the channel "AddressBookImport";
// trace lines are dropped. Addresses, numbers and message texts never reach it (callers log a short hash or a
// length in their place). Any thread.
//
//     AbiLog::Error("Received error from onboarding process {0}", exception->what());

#include "login/auth/ChannelLog.h"

#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport
{

using AbiLog = Auth::ChannelLog<"AddressBookImport">;

// What a log line shows in place of an address, a number or a contact id: eight hex digits of its 32-bit FNV-1a
// hash, enough to tell two entries of one run apart and nothing to read the entry back from.
[[nodiscard]] std::string ShortHashForLog(std::string_view text);

} // namespace Corvane::Platform::AddressBookImport
