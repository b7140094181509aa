#pragma once
// Turns a marketing deep link into a DeepLinkEvent: "notification://dl_action=open_news,id=12" names the action
// open_news with the parameter id=12 and comes from a notification. Parameters follow the first "://" or "?"
// directly, split at ',' and then at the first '='; nothing is trimmed or unescaped. A link without an action, too
// short, longer than kMaxUrlBytes, or with a parameter key given twice gives none, with a Warn line on "Plexo".
// Stateless; any thread.

#include "device/marketing/DeepLinkEvent.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Plexo::DeepLinking
{

class DeepLinkingUtil
{
public:
    static constexpr std::string_view NOTIFICATION_LINK_PREFIX = "notification";
    static constexpr std::string_view SCHEME_SEPARATOR = "://";
    static constexpr std::string_view SCHEME_SEPERATOR_2 = "?";
    static constexpr char PARAMETER_SEPARATOR = ',';
    static constexpr char PARAMETER_VALUE_SEPARATOR = '=';
    static constexpr std::string_view ACTION_PARAMETER_KEY = "dl_action";
    // Links come from notifications and other apps; anything longer is refused before it is read.
    static constexpr std::size_t kMaxUrlBytes = 4 * 1024;

    // The event, or the Warn line that says why there is none (logged on "Plexo").
    [[nodiscard]] static std::optional<DeepLinkEvent> ParseDeepLinkURL(std::string_view url);

    struct ParseOutcome
    {
        std::optional<DeepLinkEvent> Event;
        std::string Warning; // when there is no event: the text ParseDeepLinkURL logs
    };
    // As ParseDeepLinkURL, without its Warn line.
    [[nodiscard]] static ParseOutcome Parse(std::string_view url);
};

} // namespace Plexo::DeepLinking
