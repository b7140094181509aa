/*
 * Checks that the avatar editor's camera lives no longer than one opening of the profile. The fake
 * content loader holds its answers until CompleteAll, so a test can close or reopen the profile
 * while the camera is still loading. The counting camera manager then tells how many cameras were
 * made, are live or were disposed.
 */
#include "avatar/tests/AvatarTestKit.h"
#include "avatar/ui/tests/CharacterInfoTestKit.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/tests/AvatarEditorTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

using Avatar::UI::Testing::CountingCameras;

class AvatarEditorCameraTest : public testing::Test
{
protected:
    AvatarEditorCameraTest()
    {
        Protos::Gmt::PlayerAvatar look;
        look.BodyPart = {"AVCO_Jacket"};
        m_editor.Avatars.Look = look;
        // With immediate answers the camera would be there as soon as the profile opens, and the
        // tests could not close it during the load.
        m_content.Immediate = false;
        m_content.Objects[PlayerProfileAvatarController::kCameraAddress] =
            &m_editor.Runtime->CreateObject(PlayerProfileAvatarController::kCameraAddress);
    }

    Testing::EditorStage m_editor;
    Avatar::Testing::FakeContent m_content;
    CountingCameras m_cameras;
    // Both swaps are declared before m_controller, so the fakes are in place when it is made and
    // still there when it is destroyed.
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap =
        Core::Singleton<Boot::Content::IAssetLoader>::Temp(m_content);
    Core::Singleton<Map::ICameraManager>::Restore m_camerasSwap = Core::Singleton<Map::ICameraManager>::Temp(m_cameras);
    std::shared_ptr<PlayerProfileAvatarController> m_controller = std::make_shared<PlayerProfileAvatarController>();
};

TEST_F(AvatarEditorCameraTest, TheEditorCameraLivesFromItsLoadToTheProfilesClosing)
{
    m_controller->OnPlayerProfileOpen();
    ASSERT_EQ(m_content.Requested.size(), 1u);
    EXPECT_EQ(m_content.Requested[0], (std::vector<std::string>{"AvatarCamera", "AvatarCameraStateTags"}));
    m_content.CompleteAll();
    EXPECT_TRUE(m_controller->HasCameraInstance());
    EXPECT_EQ(m_cameras.Live(), 1);
    m_controller->OnPlayerProfileClose();
    EXPECT_FALSE(m_controller->HasCameraInstance());
    EXPECT_EQ(m_cameras.Live(), 0);
}

TEST_F(AvatarEditorCameraTest, ACameraStillLoadingWhenTheProfileClosesIsNeverMade)
{
    m_controller->OnPlayerProfileOpen();
    m_controller->OnPlayerProfileClose();
    m_content.CompleteAll();
    EXPECT_TRUE(m_cameras.Loaded.empty());
    EXPECT_EQ(m_content.Held, 0) << "the load is given up with the profile";
    EXPECT_FALSE(m_controller->HasCameraInstance());
}

TEST_F(AvatarEditorCameraTest, ReopeningTheProfileLoadsOneCameraForTheNewOpening)
{
    m_controller->OnPlayerProfileOpen();
    m_controller->OnPlayerProfileClose();
    m_controller->OnPlayerProfileOpen();
    // The loads are answered only after open, close and open again, so a camera from the first
    // opening would show up as a second entry in Loaded.
    m_content.CompleteAll();
    ASSERT_EQ(m_cameras.Loaded.size(), 1u);
    EXPECT_TRUE(m_controller->HasCameraInstance());
    // The profile is still open here, so the disposal must come from the controller's destruction
    // and not from a close.
    m_controller.reset();
    EXPECT_EQ(m_cameras.Loaded[0]->Disposals, 1) << "the editor's disposal disposes its camera";
}

} // namespace
} // namespace Ruvadi::Social::Profile
