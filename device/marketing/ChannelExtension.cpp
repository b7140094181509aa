/*
 * Converts channel values singly and in lists, with ChannelFromNumber as the one range check in
 * both directions. List conversions build on the single ones and are all or nothing: the caller
 * gets every element in order, or an empty optional.
 */
#include "device/marketing/ChannelExtension.h"

namespace Plexo::Newsfeed
{

std::optional<Channel> ChannelExtension::ToChannel(WireChannel value)
{
    return ChannelFromNumber(static_cast<std::int64_t>(value));
}

std::optional<ChannelExtension::WireChannel> ChannelExtension::ToNewsfeedChannel(Channel value)
{
    // The enum has a fixed 32-bit underlying type, so a Channel can hold a number without an
    // enumerator; a cast 7 is refused here just as it is coming from the wire.
    if (!ChannelFromNumber(static_cast<std::int64_t>(value)))
        return std::nullopt;
    return static_cast<WireChannel>(value);
}

std::optional<std::vector<Channel>> ChannelExtension::ToChannels(std::span<const WireChannel> values)
{
    std::vector<Channel> channels;
    channels.reserve(values.size());
    for (const WireChannel value : values)
    {
        const auto channel = ToChannel(value);
        // For 1, 7, 2 the loop stops at 7 and the already converted 1 is discarded.
        if (!channel)
            return std::nullopt;
        channels.push_back(*channel);
    }
    return channels;
}

std::optional<std::vector<ChannelExtension::WireChannel>>
ChannelExtension::ToNewsfeedChannels(std::span<const Channel> values)
{
    std::vector<WireChannel> channels;
    channels.reserve(values.size());
    for (const Channel value : values)
    {
        const auto channel = ToNewsfeedChannel(value);
        if (!channel)
            return std::nullopt;
        channels.push_back(*channel);
    }
    return channels;
}

std::string ChannelExtension::ToChannelString(std::span<const Channel> channels)
{
    std::string text;
    for (const Channel channel : channels)
    {
        if (!text.empty())
            text += ", ";
        // ChannelName gives an empty view for an unknown number, so this overload has no failure
        // result.
        text += ChannelName(channel);
    }
    return text;
}

std::optional<std::string> ChannelExtension::ToChannelString(std::span<const WireChannel> channels)
{
    std::string text;
    bool first = true;
    for (const WireChannel value : channels)
    {
        const auto name = ToDisplayChannel(value);
        if (!name)
            return std::nullopt;
        if (!first)
            text += ", ";
        first = false;
        text += *name;
    }
    // An empty span yields a present "", distinct from the empty optional that means failure.
    return text;
}

std::optional<std::string_view> ChannelExtension::ToDisplayChannel(WireChannel value)
{
    const auto channel = ToChannel(value);
    if (!channel)
        return std::nullopt;
    return ChannelDisplayName(*channel);
}

} // namespace Plexo::Newsfeed
