#pragma once
// The outcome of a newsfeed request as one list for both of its replies: the fetch's results are its first four,
// the mark-read's all seven, with the same numbers.

#include <cstdint>

namespace Plexo::Newsfeed
{

enum class NewsfeedStatus : std::int32_t
{
    UNSET = 0,
    SUCCESS = 1,
    INTERNAL_ERROR = 2,
    CHANNEL_NOT_DEFINED = 3,
    EMPTY_NEWSFEED_LIST = 4,
    EMPTY_PLAYER_ID = 5,
    EMPTY_APP_ID = 6,
};

} // namespace Plexo::Newsfeed
