/*
 * Turns the numeric result of a fetch or mark-read reply into the shared status list. Both
 * overloads go through one range check and differ in the highest number they let pass and the
 * reply named in the error.
 */
#include "device/marketing/NewsfeedStatusExtension.h"

#include <string>

namespace Plexo::Newsfeed
{
namespace
{
Ruvadi::Core::Result<NewsfeedStatus> FromNumber(std::int32_t number, std::int32_t highest, const char* reply)
{
    if (number < 0 || number > highest)
        return Ruvadi::Core::Result<NewsfeedStatus>::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput, std::string("result ") + std::to_string(number) + " of a " + reply +
                                                       " is out of range 0 to " + std::to_string(highest));
    return static_cast<NewsfeedStatus>(number);
}
} // namespace

Ruvadi::Core::Result<NewsfeedStatus>
NewsfeedStatusExtension::ToNewsfeedStatus(Corvane::Platform::Protos::FetchNewsfeedResponse::Types::Result result)
{
    // The fetch reply ends at 3, so a 4 is refused here although the mark-read overload accepts it
    // as EMPTY_NEWSFEED_LIST.
    return FromNumber(static_cast<std::int32_t>(result), static_cast<std::int32_t>(NewsfeedStatus::CHANNEL_NOT_DEFINED),
                      "fetch reply");
}

Ruvadi::Core::Result<NewsfeedStatus>
NewsfeedStatusExtension::ToNewsfeedStatus(Corvane::Platform::Protos::MarkNewsfeedReadResponse::Types::Result result)
{
    return FromNumber(static_cast<std::int32_t>(result), static_cast<std::int32_t>(NewsfeedStatus::EMPTY_APP_ID),
                      "mark-read reply");
}

} // namespace Plexo::Newsfeed
