#include "app/AvatarManagerStandIn.h"
#include "app/TeamUpStandIn.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/api/EvtAvatarDataUpdated.h"
#include "avatar/api/IAttachPointProvider.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Bounds.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "map/avatar/AvatarMapEntity.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "state/api/EvtInventoryReceived.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class AvatarStandInsTest : public testing::Test
{
protected:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    AvatarManagerStandIn m_avatars;
};

TEST_F(AvatarStandInsTest, ModelsAreRedCapsulesStandingOnTheirParentWithTheHeadPoint)
{
    auto& parent = m_runtime.CreateObject("parent");
    parent.GetTransform().LocalPosition = Engine::Vector3(10, 0, 5);
    const auto model =
        m_avatars.CreateInstance(&parent.GetTransform(), "p1", {true, nullptr, State::FeatureState::Map});
    ASSERT_NE(model->Mesh(), nullptr);
    EXPECT_EQ(model->PlayerId(), "p1");
    const auto* renderer = model->Mesh()->GetComponentInChildren<Engine::MeshRenderer>(Engine::IncludeInactive::Yes);
    ASSERT_NE(renderer, nullptr);
    const Engine::Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.Size().y, 1.8f, 1e-4f);
    EXPECT_NEAR(bounds.Center.y - bounds.Extents.y, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.Center.x, 10.0f, 1e-4f);
    const Engine::Color colour = renderer->GetMaterial()->GetColor();
    EXPECT_EQ(std::lround(colour.r * 255), 220);
    EXPECT_EQ(std::lround(colour.g * 255), 40);
    EXPECT_EQ(std::lround(colour.b * 255), 40);
    auto* points = model->Mesh()->GetComponentInChildren<Avatar::IAttachPointProvider>(Engine::IncludeInactive::Yes);
    ASSERT_NE(points, nullptr);
    Engine::Transform* head = points->QueryTransformComponent(Avatar::AttachPoint::VFX_Head);
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->Position().y, 1.5f);
    EXPECT_EQ(points->QueryTransformComponent(Avatar::AttachPoint::Prop_R_Hand), nullptr);
}

TEST_F(AvatarStandInsTest, InstancesAreFoundByPlayerAndFeatureWhileTheyLive)
{
    const auto map = m_avatars.CreateInstance(nullptr, "p1", {true, nullptr, State::FeatureState::Map});
    const auto other = m_avatars.CreateInstance(nullptr, "p1", {false, nullptr, State::FeatureState::None});
    const auto mate = m_avatars.CreateInstance(nullptr, "p2", {true, nullptr, State::FeatureState::Map});
    auto found = m_avatars.GetAvatarInstances("p1", State::FeatureState::Map);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], map);
    EXPECT_TRUE(m_avatars.InitInstanceAsync(map, {}, std::nullopt).IsDone());
    map->Dispose();
    m_runtime.Tick();
    EXPECT_TRUE(m_avatars.GetAvatarInstances("p1", State::FeatureState::Map).empty());
    // A model that is gone has nothing to assemble.
    EXPECT_EQ(m_avatars.InitInstanceAsync(map, {}, std::nullopt).Status(), Engine::AsyncOperationStatus::Failed);
}

TEST_F(AvatarStandInsTest, TheBuildCompletesAtOnceAfterSomeFramesWithAFailureOrNever)
{
    using Kind = AvatarManagerStandIn::InitBehaviour::Kind;
    struct Case
    {
        Kind What;
        int Frames;
        int DoneAfter; // frames until done; -1: never
        Engine::AsyncOperationStatus Status;
    };
    const std::vector<Case> cases = {
        {Kind::AtOnce, 1, 0, Engine::AsyncOperationStatus::Succeeded},
        {Kind::AfterFrames, 3, 3, Engine::AsyncOperationStatus::Succeeded},
        {Kind::Fail, 1, 0, Engine::AsyncOperationStatus::Failed},
        {Kind::Never, 1, -1, Engine::AsyncOperationStatus::None},
    };
    for (const Case& c : cases)
    {
        m_avatars.SetInitBehaviour({c.What, c.Frames});
        const auto model = m_avatars.CreateInstance(nullptr, "p1", {true, nullptr, State::FeatureState::Map});
        const auto build = m_avatars.InitInstanceAsync(model, {}, std::nullopt);
        int frames = 0;
        while (!build.IsDone() && frames < 10)
        {
            m_clock->Advance(0.1);
            m_runtime.Tick();
            ++frames;
        }
        EXPECT_EQ(build.IsDone() ? frames : -1, c.DoneAfter) << static_cast<int>(c.What);
        if (build.IsDone())
            EXPECT_EQ(build.Status(), c.Status) << static_cast<int>(c.What);
        model->Dispose();
    }
}

TEST_F(AvatarStandInsTest, TheFirstInventoryAnnouncesThePlayersAvatarData)
{
    std::vector<std::string> announced;
    Core::ChList subscription = Core::StaticCh<Avatar::EvtAvatarDataUpdated>::Subscribe(
        [&](const Avatar::EvtAvatarDataUpdated& evt) { announced.push_back(evt.InstanceID); });
    Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{});
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(AvatarStandInsTest, TheMapAvatarTemplateCarriesTheAvatarEntity)
{
    AvatarManagerStandIn::RegisterContent(m_runtime);
    auto load = m_runtime.Content().LoadAsync<Engine::ObjectTemplate>(Avatar::AvatarHelper::kMapAvatarAddress);
    m_runtime.Tick();
    m_runtime.Tick();
    ASSERT_NE(load.Result(), nullptr);
    Engine::GameObject& made = load.Result()->Instantiate(m_runtime);
    EXPECT_NE(made.GetComponent<Map::Avatar::AvatarMapEntity>(), nullptr);
    load.Release();
}

// The team-up manager as the stand-in's calls reach it.
class RecordingMates final : public Map::ITeamUpMapAvatarManager
{
public:
    std::vector<std::string> Calls;
    [[nodiscard]] int AvatarsVisible() const override { return 0; }
    void SetAvatarsVisible(int) override {}
    void UpdateAllTeamUpMembersAvatarData() override { Calls.push_back("all"); }
    void UpdateTeamUpMemberAvatarDataByPlayerId(const std::string& id) override { Calls.push_back("update " + id); }
    void RemoveTeamUpMemberAvatar(const std::string& id) override { Calls.push_back("remove " + id); }
    void RemoveAllTeamUpMembersAvatars() override { Calls.push_back("remove all"); }
    void UpdateMemberAvatarLocation(const std::string& id, const Corvane::Platform::Mirrin::Location& location,
                                    double heading) override
    {
        Calls.push_back("location " + id + " " + std::to_string(std::lround(location.LatitudeDeg)) + " " +
                        std::to_string(std::lround(heading)));
    }
};

TEST(TeamUpStandIn, BroadcastsReachTheTeamMatesAvatars)
{
    auto mates = std::make_shared<RecordingMates>();
    auto slot = Core::Singleton<Map::ITeamUpMapAvatarManager>::Temp(mates);
    TeamUpStandIn standIn;
    Protos::Rpc::TeamMateLocationBroadcastProto location;
    location.PlayerId = "mate";
    location.PlayerLocation.Mutable().LatDegrees = 41;
    location.Heading = 90;
    Core::StaticCh<Protos::Rpc::TeamMateLocationBroadcastProto>::Send(location);
    Core::StaticCh<Protos::Rpc::DisbandTeamUpBroadcastProto>::Send(Protos::Rpc::DisbandTeamUpBroadcastProto{});
    // No inventory: no team-up to update from.
    Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{});
    EXPECT_EQ(mates->Calls, (std::vector<std::string>{"location mate 41 90", "remove all"}));
}

} // namespace
} // namespace Ruvadi::App
