#pragma once
// The offline twin of the photo service: the upload skips the transfer and submits "Mock Photo Id" through the
// social service it was given; the texture is a new 2 by 2 one and the address "Mock Transient Url", both at once.
// Main thread only.

#include "social/client/IPhotoApiService.h"

namespace Corvane::Platform::SocialClientApis
{

class MockPhotoApiService final : public IPhotoApiService
{
public:
    static constexpr const char* kMockPhotoId = "Mock Photo Id";
    static constexpr const char* kMockTransientUrl = "Mock Transient Url";

    void Initialize(ISocialService& socialService) override { _socialService = &socialService; }
    Promises::Future<Platform::Internal::Protos::SubmitImageOutProto>
    StartUploadImageFlow(std::string imageBytes, std::optional<Metadata> metadata, bool shouldSubmit) override;
    Promises::Future<std::shared_ptr<Ruvadi::Engine::Texture2D>> GetImageTexture(const ImageInfo& imageEntry) override;
    Promises::Future<std::string> GetTransientImageUrl(const ImageInfo& imageEntry) override;

private:
    ISocialService* _socialService = nullptr;
};

} // namespace Corvane::Platform::SocialClientApis
