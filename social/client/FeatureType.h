#pragma once
// The social features that the service can switch off for a player, in the library's own numbering (the wire
// enumeration numbers them differently; ClientSettingsExt::ToFeatureType converts).

#include <cstdint>

namespace Corvane::Platform::SocialClientApis
{

enum class FeatureType : std::int32_t
{
    UNSET = 0,
    ONLINE_STATUS = 1,
    CORVANE_PROFILE = 2,
    CROSS_GAME_FRIENDS_LIST = 3,
    SEND_GAME_INVITE = 4,
    RECEIVE_GAME_INVITE = 5,
    NICKNAME = 6,
    CROSS_GAME_ONLINE_STATUS = 7,
    SHARED_FRIEND_GRAPH = 8,
    ADDRESS_BOOK_IMPORT = 9,
};

} // namespace Corvane::Platform::SocialClientApis
