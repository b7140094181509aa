/*
 * Queues native game events on a fake plug-in, runs frames, and compares the strings a recording
 * map manager collected from the listener's calls. A test brackets its events with SCENE_BEGIN and
 * SCENE_END and queues a record's bytes before the event that first makes it visible. The plug-in,
 * the system manager and the map manager are singletons swapped in for the length of a test. Types
 * have to be listened for before the frames run, and the order of those calls shows in the
 * expected order of the changes.
 */
#include "map/tiles/GameEntityListener.h"

#include "boot/MirrinInit.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "map/api/IMapManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Map::Tiles
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
using Mirrin::Native::GameEvent;
using testing::ElementsAre;
using testing::IsEmpty;

// The map manager as far as the listener reaches it: records each routed change as "{kind} {type} {id}" and
// throws for the ids it is told to fail on.
class RecordingMapManager final : public IMapManager
{
public:
    // In order of arrival, including the calls that went on to throw.
    std::vector<std::string> Calls;
    std::vector<std::string> FailOn;

    // A record of a type not tried here is still recorded, with name and id left empty, so a
    // change routed by mistake shows up as a "Visible" followed by blanks and breaks the
    // comparison.
    void EntityUpdateRecord(const MapEntityRecord& entity, Mirrin::GameEventType type) override
    {
        std::string id;
        std::string name;
        if (const auto* spawn = entity.As<Protos::EncounterSpawnProto>())
        {
            id = spawn->Id;
            name = "EncounterSpawnProto";
        }
        else if (const auto* poi = entity.As<Protos::ClientStaticMapObjectProto>())
        {
            id = poi->Id;
            name = "ClientStaticMapObjectProto";
        }
        else if (const auto* point = entity.As<Protos::DebugSpawnPointProto>())
        {
            id = point->Id;
            name = "DebugSpawnPointProto";
        }
        // Recorded before the throw, so that a test can see the failing record was offered to the
        // map and at which place in the order.
        Calls.push_back(Kind(type) + " " + name + " " + id);
        if (std::find(FailOn.begin(), FailOn.end(), id) != FailOn.end())
            throw std::runtime_error("no builder can place " + id);
    }

    // The remaining overrides only satisfy the interface: the setters drop their value and the
    // getters give fixed answers, so nothing set here can be read back.
    [[nodiscard]] int MapVisible() const override { return 0; }
    void SetMapVisible(int) override {}
    [[nodiscard]] int EntitiesVisible() const override { return 0; }
    void SetEntitiesVisible(int) override {}
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float) override {}
    [[nodiscard]] Engine::Vector3 World2Scene(const Mirrin::Location&) const override { return {}; }
    [[nodiscard]] Mirrin::Location Scene2World(const Engine::Vector3&) const override { return {}; }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind, std::shared_ptr<Engine::Material>) override {}
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool) override {}
    void SetRoadObserver(IMapRoadObserver*) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }

private:
    // A value outside the enumeration leaves the switch as Unknown does and gets the same text.
    static std::string Kind(Mirrin::GameEventType type)
    {
        switch (type)
        {
        case Mirrin::GameEventType::Visible:
            return "Visible";
        case Mirrin::GameEventType::Updated:
            return "Updated";
        case Mirrin::GameEventType::Hidden:
            return "Hidden";
        case Mirrin::GameEventType::Deleted:
            return "Deleted";
        case Mirrin::GameEventType::Unknown:
            break;
        }
        return "Unknown";
    }
};

// The plug-in's entity store over our stand-in, with the game's reading of map entities, the listener, and a map
// manager that records what reaches it.
class GameEntityListenerTest : public Mirrin::Testing::PluginFixture
{
protected:
    // The listener is a member and so already constructed when this runs, before the plug-in has
    // started. That works because the listener needs the entity stream only in AddListener, which
    // the tests call later.
    void SetUp() override
    {
        PluginFixture::SetUp();
        auto info = DefaultStartInfo();
        // The records as the client parses them.
        info.GameEntityParser = &Boot::MirrinInit::ParseEntity;
        // The shared pointer made from this reference has an empty owner: it counts no references
        // and never deletes the plug-in, so it must not be used once the fixture has let the
        // plug-in go.
        auto& plugin = Start(std::move(info));
        // Borrowed: the fixture's initializer owns the plug-in.
        m_pluginSwap = Core::Singleton<Mirrin::IMirrinPlugin>::Temp(
            std::shared_ptr<Mirrin::IMirrinPlugin>(std::shared_ptr<void>{}, &plugin));
        m_mapSwap = Core::Singleton<IMapManager>::Temp(Map);
    }
    // The swaps are undone in the reverse of their set-up order and before the base class tears
    // down, so the singleton no longer hands out the borrowed plug-in by then.
    void TearDown() override
    {
        m_mapSwap.Dispose();
        m_pluginSwap.Dispose();
        PluginFixture::TearDown();
    }

    // The map manager's registrations at its start-up.
    void ListenAsTheMapDoes()
    {
        // The order matters: the tests expect changes of static map objects ahead of those of
        // encounter spawns, and TrackedTypes to list the types in this sequence.
        Listener.AddListener<Protos::ClientStaticMapObjectProto>();
        Listener.AddListener<Protos::EncounterSpawnProto>();
        Listener.AddListener<Protos::DebugSpawnPointProto>();
    }

    // Scene markers name no entity, so an empty guid goes out as a null pointer instead of an
    // empty string. There is no payload, and the stamp is 0.
    void Event(GameEvent event, const std::string& guid = {})
    {
        Fake.QueueGameEvent(static_cast<std::int32_t>(event), guid.empty() ? nullptr : guid.c_str(), 0, nullptr, 0);
    }
    // The guid names the entity in the event, while the id inside the record is what the map
    // manager writes down. The tests give both the same text so that the expected strings can be
    // matched to the events.
    void Translate(const std::string& guid, const Protos::PlexoMapEntity& entity, std::uint64_t stamp = 1)
    {
        const auto bytes = entity.ToByteArray();
        Fake.QueueGameEvent(static_cast<std::int32_t>(GameEvent::GAME_ENTITY_TRANSLATE), guid.c_str(), stamp,
                            reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            static_cast<std::int32_t>(bytes.size()));
    }
    // This and the next two makers fill one member of the wrapper. What reaches the map is that
    // inner record, not the PlexoMapEntity around it.
    static Protos::PlexoMapEntity Spawn(const std::string& id)
    {
        Protos::PlexoMapEntity entity;
        entity.MutableEncounterSpawn().Id = id;
        return entity;
    }
    static Protos::PlexoMapEntity Poi(const std::string& id)
    {
        Protos::PlexoMapEntity entity;
        entity.MutablePoi().Id = id;
        return entity;
    }
    static Protos::PlexoMapEntity DebugPoint(const std::string& id)
    {
        Protos::PlexoMapEntity entity;
        entity.MutableDebugSpawnPointProto().Id = id;
        return entity;
    }
    // The drain runs in one frame, the listeners in the next.
    void TwoFrames()
    {
        Frame();
        Frame();
    }

    std::shared_ptr<RecordingMapManager> Map = std::make_shared<RecordingMapManager>();
    Core::Testing::RecordingSystems Systems;
    // Members are constructed from top to bottom and destroyed from bottom to top, so the
    // recording system manager is in place before the listener is constructed and stays until
    // after it is destroyed.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    GameEntityListener Listener; // after the system manager it registers with

private:
    // Left empty at construction and filled in SetUp, since there is no plug-in to point to before
    // that.
    Core::Singleton<Mirrin::IMirrinPlugin>::Restore m_pluginSwap;
    Core::Singleton<IMapManager>::Restore m_mapSwap;
};

TEST_F(GameEntityListenerTest, RegistersItsSystemAfterTheTemplateManager)
{
    // No call is needed first, as constructing the listener registers it. The assert stops the
    // test before at() would throw on a missing name.
    ASSERT_EQ(Systems.Systems.count("game_entity_listener"), 1u);
    EXPECT_EQ(Systems.Systems.at("game_entity_listener"), &Listener);
    EXPECT_EQ(Systems.Dependencies["game_entity_listener"], (std::vector<std::string>{"gmt_manager"}));
}

TEST_F(GameEntityListenerTest, GivesEachChangeOfAPoiAndASpawnInOneSceneToTheMapOnce)
{
    ListenAsTheMapDoes();
    Event(GameEvent::SCENE_BEGIN);
    Translate("p", Poi("p"));
    Translate("s", Spawn("s"));
    Event(GameEvent::GAME_ENTITY_VISIBLE, "p");
    Event(GameEvent::GAME_ENTITY_VISIBLE, "s");
    Event(GameEvent::SCENE_END);
    TwoFrames();
    // The first scene only fills the store; its calls are cleared so that the comparison sees the
    // second scene alone.
    Map->Calls.clear();

    Event(GameEvent::SCENE_BEGIN);
    Translate("p2", Poi("p2"));
    Event(GameEvent::GAME_ENTITY_VISIBLE, "p2");
    Event(GameEvent::GAME_ENTITY_DELETE, "s");
    Event(GameEvent::SCENE_END);
    TwoFrames();

    // "p" did not change in the second scene and must not be reported again. "s" was deleted
    // without being translated anew, yet its id arrives, so the change carries the record known
    // from before.
    EXPECT_THAT(Map->Calls, ElementsAre("Visible ClientStaticMapObjectProto p2", "Deleted EncounterSpawnProto s"));
}

TEST_F(GameEntityListenerTest, HandsOneTypesChangesOverVisibleFirstThenUpdatedHiddenAndDeleted)
{
    ListenAsTheMapDoes();
    Event(GameEvent::SCENE_BEGIN);
    for (const char* id : {"hide", "drop", "change", "gone"})
        Translate(id, Spawn(id));
    for (const char* id : {"hide", "drop", "change", "gone"})
        Event(GameEvent::GAME_ENTITY_VISIBLE, id);
    Event(GameEvent::SCENE_END);
    TwoFrames();
    Map->Calls.clear();

    // Reported against the order the map wants; "gone" becomes visible again and is deleted in the same scene.
    Event(GameEvent::SCENE_BEGIN);
    Event(GameEvent::GAME_ENTITY_DELETE, "drop");
    Event(GameEvent::GAME_ENTITY_HIDDEN, "hide");
    // The changed record carries stamp 2, where the first scene's had the default 1.
    Translate("change", Spawn("change"), 2);
    Event(GameEvent::GAME_ENTITY_UPDATE, "change");
    Translate("new", Spawn("new"));
    Event(GameEvent::GAME_ENTITY_VISIBLE, "new");
    Event(GameEvent::GAME_ENTITY_VISIBLE, "gone");
    Event(GameEvent::GAME_ENTITY_DELETE, "gone");
    Event(GameEvent::SCENE_END);
    TwoFrames();

    // "drop" was queued before "hide" but comes after it, because the kind of change decides
    // first. Among the deleted, "drop" and "gone" keep the order of their events. The repeated
    // visible event for "gone" leaves no entry of its own.
    EXPECT_THAT(Map->Calls, ElementsAre("Visible EncounterSpawnProto new", "Updated EncounterSpawnProto change",
                                        "Hidden EncounterSpawnProto hide", "Deleted EncounterSpawnProto drop",
                                        "Deleted EncounterSpawnProto gone"));
}

TEST_F(GameEntityListenerTest, ListensOnceToATypeAskedForTwice)
{
    // If the second call subscribed again, the same change would be recorded twice and ElementsAre
    // would fail on the extra entry.
    Listener.AddListener<Protos::EncounterSpawnProto>();
    Listener.AddListener<Protos::EncounterSpawnProto>();
    Event(GameEvent::SCENE_BEGIN);
    Translate("s", Spawn("s"));
    Event(GameEvent::GAME_ENTITY_VISIBLE, "s");
    Event(GameEvent::SCENE_END);
    TwoFrames();

    EXPECT_THAT(Map->Calls, ElementsAre("Visible EncounterSpawnProto s"));
    EXPECT_EQ(Listener.TrackedTypes(), (std::vector<std::type_index>{typeid(Protos::EncounterSpawnProto)}));
}

TEST_F(GameEntityListenerTest, KeepsTheTypesInTheOrderTheyWereFirstAskedFor)
{
    ListenAsTheMapDoes();
    // Asking again for the first type must neither add a fourth entry nor move the type to the
    // end.
    Listener.AddListener<Protos::ClientStaticMapObjectProto>();
    EXPECT_EQ(Listener.TrackedTypes(), (std::vector<std::type_index>{typeid(Protos::ClientStaticMapObjectProto),
                                                                     typeid(Protos::EncounterSpawnProto),
                                                                     typeid(Protos::DebugSpawnPointProto)}));
}

TEST_F(GameEntityListenerTest, LeavesRecordsOfTypesTheMapDidNotAskForAlone)
{
    // All three records become visible, but one type is tracked. The debug point is a type the
    // recorder can name and the incident is one it can't; either would add an entry if it got
    // through.
    Listener.AddListener<Protos::EncounterSpawnProto>();
    Protos::PlexoMapEntity incident;
    incident.MutableIncidentSpawn().Id = "i";
    Event(GameEvent::SCENE_BEGIN);
    Translate("i", incident);
    Translate("d", DebugPoint("d"));
    Translate("s", Spawn("s"));
    for (const char* id : {"i", "d", "s"})
        Event(GameEvent::GAME_ENTITY_VISIBLE, id);
    Event(GameEvent::SCENE_END);
    TwoFrames();

    EXPECT_THAT(Map->Calls, ElementsAre("Visible EncounterSpawnProto s"));
}

TEST_F(GameEntityListenerTest, ARecordTheMapFailsOnStopsNoneOfTheOthers)
{
    Core::Testing::LogCapture capture;
    ListenAsTheMapDoes();
    // The exception leaves the map manager in the middle of a run of spawns, so it has to be
    // caught for each record and not around the whole batch: "last" comes after "bad" and must
    // still arrive.
    Map->FailOn = {"bad"};
    Event(GameEvent::SCENE_BEGIN);
    for (const char* id : {"first", "bad", "last"})
        Translate(id, Spawn(id));
    Translate("poi", Poi("poi"));
    for (const char* id : {"first", "bad", "last", "poi"})
        Event(GameEvent::GAME_ENTITY_VISIBLE, id);
    Event(GameEvent::SCENE_END);
    TwoFrames();

    // The static map object was queued last but arrives first, in line with the order of the
    // AddListener calls.
    EXPECT_THAT(Map->Calls, ElementsAre("Visible ClientStaticMapObjectProto poi", "Visible EncounterSpawnProto first",
                                        "Visible EncounterSpawnProto bad", "Visible EncounterSpawnProto last"));
    // One failure gives one log line, which names the kind of change, the record's type and the
    // exception's own text.
    EXPECT_EQ(capture
                  .Containing("E [core.game_entity_listener] the map failed on a Visible change of a "
                              "Ruvadi::Protos::EncounterSpawnProto: no builder can place bad")
                  .size(),
              1u);
}

TEST_F(GameEntityListenerTest, DropsChangesThatArriveWhenNoMapManagerIsThere)
{
    ListenAsTheMapDoes();
    Event(GameEvent::SCENE_BEGIN);
    Translate("s", Spawn("s"));
    Event(GameEvent::GAME_ENTITY_VISIBLE, "s");
    Event(GameEvent::SCENE_END);
    // This frame drains the queue while the map manager is still there; the listener's turn comes
    // in the next one.
    Frame();
    {
        // The map has gone by the time the listener runs.
        auto none = Core::Singleton<IMapManager>::Temp(std::shared_ptr<IMapManager>());
        Frame();
    }
    // The map manager is back for this frame, which shows that the missed changes were dropped and
    // not kept for later.
    Frame();
    EXPECT_THAT(Map->Calls, IsEmpty());
}

// Untracked, so the map's next call, once the plug-in is there, still listens.
TEST(GameEntityListener, TracksNoTypeWhileThereIsNoStream)
{
    // A plain test without the fixture, because the fixture would start a plug-in and so provide a
    // stream.
    Core::Testing::LogCapture capture;
    Core::Testing::RecordingSystems systems;
    // Swapped in before the listener is constructed, since its constructor registers with the
    // system manager.
    auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    auto none = Core::Singleton<Mirrin::IMirrinPlugin>::Temp(std::shared_ptr<Mirrin::IMirrinPlugin>());
    GameEntityListener listener;
    listener.AddListener<Protos::EncounterSpawnProto>();
    EXPECT_THAT(listener.TrackedTypes(), IsEmpty());
    EXPECT_EQ(capture
                  .Containing("E [core.game_entity_listener] no live entity stream: "
                              "Ruvadi::Protos::EncounterSpawnProto changes do not reach the map")
                  .size(),
              1u);
}

} // namespace
} // namespace Ruvadi::Map::Tiles
