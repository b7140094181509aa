/*
 * Keeps one image element supplied with the player's portrait from a saved file, a download or a
 * render event. The constructor subscribes to the event and then runs InitAvatarPortrait, which
 * tries the file first and starts the download only if that fails. Pictures from the file and from
 * the event end in SetImage as textures, while a download is left to the element, which gets only
 * the address.
 */
#include "social/profile/ProfilePictureController.h"

#include "avatar/api/AvatarEvents.h"
#include "core/ImageHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "engine/SystemClock.h"
#include "engine/Texture2D.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/ProfileElements.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"

namespace Ruvadi::Social::Profile
{
namespace
{

const Core::LogGroup& Log()
{
    // A function-local static is set up on the first call, so logging does not depend on the order
    // in which source files initialise their globals.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.profile_picture", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

ProfilePictureController::ProfilePictureController()
    : BaseController(ControllerId), _profileImages(ProfileElements::Image(ControllerId, _profileImagesId))
{
    // The handler captures this and uses the image. _chList is declared after _profileImages, so
    // it is destroyed first, while the image still exists.
    _chList = Core::StaticCh<Avatar::EvtAvatarRenderUpdated>::Subscribe(
        [this](const Avatar::EvtAvatarRenderUpdated& evt) { OnAvatarRenderUpdated(evt); });
    InitAvatarPortrait();
}

ProfilePictureController::~ProfilePictureController() = default;

UI::Framework::FieldElementList ProfilePictureController::FieldElements() const
{
    return {_profileImages};
}

void ProfilePictureController::InitAvatarPortrait()
{
    auto* road = Core::Singleton<IPlayerProfileRoadObserver>::Get(); // none: a run that prints no road
    if (SetImageFromFile(kPortraitFile))
    {
        if (road != nullptr)
            road->OnPictureFromFile(kPortraitFile);
        return;
    }
    const auto* player = Core::Singleton<State::IPlayerManager>::Get(); // none: no player, no address
    const auto playerId = player != nullptr ? player->PlayerId() : std::nullopt;
    // With no player manager or no id the helper still runs, on an empty id, and its result goes
    // to DownloadImage.
    const std::string url = UI::Framework::UIAssetLoadHelper::GetAvatarPortraitURL(playerId.value_or(std::string()));
    if (road != nullptr)
        road->OnPictureDownload(url);
    DownloadImage(url);
}

bool ProfilePictureController::SetImageFromFile(std::string_view path)
{
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no data folder to read from
    if (runtime == nullptr || runtime->App().PersistentDataPath.empty())
        return false;
    // The new texture reaches the element only after a successful load, so a failed one leaves the
    // present picture alone.
    auto image = std::make_shared<Engine::Texture2D>(1, 1);
    image->SetName(kFileTextureName);
    const auto& folder = runtime->App().PersistentDataPath;
    const auto loaded = Core::ImageHelper::LoadFromPath(*image, folder, path);
    if (!loaded)
    {
        // A damaged copy would be read and refused at every start: it goes aside, and the download stands in.
        const auto file = Core::ImageHelper::Resolve(folder, path);
        if (file && loaded.Error().Code != Core::ErrorCode::NotFound &&
            loaded.Error().Code != Core::ErrorCode::InvalidInput)
        {
            // A failed move changes only the wording of the warning; the method returns false
            // either way, which makes InitAvatarPortrait go on to the download.
            const auto moved = Engine::FileStore::MoveAside(*file, Engine::SystemClock().UnixMillis());
            Log().Warning("the saved portrait cannot be shown ({0}); {1}, the player's portrait is downloaded instead",
                          loaded.Error().Message,
                          moved.Result.Ok() ? "set aside as " + moved.To.filename().string()
                                            : "not set aside: " + moved.Result.Message);
        }
        return false;
    }
    SetImage(std::move(image));
    return true;
}

void ProfilePictureController::DownloadImage(const std::string& url)
{
    // The first call is recognised by the element's empty _url, not by a flag in the controller.
    if (_profileImages->GetData()._url.empty())
        _profileImages->SetImageURL(url, {}, {});
    else
        _profileImages->ForceDownload();
}

void ProfilePictureController::SetImage(std::shared_ptr<Engine::Texture2D> image)
{
    _profileImages->SetImageFromTexture(std::move(image));
}

void ProfilePictureController::OnAvatarRenderUpdated(const Avatar::EvtAvatarRenderUpdated& evt)
{
    // The sender's picture lives for the send only.
    if (evt.Tex != nullptr)
        SetImage(std::make_shared<Engine::Texture2D>(*evt.Tex));
}

} // namespace Ruvadi::Social::Profile
