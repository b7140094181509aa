/*
 * Turns an upload into a SubmitImage call on the social service set by Initialize, and answers the
 * two read calls with futures that have already succeeded.
 */
#include "social/client/MockPhotoApiService.h"

#include "engine/Texture2D.h"
#include "platform/promises/PromiseUtil.h"
#include "social/api/ISocialService.h"
#include "social/client/NotInitializedError.h"

namespace Corvane::Platform::SocialClientApis
{

Promises::Future<Platform::Internal::Protos::SubmitImageOutProto>
MockPhotoApiService::StartUploadImageFlow(std::string, std::optional<Metadata> metadata, bool)
{
    // Uploads alone need Initialize first; the other two calls never use the pointer.
    if (_socialService == nullptr)
        return Internal::NotInitialized<Platform::Internal::Protos::SubmitImageOutProto>("MockPhotoApiService");
    // Absent metadata becomes a default Metadata, so SubmitImage is handed one either way.
    return _socialService->SubmitImage(kMockPhotoId, metadata.value_or(Metadata{}));
}

Promises::Future<std::shared_ptr<Ruvadi::Engine::Texture2D>> MockPhotoApiService::GetImageTexture(const ImageInfo&)
{
    return Promises::PromiseUtil::GetSucceededFuture(std::make_shared<Ruvadi::Engine::Texture2D>(2, 2));
}

Promises::Future<std::string> MockPhotoApiService::GetTransientImageUrl(const ImageInfo&)
{
    return Promises::PromiseUtil::GetSucceededFuture(std::string(kMockTransientUrl));
}

} // namespace Corvane::Platform::SocialClientApis
