#pragma once
// The player's profile picture ("pic"): the portrait the last avatar save on this device left in "portrait.png",
// else a download of the player's portrait from the portrait store, and after each save the freshly rendered
// portrait at once. A missing file takes the download; so does an empty or damaged one, which is set aside first
// with a warning (left in place, it would be read and refused at every start). Made once by the UI manager from the
// app's controller table; main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Avatar
{
struct EvtAvatarRenderUpdated;
}

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
}

namespace Ruvadi::Social::Profile
{

class ProfilePictureController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* ControllerId = "ProfilePicture";
    static constexpr const char* _profileImagesId = "pic";
    static constexpr const char* kPortraitFile = "portrait.png";
    static constexpr const char* kFileTextureName = "ProfilePictureController_SetImageFromFile_tex2D";

    ProfilePictureController();
    ~ProfilePictureController() override;
    ProfilePictureController(const ProfilePictureController&) = delete;
    ProfilePictureController& operator=(const ProfilePictureController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void InitAvatarPortrait();
    // The file of that name in the app's persistent data folder, decoded and shown; false when it is missing or
    // no picture (one that is there but no picture is set aside).
    [[nodiscard]] bool SetImageFromFile(std::string_view path);
    // The first call sets the address; a later one asks the picture to download again.
    void DownloadImage(const std::string& url);
    void SetImage(std::shared_ptr<Engine::Texture2D> image);
    void OnAvatarRenderUpdated(const Avatar::EvtAvatarRenderUpdated& evt);

    [[nodiscard]] UI::Framework::ImageElement& ProfileImage() const { return *_profileImages; }

private:
    std::shared_ptr<UI::Framework::ImageElement> _profileImages;
    Core::ChList _chList;
};

inline constexpr UI::Framework::ControllerRegistrar kProfilePictureControllerRow =
    UI::Framework::ControllerRegistrar::Of<ProfilePictureController>(
        "Ruvadi.Scripts.UI.PlayerProfile.ProfilePictureController");

} // namespace Ruvadi::Social::Profile
