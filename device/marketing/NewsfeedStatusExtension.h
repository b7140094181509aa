#pragma once
// A fetch or mark-read reply's result as a NewsfeedStatus of the same number. A number the reply's list does not
// name (the wire carries any) is refused as InvalidInput, never cast.
//
//     auto status = NewsfeedStatusExtension::ToNewsfeedStatus(reply.Result); // Result<NewsfeedStatus>

#include "core/Result.h"
#include "device/marketing/NewsfeedStatus.h"
#include "protocol/device/NewsfeedService.msg.h"

namespace Plexo::Newsfeed
{

class NewsfeedStatusExtension
{
public:
    [[nodiscard]] static Ruvadi::Core::Result<NewsfeedStatus>
    ToNewsfeedStatus(Corvane::Platform::Protos::FetchNewsfeedResponse::Types::Result result);
    [[nodiscard]] static Ruvadi::Core::Result<NewsfeedStatus>
    ToNewsfeedStatus(Corvane::Platform::Protos::MarkNewsfeedReadResponse::Types::Result result);
};

} // namespace Plexo::Newsfeed
