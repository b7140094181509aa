#include "avatar/tests/AvatarTestKit.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "map/api/ICameraInstance.h"
#include "map/api/ICameraManager.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/tests/AvatarEditorTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

class CountedCamera final : public Map::ICameraInstance
{
public:
    explicit CountedCamera(int& disposals) : m_disposals(disposals) {}
    void SetCameraRendering(bool, bool) override {}
    [[nodiscard]] Engine::Camera* GetActiveCamera() const override { return nullptr; }
    [[nodiscard]] Engine::Camera* GetRenderingCamera() const override { return nullptr; }
    void SetBackupCamera(Engine::Camera*) override {}
    [[nodiscard]] Engine::Camera* GetBackupCamera() const override { return nullptr; }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUT() const override { return nullptr; }
    void Dispose() override { ++m_disposals; }

private:
    int& m_disposals;
};

class CountingCameras final : public Map::ICameraManager
{
public:
    std::shared_ptr<Map::ICameraInstance> LoadCameraPrefab(const Engine::GameObject&, Engine::Transform*) override
    {
        ++Loaded;
        return std::make_shared<CountedCamera>(Disposals);
    }
    [[nodiscard]] std::shared_ptr<Map::ICameraInstance> CurrentCameraInstance() const override { return nullptr; }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUTComponent() const override
    {
        return nullptr;
    }
    void EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const>) override {}
    void DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const>) override {}

    int Loaded = 0;
    int Disposals = 0;
};

class AvatarEditorCameraTest : public testing::Test
{
protected:
    AvatarEditorCameraTest()
    {
        Protos::Gmt::PlayerAvatar look;
        look.BodyPart = {"AVCO_Jacket"};
        m_editor.Avatars.Look = look;
        m_content.Immediate = false;
        m_content.Objects[PlayerProfileAvatarController::kCameraAddress] =
            &m_editor.Runtime->CreateObject(PlayerProfileAvatarController::kCameraAddress);
    }

    Testing::EditorStage m_editor;
    Avatar::Testing::FakeContent m_content;
    CountingCameras m_cameras;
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
    m_controller->OnPlayerProfileClose();
    EXPECT_FALSE(m_controller->HasCameraInstance());
    EXPECT_EQ(m_cameras.Disposals, 1);
}

TEST_F(AvatarEditorCameraTest, ACameraStillLoadingWhenTheProfileClosesIsNeverMade)
{
    m_controller->OnPlayerProfileOpen();
    m_controller->OnPlayerProfileClose();
    m_content.CompleteAll();
    EXPECT_EQ(m_cameras.Loaded, 0);
    EXPECT_EQ(m_content.Held, 0) << "the load is given up with the profile";
    EXPECT_FALSE(m_controller->HasCameraInstance());
}

TEST_F(AvatarEditorCameraTest, ReopeningTheProfileLoadsOneCameraForTheNewOpening)
{
    m_controller->OnPlayerProfileOpen();
    m_controller->OnPlayerProfileClose();
    m_controller->OnPlayerProfileOpen();
    m_content.CompleteAll();
    EXPECT_EQ(m_cameras.Loaded, 1);
    EXPECT_TRUE(m_controller->HasCameraInstance());
    m_controller.reset();
    EXPECT_EQ(m_cameras.Disposals, 1) << "the editor's disposal disposes its camera";
}

} // namespace
} // namespace Ruvadi::Social::Profile
