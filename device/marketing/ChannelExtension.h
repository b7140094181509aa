#pragma once
// Conversions between the article's channels and the wire's: numbers 0 to 2 map one to one, any other number has no
// channel (the wire's enumeration is open, so a server may send one). Stateless; any thread.
//
//     if (auto channels = ChannelExtension::ToChannels(post.NewsfeedChannel)) article.Channels = *channels;

#include "device/marketing/Channel.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plexo::Newsfeed
{

class ChannelExtension
{
public:
    using WireChannel = Corvane::Platform::Protos::NewsfeedPost_NewsfeedChannel;

    [[nodiscard]] static std::optional<Channel> ToChannel(WireChannel value);
    [[nodiscard]] static std::optional<WireChannel> ToNewsfeedChannel(Channel value);
    // Empty when any element is outside 0 to 2.
    [[nodiscard]] static std::optional<std::vector<Channel>> ToChannels(std::span<const WireChannel> values);
    [[nodiscard]] static std::optional<std::vector<WireChannel>> ToNewsfeedChannels(std::span<const Channel> values);
    // "NEWSFEED_MESSAGE_CHANNEL, IN_APP_MESSAGE_CHANNEL"; "" for none.
    [[nodiscard]] static std::string ToChannelString(std::span<const Channel> channels);
    // "Newsfeed, In App Messages"; empty when any element is outside 0 to 2.
    [[nodiscard]] static std::optional<std::string> ToChannelString(std::span<const WireChannel> channels);
    [[nodiscard]] static std::optional<std::string_view> ToDisplayChannel(WireChannel value);
};

} // namespace Plexo::Newsfeed
