#pragma once
// One photo asked for by id and size.

#include "protocol/social/Social.msg.h"

#include <string>

namespace Corvane::Platform::SocialClientApis
{

struct ImageInfo
{
    using GetPhotosMode = Platform::Internal::Protos::GetPhotosProto::Types::PhotoSpec::Types::GetPhotosMode;

    GetPhotosMode Size = GetPhotosMode::ORIGINAL;
    std::string PhotoId;
};

} // namespace Corvane::Platform::SocialClientApis
