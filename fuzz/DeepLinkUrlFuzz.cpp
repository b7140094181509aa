// Feeds arbitrary text to the marketing deep-link parser: every input gives an event or none, never a crash; an
// event has an action, came from a link no longer than the bound, and holds only keys and values of the link.

#include "device/marketing/DeepLinkingUtil.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Plexo::DeepLinking::DeepLinkingUtil;
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const auto event = DeepLinkingUtil::ParseDeepLinkURL(url);
    if (!event)
        return 0;
    Ruvadi::Fuzz::Require(!event->ActionName.empty() && url.size() <= DeepLinkingUtil::kMaxUrlBytes);
    Ruvadi::Fuzz::Require(url.find(event->ActionName) != std::string_view::npos);
    for (const auto& [key, value] : event->DLParameters)
        Ruvadi::Fuzz::Require(!key.empty() && !value.empty() && url.find(key + "=" + value) != std::string_view::npos);
    return 0;
}
