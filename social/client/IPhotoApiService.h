#pragma once
// The three photo flows over the social service's photo calls and two HTTP transfers: upload an image (and submit
// it), fetch one photo as a texture, fetch one photo's short-lived address. Main thread only.

#include "platform/promises/Future.h"
#include "protocol/social/Social.msg.h"
#include "social/client/ImageInfo.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Corvane::Platform::SocialClientApis
{

class ISocialService;

class IPhotoApiService
{
public:
    using Metadata = std::map<std::string, std::string>;

    virtual ~IPhotoApiService() = default;

    // Must come before any flow.
    virtual void Initialize(ISocialService& socialService) = 0;
    // No metadata fails at once ("The metadata cannot be null."), as the network service requires it.
    virtual Promises::Future<Platform::Internal::Protos::SubmitImageOutProto>
    StartUploadImageFlow(std::string imageBytes, std::optional<Metadata> metadata, bool shouldSubmit) = 0;
    virtual Promises::Future<std::shared_ptr<Ruvadi::Engine::Texture2D>>
    GetImageTexture(const ImageInfo& imageEntry) = 0;
    virtual Promises::Future<std::string> GetTransientImageUrl(const ImageInfo& imageEntry) = 0;
};

} // namespace Corvane::Platform::SocialClientApis
