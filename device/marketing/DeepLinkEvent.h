#pragma once
// One marketing deep link as the marketing library delivers it: the action named by "dl_action", every other
// parameter in link order, and whether the link came from a notification. Keys and values come from notifications
// and other apps: they are untrusted text (neither trimmed nor unescaped) and a subscriber checks what it uses.
// A plain value; main thread.

#include "device/marketing/StringDictionary.h"

#include <string>

namespace Plexo::DeepLinking
{

struct DeepLinkEvent
{
    // Never empty in a delivered event.
    std::string ActionName;
    Plexo::Newsfeed::StringDictionary DLParameters;
    bool IsNotificationLink = false;

    friend bool operator==(const DeepLinkEvent&, const DeepLinkEvent&) = default;
};

} // namespace Plexo::DeepLinking
