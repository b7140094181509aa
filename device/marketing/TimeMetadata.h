#pragma once
// When a newsfeed article was created and when it expires. Two are equal when both tick counts match; the kinds
// are not compared. A plain value; any thread.

#include "device/marketing/DateTime.h"

namespace Plexo::Newsfeed
{

struct TimeMetadata
{
    DateTime CreatedTime;
    DateTime ExpiredTime;

    friend bool operator==(const TimeMetadata& a, const TimeMetadata& b)
    {
        return a.CreatedTime.Ticks == b.CreatedTime.Ticks && a.ExpiredTime.Ticks == b.ExpiredTime.Ticks;
    }
};

} // namespace Plexo::Newsfeed
