// An entity's visuals by band: the asset map's copies, the handler's lookups, loads and releases (a failed visual,
// a release while loading, a callback that throws), and the sounds of band changes with the entity in and out of
// the map camera's view.

#include "animation/api/AnimEventActionBase.h"
#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/tests/TestRuntime.h"
#include "map/entities/EntityVisibilityAssetMapHandler.h"
#include "map/entities/EntityVisibilityAudioHandler.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using Band = MapEntityInteractionState;
using Loaded = EntityVisibilityAssetMapHandler::LoadedVisuals;

// The test is on the optional, not on its text: `std::nullopt` leaves the entry without a
// reference, while a string, even a default-constructed one, gives it one. Tests use the first
// form for a band that shows nothing.
EntityVisibilityAssetMapEntry Entry(Band band, std::optional<std::string> visual)
{
    EntityVisibilityAssetMapEntry entry;
    entry.interactionState = band;
    if (visual)
        entry.visualReference = EntityVisualReference(*visual);
    return entry;
}

TEST(EntityVisualThresholdAssetMap, GivesCopiesWithReferencesOfTheirOwn)
{
    // Two entries come through the constructor and one through `AddEntries`, so the checks below
    // also show that added entries follow the first ones in order.
    EntityVisualThresholdAssetMap map("visuals", {Entry(Band::NEAR, "near"), Entry(Band::MID_1, std::nullopt)});
    const std::vector<EntityVisibilityAssetMapEntry> more = {Entry(Band::FAR, "far")};
    map.AddEntries(more);

    const auto entries = map.GetEntries();

    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].interactionState, Band::NEAR);
    ASSERT_TRUE(entries[0].visualReference.has_value());
    EXPECT_EQ(entries[0].visualReference->AssetGUID(), "near");
    // A copy starts without a load operation, so what one holder loads or releases through its
    // reference doesn't show up in another holder's copy.
    EXPECT_FALSE(entries[0].visualReference->OperationHandle().has_value());
    EXPECT_FALSE(entries[1].visualReference.has_value());
    EXPECT_EQ(entries[2].visualReference->AssetGUID(), "far");
}

class Visuals : public Engine::TestRuntime
{
protected:
    // Gives each test a runtime that is also reachable through the singleton, and content with
    // three templates whose objects are named after their keys. The name checks in the tests rely
    // on that naming.
    void SetUp() override
    {
        // Must come first, because the lines below dereference `Runtime`.
        TestRuntime::SetUp();
        m_runtimeSlot.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        // The lambda keeps only the pointer `key`. That is enough because the keys are string
        // literals, which outlive the loop and the registered templates; a pointer into a local
        // string would dangle.
        for (const char* key : {"near_visual", "near_second", "far_visual"})
            Runtime->Content().Register(
                key, std::make_shared<Engine::ObjectTemplate>(key,
                                                              [key](Engine::Runtime& runtime) -> Engine::GameObject&
                                                              { return runtime.CreateObject(key); }));
    }
    void TearDown() override
    {
        // The singleton slot is given back while the runtime it refers to still exists; the base
        // tears down afterwards.
        m_runtimeSlot.reset();
        TestRuntime::TearDown();
    }

    // The shared map for most tests, built so that the two ways of counting differ. Over all
    // entries, `near_visual` is 0, MID_1 is 1, `near_second` is 2 and `far_visual` is 3; over
    // entries with a visual, they are 0, none, 1 and 2. Changing the order or number of entries
    // changes the expected indices in several tests.
    static std::shared_ptr<EntityVisualThresholdAssetMap> NearAndFar()
    {
        // NEAR twice and MID_1 without a visual: MID bands show nothing.
        return std::make_shared<EntityVisualThresholdAssetMap>(
            "spawn_visuals", std::vector{Entry(Band::NEAR, "near_visual"), Entry(Band::MID_1, std::nullopt),
                                         Entry(Band::NEAR, "near_second"), Entry(Band::FAR, "far_visual")});
    }
    // The loads of a key that are still held. Tests add it up over the keys to show that a release
    // lets go of everything: 3 after a full load, 0 after the release.
    [[nodiscard]] int Live(const char* key) const { return Runtime->Content().CountsOf(key).Live; }

    // The callback's answers, in order.
    std::vector<std::optional<Loaded>> Answers;
    // Makes a callback that tells three outcomes apart: no element in `Answers` means it wasn't
    // called, an element without a value means the load failed, and an empty list means there was
    // nothing to load. It captures the fixture, so it must not be called after the test.
    EntityVisibilityAssetMapHandler::LoadCallback Record()
    {
        return [this](std::optional<Loaded> loaded)
        {
            Answers.push_back(std::move(loaded));
        };
    }

private:
    // Optional because the slot can be taken only once `SetUp` has a runtime, and has to be given
    // back at a set point in `TearDown`.
    std::optional<Core::Singleton<Engine::Runtime>::Restore> m_runtimeSlot;
};

TEST_F(Visuals, LookUpTheFirstEntryOfABandAndItsIndexAmongTheVisuals)
{
    EntityVisibilityAssetMapHandler handler(NearAndFar());

    // All four entries count here, including MID_1, although only three of them have something to
    // load.
    EXPECT_EQ(handler.GetAssetCount(), 4);
    ASSERT_NE(handler.GetVisibilityMapping(Band::NEAR), nullptr);
    EXPECT_EQ(handler.GetVisibilityMapping(Band::NEAR)->visualReference->AssetGUID(), "near_visual");
    // MID_1 has an entry without a visual, so its mapping exists but holds no reference. MID_2 has
    // no entry and gives null. Callers have to check for both.
    ASSERT_NE(handler.GetVisibilityMapping(Band::MID_1), nullptr);
    EXPECT_FALSE(handler.GetVisibilityMapping(Band::MID_1)->visualReference.has_value());
    EXPECT_EQ(handler.GetVisibilityMapping(Band::MID_2), nullptr);

    // Counted among the entries that have a visual only.
    EXPECT_EQ(handler.GetVisibilityMappingIndex(Band::NEAR), 0);
    // `near_visual` is 0 and `near_second` is 1; MID_1 is skipped, so the far visual is 2 although
    // its entry is at position 3.
    EXPECT_EQ(handler.GetVisibilityMappingIndex(Band::FAR), 2);
    EXPECT_EQ(handler.GetVisibilityMappingIndex(Band::MID_1), -1);
}

TEST_F(Visuals, LoadEveryVisualThenCallBackInEntryOrderAndReleaseThem)
{
    // Only one of the three visuals is slow, so the check after the first frame shows that the
    // callback waits for the last load and doesn't hand out a partial list.
    Runtime->Content().SetLoadBehaviour("far_visual", Engine::LoadBehaviour::AfterFrames(3));
    EntityVisibilityAssetMapHandler handler(NearAndFar());

    const auto operation = handler.LoadAssets(Record());
    Frame();
    EXPECT_TRUE(Answers.empty()); // the far visual is still on its way
    Frame();
    Frame();

    ASSERT_EQ(Answers.size(), 1U);
    ASSERT_TRUE(Answers[0].has_value());
    ASSERT_EQ(Answers[0]->size(), 3U);
    EXPECT_EQ((*Answers[0])[0]->Name(), "near_visual");
    EXPECT_EQ((*Answers[0])[1]->Name(), "near_second");
    EXPECT_EQ((*Answers[0])[2]->Name(), "far_visual");
    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Succeeded);
    // The handler's own reference and the list given to the callback point at the same object; the
    // callback doesn't get a copy.
    EXPECT_EQ(handler.GetVisibilityMapping(Band::FAR)->visualReference->Asset(), (*Answers[0])[2]);
    EXPECT_EQ(Live("near_visual") + Live("near_second") + Live("far_visual"), 3);

    handler.ReleaseAssets();

    EXPECT_EQ(Live("near_visual") + Live("near_second") + Live("far_visual"), 0);
    // Releasing clears the loaded asset but keeps the entry and its reference, so the band can
    // still be looked up.
    EXPECT_EQ(handler.GetVisibilityMapping(Band::FAR)->visualReference->Asset(), nullptr);
}

// As an entity base sees it: a handler made through the loaded map, entry indices over every entry, and the band's
// visual once loaded (none for a band whose entry has no visual).
TEST_F(Visuals, AnEntityBaseLoadsThroughTheLoadedMapAndFindsEachBandsVisual)
{
    const LoadedEntityVisualAssetMap loadedMap(NearAndFar());
    const std::unique_ptr<IEntityVisualAssets> assets = loadedMap.CreateHandler();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->EntryIndex(Band::NEAR), 0);
    EXPECT_EQ(assets->EntryIndex(Band::MID_1), 1);
    // 3, where `GetVisibilityMappingIndex` gives 2 for the same map: this index counts MID_1 too.
    // The two kinds of index must not be mixed.
    EXPECT_EQ(assets->EntryIndex(Band::FAR), 3);
    EXPECT_EQ(assets->EntryIndex(Band::MID_3), -1);
    EXPECT_EQ(assets->LoadedVisual(0), nullptr); // not loaded yet

    std::vector<std::optional<std::vector<const Engine::Object*>>> answers;
    assets->LoadAssets([&answers](const std::optional<std::vector<const Engine::Object*>>& loaded)
                       { answers.push_back(loaded); });
    Frame();

    ASSERT_EQ(answers.size(), 1U);
    ASSERT_TRUE(answers[0].has_value());
    // Three visuals for four entries, so a position in this list is not an entry index: the far
    // visual is third here but is asked for below as `LoadedVisual(3)`.
    EXPECT_EQ(answers[0]->size(), 3U);
    ASSERT_NE(assets->LoadedVisual(0), nullptr);
    EXPECT_EQ(assets->LoadedVisual(0)->Name(), "near_visual");
    EXPECT_EQ(assets->LoadedVisual(1), nullptr); // MID_1 shows nothing
    ASSERT_NE(assets->LoadedVisual(3), nullptr);
    EXPECT_EQ(assets->LoadedVisual(3)->Name(), "far_visual");
    EXPECT_EQ(assets->LoadedVisual(4), nullptr);
    // -1 is what `EntryIndex` returns for a band without an entry, so its result can be passed on
    // unchecked and simply gives no visual. Index 4, one past the last entry, is treated the same
    // way.
    EXPECT_EQ(assets->LoadedVisual(-1), nullptr);

    assets->ReleaseAssets();
    EXPECT_EQ(Live("near_visual"), 0);
    EXPECT_EQ(assets->LoadedVisual(0), nullptr);
}

TEST_F(Visuals, OneFailedVisualMakesTheWholeLoadNone)
{
    // Only the middle visual fails, so the handler is left with two loads that worked and one that
    // didn't.
    Runtime->Content().SetLoadBehaviour("near_second", Engine::LoadBehaviour::Fail("bundle missing"));
    EntityVisibilityAssetMapHandler handler(NearAndFar());

    handler.LoadAssets(Record());
    Frame();
    Frame();

    ASSERT_EQ(Answers.size(), 1U);
    // The answer has no value at all; the two visuals that did load aren't offered as a shorter
    // list.
    EXPECT_FALSE(Answers[0].has_value());
    EXPECT_EQ(LinesContaining("near_second"), 1); // the content toolbox names the failed address
    // After a failed load the release is still needed to reach the count of 0 for the two visuals
    // that loaded.
    handler.ReleaseAssets();
    EXPECT_EQ(Live("near_visual") + Live("far_visual"), 0);
}

TEST_F(Visuals, AMapWithoutVisualsCallsBackAtOnceWithAnEmptyList)
{
    EntityVisibilityAssetMapHandler handler(std::make_shared<EntityVisualThresholdAssetMap>(
        "markers", std::vector{Entry(Band::NEAR, std::nullopt), Entry(Band::FAR, std::string())}));

    const auto operation = handler.LoadAssets(Record());

    // No frame has run since `LoadAssets`, so the callback came from inside that call. Whatever a
    // callback uses must therefore be ready before the load is started.
    ASSERT_EQ(Answers.size(), 1U);
    ASSERT_TRUE(Answers[0].has_value());
    // An empty list rather than no value: having nothing to load counts as success.
    EXPECT_TRUE(Answers[0]->empty());
    EXPECT_TRUE(operation.IsDone());
}

TEST_F(Visuals, ALoadEndingAfterItsReleaseCallsNothingAndKeepsNothing)
{
    // Two frames per load leave room for one frame before the release and put the end of the loads
    // after it.
    for (const char* key : {"near_visual", "near_second", "far_visual"})
        Runtime->Content().SetLoadBehaviour(key, Engine::LoadBehaviour::AfterFrames(2));
    // Held by pointer so that one handler can be destroyed in mid-load while the other lives on
    // after an explicit release. Both record into the same `Answers`, so one check covers them.
    auto released = std::make_unique<EntityVisibilityAssetMapHandler>(NearAndFar());
    auto dropped = std::make_unique<EntityVisibilityAssetMapHandler>(NearAndFar());
    released->LoadAssets(Record());
    dropped->LoadAssets(Record());
    Frame();

    released->ReleaseAssets(); // the entity gave up its visuals
    dropped.reset();           // the entity went
    Frame();
    Frame();

    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(Live("near_visual") + Live("near_second") + Live("far_visual"), 0);
}

TEST_F(Visuals, ASecondLoadWaitsForTheFirstsLoadsAndTakesOver)
{
    EntityVisibilityAssetMapHandler handler(NearAndFar());
    int firstCalls = 0;

    handler.LoadAssets([&firstCalls](std::optional<Loaded> /*loaded*/) { ++firstCalls; });
    // Started before any frame has run, so the first call's loads are still under way. Its
    // callback is replaced, not queued: only this one is answered.
    handler.LoadAssets(Record());
    Frame();
    Frame();

    EXPECT_EQ(firstCalls, 0);
    ASSERT_EQ(Answers.size(), 1U);
    ASSERT_TRUE(Answers[0].has_value());
    EXPECT_EQ(Answers[0]->size(), 3U);
    EXPECT_EQ(Runtime->Content().CountsOf("near_visual").Completed, 1); // loaded once
}

TEST_F(Visuals, ACallbackThatThrowsFailsTheOperation)
{
    EntityVisibilityAssetMapHandler handler(NearAndFar());

    // The exception must not leave `Frame()`, where the load ends; it is seen only as the failed
    // status of the operation.
    const auto operation =
        handler.LoadAssets([](std::optional<Loaded> /*loaded*/) { throw std::runtime_error("no parent"); });
    Frame();
    Frame();

    EXPECT_EQ(operation.Status(), Engine::AsyncOperationStatus::Failed);
}

// An entity at the origin and the map camera 10 m south of it looking north, found by its tag.
class VisibilityAudio : public Engine::TestRuntime
{
protected:
    using AudioState = EntityVisibilityAudioHandler::State;

    void SetUp() override
    {
        TestRuntime::SetUp();
        m_tagsSlot.emplace(Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(m_tags));
        CameraObject = &Runtime->CreateObject("map camera");
        // The identity rotation looks along +z, so the entity at the origin is 10 m straight
        // ahead.
        CameraObject->GetTransform().SetPositionAndRotation({0.0f, 0.0f, -10.0f}, Engine::Quaternion::Identity());
        CameraObject->AddComponent<Engine::Camera>();
        CameraObject->AddComponent<Boot::Services::RuntimeTagHelper>(std::vector<std::string>{})
            .AddUniqueTag(EntityVisibilityAudioHandler::MAP_CAMERA_RUNTIME_TAG);
        Entity = &Runtime->CreateObject("entity");
    }
    void TearDown() override
    {
        // The runtime goes first, while the tag manager is still in its slot and the fixture's
        // members still exist: an entity that goes while near can play its exit sound, which looks
        // for the camera and writes to `Played`.
        Runtime.reset();
        m_tagsSlot.reset();
        TestRuntime::TearDown();
    }

    // Adds the handler with recording actions for both sounds and leaves its other settings at
    // their defaults. `handleSpawning` decides whether the first `UpdateVisibility` may already
    // play a sound or only sets the handler up.
    EntityVisibilityAudioHandler& Add(bool handleSpawning)
    {
        EntityVisibilityAudioHandler::Settings settings;
        settings.OnEnterAudioAction = Play("enter");
        settings.OnExitAudioAction = Play("exit");
        settings.HandleEntitySpawning = handleSpawning;
        return Entity->AddComponent<EntityVisibilityAudioHandler>(std::move(settings));
    }
    // Despite its name it plays nothing yet: it makes the action that notes `name` when the
    // handler runs it.
    EntityVisibilityAudioHandler::AudioAction Play(std::string name)
    {
        return std::make_shared<const RecordingAction>(*this, std::move(name));
    }
    // z = -50 is 40 m behind the camera, which stands at z = -10 and looks the other way.
    void OutOfView() { Entity->GetTransform().SetPositionAndRotation({0.0f, 0.0f, -50.0f}, {}); }
    void InView() { Entity->GetTransform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, {}); }

    Engine::GameObject* CameraObject = nullptr;
    Engine::GameObject* Entity = nullptr;
    std::vector<std::string> Played;

private:
    // Plays nothing: notes each action's id, checking where and how it is run.
    class RecordingAction final : public Animation::AnimEventActionBase
    {
    public:
        RecordingAction(VisibilityAudio& test, std::string id) : m_test(test), m_id(std::move(id)) {}
        void OnEvent(Engine::Transform* src, Animation::Events::IAnimEventContextList* ctx,
                     const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const override
        {
            EXPECT_EQ(src, &m_test.Entity->GetTransform());
            EXPECT_EQ(ctx, nullptr);
            EXPECT_EQ(e, nullptr);
            EXPECT_EQ(defaultAttach, Avatar::Mesh::AttachPoint::None);
            m_test.Played.push_back(m_id);
        }

    private:
        // A reference to the fixture, through which the const `OnEvent` can still add to `Played`.
        // The fixture must outlive the handler holding this action, which `TearDown` ensures by
        // dropping the runtime first.
        VisibilityAudio& m_test;
        std::string m_id;
    };

    std::shared_ptr<Boot::Services::RuntimeTagManager> m_tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    std::optional<Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore> m_tagsSlot;
};

TEST_F(VisibilityAudio, DefaultFlagsPlayEnterOnNearAndExitOnLeavingIt)
{
    auto& audio = Add(false);

    // One band change and what holds after it. `Played` is the whole list of sounds so far, not
    // just those of this step, so a silent step repeats the list of the step before.
    struct Step
    {
        Band To;
        std::vector<std::string> Played;
        AudioState Recorded;
    };
    using Sounds = std::vector<std::string>;
    const Step steps[] = {
        {Band::FAR, {}, AudioState::None},                         // the first call only sets the handler up
        {Band::FAR, {"exit"}, AudioState::Far},                    // then a change from None, inside every set
        {Band::NEAR, {"exit", "enter"}, AudioState::Near},         // Far to Near
        {Band::MID_2, {"exit", "enter", "exit"}, AudioState::Mid}, // Near to Mid
        {Band::MID_1, {"exit", "enter", "exit"}, AudioState::Mid}, // the same band: nothing
        {Band::FAR, {"exit", "enter", "exit"}, AudioState::Far},   // Mid to Far: nothing
        {Band::NEAR, Sounds{"exit", "enter", "exit", "enter"}, AudioState::Near}, // Far to Near again
    };
    // One handler goes through all the steps, so each result depends on the state left by the
    // earlier ones; steps can't be reordered or removed alone.
    for (const auto& step : steps)
    {
        audio.UpdateVisibility(step.To);
        EXPECT_EQ(Played, step.Played) << static_cast<int>(step.To);
        EXPECT_EQ(audio.CurrentState(), step.Recorded) << static_cast<int>(step.To);
    }
    EXPECT_TRUE(audio.IsInsideInteractionRange());
}

TEST_F(VisibilityAudio, HandlingSpawningPlaysTheExitSoundForAFirstBandOutsideNear)
{
    auto& audio = Add(true);

    // The very first call, yet it plays and records a state, whereas with the flag off the first
    // call leaves the state at None.
    audio.UpdateVisibility(Band::MID_3); // None counts as inside every set

    EXPECT_EQ(Played, (std::vector<std::string>{"exit"}));
    EXPECT_EQ(audio.CurrentState(), AudioState::Mid);
}

TEST_F(VisibilityAudio, OutOfViewChangesAreSilentAndNotRecorded)
{
    auto& audio = Add(true);
    OutOfView();

    audio.UpdateVisibility(Band::NEAR);
    EXPECT_TRUE(Played.empty());
    // The state stays at None, which is why the same band plays its sound once the entity is back
    // in view. Recording it here would lose that sound.
    EXPECT_EQ(audio.CurrentState(), AudioState::None);

    InView();
    audio.UpdateVisibility(Band::NEAR); // still a change from what was recorded
    EXPECT_EQ(Played, (std::vector<std::string>{"enter"}));
}

TEST_F(VisibilityAudio, WithoutAMapCameraNothingPlays)
{
    auto& audio = Add(true);
    // With the tagged camera gone there is no view to check against, and the result is the same as
    // for an entity out of view: silent and not recorded.
    Runtime->Destroy(*CameraObject);
    Frame();

    audio.UpdateVisibility(Band::NEAR);

    EXPECT_TRUE(Played.empty());
    EXPECT_EQ(audio.CurrentState(), AudioState::None);
}

TEST_F(VisibilityAudio, UnloadStartsOverAndDestroyingANearEntityInViewPlaysTheExit)
{
    auto& audio = Add(false);
    audio.UpdateVisibility(Band::FAR);
    audio.UpdateVisibility(Band::NEAR);
    // The far band only set the handler up, so the state was still None when NEAR came, and that
    // change played the single "enter".
    ASSERT_EQ(Played.size(), 1U);

    audio.Unload();
    EXPECT_FALSE(audio.IsLoaded());
    audio.UpdateVisibility(Band::NEAR); // sets up again: nothing plays
    EXPECT_EQ(Played.size(), 1U);
    // Unloading forgot the recorded Near, so this is a change from None and "enter" plays a second
    // time, although the entity never left the band.
    audio.UpdateVisibility(Band::NEAR);
    EXPECT_EQ(Played, (std::vector<std::string>{"enter", "enter"}));

    Runtime->Destroy(*Entity);
    Frame();

    EXPECT_EQ(Played, (std::vector<std::string>{"enter", "enter", "exit"}));
}

// The view check the sounds rely on, for the map camera as the top view places it.
TEST(FrustumPose, FollowsTheCamerasPose)
{
    // A top view: 100 m up, looking straight down, 60 degrees high on a square view.
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    auto& object = runtime.CreateObject("top view");
    // The up direction is +z because the usual +y would be parallel to the view straight down and
    // couldn't fix the camera's roll.
    object.GetTransform().SetPositionAndRotation(
        {0.0f, 100.0f, 0.0f}, Engine::Quaternion::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    auto& camera = object.AddComponent<Engine::Camera>();
    // With a square view the sides are as far out as the top and bottom, so one limit of 57.7 m at
    // ground level holds for both x and z. The field of view isn't set here, so the 60 degrees
    // rest on the camera's default.
    camera.SetAspect(1.0f);

    EXPECT_TRUE(camera.IsInFrustum(Engine::Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(camera.IsInFrustum(Engine::Vector3{50.0f, 0.0f, -50.0f})); // tan 30 x 100 = 57.7
    EXPECT_FALSE(camera.IsInFrustum(Engine::Vector3{0.0f, 0.0f, 70.0f}));  // past a side
    EXPECT_FALSE(camera.IsInFrustum(Engine::Vector3{0.0f, 200.0f, 0.0f})); // behind the camera
}

} // namespace
} // namespace Ruvadi::Map::Entities
