// The map's events travel their channels whole: each type built and delivered with its fields, the finish
// callbacks run once whichever copy calls them, and events without receivers go nowhere.

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/MapEntityStateEvents.h"
#include "map/api/MapEntityUpdate.h"
#include "map/api/PoiScreenEvents.h"
#include "map/api/VillainSpawnEvents.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
using Band = MapEntityInteractionState;

// Every message of T sent while it lives.
template <typename T> class Received
{
public:
    // Copies, in the order sent. Declared before the subscription, so the vector exists before the
    // first message can arrive and is destroyed only after the subscription has ended.
    std::vector<T> Messages;

private:
    // The handler captures this, so a Received has to stay where it was constructed; the tests
    // keep each one as a local.
    Core::ChList m_subscription =
        Core::StaticCh<T>::Subscribe([this](const T& message) { Messages.push_back(message); });
};

// Answers with fixed values, so a test that reads them through the interface can tell that this
// very object came through.
class IncidentTransition final : public IEncounterTransitionData
{
public:
    [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const override
    {
        return Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident;
    }
    [[nodiscard]] std::string TransitionCharacter() const override { return "char_sentinel"; }
};

// A runtime for the tapped objects.
class TappedObjects
{
public:
    Engine::GameObject& Create(std::string name) { return m_runtime.CreateObject(std::move(name)); }
    void Destroy(Engine::GameObject& object) { m_runtime.Destroy(object); }

private:
    // Must stay above the runtime: members are built in declaration order, and the runtime's
    // initialiser takes this pointer.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST(MapEvents, TapInteractionArrivesWithEveryField)
{
    TappedObjects runtime;
    auto& tapped = runtime.Create("spawn-7");
    Protos::Gmt::MapEntityThresholdSettings near;
    near.ExclusiveMaximumRange = 60;
    near.MapEntityInteractionState = Band::NEAR;
    Received<EntityInteraction> screen;

    // The empty braces stand for no finish callback and the false before them for a tap, as
    // opposed to an interaction from the player experience queue.
    Core::StaticCh<EntityInteraction>::Send(
        EntityInteraction("spawn-7", MapEntityKind::EncounterSpawn, near, &tapped, false, {}, true));

    // Stops the test when nothing arrived, since the next line takes a reference to the first
    // element.
    ASSERT_EQ(screen.Messages.size(), 1u);
    const auto& got = screen.Messages[0];
    EXPECT_EQ(got.EntityId, "spawn-7");
    EXPECT_EQ(got.EntityType, MapEntityKind::EncounterSpawn);
    ASSERT_TRUE(got.ThresholdSettings.has_value());
    EXPECT_EQ(got.ThresholdSettings->MapEntityInteractionState, Band::NEAR);
    EXPECT_EQ(got.ThresholdSettings->ExclusiveMaximumRange, 60);
    // The event refers to the tapped object itself, so the same address comes back after the
    // message was copied into the receiver.
    EXPECT_EQ(got.TagHelper.Get(), &tapped);
    EXPECT_FALSE(got.IsPlayerExperienceQueue);
    EXPECT_FALSE(got.OnFinished.HasCallback());
    EXPECT_TRUE(got.IsInteractionAvailable);
    got.Finish(); // a tap has nothing to tell: no callback, no effect
    // Without a callback, Finish does not even mark itself as called.
    EXPECT_FALSE(got.OnFinished.Called());
}

TEST(MapEvents, QueueInteractionHasNoThresholdNorHelperAndFinishesOnceOverAllReceivers)
{
    int finished = 0;
    // Two receivers on one channel, each with its own copy of the message; the finish state is
    // what those copies have in common.
    Received<EntityInteraction> screen;
    Received<EntityInteraction> camera;

    // The counter is captured by reference and declared before both receivers, so it outlives the
    // copies they hold.
    Core::StaticCh<EntityInteraction>::Send(EntityInteraction(
        "enc-spawn-3", MapEntityKind::EncounterSpawn, std::nullopt, {}, true, [&finished] { ++finished; }, true));

    ASSERT_EQ(screen.Messages.size(), 1u);
    ASSERT_EQ(camera.Messages.size(), 1u);
    EXPECT_FALSE(screen.Messages[0].ThresholdSettings.has_value());
    // Never set, which differs from set and since destroyed: there IsSet stays true while Get is
    // null as well.
    EXPECT_FALSE(screen.Messages[0].TagHelper.IsSet());
    EXPECT_EQ(screen.Messages[0].TagHelper.Get(), nullptr);
    EXPECT_TRUE(screen.Messages[0].IsPlayerExperienceQueue);
    // Delivery alone finishes nothing; a receiver has to call Finish.
    EXPECT_EQ(finished, 0);
    screen.Messages[0].Finish();
    // The second call comes from the other copy and the third repeats the first one. Both must
    // find the callback already used, so three calls leave the count at 1.
    camera.Messages[0].Finish();
    screen.Messages[0].Finish();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(camera.Messages[0].OnFinished.Called());
}

TEST(MapEvents, TappedObjectReadsAsGoneOnceDestroyed)
{
    TappedObjects runtime;
    auto& tapped = runtime.Create("poi-1");
    // Built directly and kept, because what matters is how the reference behaves over time and not
    // how it is delivered.
    const EntityInteraction kept("poi-1", MapEntityKind::Poi, std::nullopt, &tapped, false, {}, true);

    runtime.Destroy(tapped);

    // IsSet remembers that there was a tapped object, while Get shows that it is gone. A receiver
    // needs Get to decide whether it can still use the object.
    EXPECT_TRUE(kept.TagHelper.IsSet());
    EXPECT_EQ(kept.TagHelper.Get(), nullptr);
}

TEST(MapEvents, FinishCallbackThatDropsItsLastCopyRunsOnce)
{
    int finished = 0;
    std::optional<FinishCallback> holder;
    // The callback captures the optional that holds it, so running it can destroy the very object
    // it was called through.
    holder.emplace(
        [&]
        {
            ++finished;
            // Drops the last copy while its call operator is still running. The call must keep the
            // callable alive until it returns, or the lambda would be destroyed in the middle of
            // its own body.
            holder.reset();
        });
    (*holder)();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(holder.has_value());
}

TEST(MapEvents, FieldlessEventsReachTheirReceivers)
{
    Received<EntityStopInteraction> stop;
    Received<EvtPoiOpened> opened;
    Received<EvtPoiDeselected> deselected;
    Received<EvtVillainSpawnOpened> overviewOpened;
    Received<EvtVillainSpawnClosed> overviewClosed;

    // These types have no fields, so the type alone picks the channel and the count of arrivals is
    // all there is to check.
    Core::StaticCh<EntityStopInteraction>::Send({});
    Core::StaticCh<EvtPoiOpened>::Send({});
    Core::StaticCh<EvtPoiDeselected>::Send({});
    // Sent twice on purpose: equal messages are not merged, so two have to arrive.
    Core::StaticCh<EvtPoiDeselected>::Send({});
    Core::StaticCh<EvtVillainSpawnOpened>::Send({});
    Core::StaticCh<EvtVillainSpawnClosed>::Send({});

    EXPECT_EQ(stop.Messages.size(), 1u);
    EXPECT_EQ(opened.Messages.size(), 1u);
    EXPECT_EQ(deselected.Messages.size(), 2u);
    EXPECT_EQ(overviewOpened.Messages.size(), 1u);
    EXPECT_EQ(overviewClosed.Messages.size(), 1u);
}

TEST(MapEvents, EntityStateEventsCarryTheirValues)
{
    Received<EvtEntityInteractStateUpdate> bands;
    Received<EvtUpdateEntityVisualLoadState> loads;
    Received<EntityThresholdDebugVisualStateEvent> debug;
    Received<EvtMapCameraRenderingUpdate> rendering;

    // Braces fill the fields in declaration order, so reordering the fields of an event changes
    // what these lines mean.
    Core::StaticCh<EvtEntityInteractStateUpdate>::Send({"spawn-2", Band::MID_2});
    Core::StaticCh<EvtUpdateEntityVisualLoadState>::Send({VisualLoadState::Loading});
    Core::StaticCh<EntityThresholdDebugVisualStateEvent>::Send({MapEntityThresholdDebugVisual::VISIBILITY_THRESHOLDS});
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({true});
    // Both values are sent, so a flag stuck at either one fails, and the checks below also fix the
    // order of arrival.
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({false});

    ASSERT_EQ(bands.Messages.size(), 1u);
    EXPECT_EQ(bands.Messages[0].MapEntityId, "spawn-2");
    EXPECT_EQ(bands.Messages[0].InteractionState, Band::MID_2);
    ASSERT_EQ(loads.Messages.size(), 1u);
    EXPECT_EQ(loads.Messages[0].LoadState, VisualLoadState::Loading);
    ASSERT_EQ(debug.Messages.size(), 1u);
    EXPECT_EQ(debug.Messages[0].State, MapEntityThresholdDebugVisual::VISIBILITY_THRESHOLDS);
    ASSERT_EQ(rendering.Messages.size(), 2u);
    EXPECT_TRUE(rendering.Messages[0].ShouldRender);
    EXPECT_FALSE(rendering.Messages[1].ShouldRender);
}

TEST(MapEvents, EventsWithoutReceiversGoNowhere)
{
    // No receiver exists yet, and sending must still go through without effect.
    Core::StaticCh<EvtUpdateEntityVisualLoadState>::Send({VisualLoadState::Loaded});
    Core::StaticCh<EntityThresholdDebugVisualStateEvent>::Send({MapEntityThresholdDebugVisual::INTERACTIVE_THRESHOLDS});

    // Sent, not stored: a receiver that comes later gets nothing.
    Received<EvtUpdateEntityVisualLoadState> loads;
    Received<EntityThresholdDebugVisualStateEvent> debug;
    EXPECT_TRUE(loads.Messages.empty());
    EXPECT_TRUE(debug.Messages.empty());
    // Send leaves nothing in the channel. Set is the call that stores a value for those who come
    // later, as the ring tests do with their radii.
    EXPECT_FALSE(Core::StaticCh<EvtUpdateEntityVisualLoadState>::HasValue());
}

TEST(MapEvents, TransitionEventsShareTheirTransitionData)
{
    // Held as a pointer to const, so the receivers can share the data but not change it for one
    // another.
    const auto data = std::make_shared<const IncidentTransition>();
    Received<EvtEncounterStartMapTransition> started;
    Received<EvtEncounterMapTransitionPreloadEvent> preloaded;
    Received<EvtEncounterFinishMapTransition> finished;

    Core::StaticCh<EvtEncounterStartMapTransition>::Send({data});
    Core::StaticCh<EvtEncounterMapTransitionPreloadEvent>::Send({data});
    Core::StaticCh<EvtEncounterFinishMapTransition>::Send({data});

    ASSERT_EQ(started.Messages.size(), 1u);
    ASSERT_EQ(preloaded.Messages.size(), 1u);
    ASSERT_EQ(finished.Messages.size(), 1u);
    // Compares pointers, not contents: each event has to carry the same object, and a copy with
    // equal answers would fail.
    EXPECT_EQ(started.Messages[0].TransitionData, data);
    EXPECT_EQ(preloaded.Messages[0].TransitionData, data);
    // The finish event names this field differently from the start and preload events, though it
    // holds the same kind of pointer.
    EXPECT_EQ(finished.Messages[0].EncounterTransitionData, data);
    EXPECT_EQ(finished.Messages[0].EncounterTransitionData->TargetEncounterType(),
              Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident);
    EXPECT_EQ(finished.Messages[0].EncounterTransitionData->TransitionCharacter(), "char_sentinel");
}

TEST(MapEvents, VillainSpawnSelectionCarriesTheEncounterAndBothCallbacks)
{
    Protos::Common::EncounterSource source;
    source.RefCbpCostBoxEntry = "cost-1";
    // Both callbacks write to these locals by reference, so they are declared before the receiver
    // that keeps the callbacks.
    std::vector<Protos::Gmt::EncounterProto::TypeOneofCase> resolved;
    int finished = 0;
    Received<EvtVillainSpawnSelected> overview;

    // Carries two separate callbacks: one takes the encounter's result, the other only reports
    // that the interaction is over.
    Core::StaticCh<EvtVillainSpawnSelected>::Send(EvtVillainSpawnSelected(
        "enc_villain_4", State::EncounterSourceWrapper(source, 12),
        [&resolved](const Combat::Presentation::EvtEncounterResolved& result)
        { resolved.push_back(result.EncounterType); },
        true, [&finished] { ++finished; }));

    ASSERT_EQ(overview.Messages.size(), 1u);
    const auto& got = overview.Messages[0];
    EXPECT_EQ(got.VillainSpawnEncounterid(), "enc_villain_4");
    EXPECT_EQ(got.VillainSpawnEncounterSourceWrapper().CRLevel, 12);
    EXPECT_EQ(got.VillainSpawnEncounterSourceWrapper().EncounterSource.RefCbpCostBoxEntry, "cost-1");
    EXPECT_TRUE(got.IsPlayerExperienceQueue());
    // Calling an empty std::function throws, so the test stops here if the callback was lost on
    // the way.
    ASSERT_TRUE(got.OnEncounterCompleteCallback());
    Combat::Presentation::EvtEncounterResolved result;
    result.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat;
    // The result goes in by argument, and its type must come out in the list; that shows the
    // callback was delivered whole and still reaches the test's own vector.
    got.OnEncounterCompleteCallback()(result);
    EXPECT_EQ(resolved, std::vector{Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat});
    got.OnFinished()();
    // The second call must have no effect: the finish callback runs once here too, as with the
    // entity interaction.
    got.OnFinished()();
    EXPECT_EQ(finished, 1);
}

TEST(MapEvents, DeviceMadeUpdateReadsLikeAStreamUpdate)
{
    Protos::EncounterSpawnProto spawn;
    spawn.Id = "local-spawn";
    spawn.RefEncEncounterId = "enc_thug";

    const MapEntityUpdate<Protos::EncounterSpawnProto> update("local-spawn", spawn, Mirrin::GameEventType::Hidden);
    // The view only points at the update, so the update has to outlive it; declaring it first
    // takes care of that.
    const Mirrin::GameEntityUpdate<Protos::EncounterSpawnProto> view{&update};

    EXPECT_EQ(view.Guid(), "local-spawn");
    EXPECT_EQ(view.UpdateType(), Mirrin::GameEventType::Hidden);
    // Read through the view, while the next check reads the update directly, so both routes have
    // to lead to the same record.
    EXPECT_EQ(view.Entity().RefEncEncounterId, "enc_thug");
    EXPECT_EQ(update.Entity().Id, "local-spawn");
    EXPECT_TRUE(MapEntityUpdate<Protos::EncounterSpawnProto>::MessageType() == typeid(Protos::EncounterSpawnProto));
    // The holder contains a spawn record, so asking it for another message type gives null and not
    // a spawn read as the wrong type.
    EXPECT_EQ(update.Holder.As<Protos::ClientStaticMapObjectProto>(), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::Entities
