/*
 * Uploads a photo, downloads one as a texture, or looks up its transient address, each as a chain
 * of asynchronous steps ending in one future. A flow starts with a call on the social service
 * given to Initialize, and ContinueWith hands the reply and the promise to the next step. The two
 * flows that move bytes pass a configured request to RunTransfer, which calls back with the
 * finished request or reports that the transfer was abandoned. The steps capture the settings and
 * the social service themselves, not the PhotoApiService.
 */
#include "social/client/PhotoApiService.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/TextureRequest.h"
#include "engine/WebRequest.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ISocialService.h"
#include "social/client/FutureChain.h"
#include "social/client/NotInitializedError.h"
#include "social/client/PhotoApiServiceUtil.h"
#include "social/client/SocialClientApiLog.h"
#include "social/client/SocialRoutineHost.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using Internal::SocialClientApiLog;
using Internal::SocialRoutineHost;
using Texture = std::shared_ptr<Ruvadi::Engine::Texture2D>;

Promises::ExceptionPtr Error(std::string message)
{
    return Promises::MakeException<std::runtime_error>(std::move(message));
}

// Runs one transfer as a routine on the library's host: started in the routine's first step, finished (onDone with
// the request) in the frame after its completion. The routine owns the request, so a host that goes ends the
// transfer, and onAbandoned tells the flow.
template <typename TRequest, typename OnDone>
void RunTransfer(std::unique_ptr<TRequest> request, OnDone onDone, std::function<void()> onAbandoned)
{
    // Shared by the routine, its wait condition and the completion callback: the callback sets
    // Done, the wait reads it, and the routine then hands Request to onDone.
    struct Transfer
    {
        std::unique_ptr<TRequest> Request;
        bool Done = false;
    };
    auto transfer = std::make_shared<Transfer>();
    transfer->Request = std::move(request);
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();
    const auto id = SocialRoutineHost::RunCoroutine(
        [transfer, onDone = std::move(onDone), &runtime, started = false]() mutable
        {
            // The host calls this function once per step. The first step sends the request and
            // returns a wait on Done; the second, reached when Done is true, delivers the result
            // and finishes.
            if (!started)
            {
                started = true;
                // The callback belongs to a request that Transfer owns, so a strong pointer here
                // could keep the two alive through each other. With a weak one, an answer that
                // comes after the routine has gone is ignored.
                transfer->Request->Send(runtime,
                                        [weak = std::weak_ptr<Transfer>(transfer)](auto&&...)
                                        {
                                            if (auto live = weak.lock())
                                                live->Done = true;
                                        });
                return Ruvadi::Engine::RoutineWait::Until([transfer] { return transfer->Done; });
            }
            onDone(*transfer->Request);
            return Ruvadi::Engine::RoutineWait::Finish();
        },
        onAbandoned);
    // A refused routine never runs its first step, so nothing is sent and onDone is not called.
    // Reporting it as abandoned here still completes the caller's future.
    if (id == SocialRoutineHost::kRefused)
        onAbandoned();
}

// The flow name goes into the text, as in "the upload transfer was stopped before it ended". The
// separate exception type lets a caller tell a stopped transfer from one that ran and failed.
Promises::ExceptionPtr Abandoned(const char* flow)
{
    return Promises::MakeException<ServiceClients::RoutineAbandonedException>(
        std::string("SocialRoutineHost: the ") + flow + " transfer was stopped before it ended");
}

// The text of a transfer that did not succeed: the connection's error, or the answer's status.
std::string TransferError(const Ruvadi::Engine::WebResponse& response)
{
    // Succeeded speaks only for the connection, so an answer with an error status gets past this
    // test and is described by its number, for example "HTTP 404".
    if (!response.Succeeded)
        return response.Error;
    return "HTTP " + std::to_string(response.StatusCode);
}

// Needs both a working connection and a 2xx status: 200 and 204 pass, while 302 and 403 do not,
// even though an answer arrived.
bool Accepted(const Ruvadi::Engine::WebResponse& response)
{
    return response.Succeeded && response.StatusCode >= 200 && response.StatusCode < 300;
}
} // namespace

std::string PhotoApiService::AddressForLog(const std::string& url)
{
    // Cuts at whichever of the two marks comes first, so a fragment is hidden as well:
    // "a.png?s=1#t" and "a.png#t" both become "a.png?...", and "a.png" stays as it is.
    const auto query = url.find_first_of("?#");
    if (query == std::string::npos)
        return url;
    return url.substr(0, query) + "?...";
}

Promises::Future<Protos::SubmitImageOutProto>
PhotoApiService::StartUploadImageFlow(std::string imageBytes, std::optional<Metadata> metadata, bool shouldSubmit)
{
    using Reply = Protos::SubmitImageOutProto;
    // Checked before the service, so missing metadata is reported as an invalid argument even when
    // Initialize has not been called. It is required even if shouldSubmit is false.
    if (!metadata)
        return Promises::PromiseUtil::GetFailedFuture<Reply>(
            Promises::MakeException<std::invalid_argument>("The metadata cannot be null."));
    if (_socialService == nullptr)
        return Internal::NotInitialized<Reply>("PhotoApiService");
    // The continuation runs after this method has returned, so it owns the bytes, the metadata and
    // a copy of the settings. The social service is bound now: a later Initialize does not
    // redirect an upload already under way.
    return Internal::ContinueWith<Reply>(
        _socialService->GetSignedUrl(),
        [&socialService = *_socialService, settings = m_settings, imageBytes = std::move(imageBytes),
         metadata = std::move(*metadata),
         shouldSubmit](const Protos::GetSignedUrlOutProto& signedUrl, Promises::Promise<Reply>& done) mutable
        {
            if (signedUrl.Result != Protos::GetSignedUrlOutProto::Types::Result::SUCCESS)
                return done.CompleteFailed(Error("The GetSignedUrl call was not successful."));
            // An empty string counts as missing. The id is checked before the transfer because
            // both endings need it: the submit call sends it, and the upload without a submit
            // returns it.
            if (signedUrl.PhotoId.empty())
                return done.CompleteFailed(Error("The retrieved PhotoID from GetSignedUrl is null."));
            if (signedUrl.SignedUrl.empty())
                return done.CompleteFailed(Error("The retrieved Signed Url from GetSignedUrl is null."));
            SocialClientApiLog::Verbose("GetSignedUrl success. Url retrieved: {0}, Photo ID: {1}",
                                        AddressForLog(signedUrl.SignedUrl), signedUrl.PhotoId);

            auto request = Ruvadi::Engine::WebRequest::Create("PUT", signedUrl.SignedUrl);
            request->SetEmptyRequestHeader("Content-Type");
            // The bytes are moved, not copied, into the request, so this continuation can do its
            // work only once.
            request->SetUploadBody(std::move(imageBytes));
            request->SetTotalTimeoutMs(static_cast<long>(settings.TransferTimeoutMs));
            if (!settings.TrustedCaFile.empty())
                request->SetCaCertificateFile(settings.TrustedCaFile);
            RunTransfer(
                std::move(request),
                [&socialService, photoId = signedUrl.PhotoId, metadata = std::move(metadata), shouldSubmit,
                 done](Ruvadi::Engine::WebRequest& put) mutable
                {
                    const auto* response = put.Response();
                    // A finished transfer may have no response at all, so the pointer is tested
                    // before Accepted reads it. The caller then sees "Upload Image error: no
                    // response", or "Upload Image error: HTTP 403" for a refused PUT.
                    if (response == nullptr || !Accepted(*response))
                        return done.CompleteFailed(
                            Error("Upload Image error: " +
                                  (response != nullptr ? TransferError(*response) : std::string("no response"))));
                    SocialClientApiLog::Verbose("Upload success");
                    // No submit was sent, so this reply is built here with the photo id alone, and
                    // its other fields keep their defaults.
                    if (!shouldSubmit)
                    {
                        Reply reply;
                        reply.PhotoId = photoId;
                        return done.CompleteSucceeded(std::move(reply));
                    }
                    // The caller's future stays open until the submit ends: an upload that worked
                    // still fails the flow if the submit is refused or its call fails.
                    socialService.SubmitImage(photoId, metadata)
                        .OnSucceeded(
                            [done, photoId](const Reply& submitted) mutable
                            {
                                if (submitted.Result != Reply::Types::Result::SUCCESS)
                                    return done.CompleteFailed(
                                        Error("SubmitImage failed with result: " +
                                              Ruvadi::Protocol::EnumNameOrNumber(submitted.Result)));
                                SocialClientApiLog::Verbose(
                                    "SubmitImage success. For Image Id {0}, the Transient Url is: {1}", photoId,
                                    AddressForLog(submitted.TransientPhotoUrl));
                                done.CompleteSucceeded(submitted);
                            })
                        .OnFailed([done](const Promises::ExceptionPtr& error) mutable { done.CompleteFailed(error); })
                        .Dispose();
                },
                [done]() mutable { done.CompleteFailed(Abandoned("upload")); });
        });
}

Promises::Future<Texture> PhotoApiService::GetImageTexture(const ImageInfo& imageEntry)
{
    if (_socialService == nullptr)
        return Internal::NotInitialized<Texture>("PhotoApiService");
    // Wraps the single entry in a span of length 1. With one spec in the list, the empty id list
    // passed to GetPhotos is accepted, since that call refuses only when both are empty.
    const auto specs = Utils::PhotoApiServiceUtil::CreatePhotoSpecs(std::span<const ImageInfo>(&imageEntry, 1));
    return Internal::ContinueWith<Texture>(
        _socialService->GetPhotos({}, specs),
        [settings = m_settings](const Protos::GetPhotosOutProto& photos, Promises::Promise<Texture>& done)
        {
            if (photos.Result != Protos::GetPhotosOutProto::Types::Result::SUCCESS)
                return done.CompleteFailed(
                    Error("GetPhotos failed with result: " + Ruvadi::Protocol::EnumNameOrNumber(photos.Result)));
            // Guards the front() call below, which needs an element. A reply with 0 photos fails
            // here, and so does one with 2, as it would be unclear which was meant.
            if (photos.Photos.size() != 1)
                return done.CompleteFailed(
                    Error("The size of the requested photos list is not 1. GetImageTexture only accepts one image."));
            SocialClientApiLog::Verbose("GetPhotos for a single image is a success.");
            auto request = Ruvadi::Engine::TextureRequest::Get(photos.Photos.front().TransientPhotoUrl);
            request->SetTotalTimeoutMs(static_cast<long>(settings.TransferTimeoutMs));
            if (!settings.TrustedCaFile.empty())
                request->SetCaCertificateFile(settings.TrustedCaFile);
            RunTransfer(
                std::move(request),
                [done](Ruvadi::Engine::TextureRequest& get) mutable
                {
                    // A successful result without a texture also counts as a failure, so the
                    // future never succeeds with a null pointer. The request's own error text is
                    // preferred, and the status number is used when that text is empty.
                    if (get.Result() != Ruvadi::Engine::TextureRequestResult::Success || !get.Texture())
                        return done.CompleteFailed(
                            Error("Download Image error: " +
                                  (get.Error().empty() ? "HTTP " + std::to_string(get.ResponseCode()) : get.Error())));
                    done.CompleteSucceeded(get.Texture());
                },
                [done]() mutable { done.CompleteFailed(Abandoned("download")); });
        });
}

// Sends the same one-entry request as GetImageTexture but stops at the address: no transfer runs,
// so the settings' time-out and certificate file play no part.
Promises::Future<std::string> PhotoApiService::GetTransientImageUrl(const ImageInfo& imageEntry)
{
    if (_socialService == nullptr)
        return Internal::NotInitialized<std::string>("PhotoApiService");
    const auto specs = Utils::PhotoApiServiceUtil::CreatePhotoSpecs(std::span<const ImageInfo>(&imageEntry, 1));
    return Internal::ContinueWith<std::string>(
        _socialService->GetPhotos({}, specs),
        [](const Protos::GetPhotosOutProto& photos, Promises::Promise<std::string>& done)
        {
            if (photos.Result != Protos::GetPhotosOutProto::Types::Result::SUCCESS)
                return done.CompleteFailed(Error("Get Transient Image Url failed with error: " +
                                                 Ruvadi::Protocol::EnumNameOrNumber(photos.Result)));
            if (photos.Photos.size() != 1)
                return done.CompleteFailed(Error(
                    "The size of the requested photos list is not 1. GetTransientImageUrl only accepts one image."));
            SocialClientApiLog::Verbose("GetPhotos call for a single transient url is a success.");
            // The caller gets the full address, query included; shortening is for log lines only.
            done.CompleteSucceeded(photos.Photos.front().TransientPhotoUrl);
        });
}

} // namespace Corvane::Platform::SocialClientApis
