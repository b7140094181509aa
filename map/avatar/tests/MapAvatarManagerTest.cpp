/*
 * Drives MapAvatarManager the way the game does, by sending events on the static channels, and
 * checks what becomes of the player's avatar. The fixture starts the manager with the visibility
 * counter at 1. Tests then send avatar data, opened screens, fixes or encounter events, and call
 * the world's Run where loading, movement or destruction needs time. Results are read from the
 * manager's entity and root, and from the models, updates and cutscene plays the world's fakes
 * record. Handlers run inside Send, so several tests check a state change with no Run in between.
 */
#include "map/avatar/MapAvatarManager.h"

#include "avatar/api/EvtAvatarDataUpdated.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/IEncounterTransitionData.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/avatar/LocationCamera.h"
#include "map/avatar/tests/AvatarTestKit.h"
#include "map/cameras/MapCutsceneInstanceContext.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar
{
namespace
{

using Testing::AvatarSystemsWorld;
using Testing::FixAt;

// Transition data in which only the character varies; the encounter type is the enum's zero value,
// as these tests choose only the hero.
class Transition final : public IEncounterTransitionData
{
public:
    explicit Transition(std::string character) : m_character(std::move(character)) {}
    [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const override { return {}; }
    [[nodiscard]] std::string TransitionCharacter() const override { return m_character; }

private:
    std::string m_character;
};

// The stop-interaction counter is subscribed before the manager starts, so it sees every such
// event from startup on. Root() is valid from Startup until Dispose, and helpers that read it rely
// on that.
class MapAvatarManagerTest : public testing::Test
{
protected:
    MapAvatarManagerTest()
    {
        m_stops =
            Core::StaticCh<EntityStopInteraction>::Subscribe([this](const EntityStopInteraction&) { ++m_stopped; });
        static_cast<void>(m_manager->Startup(0));
        // As an enabled location camera holds it: a hidden avatar is not set up.
        m_manager->SetAvatarVisible(1);
    }
    // Runs before any member is destroyed, so the manager is taken down while its world and
    // singleton slot still exist. A test that has already disposed the manager gets a second
    // Dispose here, which therefore has to be harmless.
    ~MapAvatarManagerTest() override { m_manager->Dispose(); }

    // The weapon is the only part of the data that varies; the tests use it to tell one update
    // from another.
    void AvatarData(const std::string& id, const std::string& weapon = {})
    {
        Ruvadi::Avatar::EvtAvatarDataUpdated evt;
        evt.InstanceID = id;
        evt.Data.RefAvMeleeWeapon = weapon;
        Core::StaticCh<Ruvadi::Avatar::EvtAvatarDataUpdated>::Send(evt);
    }
    void OpenScreen(const std::string& id)
    {
        Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{id});
    }
    // Spawned, loaded and set up.
    AvatarMapEntity& Spawned()
    {
        AvatarData("me");
        m_world.Run(0.3);
        AvatarMapEntity* entity = m_manager->Entity();
        EXPECT_NE(entity, nullptr);
        return *entity;
    }
    void StartTransition(const std::string& character)
    {
        Core::StaticCh<EvtEncounterStartMapTransition>::Send(
            EvtEncounterStartMapTransition{std::make_shared<Transition>(character)});
    }
    // A destroyed child can still be listed under the root, so it is left out; otherwise a
    // replaced avatar could be counted beside its successor.
    [[nodiscard]] int EntitiesUnderRoot() const
    {
        int count = 0;
        for (Engine::Transform* child : m_manager->Root()->GetTransform().Children())
            count += !child->Owner().IsDestroyed() && child->Owner().GetComponent<AvatarMapEntity>() != nullptr ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse: the world exists before the
    // manager and outlives it, and the singleton slot goes before the manager it refers to.
    AvatarSystemsWorld m_world;
    std::shared_ptr<MapAvatarManager> m_manager = std::make_shared<MapAvatarManager>();
    Core::Singleton<IMapAvatarManager>::Restore m_slot = Core::Singleton<IMapAvatarManager>::Temp(m_manager);
    Core::ChList m_stops;
    int m_stopped = 0;
};

TEST_F(MapAvatarManagerTest, SpawnsThePlayersAvatarOnceOnItsFirstData)
{
    ASSERT_NE(m_manager->Root(), nullptr);
    EXPECT_EQ(m_manager->Root()->Name(), "[MapAvatarManager.Root]");
    // Two events before the template has loaded: one spawn.
    AvatarData("me");
    AvatarData("me");
    m_world.Run(0.3);
    ASSERT_NE(m_manager->Entity(), nullptr);
    EXPECT_EQ(EntitiesUnderRoot(), 1);
    // One entity under the root does not prove one load, so the number of models made is checked
    // as well.
    ASSERT_EQ(m_world.Avatars->Made.size(), 1u);
    const auto& model = *m_world.Avatars->Made[0];
    EXPECT_EQ(model.PlayerId(), "me");
    EXPECT_TRUE(model.BuildInfo().Optimize);
    EXPECT_EQ(model.BuildInfo().Feature, State::FeatureState::Map);
    AvatarMapEntity& entity = *m_manager->Entity();
    EXPECT_TRUE(entity.IsModelReady());
    EXPECT_FLOAT_EQ(entity.Mesh()->GetTransform().LocalScale.x, 25.0f);
    EXPECT_EQ(entity.CurrentState(), AvatarStateId::GPSUpdate);
    EXPECT_TRUE(entity.getLocomotor()->PublishesPosition());
}

// The subscription has to come before the spawn, or the first message would be missed. With no fix
// given the avatar stands at the origin, and exactly one message is expected over the whole spawn
// run.
TEST_F(MapAvatarManagerTest, ThePlayersAvatarPublishesItsPositionFromItsFirstFrame)
{
    std::vector<Engine::Vector2> published;
    Core::ChList subscription = Core::StaticCh<EvtMapAvatarPosition>::Subscribe(
        [&](const EvtMapAvatarPosition& evt) { published.push_back(evt.AvatarPosition); });
    Spawned();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_FLOAT_EQ(published[0].x, 0.0f);
    EXPECT_FLOAT_EQ(published[0].y, 0.0f);
}

TEST_F(MapAvatarManagerTest, MapScreenSpawnsWhenThereIsNoAvatarAndResetsItOtherwise)
{
    OpenScreen("hub");
    m_world.Run(0.3);
    EXPECT_EQ(m_manager->Entity(), nullptr);
    OpenScreen("map");
    m_world.Run(0.3);
    ASSERT_NE(m_manager->Entity(), nullptr);
    AvatarMapEntity* first = m_manager->Entity();
    // No hero called "nobody" is registered and no time is run, so the avatar stays in the preload
    // state until the second opening of the map resets it.
    first->DoTransform(Engine::Vector3(0, 0, 50), "nobody", nullptr);
    EXPECT_EQ(first->CurrentState(), AvatarStateId::Transition_Preload);
    OpenScreen("map");
    EXPECT_EQ(m_manager->Entity(), first);
    EXPECT_EQ(first->CurrentState(), AvatarStateId::GPSUpdate);
    EXPECT_EQ(m_world.Avatars->Made.size(), 1u);
}

// An avatar spawned by the map screen is provisional: the first avatar data builds a new one
// instead of updating it. The old entity's pointer is only compared from then on, never followed.
TEST_F(MapAvatarManagerTest, TheFirstDataAfterAScreenSpawnReplacesTheAvatar)
{
    OpenScreen("map");
    m_world.Run(0.3);
    AvatarMapEntity* first = m_manager->Entity();
    ASSERT_NE(first, nullptr);
    AvatarData("me");
    m_world.Run(0.3);
    EXPECT_NE(m_manager->Entity(), first);
    // Counting the entities catches a replacement that leaves the old avatar beside the new one.
    EXPECT_EQ(EntitiesUnderRoot(), 1);
    // The old model went with its entity.
    EXPECT_EQ(m_world.Avatars->Made[0]->Mesh(), nullptr);
}

TEST_F(MapAvatarManagerTest, EncounterEndsResetTheAvatarExceptCampaignOnes)
{
    AvatarMapEntity& entity = Spawned();
    entity.DoTransform(Engine::Vector3(0, 0, 50), "nobody", nullptr);
    Combat::Presentation::EvtEncounterResolved campaign;
    // Selects the campaign alternative of the encounter source. The second event below has no
    // source at all and counts as an ordinary encounter, so it resets the avatar.
    campaign.EncounterSource.emplace().MutableCampaign();
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(campaign);
    EXPECT_EQ(entity.CurrentState(), AvatarStateId::Transition_Preload);
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(Combat::Presentation::EvtEncounterResolved{});
    EXPECT_EQ(entity.CurrentState(), AvatarStateId::GPSUpdate);
}

// Values are passed to SetAvatarVisible one after another, and Active is the root's expected state
// after the last. Values must not be empty, since its last element is read.
struct VisibleCase
{
    const char* Name;
    std::vector<int> Values;
    bool Active;
};

class MapAvatarVisibility : public MapAvatarManagerTest, public testing::WithParamInterface<VisibleCase>
{
};

// The values are absolute, not increments: {1, 2, 1, 0} ends with a counter of 0 and a hidden
// root, where adding them up would leave it shown. The fixture has already set 1, so the case {0}
// checks hiding a shown root.
TEST_P(MapAvatarVisibility, RootIsActiveExactlyWhileTheCounterIsAboveZero)
{
    for (const int value : GetParam().Values)
        m_manager->SetAvatarVisible(value);
    EXPECT_EQ(m_manager->Root()->ActiveSelf(), GetParam().Active);
    EXPECT_EQ(m_manager->AvatarVisible(), GetParam().Values.back());
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MapAvatarVisibility,
                         testing::Values(VisibleCase{"StartsHidden", {0}, false}, VisibleCase{"Shown", {1}, true},
                                         VisibleCase{"TwoHolders", {1, 2}, true},
                                         VisibleCase{"LastHolderGone", {1, 2, 1, 0}, false},
                                         VisibleCase{"BelowZeroAndBack", {0, -1, 0}, false},
                                         VisibleCase{"BelowZeroThenOne", {-1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapAvatarManagerTest, FixesAndHeadingsGoToTheLocomotorOnceThereIsAnAvatar)
{
    // Dropped: no avatar yet.
    Core::StaticCh<Corvane::Platform::Mirrin::Location>::Set(FixAt(50, 0));
    AvatarMapEntity& entity = Spawned();
    Core::StaticCh<Corvane::Platform::Mirrin::Location>::Set(FixAt(0, 20, 1));
    Core::StaticCh<Corvane::Platform::Mirrin::CompassHeading>::Set({90, 1});
    m_world.Run(2.0);
    // An x still near 0 shows that the fix sent before the spawn was not kept and applied later.
    // The bounds on z and on the turn are loose because the avatar moves and turns gradually; they
    // only prove that both have begun.
    const Engine::Vector3 at = entity.Owner().GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_GT(at.z, 0.1f);
    EXPECT_GT(entity.Owner().GetTransform().Rotation().EulerAngles().y, 1.0f);
    // The channels are static and hold their last value, so a fix or heading left here would reach
    // the tests that follow.
    Core::StaticCh<Corvane::Platform::Mirrin::Location>::Clear();
    Core::StaticCh<Corvane::Platform::Mirrin::CompassHeading>::Clear();
}

TEST_F(MapAvatarManagerTest, AnEncounterEndedDuringAWalkLetsTheAvatarReachWhereTheDeviceStands)
{
    // The player walks north at 1.4 m/s, a fix a second, and an encounter tapped on the way ends while the avatar
    // is on its way to a fix; the player stands there from then on, the device reporting the same fix every
    // second. The avatar, the location camera and the reported position all come to where the player stands.
    namespace Mirrin = Corvane::Platform::Mirrin;
    std::vector<Engine::Vector2> published;
    Core::ChList subscription = Core::StaticCh<EvtMapAvatarPosition>::Subscribe(
        [&](const EvtMapAvatarPosition& evt) { published.push_back(evt.AvatarPosition); });
    AvatarMapEntity& entity = Spawned();
    AvatarLocomotor& motor = *entity.getLocomotor();
    auto& cameraObject = m_world.Runtime().CreateObject("map camera");
    auto& view = cameraObject.AddComponent<LocationCamera>();
    constexpr double kStepM = 1.4;
    int second = 0;
    double standsAtM = 0;
    for (second = 1; second <= 60; ++second)
    {
        standsAtM = kStepM * second;
        // Taken before the fix is set, because the locomotor handles the fix inside Set; a changed
        // count afterwards means this very fix was collected.
        const std::size_t moves = motor.Settings().CollectedPositions.size();
        Core::StaticCh<Mirrin::Location>::Set(FixAt(0, standsAtM, second));
        // A new move has started toward this fix: the encounter ends now.
        if (second >= 15 && motor.Data().moveTween.IsActive() && motor.Data().moveTween.Elapsed() == 0.0 &&
            motor.Settings().CollectedPositions.size() != moves)
            break;
        m_world.Run(1.0);
    }
    ASSERT_LE(second, 60) << "no move started after 15 s";
    const auto walkedTo = static_cast<float>(standsAtM);
    // The avatar must be well short of the player, or reaching the spot later would prove nothing.
    ASSERT_GE(walkedTo - entity.Owner().GetTransform().Position().z, 5.0f) << "the avatar is on its way";

    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(Combat::Presentation::EvtEncounterResolved{});
    EXPECT_EQ(entity.CurrentState(), AvatarStateId::GPSUpdate);
    EXPECT_FALSE(motor.Data().moveTween.IsActive()) << "the encounter's end stopped the move";
    for (int standing = 1; standing <= 120; ++standing)
    {
        // The position stays the same while the time goes on from the second at which the walk
        // broke off, so each fix is newer than the last.
        Core::StaticCh<Mirrin::Location>::Set(FixAt(0, standsAtM, second + standing));
        m_world.Run(1.0);
    }
    const Engine::Vector3 at = entity.Owner().GetTransform().Position();
    EXPECT_NEAR(at.z, walkedTo, 1e-2f);
    EXPECT_NEAR(view.Org().z, walkedTo, 1e-2f);
    ASSERT_FALSE(published.empty());
    // The published position is two-dimensional: its y carries the world's z.
    EXPECT_NEAR(published.back().y, walkedTo, 1e-2f);
    Core::StaticCh<Mirrin::Location>::Clear();
}

// The data that spawns the avatar is not an update, so only the sword is recorded; data for
// another player's id is ignored.
TEST_F(MapAvatarManagerTest, LaterDataOfThePlayerRebuildsItsModel)
{
    Spawned();
    AvatarData("me", "sword");
    AvatarData("someone", "axe");
    ASSERT_EQ(m_world.Avatars->Updates.size(), 1u);
    EXPECT_EQ(m_world.Avatars->Updates[0], (std::pair<std::string, std::string>{"me", "sword"}));
}

TEST_F(MapAvatarManagerTest, TransitionPlaysTheCinematicWithTheAvatarAndTheHero)
{
    m_world.AddTransitionCinematic();
    // The hero's asset name is "ent_" followed by the transition's character, so "hero1" finds
    // "ent_hero1".
    m_world.AddHero("ent_hero1");
    AvatarMapEntity& entity = Spawned();
    // The root of the playback is the entity's world pose, its scale included.
    entity.Owner().GetTransform().SetPositionAndRotation(Engine::Vector3(3, 0, 4),
                                                         Engine::Quaternion::Euler(Engine::Vector3(0, 90, 0)));
    entity.Owner().GetTransform().LocalScale = Engine::Vector3(2, 2, 2);
    StartTransition("hero1");
    m_world.Run(0.3);
    ASSERT_EQ(m_world.Playback->Plays.size(), 1u);
    const auto& play = m_world.Playback->Plays[0];
    EXPECT_FLOAT_EQ(play.Root.Position.x, 3.0f);
    EXPECT_FLOAT_EQ(play.Root.Position.z, 4.0f);
    EXPECT_NEAR(play.Root.Rotation.EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(play.Root.Scale, 2.0f);
    auto context = std::dynamic_pointer_cast<Cameras::MapCutsceneInstanceContext>(play.Cutscene->InstanceContext);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetRoleReplacement(Cameras::ActorRole::Avatar), entity.Mesh());
    Engine::GameObject* hero = context->GetRoleReplacement(Cameras::ActorRole::ChosenCharacter);
    ASSERT_NE(hero, nullptr);
    // The hero waits inactive under the avatar's object, ready to take its role in the cutscene.
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_EQ(hero->GetTransform().Parent(), &entity.Owner().GetTransform());
    EXPECT_FLOAT_EQ(context->MeshScale(), 25.0f);

    // The token tells whether the hero still exists without touching the raw pointer, which must
    // not be used once the playback has finished.
    const std::weak_ptr<const void> heroLife = hero->LifeToken();
    m_world.Playback->Finish(0);
    m_world.Run(0.1);
    EXPECT_TRUE(heroLife.expired());
    EXPECT_TRUE(play.Playing->Disposed);
    // A cinematic that plays through sends no stop of the map interaction; only the early ends
    // tested below do.
    EXPECT_EQ(m_stopped, 0);
}

// With no "ent_unknown_hero" registered, the missing model is logged once and the cinematic still
// plays, using the default hero.
TEST_F(MapAvatarManagerTest, TransitionWithoutTheHerosModelPlaysWithTheDefaultHero)
{
    Core::Testing::LogCapture log;
    m_world.AddTransitionCinematic();
    m_world.AddHero("ent_DefaultMapHero");
    Spawned();
    StartTransition("unknown_hero");
    m_world.Run(0.3);
    EXPECT_EQ(m_world.Playback->Plays.size(), 1u);
    EXPECT_EQ(log.Containing("Map Rift Rescue Object: Mesh Assembler does not exist for: unknown_hero").size(), 1u);
}

// Cinematic and DefaultHero say which assets are registered; Fatal is the text expected after
// "Assert failed: ".
struct EarlyEndCase
{
    const char* Name;
    bool Cinematic;
    bool DefaultHero;
    const char* Fatal;
};

class MapAvatarTransitionEnd : public MapAvatarManagerTest, public testing::WithParamInterface<EarlyEndCase>
{
};

// The requested hero never exists here, so DefaultHero alone decides whether one is found. Each
// case withholds a single asset, which ties the logged assertion to its cause, and the interaction
// must be stopped exactly once.
TEST_P(MapAvatarTransitionEnd, EndingWithoutTheCinematicEndsTheMapInteraction)
{
    Core::Testing::LogCapture log;
    if (GetParam().Cinematic)
        m_world.AddTransitionCinematic();
    if (GetParam().DefaultHero)
        m_world.AddHero("ent_DefaultMapHero");
    Spawned();
    StartTransition("unknown_hero");
    m_world.Run(0.3);
    EXPECT_TRUE(m_world.Playback->Plays.empty());
    EXPECT_EQ(log.Containing(std::string("Assert failed: ") + GetParam().Fatal).size(), 1u);
    EXPECT_EQ(m_stopped, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapAvatarTransitionEnd,
                         testing::Values(EarlyEndCase{"NoCinematic", false, true, "Map to Incident cine was null"},
                                         EarlyEndCase{"NoHero", true, false,
                                                      "Map to Incident hero assembler was null"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapAvatarManagerTest, DisposeRemovesTheAvatarAndZeroesTheCounter)
{
    AvatarMapEntity& entity = Spawned();
    const std::weak_ptr<const void> life = entity.Owner().LifeToken();
    // Raised to 2 so that the zero checked below can only come from Dispose.
    m_manager->SetAvatarVisible(2);
    m_manager->Dispose();
    // Gives the destruction of the avatar's object time to take effect before its token is
    // checked.
    m_world.Run(0.1);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(m_manager->Entity(), nullptr);
    EXPECT_EQ(m_manager->Root(), nullptr);
    EXPECT_EQ(m_manager->AvatarVisible(), 0);
}

} // namespace
} // namespace Ruvadi::Map::Avatar
