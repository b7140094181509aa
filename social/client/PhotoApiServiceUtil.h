#pragma once
// Turns image entries into the photo specs of a GetPhotos request, one per entry in order.

#include "social/client/ImageInfo.h"

#include <span>
#include <vector>

namespace Corvane::Platform::SocialClientApis::Utils
{

class PhotoApiServiceUtil
{
public:
    using PhotoSpec = Platform::Internal::Protos::GetPhotosProto::Types::PhotoSpec;

    PhotoApiServiceUtil() = delete;

    [[nodiscard]] static std::vector<PhotoSpec> CreatePhotoSpecs(std::span<const ImageInfo> images)
    {
        std::vector<PhotoSpec> specs;
        specs.reserve(images.size());
        for (const auto& image : images)
        {
            PhotoSpec photoSpec;
            photoSpec.PhotoId = image.PhotoId;
            photoSpec.Mode = image.Size;
            specs.push_back(std::move(photoSpec));
        }
        return specs;
    }
};

} // namespace Corvane::Platform::SocialClientApis::Utils
