/*
 * Drives the rift rescue scene frame by frame and watches what it announces on the static
 * channels. A test installs the manager, builds the scene and steps frames: the scene publishes
 * itself once a manager is there, builds its field once the manager reports Running, and later
 * turns the logic's end of game into the complete event. The fixture's subscriptions write the
 * published scene back into the manager and count the other events. A second fixture swaps in the
 * content's own assets and a deferred server, and follows a shot from the drag through request,
 * reply and flight to the hit or miss.
 */
#include "activities/riftrescue/RiftRescueScene.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/IRiftRescueObstacleController.h"
#include "activities/riftrescue/RiftRescueConstants.h"
#include "activities/riftrescue/RiftRescueEnvObjectLoader.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueGameplayContent.h"
#include "activities/riftrescue/RiftRescueGameplayLogic.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueStabilityManager.h"
#include "activities/riftrescue/RiftRescueStabilityReactiveAnimation.h"
#include "activities/riftrescue/RiftRescueStabilityReactiveParticles.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "activities/riftrescue/tests/gameplay/EmitterTestScene.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/ObjectTemplate.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/PointerEventData.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// A manager holding one run: its values, shots and asset list, and whether the runner is in Running.
class RunManager final : public IRiftRescueManager
{
public:
    // Null throughout, so nothing in these tests may depend on init values; the run's settings are
    // handed out by GetGameplayValues.
    [[nodiscard]] const Activities::RiftRescueInitValues* GetInitValues() const override { return nullptr; }
    // Points at the member itself, so a change to Values is seen through a pointer taken earlier;
    // the pointer is good for as long as the manager lives.
    [[nodiscard]] const RiftRescueGameplayValues* GetGameplayValues() const override { return &Values; }
    // Null until the fixture's subscription has stored a published scene, so the answer changes
    // only once the scene has announced itself.
    [[nodiscard]] RiftRescueScene* GetActiveRiftRescueScene() const override { return Published; }
    // A view into Shots: adding a shot while a span is held can leave the span dangling, so the
    // fixtures fill Shots before the scene is built.
    [[nodiscard]] std::span<const RiftRescueProjectileEmitterData> ShotList() const override { return Shots; }
    [[nodiscard]] Boot::Content::IAssetList* AssetList() const override { return Assets; }
    void PrepareAssetMap() override {}
    // Counts calls and prepares nothing, so a test can tell one preparation per run from none or
    // from a repeated one.
    void PreparePool() override { ++PoolsPrepared; }
    void CleanUpPoolAndAssetMap() override {}
    [[nodiscard]] Engine::Object* GetEnvironmentAsset(std::string_view) const override { return nullptr; }
    // Constant, so a test holds the scene back or lets it build with Running alone.
    [[nodiscard]] bool IsReady() const override { return true; }
    [[nodiscard]] bool IsRunning() const override { return Running; }

    RiftRescueGameplayValues Values{nullptr};
    std::vector<RiftRescueProjectileEmitterData> Shots;
    Boot::Content::IAssetList* Assets = nullptr;
    RiftRescueScene* Published = nullptr;
    bool Running = false;
    int PoolsPrepared = 0;
};

// An obstacle controller that records its switches.
class RecordingObstacle final : public Engine::Component, public IRiftRescueObstacleController
{
public:
    // Keeps the whole history and not just the last state, so an unexpected extra switch shows up
    // too.
    void SetEnabled(bool controllerEnabled) override { Switches.push_back(controllerEnabled); }
    std::vector<bool> Switches;
};

// Gives the scene a manager, a gameplay root and a module, and records what it announces.
// InstallManager and Build are separate calls because some tests depend on which of the two comes
// first.
class RiftRescueSceneTest : public Testing::EmitterTestScene
{
protected:
    RiftRescueSceneTest()
    {
        Manager.Assets = &Assets;
        // The first address has no entry in Assets and the second has one. In this order, a build
        // that stopped at the first module it could not load would also lose the pendulum, and the
        // test would notice.
        Manager.Values.ModuleAddresses = {"Module_Missing", "Module_Pendulum"};
        // One shot in the list is what makes the built logic hold exactly one emitter.
        Manager.Shots.push_back(Shot(1, 0.0f, 3));
        // This name is the key by which the content tests later select the emitter with
        // SetActiveEmitter.
        Manager.Shots.front().ShotItem.RefRrscShotConfig = "RRSC_default_shot";
        m_root = std::make_shared<Engine::ObjectTemplate>(std::string(RiftRescueConstants::GameplayRootAddress),
                                                          [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                          {
                                                              auto& root = runtime.CreateObject("Root");
                                                              auto& target = runtime.CreateObject("Target");
                                                              target.GetTransform().SetParent(&root.GetTransform());
                                                              auto& controller =
                                                                  root.AddComponent<RiftRescueTargetController>();
                                                              controller.SetTarget(&target);
                                                              // Left switched off on purpose: the controller being
                                                              // enabled after the build then shows that the scene
                                                              // turned it on.
                                                              controller.SetEnabled(false);
                                                              return root;
                                                          });
        m_module = std::make_shared<Engine::ObjectTemplate>("Module_Pendulum",
                                                            [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                            {
                                                                auto& module = runtime.CreateObject("Pendulum");
                                                                module.AddComponent<RecordingObstacle>();
                                                                return module;
                                                            });
        // The asset list gets raw pointers, so m_root and m_module have to keep the templates
        // alive while scenes can load them.
        Assets.Objects[std::string(RiftRescueConstants::GameplayRootAddress)] = m_root.get();
        Assets.Objects["Module_Pendulum"] = m_module.get();
        // Closes the loop between scene and manager: whatever was published last becomes the
        // manager's active scene, and the count reveals a second publication.
        m_subscriptions.push_back(Core::StaticCh<RiftRescueScene*>::Subscribe(
            [this](RiftRescueScene* scene)
            {
                ++Publications;
                Manager.Published = scene;
            }));
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueGameplayLoaded>::Subscribe(
            [this](const Activities::EvtRiftRescueGameplayLoaded&) { ++Loaded; }));
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Subscribe(
            [this](const Activities::EvtRiftRescueGameplayComplete& e) { Completed.push_back(e.ResultScore); }));
    }

    // From this call on, the singleton is this fixture's Manager. The slot is declared after
    // Manager and so is destroyed before it, which means the singleton is not left holding a
    // manager that has gone.
    void InstallManager() { m_managerSlot = Core::Singleton<IRiftRescueManager>::Temp(Manager); }
    // Only builds the objects; publishing and loading need a Frame afterwards. The component is
    // looked up on the top object itself and dereferenced unchecked, so BuildScene must put it
    // there.
    RiftRescueScene& Build()
    {
        Engine::GameObject& top = RiftRescueGameplayContent::BuildScene(Runtime(), Runtime().ActiveScene());
        return *top.GetComponent<RiftRescueScene>();
    }

    RunManager Manager;
    int Publications = 0;
    int Loaded = 0;
    std::vector<int> Completed;

private:
    // These own the templates that Assets.Objects refers to by raw pointer.
    std::shared_ptr<Engine::ObjectTemplate> m_root;
    std::shared_ptr<Engine::ObjectTemplate> m_module;
    std::optional<Core::Singleton<IRiftRescueManager>::Restore> m_managerSlot;
    std::vector<Core::ChList> m_subscriptions;
};

TEST_F(RiftRescueSceneTest, PublishesItselfOnceOnTheFirstFrameAfterTheManagerIsThere)
{
    RiftRescueScene& scene = Build();
    // Two frames without a manager: the scene has to keep waiting and look again on a later frame,
    // not give up after its first one.
    Frame();
    Frame();
    EXPECT_EQ(Publications, 0);
    InstallManager();
    Frame();
    // Running is still false here, so publication waits for the manager alone and not for the run.
    EXPECT_EQ(Publications, 1);
    EXPECT_EQ(Manager.Published, &scene);
    Frame();
    EXPECT_EQ(Publications, 1);
}

TEST_F(RiftRescueSceneTest, BuildsTheFieldOnceTheRunIsRunningAndSkipsAModuleThatDidNotLoad)
{
    InstallManager();
    RiftRescueScene& scene = Build();
    Frame();
    Frame();
    // Two frames with a manager that is ready but not running leave the field unbuilt, and the
    // logic stays null until then. Code that uses GameplayLogic early must check for that.
    EXPECT_FALSE(scene.IsBuilt());
    EXPECT_EQ(scene.GameplayLogic(), nullptr);
    Manager.Running = true;
    Frame();
    ASSERT_TRUE(scene.IsBuilt());
    EXPECT_EQ(Loaded, 1);
    EXPECT_EQ(Manager.PoolsPrepared, 1);
    ASSERT_NE(scene.GameplayLogic(), nullptr);
    // One entry in the shot list gives one emitter.
    EXPECT_EQ(scene.GameplayLogic()->Emitters().size(), 1u);
    ASSERT_NE(scene.TargetController(), nullptr);
    EXPECT_TRUE(scene.TargetController()->Enabled());
    // The pendulum module was placed under the root although the module before it was missing.
    Engine::GameObject* root = scene.GameplayRootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<RecordingObstacle>(Engine::IncludeInactive::No).size(), 1u);
    // Running is still true on this frame, so the scene must remember that it has built and not
    // load a second time.
    Frame();
    EXPECT_EQ(Loaded, 1);
}

TEST_F(RiftRescueSceneTest, EnableMovementSwitchesTheTargetAndEveryObstacle)
{
    InstallManager();
    Manager.Running = true;
    RiftRescueScene& scene = Build();
    // With the manager installed and already running, a single frame is enough to publish the
    // scene and build the field.
    Frame();
    ASSERT_TRUE(scene.IsBuilt());
    auto* obstacle =
        scene.GameplayRootObject()->GetComponentsInChildren<RecordingObstacle>(Engine::IncludeInactive::No).front();
    // Off comes first because the build has already enabled the target; starting with on would
    // prove nothing about it.
    scene.EnableMovement(false);
    EXPECT_FALSE(scene.TargetController()->Enabled());
    scene.EnableMovement(true);
    EXPECT_TRUE(scene.TargetController()->Enabled());
    // This is the obstacle's full history, so it also shows that the build itself does not switch
    // obstacles, unlike the target controller.
    EXPECT_EQ(obstacle->Switches, (std::vector<bool>{false, true}));
}

TEST_F(RiftRescueSceneTest, TheLogicsEndOfGameBecomesTheCompleteEvent)
{
    InstallManager();
    Manager.Running = true;
    RiftRescueScene& scene = Build();
    Frame();
    ASSERT_NE(scene.GameplayLogic(), nullptr);
    // The 2 passes from the logic's own event through the scene to the static complete event as
    // its ResultScore. No frame runs in between, so the scene must forward it within the call.
    scene.GameplayLogic()->GameComplete().Invoke(2);
    EXPECT_EQ(Completed, (std::vector<int>{2}));
}

// The decorations that follow the stability: made before the game, they listen once it has loaded (told the
// stability at once), ease towards what each change asks for over their smoothing time, and stop listening when
// they go.
TEST_F(RiftRescueSceneTest, TheStabilityDecorationsFollowTheGameOnceItHasLoaded)
{
    InstallManager();
    auto& swirl = Runtime().CreateObject("Swirl");
    // Kept inactive while the components are added and their fields wired, so that they come alive
    // only when SetActive below finds everything in place. The piece is treated the same way.
    swirl.SetActive(false);
    auto& effect = swirl.AddComponent<Engine::ParticleSystem>();
    auto& particles = swirl.AddComponent<RiftRescueStabilityReactiveParticles>();
    particles._particleSystem = &effect;
    auto& piece = Runtime().CreateObject("Piece");
    piece.SetActive(false);
    auto& model = Runtime().CreateObject("PieceModel");
    model.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
    auto& loader = piece.AddComponent<RiftRescueEnvObjectLoader>();
    loader.SetMeshInstance(model.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>());
    auto& pulse = piece.AddComponent<RiftRescueStabilityReactiveAnimation>();
    pulse._objectLoader = &loader;
    pulse._animClip = std::make_shared<Engine::AnimationClip>("Pulse", 1.0f);
    pulse._maxSpeed = 0.5f;
    swirl.SetActive(true);
    piece.SetActive(true);
    // Checked before a frame has run, so the minimum must be in place as soon as activation
    // returns. There is a manager but no scene yet, hence nothing to listen to.
    EXPECT_FLOAT_EQ(effect.Main.SimulationSpeed, 0.1f) << "the minimum speed from the start";
    EXPECT_FALSE(particles.IsListening());

    Manager.Running = true;
    RiftRescueScene& scene = Build();
    // The decorations exist before the scene, yet they are registered by the end of the very frame
    // in which the game loads.
    Frame();
    ASSERT_NE(scene.GameplayLogic(), nullptr);
    EXPECT_TRUE(particles.IsListening());
    EXPECT_TRUE(pulse.IsListening());
    // Relies on the default frame step: 70 frames cover 2 s only if a step is longer than about
    // 0.029 s. With a shorter step the speeds below would still be on their way.
    for (int i = 0; i < 70; ++i)
        Frame(); // past the smoothing time of 2 s at full stability
    // The speed runs against the stability: (0.1 - 1) × 1 + 1 = 0.1 when whole, rising to 1 as the
    // stability nears 0.
    EXPECT_FLOAT_EQ(effect.Main.SimulationSpeed, 0.1f);
    EXPECT_FLOAT_EQ(pulse.ClipSpeed(), 0.5f); // 1 - 1 × 0.5

    // The fixture leaves the limit at the value the gameplay values start with, so a different
    // default there would change the figures below.
    scene.GameplayLogic()->StabilityManager().DecreaseStability(); // 5 misses allowed: 0.8
    Frame();
    // Strictly between the old and the new speed after one frame, which tells easing from a jump
    // to the goal.
    EXPECT_GT(effect.Main.SimulationSpeed, 0.1f) << "on its way";
    EXPECT_LT(effect.Main.SimulationSpeed, 0.28f);
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_NEAR(effect.Main.SimulationSpeed, 0.28f, 1e-5f); // (0.1 - 1) × 0.8 + 1
    EXPECT_NEAR(pulse.ClipSpeed(), 0.6f, 1e-5f);            // 1 - 0.8 × 0.5

    Runtime().Destroy(swirl);
    Frame();
    // Unregister returns true only for a listener that is still registered, so destroying the
    // swirl must have left the pulse's entry alone. The call also removes that entry.
    EXPECT_TRUE(scene.GameplayLogic()->StabilityManager().Unregister(pulse)) << "the other stays registered";
}

TEST_F(RiftRescueSceneTest, DestroyedBeforeRunningLeavesNothingToDispose)
{
    InstallManager();
    RiftRescueScene& scene = Build();
    Frame();
    // After this the scene reference must not be used; what follows looks only at the counters.
    Runtime().Destroy(scene.Owner());
    Frame();
    // The run starts only now, so a scene that had outlived its destruction would build on the
    // next frame and raise both counters.
    Manager.Running = true;
    Frame();
    EXPECT_EQ(Loaded, 0);
    EXPECT_EQ(Manager.PoolsPrepared, 0);
}

// The content's own root, module and projectile, a straight default shot, and the fake server's replies.
class RiftRescueSceneContentTest : public RiftRescueSceneTest
{
protected:
    RiftRescueSceneContentTest()
    {
        // The base constructor has already filled Assets and Values. The root's entry is replaced
        // here under the same address, while Module_Pendulum stays in the map but is no longer
        // listed as a module to load.
        m_root = std::make_shared<Engine::ObjectTemplate>(std::string(RiftRescueConstants::GameplayRootAddress),
                                                          &RiftRescueGameplayContent::BuildGameplayRoot);
        m_module =
            std::make_shared<Engine::ObjectTemplate>(std::string(RiftRescueGameplayContent::kFixtureModuleAddress),
                                                     &RiftRescueGameplayContent::BuildFixtureModule);
        Assets.Objects[std::string(RiftRescueConstants::GameplayRootAddress)] = m_root.get();
        Assets.Objects[std::string(RiftRescueGameplayContent::kFixtureModuleAddress)] = m_module.get();
        // Unlike the entries around it, this is an object built in the runtime and not a template
        // held by the fixture, so its lifetime is the runtime's.
        Assets.Objects[std::string(RiftRescueConstants::DefaultShotAddress)] =
            &RiftRescueGameplayContent::BuildProjectile(Runtime());
        Manager.Values.ModuleAddresses = {std::string(RiftRescueGameplayContent::kFixtureModuleAddress)};
        // Health 3 and 3 misses give one hit and one miss results that are easy to tell apart: 2
        // of 3 health, and a stability of 1 - 1/3.
        Manager.Values.MonsterHealth = 3;
        Manager.Values.MissesUntilLoss = 3;
        // A monster asset without a model: the loader logs that and gives the root's target its health.
        Manager.Values.MonsterPrefabAddress = "Monster_Fixture";
        m_monster = std::make_shared<Engine::ObjectTemplate>("Monster_Fixture",
                                                             [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                             { return runtime.CreateObject("Monster"); });
        Assets.Objects["Monster_Fixture"] = m_monster.get();
        // Has to match the key the projectile was stored under above, or the shot finds no
        // projectile to fly.
        Manager.Shots.front().ShotTier.Address = std::string(RiftRescueConstants::DefaultShotAddress);
        // Hits and misses go into one list, so its order is the order of judging and its size is
        // the number of volleys judged so far.
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Subscribe(
            [this](const Activities::EvtRiftRescueShotHitTarget& e)
            { Volleys.push_back("hit " + std::to_string(e.Health) + "/" + std::to_string(e.MaxHealth)); }));
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Subscribe(
            [this](const Activities::EvtRiftRescueShotMissed& e)
            { Volleys.push_back("miss " + std::to_string(e.Stability).substr(0, 5)); }));
    }

    // A scripted release: a drag from the panel's centre to the point whose aim passes through the world point.
    void PullToward(RiftRescueScene& scene, Engine::Vector3 world)
    {
        RiftRescueInputPanel* panel = scene.InputPanel();
        // Asks the targeting for the inverse of its own aiming, so the test names a world point
        // and needs no screen coordinates.
        const Engine::Vector2 aim = scene.Targeting()->NormalizedPositionAiming(world);
        const auto at = [&](Engine::Vector2 normalized)
        {
            Engine::PointerEventData data;
            data.Position = *panel->ScreenPointOf(normalized);
            // Marks the drag as under way and held by the panel; these are the two fields the
            // panel clears when it cancels a gesture.
            data.Dragging = true;
            data.PointerDrag = &panel->Owner();
            return data;
        };
        // The centre is an arbitrary start, since where a drag begins has no effect on the aim.
        auto begin = at({0.5f, 0.5f});
        panel->OnBeginDrag(begin);
        auto move = at(aim);
        panel->OnDrag(move);
        auto end = at(aim);
        panel->OnEndDrag(end);
    }
    // The argument is the total judged since the test began, not how many more to wait for: the
    // second shot passes 2. The cap of 150 frames turns a shot that is never judged into a failed
    // expectation instead of an endless loop.
    void FlyUntilJudged(std::size_t volleys)
    {
        for (int frame = 0; frame < 150 && Volleys.size() < volleys; ++frame)
            Frame();
    }
    // The index counts requests in the order they were sent, so the first shot is 0 and the second
    // is 1. Only the status is filled in; the rest of the reply keeps its defaults.
    void ReplySuccess(std::size_t index)
    {
        Protos::Rpc::PlayerShotResponseProto reply;
        reply.ErrorStatus = Protos::StatusCode::SUCCESS;
        Rpc.Reply(index, reply);
    }

    Platform::Network::Testing::DeferredGameRpc Rpc;
    std::vector<std::string> Volleys;

private:
    // Initialised from Rpc, which therefore has to be declared first. As a member it takes effect
    // before the constructor body runs, so tests need no separate install step for the server.
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSlot =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    // Separate from the base's private members of the same names, whose templates stay alive as
    // well.
    std::shared_ptr<Engine::ObjectTemplate> m_root;
    std::shared_ptr<Engine::ObjectTemplate> m_module;
    std::shared_ptr<Engine::ObjectTemplate> m_monster;
    std::vector<Core::ChList> m_subscriptions;
};

TEST_F(RiftRescueSceneContentTest, TheFixtureModuleHoldsAPendulumAShieldAndATriggerWithItsMover)
{
    InstallManager();
    Manager.Running = true;
    RiftRescueScene& scene = Build();
    Frame();
    ASSERT_TRUE(scene.IsBuilt());
    Engine::GameObject* root = scene.GameplayRootObject();
    std::vector<ObjectType> types;
    for (auto* object : root->GetComponentsInChildren<RiftRescueObject>(Engine::IncludeInactive::No))
        types.push_back(object->GetObjectType());
    // The comparison is ordered: the root's own target is found before the objects of the module
    // placed under it.
    EXPECT_EQ(types, (std::vector<ObjectType>{ObjectType::Target, ObjectType::Obstacle, ObjectType::SecondaryTarget}));
    // Looked up by interface, so controllers of different classes count together. Four controllers
    // against three typed objects: the two lists do not pair up one to one.
    EXPECT_EQ(root->GetComponentsInChildren<IRiftRescueObstacleController>(Engine::IncludeInactive::No).size(), 4u);
    ASSERT_NE(scene.TargetController()->Target(), nullptr);
}

TEST_F(RiftRescueSceneContentTest, AReleaseAimedAtTheTargetHitsItAndOneAwayFromItMisses)
{
    InstallManager();
    Manager.Running = true;
    RiftRescueScene& scene = Build();
    Frame();
    ASSERT_NE(scene.GameplayLogic(), nullptr);
    // Selected by the config name the base fixture gave its only shot.
    scene.GameplayLogic()->SetActiveEmitter("RRSC_default_shot");
    ASSERT_TRUE(scene.GameplayLogic()->IsShotAvailable());

    // Aims at where the target is now, with no lead for movement during the flight.
    PullToward(scene, scene.TargetController()->Target()->GetTransform().Position());
    // No frame has run since the release, so the request is sent within the drag's end itself.
    ASSERT_EQ(Rpc.Requests.size(), 1u);
    ReplySuccess(0);
    FlyUntilJudged(1);

    // The next pull needs an available shot, so the first volley has to be judged and the emitter
    // offered again by now.
    ASSERT_TRUE(scene.GameplayLogic()->IsShotAvailable());
    // The top-left corner of the aim area, clear of the target, the shield's orbit and the pendulum.
    PullToward(scene, {scene.Targeting()->XMin(), scene.Targeting()->YMax(), 6.0f});
    ASSERT_EQ(Rpc.Requests.size(), 2u);
    ReplySuccess(1);
    FlyUntilJudged(2);
    // The hit takes 1 of 3 health. The miss leaves 1 - 1/3, printed as 0.666667 and cut, not
    // rounded, to five characters; it also shows that the hit before it cost no stability.
    EXPECT_EQ(Volleys, (std::vector<std::string>{"hit 2/3", "miss 0.666"}));
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
