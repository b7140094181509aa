// The entity builders and the shared visual queue: one object per id, removals served a frame later, one entity's
// visual work a frame, nearest first, and an entity whose visuals keep failing giving the queue up to the others.

#include "boot/services/RuntimeTagManager.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/Camera.h"
#include "map/api/WorldOrigin.h"
#include "map/entities/GenericMapEntity.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "protocol/world/Encounter.msg.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Mirrin::GameEventType;

// Drives a builder with test spawns and steps the world by hand, so that the effect of each frame
// on the shared queue can be read between steps. Show sends a spawn through OnEntityVisible,
// World.Step lets the queue work, and results are read from World.Road, from the entity or from
// the counters of CountingEntity. Tests about loading replace CountingEntity::s_load with a
// function returning an AssetMapLoad, completed at once or later, whose FakeAssetMap takes its
// outcome from an AssetLog. Queue state is read through static calls of MapEntityBuilder, not from
// one builder. The closing tests use their own fixture to check which records a builder accepts.
class EntityBuilder : public testing::Test
{
protected:
    // The builder is made on first use, so a test can still change the scene state, the root or a
    // singleton before it exists. Later calls return the same builder.
    MapEntityBuilder& Builder()
    {
        if (m_builder == nullptr)
            m_builder = &World.AddBuilder(MapEntityKind::EncounterSpawn, World.CountingTemplate());
        return *m_builder;
    }
    // Gives null when the builder makes no entity, as for an id that is already shown. The pointer
    // is borrowed and ends with the entity, so tests read what they need before the step that
    // destroys it.
    CountingEntity* Show(const Protos::EncounterSpawnProto& spawn)
    {
        return EntityWorld::Counting(Builder().OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform()));
    }

    EntityWorld World;

private:
    // Not reset when a test destroys the builder's object, so Builder() must not be called after
    // that.
    MapEntityBuilder* m_builder = nullptr;
};

TEST_F(EntityBuilder, ServesTheNearestFirstOneAFrame)
{
    // Shown in the order 300, 20, 120 m, so serving by arrival would load s300 first and fail at
    // the first check.
    for (const auto& [id, metres] : {std::pair{"s300", 300.0}, {"s20", 20.0}, {"s120", 120.0}})
        ASSERT_NE(Show(EntityWorld::Spawn(id, metres)), nullptr);

    World.Step();
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"s20"}));
    World.Step();
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"s20", "s120"}));
    World.Step();
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"s20", "s120", "s300"}));
    EXPECT_TRUE(MapEntityBuilder::IsQueueIdle());
}

// A tutorial step pointing at a spawn asks for the control named by its id: the entity of that id answers with its
// object and the main camera; other ids, and a scene without a main camera, get nothing from it.
TEST_F(EntityBuilder, AnEntityAnswersAControlInfoRequestForItsId)
{
    CountingEntity* entity = Show(EntityWorld::Spawn("spawn-7", 40.0));
    ASSERT_NE(entity, nullptr);
    ASSERT_NE(Show(EntityWorld::Spawn("spawn-8", 60.0)), nullptr);
    struct Answer
    {
        std::string Id;
        Engine::GameObject* Object = nullptr;
        Engine::Camera* Camera = nullptr;
        bool Control = false;
    };
    std::vector<Answer> answers;
    // The answers are read straight after each call, so this relies on the receivers running
    // inside Send. An id that nobody answers simply leaves the list as it was.
    const auto ask = [&answers](const std::string& id)
    {
        UI::Framework::EvtUIControlInfoRequest request(id, false, 0);
        request.UIInfoUpdateCallback = [&answers](const std::string& controlId, UI::Framework::IUIControl* control,
                                                  Engine::GameObject& object, Engine::Camera* camera,
                                                  Engine::Component*)
        {
            answers.push_back({controlId, &object, camera, control != nullptr});
        };
        Core::StaticCh<UI::Framework::EvtUIControlInfoRequest>::Send(request);
    };

    Core::Testing::LogCapture log;
    ask("spawn-7");
    EXPECT_TRUE(answers.empty());
    // Two entities are listening but only one message appears: spawn-8 drops out on the id, before
    // any camera is looked for.
    EXPECT_EQ(log.Containing("World Camera could not be found.").size(), 1u);

    auto& cameraObject = World.Runtime().CreateObject(Engine::Camera::kMainCameraName);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    ask("spawn-7");
    ask("Map_Controller.btn_store");
    // Two requests were sent since the camera was added, but the second names a control that is no
    // entity's id, so one answer is right.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Id, "spawn-7");
    EXPECT_EQ(answers[0].Object, entity->SceneObject());
    EXPECT_EQ(answers[0].Camera, &camera);
    // The entity is a world object and not a UI control, so it answers with a null control; a
    // receiver has to work from the object and the camera.
    EXPECT_FALSE(answers[0].Control);

    // Once gone, it answers no more.
    Builder().OnEntityDeleted(MapEntityRecord::Of(EntityWorld::Spawn("spawn-7", 40.0)));
    // The deletion takes effect with this step, which destroys the object; the count staying at 1
    // shows that its subscription went with it.
    World.Step();
    ask("spawn-7");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(EntityBuilder, ASecondVisibleOfAnIdMakesNothing)
{
    auto* first = Show(EntityWorld::Spawn("s1", 10));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Show(EntityWorld::Spawn("s1", 10)), nullptr);
    // The refused call must leave the first entity registered and add no object under the root; a
    // second child would be an object that no list knows about.
    EXPECT_EQ(Builder().GetEntities(), (std::vector<IMapEntity*>{first}));
    EXPECT_EQ(World.Root->GetTransform().Children().size(), 1u);
}

TEST_F(EntityBuilder, UpdatesHidesAndDeletesOfUnknownIdsAreIgnored)
{
    const auto stranger = EntityWorld::Spawn("nobody", 10);
    Builder().OnEntityUpdated(MapEntityRecord::Of(stranger));
    Builder().OnEntityHidden(MapEntityRecord::Of(stranger));
    Builder().OnEntityDeleted(MapEntityRecord::Of(stranger));
    Builder().TryRemoveEntityImmediately("nobody");
    // Read without a step in between, so even a removal that was merely queued for an unknown id
    // would show here.
    EXPECT_TRUE(MapEntityBuilder::IsQueueIdle());
    EXPECT_TRUE(Builder().GetEntities().empty());
}

TEST_F(EntityBuilder, ARemovalIsDeletedAndDestroyedOnTheNextFrame)
{
    // Both kinds of removal run over the same id, so the second round also shows that the first
    // one left the id free.
    for (const auto change : {GameEventType::Hidden, GameEventType::Deleted})
    {
        auto* entity = Show(EntityWorld::Spawn("s1", 10));
        World.Step();
        // Taken while the entity is alive: after the removal's step neither it nor its object may
        // be touched, so the object is looked up by number instead.
        const std::uint64_t objectId = entity->SceneObject()->InstanceId();
        const auto record = EntityWorld::Spawn("s1", 10);
        if (change == GameEventType::Hidden)
            Builder().OnEntityHidden(MapEntityRecord::Of(record));
        else
            Builder().OnEntityDeleted(MapEntityRecord::Of(record));

        // The entity leaves the builder's list at once, while its object lives on until the next
        // step.
        EXPECT_TRUE(Builder().GetEntities().empty());
        EXPECT_EQ(entity->DeletedCalls, 0) << "not before the next frame";
        ASSERT_NE(World.Runtime().FindByInstanceId(objectId), nullptr);
        World.Step();
        EXPECT_EQ(World.Runtime().FindByInstanceId(objectId), nullptr);
    }
    // The counter is kept per id outside the entity, so it can be read after both entities are
    // gone: one deletion in each of two rounds makes 2.
    EXPECT_EQ(CountingEntity::s_deletedById["s1"], 2) << "each removal deleted once";
}

TEST_F(EntityBuilder, AnEntityShownAndDeletedInOneFrameIsNeverLoaded)
{
    auto* entity = Show(EntityWorld::Spawn("s1", 10));
    const std::uint64_t objectId = entity->SceneObject()->InstanceId();
    Builder().OnEntityDeleted(MapEntityRecord::Of(EntityWorld::Spawn("s1", 10)));
    // Both the first load and the removal are outstanding when this single step runs. The removal
    // has to win, or s1 would appear in Loaded.
    World.Step();
    EXPECT_EQ(World.Runtime().FindByInstanceId(objectId), nullptr);
    EXPECT_TRUE(World.Road.Loaded.empty());
    EXPECT_TRUE(MapEntityBuilder::IsQueueIdle());
}

TEST_F(EntityBuilder, HiddenAndShownAgainBeforeTheNextFrameGetsANewObject)
{
    auto* old = Show(EntityWorld::Spawn("s1", 10));
    const std::uint64_t oldId = old->SceneObject()->InstanceId();
    Builder().OnEntityHidden(MapEntityRecord::Of(EntityWorld::Spawn("s1", 10)));
    // The id is free as soon as the hide returns, although the old object still waits for its
    // destruction, so for a moment two objects exist for s1. The removal has to be tied to the old
    // entity and not to the id, or the step would destroy the new one.
    auto* fresh = Show(EntityWorld::Spawn("s1", 10));
    ASSERT_NE(fresh, nullptr);
    // The old entity is still alive here, so its address cannot have been reused and comparing the
    // pointers is meaningful.
    ASSERT_NE(fresh, old);
    const std::uint64_t freshId = fresh->SceneObject()->InstanceId();

    World.Step();
    EXPECT_EQ(World.Runtime().FindByInstanceId(oldId), nullptr);
    EXPECT_NE(World.Runtime().FindByInstanceId(freshId), nullptr);
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"s1"}));
    EXPECT_EQ(Builder().GetEntities(), (std::vector<IMapEntity*>{fresh}));
}

TEST_F(EntityBuilder, ACompletedSpawnLeavesAtOnceAndIsDeletedTwice)
{
    auto* entity = Show(EntityWorld::Spawn("s1", 10));
    Engine::GameObject* object = entity->SceneObject();
    const std::uint64_t objectId = object->InstanceId();

    Builder().TryRemoveEntityImmediately("s1");
    // This path runs the deletion and switches the object off now but leaves the destruction to
    // the next step, so the object can still be read here. The count goes from 1 now to 2 after
    // the step, so whatever runs on deletion must bear a second call.
    EXPECT_EQ(entity->DeletedCalls, 1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_TRUE(Builder().GetEntities().empty());

    World.Step();
    EXPECT_EQ(World.Runtime().FindByInstanceId(objectId), nullptr);
    EXPECT_EQ(CountingEntity::s_deletedById["s1"], 2) << "once at once, once as the queue destroys it";
}

TEST_F(EntityBuilder, AnInvalidRecordStillGetsAnObjectButNoRecord)
{
    auto* entity = Show(EntityWorld::Spawn("s1", 250, /*encounter=*/""));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->EntityData(), nullptr);
    // Without a record there is no location to place the object by: the 250 m are ignored and it
    // stays at its parent's origin, yet the entity still counts as one of the builder's.
    EXPECT_EQ(entity->SceneObject()->GetTransform().LocalPosition, Engine::Vector3{});
    EXPECT_EQ(Builder().GetEntities().size(), 1u);
}

TEST_F(EntityBuilder, AnEntityLoadingOverSeveralFramesHoldsTheQueue)
{
    auto log = std::make_shared<AssetLog>();
    log->Outcome = std::nullopt; // the test ends the loads
    const auto visual = EntityWorld::Visual("near visual");
    // The function captures locals by reference, so it may only run while this test body does.
    // Near and far entries get the same visual, so the band has no influence on the result.
    CountingEntity::s_load = [&](const std::string&)
    {
        return AssetMapLoad::Completed(std::make_shared<FakeAssetMap>(log, visual.get(), visual.get()));
    };
    auto* slow = Show(EntityWorld::Spawn("slow", 10));
    auto* next = Show(EntityWorld::Spawn("next", 50));

    World.Step(5);
    // After five steps the unfinished entity is still current and the farther one has not had a
    // single visual step. One pending load shows that waiting does not request the assets again on
    // each step.
    EXPECT_EQ(MapEntityBuilder::CurrentlyProcessing(), slow);
    EXPECT_EQ(next->VisualSteps, 0);
    ASSERT_EQ(log->Pending.size(), 1u);

    // Set before the pending load is ended, because the other entity shares this log: its load now
    // finishes at once instead of hanging as well.
    log->Outcome = true;
    // A copy, so the function being run stays intact even if the call changes Pending.
    auto done = log->Pending.front();
    done(std::vector<const Engine::Object*>{visual.get()});
    // The finished load is taken up in this step, which ends the slow entity's turn; the other one
    // is served only in the step after it.
    World.Step();
    EXPECT_EQ(slow->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(slow->VisualInstance(), nullptr);
    EXPECT_EQ(slow->VisualInstance()->Name(), "near visual");
    World.Step();
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"slow", "next"}));
}

// The fault this guards against: an entity whose visuals always fail stayed current and was retried every frame,
// so no other entity ever loaded.
TEST_F(EntityBuilder, AFailingEntityTriesThreeTimesAndLetsTheOthersLoad)
{
    auto failing = std::make_shared<AssetLog>();
    failing->Outcome = false;
    auto working = std::make_shared<AssetLog>();
    const auto visual = EntityWorld::Visual("visual");
    // The id decides which log a map reports to, so the failed tries of one entity can be counted
    // apart from the other's loads.
    CountingEntity::s_load = [&](const std::string& id)
    {
        return AssetMapLoad::Completed(
            std::make_shared<FakeAssetMap>(id == "broken" ? failing : working, visual.get(), visual.get()));
    };
    Core::Testing::LogCapture logs;
    auto* broken = Show(EntityWorld::Spawn("broken", 5));
    Show(EntityWorld::Spawn("fine", 80));

    // The broken entity is nearer, at 5 m against 80, so it takes the first step and fails. During
    // its pause the second step goes to the other one.
    World.Step(2);
    EXPECT_EQ(failing->Loads, 1);
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"fine"})) << "served while the broken one waits";

    // The second pause is twice the first, so together they are three times the first: 30 + 60 =
    // 90. The 10 extra steps leave room for the tries themselves.
    const int pauses = MapEntityCore::kFirstRetryPauseSteps * 3; // 30, then 60 steps
    World.Step(pauses + 10);
    EXPECT_EQ(failing->Loads, MapEntityCore::kMaxVisualLoadTries);
    EXPECT_TRUE(broken->VisualsFailed());
    // Each failed try has to release what it asked for, so three tries make three releases; fewer
    // would mean assets still held.
    EXPECT_EQ(failing->Releases, MapEntityCore::kMaxVisualLoadTries);
    const auto errors = logs.Containing("visuals of broken (visuals/broken) failed to load 3 times");
    // The message belongs to giving up and not to each failed try, so one is expected after three
    // failures.
    EXPECT_EQ(errors.size(), 1u);

    // Far longer than either pause, so a fourth try after another doubling, at 120 steps, would
    // still be caught.
    World.Step(200);
    EXPECT_EQ(failing->Loads, MapEntityCore::kMaxVisualLoadTries) << "given up for good";
    EXPECT_TRUE(MapEntityBuilder::IsQueueIdle());
}

TEST_F(EntityBuilder, AFailedTryWaitsLongerEachTime)
{
    auto failing = std::make_shared<AssetLog>();
    failing->Outcome = false;
    const auto visual = EntityWorld::Visual("visual");
    CountingEntity::s_load = [&](const std::string&)
    {
        return AssetMapLoad::Completed(std::make_shared<FakeAssetMap>(failing, visual.get(), visual.get()));
    };
    Show(EntityWorld::Spawn("broken", 5));

    std::vector<int> triedAt;
    // With pauses of 30 and 60 steps the tries fall near steps 1, 31 and 91, so 200 steps hold all
    // three and would also reveal one too many.
    for (int step = 1; step <= 200; ++step)
    {
        const int before = failing->Loads;
        World.Step();
        if (failing->Loads != before)
            triedAt.push_back(step);
    }
    ASSERT_EQ(triedAt.size(), 3u);
    // Only the gaps are compared, not exact step numbers, so a step more or less around a try does
    // not matter as long as the second gap is the longer one.
    EXPECT_GT(triedAt[2] - triedAt[1], triedAt[1] - triedAt[0]);
    EXPECT_GE(triedAt[1] - triedAt[0], MapEntityCore::kFirstRetryPauseSteps);
}

TEST_F(EntityBuilder, ALoadEndingAfterItsEntityWasRemovedTouchesNothing)
{
    auto log = std::make_shared<AssetLog>();
    // With no outcome set the load stays pending, and the test can end it after the entity has
    // gone.
    log->Outcome = std::nullopt;
    const auto visual = EntityWorld::Visual("visual");
    CountingEntity::s_load = [&](const std::string&)
    {
        return AssetMapLoad::Completed(std::make_shared<FakeAssetMap>(log, visual.get(), visual.get()));
    };
    Show(EntityWorld::Spawn("s1", 10));
    World.Step();
    ASSERT_EQ(log->Pending.size(), 1u);

    Builder().OnEntityDeleted(MapEntityRecord::Of(EntityWorld::Spawn("s1", 10)));
    World.Step();
    EXPECT_EQ(log->Releases, 1) << "what the entity had loaded is released as it goes";

    // Counted after the removal, so that any difference below can come only from the late
    // callback.
    const int objectsBefore = static_cast<int>(World.Root->GetTransform().Children().size());
    // The callback outlives the entity that asked for it, so it has to notice that its target is
    // gone before using it. An instance made now would have no owner to remove it.
    log->Pending.front()(std::vector<const Engine::Object*>{visual.get()});
    EXPECT_EQ(static_cast<int>(World.Root->GetTransform().Children().size()), objectsBefore);
    EXPECT_EQ(visual->Instances(), 0);
    EXPECT_TRUE(World.Road.Loaded.empty());
}

TEST_F(EntityBuilder, AnAssetMapArrivingAfterItsEntityWentIsReleased)
{
    auto log = std::make_shared<AssetLog>();
    const auto visual = EntityWorld::Visual("visual");
    // Left uncompleted, so the entity is removed one stage earlier than in the test before: while
    // it still waits for the asset map itself, with no asset requested yet.
    auto load = std::make_shared<AssetMapLoad>();
    CountingEntity::s_load = [&](const std::string&)
    {
        return load;
    };
    Show(EntityWorld::Spawn("s1", 10));
    World.Step();
    Builder().OnEntityDeleted(MapEntityRecord::Of(EntityWorld::Spawn("s1", 10)));
    World.Step();

    auto destroyed = std::make_shared<int>(0);
    load->Complete(std::make_shared<FakeAssetMap>(log, visual.get(), visual.get(), destroyed));
    // The test still holds the load object, so a map that was merely stored in it would not be
    // destroyed. The 1 shows that a load whose entity has gone drops the map as it arrives.
    EXPECT_EQ(*destroyed, 1);
    EXPECT_EQ(log->Loads, 0);
}

// Completed on a thread of its own while the queue polls; run under the sanitizers, a hand-over without the lock
// shows up as a torn result or a leaked map.
TEST_F(EntityBuilder, AnAssetMapCompletedOnAnotherThreadIsTakenWhole)
{
    auto log = std::make_shared<AssetLog>();
    const auto visual = EntityWorld::Visual("near visual");
    // Grows on the main thread whenever a step makes an entity ask for its map. The other thread
    // must not read it, as growing can move its elements; it gets copies through the published
    // list.
    std::vector<std::shared_ptr<AssetMapLoad>> loads;
    CountingEntity::s_load = [&](const std::string&)
    {
        return loads.emplace_back(std::make_shared<AssetMapLoad>());
    };
    constexpr int kEntities = 20;
    std::vector<CountingEntity*> entities;
    for (int i = 0; i < kEntities; ++i)
        entities.push_back(Show(EntityWorld::Spawn("s" + std::to_string(i), 1.0 + i)));

    std::mutex publishedMutex;
    std::vector<std::shared_ptr<AssetMapLoad>> published;
    std::atomic<bool> stop{false};
    std::thread completer(
        [&]
        {
            std::size_t done = 0;
            while (!stop.load())
            {
                // Reads only the loads the main thread published before it polled (see below).
                std::shared_ptr<AssetMapLoad> next;
                {
                    const std::lock_guard lock(publishedMutex);
                    // The published list is always a copy of a list that only grows at its end, so
                    // the index of taken loads stays right across copies and each load is
                    // completed once.
                    if (done < published.size())
                        next = published[done++];
                }
                // Completed outside the lock, so that it can really overlap with the main thread's
                // polling; under the lock it could not run while the list is being published.
                if (next)
                    next->Complete(std::make_shared<FakeAssetMap>(log, visual.get(), visual.get()));
                else
                    std::this_thread::yield();
            }
        });
    // The other thread runs at its own pace: the queue is stepped until every entity loaded (a generous guard stops a
    // hang, it measures nothing).
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (World.Road.Loaded.size() < kEntities && std::chrono::steady_clock::now() < guard)
    {
        World.Step();
        {
            const std::lock_guard lock(publishedMutex);
            // Runs after the step has returned, so no entity is adding to the loads while they are
            // copied.
            published.assign(loads.begin(), loads.end());
        }
        std::this_thread::yield();
    }
    // The thread uses locals of this test by reference, so it has to be joined before they go, and
    // before the results are read.
    stop = true;
    completer.join();

    EXPECT_EQ(World.Road.Loaded.size(), static_cast<std::size_t>(kEntities));
    for (auto* entity : entities)
    {
        EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded) << entity->EntityId();
        EXPECT_NE(entity->VisualInstance(), nullptr) << entity->EntityId();
    }
}

TEST_F(EntityBuilder, DisposeStaticEmptiesTheQueue)
{
    Show(EntityWorld::Spawn("a", 10));
    Show(EntityWorld::Spawn("b", 20));
    World.Step();
    Builder().UpdateEntities();
    // Only a has been served so far, so b is still owed its load. Once the queue is dropped, the
    // step below must leave Loaded at a alone.
    MapEntityBuilder::DisposeStatic();
    EXPECT_TRUE(MapEntityBuilder::IsQueueIdle());
    World.Step();
    EXPECT_EQ(World.Road.Loaded, (std::vector<std::string>{"a"}));
}

TEST_F(EntityBuilder, VisualsWaitForTheMapSceneAndUnloadWhenItGoes)
{
    // Set before the first Show, so the entity never sees an active scene until the test turns it
    // on.
    World.Scenes.Active = false;
    auto* entity = Show(EntityWorld::Spawn("s1", 10));
    World.Step();
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    EXPECT_FALSE(entity->IsMapActive());

    World.Scenes.Active = true;
    // The builder learns of the change through this call, and the visuals follow only in the next
    // step; the way back to Not_Loaded takes the same two moves.
    Builder().UpdateEntities();
    World.Step();
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);

    World.Scenes.Active = false;
    Builder().UpdateEntities(); // a screen opened
    World.Step();
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Not_Loaded);
}

TEST_F(EntityBuilder, TheRoadHearsEveryChangeAndEachBandOnce)
{
    Show(EntityWorld::Spawn("s1", 100));
    Builder().OnEntityUpdated(MapEntityRecord::Of(EntityWorld::Spawn("s1", 100)));
    World.Player = Engine::Vector3{70.0f, 0.0f, 0.0f}; // 30 m away: NEAR
    Builder().OnPlayerPosChanged();
    // Repeated from the same position on purpose: the band has not changed, so the road must not
    // hear of it again.
    Builder().OnPlayerPosChanged();
    Builder().OnEntityDeleted(MapEntityRecord::Of(EntityWorld::Spawn("s1", 100)));

    const auto line = [](GameEventType change)
    {
        return std::to_string(static_cast<int>(change)) + " EncounterSpawnProto s1";
    };
    // The two position updates are missing from this list, as they are no change of the record.
    // The bands are reported separately: one at 100 m when shown, another at 30 m.
    EXPECT_EQ(World.Road.Changes, (std::vector<std::string>{line(GameEventType::Visible), line(GameEventType::Updated),
                                                            line(GameEventType::Deleted)}));
    EXPECT_EQ(World.Road.Bands, (std::vector<std::string>{"s1 1", "s1 0"}));
}

// Without a band and without a visual, a position update shows the FAR entry, while being made visible shows the
// MID_1 entry (the stand-in on that path).
TEST_F(EntityBuilder, AnEntityWithoutBandOrVisualShowsFarOnAMoveButMidOneWhenMadeVisible)
{
    auto log = std::make_shared<AssetLog>();
    const auto nearVisual = EntityWorld::Visual("near visual");
    const auto farVisual = EntityWorld::Visual("far visual");
    const auto midVisual = EntityWorld::Visual("mid visual");
    CountingEntity::s_load = [&](const std::string&)
    {
        return AssetMapLoad::Completed(
            std::make_shared<FakeAssetMap>(log, nearVisual.get(), farVisual.get(), nullptr, midVisual.get()));
    };
    auto* entity = Show(EntityWorld::Spawn("s1", 200)); // beyond every range: no band
    World.Step();
    ASSERT_NE(entity->VisualInstance(), nullptr);
    // Removes the visual without going through the entity, so the next call must pick an entry
    // with neither a band nor a current visual to go by. A failed ASSERT_EQ returns from the
    // lambda only, so the test goes on after it.
    const auto dropVisual = [&]
    {
        World.Runtime().Destroy(*entity->VisualInstance());
        World.Runtime().Tick();
        ASSERT_EQ(entity->VisualInstance(), nullptr);
    };

    dropVisual();
    Builder().OnPlayerPosChanged();
    ASSERT_NE(entity->VisualInstance(), nullptr);
    EXPECT_EQ(entity->VisualInstance()->Name(), "far visual");

    // The move has just put up the far visual; it has to go again, or the next call would not
    // start without a visual.
    dropVisual();
    Builder().SetEntitiesVisible(true);
    ASSERT_NE(entity->VisualInstance(), nullptr);
    EXPECT_EQ(entity->VisualInstance()->Name(), "mid visual");
}

// A new world origin places every entity again from its location, its offset kept.
TEST_F(EntityBuilder, ANewWorldOriginPlacesEveryEntityAgainKeepingItsOffset)
{
    auto* entity = Show(EntityWorld::Spawn("s1", 50));
    ASSERT_NE(entity, nullptr);
    entity->SetPositionOffset({0.0f, 0.0f, 10.0f});
    // The map now puts the spawn elsewhere: 30 m further east.
    World.Map.EastShiftM = 30.0f;
    // The origin itself is a default one; setting it is what has the entities placed again. The
    // spawn's 50 m plus the shift of 30 give x = 80, and the offset keeps z at 10.
    Core::StaticCh<WorldOrigin>::Set(WorldOrigin{});
    const Engine::Vector3 at = entity->SceneObject()->GetTransform().LocalPosition;
    EXPECT_FLOAT_EQ(at.x, 80.0f);
    EXPECT_FLOAT_EQ(at.z, 10.0f);
    EXPECT_FLOAT_EQ(entity->Position().x, 80.0f);
    // The channel is static, so a value left in it would carry over into later tests.
    Core::StaticCh<WorldOrigin>::Clear();
}

TEST_F(EntityBuilder, TheVisualFollowsTheBandsEntry)
{
    auto log = std::make_shared<AssetLog>();
    const auto nearVisual = EntityWorld::Visual("near visual");
    const auto farVisual = EntityWorld::Visual("far visual");
    CountingEntity::s_load = [&](const std::string&)
    {
        return AssetMapLoad::Completed(std::make_shared<FakeAssetMap>(log, nearVisual.get(), farVisual.get()));
    };
    auto* entity = Show(EntityWorld::Spawn("s1", 200));
    World.Step();
    ASSERT_NE(entity->VisualInstance(), nullptr);
    EXPECT_EQ(entity->VisualInstance()->Name(), "far visual");

    // The spawn stays at 200 m, so the player at 190 is 10 m away, which is NEAR; at 100 the
    // distance is 100 m, which is MID_1.
    World.Player = Engine::Vector3{190.0f, 0.0f, 0.0f};
    Builder().OnPlayerPosChanged();
    ASSERT_NE(entity->VisualInstance(), nullptr);
    EXPECT_EQ(entity->VisualInstance()->Name(), "near visual");

    World.Player = Engine::Vector3{100.0f, 0.0f, 0.0f}; // MID_1: no entry, nothing shown
    Builder().OnPlayerPosChanged();
    EXPECT_EQ(entity->VisualInstance(), nullptr);
    // The parent is still active, so nothing is shown because the band has no entry, and not
    // because the entity was hidden.
    EXPECT_TRUE(entity->VisualsParent()->Owner().ActiveSelf());
}

TEST_F(EntityBuilder, ADestroyedBuilderTakesItsEntitiesAndQueueShareWithIt)
{
    Show(EntityWorld::Spawn("a", 10));
    Show(EntityWorld::Spawn("b", 20));
    const std::size_t before = World.Root->GetTransform().Children().size();
    // The objects go with the builder at once, without waiting for a step as a single removal
    // does.
    World.Runtime().Destroy(Builder().Owner());
    EXPECT_EQ(before, 2u);
    EXPECT_TRUE(World.Root->GetTransform().Children().empty());
    // The queue outlives the builder, so this step would run into an entry left behind for a
    // destroyed entity.
    World.Step();
    EXPECT_TRUE(MapEntityBuilder::IsQueueIdle());
    EXPECT_TRUE(World.Road.Loaded.empty());
}

// Under an inactive root the tag helpers never wake, so they would not leave the tag manager themselves.
TEST_F(EntityBuilder, EntitiesUnderAnInactiveRootLeaveTheTagManagerAsTheyGo)
{
    Core::Testing::RecordingSystems systems;
    // Each slot follows the object it points to, so at the end of the test it is undone before
    // that object goes.
    const auto systemsSlot = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Boot::Services::RuntimeTagManager tags;
    const auto tagSlot = Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(tags);
    World.Root->SetActive(false);
    Show(EntityWorld::Spawn("s1", 10));
    Show(EntityWorld::Spawn("s2", 20));
    // The tag is known although the object never became active, so registering does not wait for
    // it to wake, and leaving must not either.
    ASSERT_NE(tags.GetTransformWithUniqueTag("s1"), nullptr);

    Builder().OnEntityDeleted(MapEntityRecord::Of(EntityWorld::Spawn("s1", 10)));
    World.Step();
    EXPECT_EQ(tags.GetTransformWithUniqueTag("s1"), nullptr);
    // A walk over every registered helper (as a new unique tag makes) finds none of the destroyed entity's.
    tags.RemoveUniqueTag("s9", nullptr);
    EXPECT_NE(tags.GetTransformWithUniqueTag("s2"), nullptr);

    // The second way out: s2 is never deleted through a record but goes with its builder, and its
    // tag has to be gone without a further step.
    World.Runtime().Destroy(Builder().Owner());
    tags.RemoveUniqueTag("s9", nullptr);
    EXPECT_EQ(tags.GetTransformWithUniqueTag("s2"), nullptr);
}

// --- Which builder takes a record

class EncounterBuilderMatch : public testing::Test
{
protected:
    // One template for each of two encounter kinds; the id enc_missing used below is deliberately
    // not among them.
    EncounterBuilderMatch()
    {
        Templates templates;
        templates.Add<Protos::Gmt::EncounterProto>("enc_combat").MutableEncounter().SetRefEncoCombat("combat_1");
        templates.Add<Protos::Gmt::EncounterProto>("enc_quest").MutableEncounter().SetRefQgQuestGiver("qg_1");
        templates.Into(Store);
    }

    State::Rules::GmtStore Store;
    // Members are built from top to bottom and destroyed in reverse: the slot comes after the
    // store it points to, and the world goes first, while the store is still in place.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
};

TEST_F(EncounterBuilderMatch, TakesOnlySpawnsOfItsEncounterKind)
{
    using Case = EncounterMapEntityBuilder::EncounterCase;
    auto& combat = World.AddBuilder<EncounterMapEntityBuilder>(Case::RefEncoCombat, World.CountingTemplate());
    const std::type_index spawnType(typeid(Protos::EncounterSpawnProto));
    const auto combatSpawn = EntityWorld::Spawn("s1", 10, "enc_combat");
    const auto questSpawn = EntityWorld::Spawn("s2", 10, "enc_quest");
    const auto orphan = EntityWorld::Spawn("s3", 10, "enc_missing");
    Protos::ClientStaticMapObjectProto poi;
    poi.Id = "poi-1";

    // The builder follows the spawn's encounter id to its template and compares the kind found
    // there. The three refusals differ in reason: another kind, an id without a template, and a
    // record that is no spawn at all.
    EXPECT_TRUE(combat.DoesEntityTypeMatch(spawnType, MapEntityRecord::Of(combatSpawn)));
    EXPECT_FALSE(combat.DoesEntityTypeMatch(spawnType, MapEntityRecord::Of(questSpawn)));
    EXPECT_FALSE(combat.DoesEntityTypeMatch(spawnType, MapEntityRecord::Of(orphan)));
    EXPECT_FALSE(combat.DoesEntityTypeMatch(std::type_index(typeid(poi)), MapEntityRecord::Of(poi)));
}

TEST_F(EncounterBuilderMatch, APlainBuilderTakesEveryRecordOfItsKind)
{
    auto& pois = World.AddBuilder(MapEntityKind::Poi, World.CountingTemplate());
    Protos::ClientStaticMapObjectProto poi;
    const auto spawn = EntityWorld::Spawn("s1", 10);
    // The record has no id set and no template behind it, and is taken all the same: here the
    // record's type alone decides.
    EXPECT_TRUE(pois.DoesEntityTypeMatch(std::type_index(typeid(poi)), MapEntityRecord::Of(poi)));
    EXPECT_FALSE(pois.DoesEntityTypeMatch(std::type_index(typeid(spawn)), MapEntityRecord::Of(spawn)));
}

} // namespace
} // namespace Ruvadi::Map::Entities
