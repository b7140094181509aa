#pragma once
// IPhotoApiService over an ISocialService (not owned). The upload asks a signed address, PUTs the bytes there with
// a "Content-Type" header present and empty (the address is signed for it), then submits the photo when asked; the
// texture flow asks the photo's transient address and GETs it as a texture. Each transfer runs as a routine on the
// SocialRoutineHost and carries the settings' time-out, so a stalled storage host fails the flow ("Upload Image
// error: " or "Download Image error: " and the transfer's text) instead of hanging it. Log lines name a signed or
// transient address without its query, which holds the signature. Main thread only.

#include "social/client/IPhotoApiService.h"

#include <cstdint>
#include <string>

namespace Corvane::Platform::SocialClientApis
{

struct PhotoApiSettings
{
    // The PEM file of the certificates trusted for the transfers; the system's roots when empty.
    std::string TrustedCaFile;
    // The whole transfer, PUT or GET.
    std::int64_t TransferTimeoutMs = 60000;
};

class PhotoApiService final : public IPhotoApiService
{
public:
    explicit PhotoApiService(PhotoApiSettings settings = {}) : m_settings(std::move(settings)) {}

    void Initialize(ISocialService& socialService) override { _socialService = &socialService; }
    Promises::Future<Platform::Internal::Protos::SubmitImageOutProto>
    StartUploadImageFlow(std::string imageBytes, std::optional<Metadata> metadata, bool shouldSubmit) override;
    Promises::Future<std::shared_ptr<Ruvadi::Engine::Texture2D>> GetImageTexture(const ImageInfo& imageEntry) override;
    Promises::Future<std::string> GetTransientImageUrl(const ImageInfo& imageEntry) override;

    // The address as a log line may show it: everything before its query, which a signed address keeps its
    // signature in, then "?..." when there was one.
    [[nodiscard]] static std::string AddressForLog(const std::string& url);

private:
    ISocialService* _socialService = nullptr;
    PhotoApiSettings m_settings;
};

} // namespace Corvane::Platform::SocialClientApis
