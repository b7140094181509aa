/*
 * Adds the handlers that take a photo from upload address to listing. GET_SIGNED_URL makes an
 * unsubmitted record under a new id, SUBMIT_IMAGE marks it submitted once its upload is there, and
 * GET_PHOTOS returns submitted records only. The records belong to the session, while the id
 * counter, web address and photo store are shared through Common.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "protocol/social/Social.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;

} // namespace

// Photos: an upload address makes a photo id; the photo is listed once it arrived on the storage host and was
// submitted.
void AddPhotoActions(FakeSocialActionTable& table)
{
    table.Add<P::GetSignedUrlProto, P::GetSignedUrlOutProto>(
        Action::GET_SIGNED_URL,
        [](FakeSocialState& s, const P::GetSignedUrlProto&, P::GetSignedUrlOutProto& out)
        {
            // Both the web address and the store are needed before an id is used up, so a refused
            // request leaves no record behind.
            if (s.Common->WebBase.empty() || s.Common->PhotoStore == nullptr)
            {
                out.Result = P::GetSignedUrlOutProto::Types::Result::ERROR_UNKNOWN;
                return;
            }
            // The counter is shared by the sessions, so two of them never draw the same number: at
            // 7, one gets "photo-7" and the next, in whichever session, "photo-8".
            const std::string id = std::string("photo-") + std::to_string(s.Common->NextPhoto++);
            // The record starts unsubmitted and without image bytes. It must exist before the
            // upload, because SUBMIT_IMAGE looks the id up here.
            s.Photos[id] = FakeSocialState::Photo{false, s.Now(), {}};
            out.Result = P::GetSignedUrlOutProto::Types::Result::SUCCESS;
            out.SignedUrl = s.SignedUploadUrl(id);
            out.PhotoId = id;
        });
    table.Add<P::SubmitImageProto, P::SubmitImageOutProto>(
        Action::SUBMIT_IMAGE,
        [](FakeSocialState& s, const P::SubmitImageProto& in, P::SubmitImageOutProto& out)
        {
            using Result = P::SubmitImageOutProto::Types::Result;
            const auto photo = s.Photos.find(in.PhotoId);
            // An unknown id and a photo whose upload has not arrived get the same answer. Nothing
            // is changed then, so the client can submit the same id again after uploading.
            if (photo == s.Photos.end() || !s.Uploaded(in.PhotoId))
                out.Result = Result::IMAGE_DOES_NOT_EXIST;
            else if (photo->second.Submitted)
                out.Result = Result::PHOTO_ID_ALREADY_SUBMITTED;
            else
            {
                // From here on GET_PHOTOS lists the photo, and a second submit of the id is
                // answered PHOTO_ID_ALREADY_SUBMITTED.
                photo->second.Submitted = true;
                out.Result = Result::SUCCESS;
                out.TransientPhotoUrl = s.TransientUrl(in.PhotoId);
                out.PhotoId = in.PhotoId;
            }
        });
    table.Add<P::GetPhotosProto, P::GetPhotosOutProto>(
        Action::GET_PHOTOS,
        [](FakeSocialState& s, const P::GetPhotosProto& in, P::GetPhotosOutProto& out)
        {
            // Merges both ways of naming photos, plain ids first. An id given twice yields two
            // records.
            std::vector<std::string> ids = in.PhotoIds;
            for (const auto& photoSpec : in.PhotoSpecs)
                ids.push_back(photoSpec.PhotoId);
            for (const auto& id : ids)
            {
                const auto photo = s.Photos.find(id);
                // Skips unknown and unsubmitted ids without an error, so the reply can hold fewer
                // records than were asked for, or none, and still say SUCCESS.
                if (photo == s.Photos.end() || !photo->second.Submitted)
                    continue;
                auto& record = out.Photos.emplace_back();
                record.CreationTimeMs = photo->second.CreatedMs;
                record.TransientPhotoUrl = s.TransientUrl(id);
                record.PhotoId = id;
                record.Status = P::PhotoRecord::Types::Status::SUCCESS;
            }
            out.Result = P::GetPhotosOutProto::Types::Result::SUCCESS;
        });
}

} // namespace Ruvadi::Plugin::FakeGame
