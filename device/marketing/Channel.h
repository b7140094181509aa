#pragma once
// Where a newsfeed article is shown: the news tab, the in-app message of the map, or both. The numbers are those
// of the wire's channel enumeration. A plain value; any thread.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Plexo::Newsfeed
{

enum class Channel : std::int32_t
{
    NOT_DEFINED = 0,
    NEWSFEED_MESSAGE_CHANNEL = 1,
    IN_APP_MESSAGE_CHANNEL = 2,
};

// The channel of a number the system knows (0 to 2); empty for any other.
[[nodiscard]] constexpr std::optional<Channel> ChannelFromNumber(std::int64_t number)
{
    if (number < 0 || number > 2)
        return std::nullopt;
    return static_cast<Channel>(number);
}

// "NEWSFEED_MESSAGE_CHANNEL": the enumeration's own name.
[[nodiscard]] constexpr std::string_view ChannelName(Channel channel)
{
    switch (channel)
    {
    case Channel::NOT_DEFINED:
        return "NOT_DEFINED";
    case Channel::NEWSFEED_MESSAGE_CHANNEL:
        return "NEWSFEED_MESSAGE_CHANNEL";
    case Channel::IN_APP_MESSAGE_CHANNEL:
        return "IN_APP_MESSAGE_CHANNEL";
    }
    return {};
}

// "Newsfeed": the name shown to people and written in the service's log lines.
[[nodiscard]] constexpr std::string_view ChannelDisplayName(Channel channel)
{
    switch (channel)
    {
    case Channel::NOT_DEFINED:
        return "Not Defined";
    case Channel::NEWSFEED_MESSAGE_CHANNEL:
        return "Newsfeed";
    case Channel::IN_APP_MESSAGE_CHANNEL:
        return "In App Messages";
    }
    return {};
}

} // namespace Plexo::Newsfeed
