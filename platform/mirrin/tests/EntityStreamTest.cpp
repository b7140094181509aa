/*
 * Follows game entities from the plug-in's event stream, and from local predictions, to the
 * listener of their type. Events are queued on the fake, drained in one frame and announced in the
 * next, while Predict and Confirm act at once and need one frame for their notices. The tests mark
 * versions of an entity with TimestampMillis, so the Stamp in Updates tells which version was
 * announced: the server's, a predicted or a committed one. The stamp given to Translate or a
 * commit is a separate number that decides which record is newer.
 */
#include "platform/mirrin/IGameEntityManager.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/mirrin/tests/TestMessages.h"

#include <gmock/gmock.h>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using Native::GameEvent;

// A flat copy of one update, so that checks can run after the listener's list is gone.
struct Seen
{
    std::string Guid;
    GameEventType Kind;
    std::int64_t Stamp;
};

class EntityStreamTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        auto info = DefaultStartInfo();
        // Payloads are MutatingRPCRequest messages; an "x" payload throws, as a broken parser would.
        info.GameEntityParser = [](const std::string&, std::span<const std::uint8_t> payload)
        {
            if (payload.size() == 1 && payload[0] == 'x')
                throw std::runtime_error("entity parser broke");
            auto message = MutatingRPCRequest::ParseFrom(payload);
            // A payload that does not parse becomes an empty entity, a different path from the
            // throw above.
            return message ? GameEntity::Of(std::move(*message)) : GameEntity();
        };
        Entities = Start(std::move(info)).GameEntityManager();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use Entities
        // without a check.
        ASSERT_NE(Entities, nullptr);
        Entities->ListenTo<MutatingRPCRequest>(
            [this](const std::vector<GameEntityUpdate<MutatingRPCRequest>>& list)
            {
                // Counts calls, not updates, so a test can show that several updates came in one
                // list.
                ++Lists;
                for (const auto& update : list)
                    Updates.push_back({update.Guid(), update.UpdateType(), update.Entity().TimestampMillis});
            });
    }
    void Event(GameEvent event, const char* guid = nullptr) { Fake.QueueGameEvent(int(event), guid, 0, nullptr, 0); }
    // Sends an entity's content. The bytes belong to the caller's string, often a temporary that
    // is gone once this returns, so the pointer is good for the duration of the call.
    void Translate(const char* guid, std::uint64_t stamp, const std::string& payload)
    {
        Fake.QueueGameEvent(int(GameEvent::GAME_ENTITY_TRANSLATE), guid, stamp,
                            reinterpret_cast<const std::uint8_t*>(payload.data()),
                            static_cast<std::int32_t>(payload.size()));
    }
    // Wraps the events in one scene. A null guid is for events that concern no entity, such as
    // CELL_BEGIN.
    void Scene(const std::vector<std::pair<GameEvent, const char*>>& events)
    {
        Event(GameEvent::SCENE_BEGIN);
        for (const auto& [event, guid] : events)
            Event(event, guid);
        Event(GameEvent::SCENE_END);
    }
    // The drain runs in frame n; its listeners in frame n + 1.
    void TwoFrames()
    {
        Frame();
        Frame();
    }
    static GameEntity Entity(std::int64_t stamp)
    {
        MutatingRPCRequest message;
        message.TimestampMillis = stamp;
        return GameEntity::Of(message);
    }

    IGameEntityManager* Entities = nullptr;
    std::vector<Seen> Updates;
    int Lists = 0;
};

TEST_F(EntityStreamTest, VisibleEntityOfASceneReachesItsTypesListener)
{
    Event(GameEvent::SCENE_BEGIN);
    Translate("a", 1, Request(41));
    Event(GameEvent::GAME_ENTITY_VISIBLE, "a");
    Event(GameEvent::SCENE_END);
    TwoFrames();
    ASSERT_EQ(Updates.size(), 1u);
    EXPECT_EQ(Updates[0].Guid, "a");
    EXPECT_EQ(Updates[0].Kind, GameEventType::Visible);
    EXPECT_EQ(Updates[0].Stamp, 41);
    EXPECT_EQ(Entities->Find<MutatingRPCRequest>("a")->TimestampMillis, 41);
    // The guid exists, but asking for it as another type finds nothing.
    EXPECT_FALSE(Entities->Find<MutatingSasUpdate>("a"));
}

// The scene lists the kinds backwards on purpose: they are announced as Visible, Updated, Hidden,
// Deleted, in a single list, whatever order they came in. CELL_BEGIN adds no update.
TEST_F(EntityStreamTest, KindsOfOneSceneComeInTheirOrder)
{
    Translate("a", 1, Request(1));
    Translate("b", 1, Request(2));
    Scene({{GameEvent::GAME_ENTITY_DELETE, "b"},
           {GameEvent::GAME_ENTITY_HIDDEN, "a"},
           {GameEvent::GAME_ENTITY_UPDATE, "a"},
           {GameEvent::GAME_ENTITY_VISIBLE, "a"},
           {GameEvent::CELL_BEGIN, nullptr}});
    TwoFrames();
    ASSERT_EQ(Updates.size(), 4u);
    EXPECT_EQ(Lists, 1);
    EXPECT_EQ(Updates[0].Kind, GameEventType::Visible);
    EXPECT_EQ(Updates[1].Kind, GameEventType::Updated);
    EXPECT_EQ(Updates[2].Kind, GameEventType::Hidden);
    EXPECT_EQ(Updates[3].Kind, GameEventType::Deleted);
    EXPECT_EQ(Updates[3].Stamp, 2); // a deletion carries the last server entity
}

// A deleted guid stays dead: new content and a Visible event for it are ignored, so the first two
// scenes give one Deleted. GAME_ENTITY_DISPOSE frees the guid, and content sent after it starts a
// new entity.
TEST_F(EntityStreamTest, DeletedEntityIsNotRevivedUntilDisposed)
{
    Translate("a", 1, Request(1));
    Scene({{GameEvent::GAME_ENTITY_DELETE, "a"}});
    Translate("a", 5, Request(5));
    Scene({{GameEvent::GAME_ENTITY_VISIBLE, "a"}});
    TwoFrames();
    ASSERT_EQ(Updates.size(), 1u);
    EXPECT_EQ(Updates[0].Kind, GameEventType::Deleted);
    EXPECT_FALSE(Entities->FindEntity("a"));
    Event(GameEvent::GAME_ENTITY_DISPOSE, "a");
    Translate("a", 6, Request(6));
    Scene({{GameEvent::GAME_ENTITY_VISIBLE, "a"}});
    TwoFrames();
    ASSERT_EQ(Updates.size(), 2u);
    EXPECT_EQ(Updates[1].Stamp, 6);
}

// The two errors take different paths: "ghost" has events but no content, while the parser throws
// on "bad". Both end as log lines and neither reaches a listener.
TEST_F(EntityStreamTest, UnknownGuidsAndBrokenPayloadsAreReportedWithoutCrashing)
{
    Translate("bad", 1, "x");
    Scene({{GameEvent::GAME_ENTITY_VISIBLE, "ghost"}, {GameEvent::GAME_ENTITY_DELETE, "ghost"}});
    TwoFrames();
    EXPECT_TRUE(Updates.empty());
    EXPECT_TRUE(Logged("Game entity doesn't exist"));
    EXPECT_TRUE(Logged("entity parser broke"));
}

// The entry for "p" exists through a prediction alone. The server's deletion is remembered but not
// announced while the prediction covers it; rolling back uncovers it, and Deleted follows.
TEST_F(EntityStreamTest, DeleteOfAnEntryWithoutServerRecordMarksItDeleted)
{
    const GameEntityPrediction predicted[] = {{"p", Entity(3)}};
    Entities->Predict("t", predicted);
    Scene({{GameEvent::GAME_ENTITY_DELETE, "p"}});
    TwoFrames();
    ASSERT_EQ(Updates.size(), 1u); // the prediction's own Visible
    EXPECT_EQ(Updates[0].Kind, GameEventType::Visible);
    Entities->Confirm("t", std::nullopt, std::vector<GameEntityRollback>{{"p"}});
    Frame();
    ASSERT_EQ(Updates.size(), 2u);
    EXPECT_EQ(Updates[1].Kind, GameEventType::Deleted);
    EXPECT_FALSE(Entities->FindEntity("p"));
}

TEST_F(EntityStreamTest, PredictionMasksSceneUpdatesAndConfirmSettlesIt)
{
    Translate("a", 1, Request(1));
    Scene({{GameEvent::GAME_ENTITY_VISIBLE, "a"}});
    TwoFrames();
    Updates.clear();

    const GameEntityPrediction predicted[] = {{"a", Entity(2)}};
    Entities->Predict("t", predicted);
    // The same tag again is refused, so a tag stands for one open prediction at a time.
    Entities->Predict("t", predicted);
    EXPECT_TRUE(Logged("Prediction with tag t already exists. Skipping prediction."));
    // The server's update arrives under the prediction: the one update seen still carries stamp 2,
    // the predicted version.
    Scene({{GameEvent::GAME_ENTITY_UPDATE, "a"}});
    TwoFrames();
    ASSERT_EQ(Updates.size(), 1u);
    EXPECT_EQ(Updates[0].Kind, GameEventType::Updated);
    EXPECT_EQ(Updates[0].Stamp, 2);
    EXPECT_EQ(Entities->FindTag("a"), "t");

    Entities->Confirm("t", std::vector<GameEntityCommit>{{"a", Entity(2), 5}}, std::nullopt);
    Frame();
    EXPECT_EQ(Updates.size(), 1u); // the commit equals the prediction: nothing to announce
    EXPECT_EQ(Entities->FindTag("a"), "");

    // No prediction is open under "u", yet the commit is applied: its stamp 6 is newer than the 5
    // committed before, and the entity really changes.
    Entities->Confirm("u", std::vector<GameEntityCommit>{{"a", Entity(9), 6}}, std::nullopt);
    Frame();
    ASSERT_EQ(Updates.size(), 2u);
    EXPECT_EQ(Updates[1].Kind, GameEventType::Updated);
    EXPECT_EQ(Updates[1].Stamp, 9);
}

TEST_F(EntityStreamTest, OlderCommitDropsThePredictionAndGoesBackToTheServer)
{
    // The server's record has stamp 10, so the commit below with stamp 4 is older and its
    // Entity(3) is not used. The prediction ends all the same, and the entity returns to the
    // server's version, 1.
    Translate("a", 10, Request(1));
    Scene({});
    Frame();
    const GameEntityPrediction predicted[] = {{"a", Entity(2)}};
    Entities->Predict("t", predicted);
    Entities->Confirm("t", std::vector<GameEntityCommit>{{"a", Entity(3), 4}}, std::nullopt);
    Frame();
    // The first update is the prediction's own; the second is the return to the server's version.
    ASSERT_EQ(Updates.size(), 2u);
    EXPECT_EQ(Updates[1].Stamp, 1);
    EXPECT_EQ(Entities->Find<MutatingRPCRequest>("a")->TimestampMillis, 1);
}

TEST_F(EntityStreamTest, RollbackOfItsTagTakesEachEntityBackToTheServersRecord)
{
    Translate("a", 1, Request(1));
    Translate("b", 1, Request(4));
    Scene({{GameEvent::GAME_ENTITY_VISIBLE, "a"}, {GameEvent::GAME_ENTITY_VISIBLE, "b"}});
    TwoFrames();
    Updates.clear();

    // "a" is predicted changed, "b" predicted deleted; a rollback under another tag leaves both alone.
    const GameEntityPrediction predicted[] = {{"a", Entity(2)}, {"b", GameEntity()}};
    Entities->Predict("t", predicted);
    Entities->Confirm("u", std::nullopt, std::vector<GameEntityRollback>{{"a"}, {"b"}});
    EXPECT_TRUE(Logged("Cannot rollback non-existent prediction! Skipping rollback."));
    EXPECT_EQ(Entities->FindTag("a"), "t");
    Frame();
    // Drops the notices of the predictions themselves, so that what follows comes from the
    // rollback.
    Updates.clear();

    Entities->Confirm("t", std::nullopt, std::vector<GameEntityRollback>{{"a"}, {"b"}});
    Frame();
    ASSERT_EQ(Updates.size(), 2u);
    EXPECT_EQ(Updates[0].Kind, GameEventType::Updated); // from the prediction back to the server's entity
    EXPECT_EQ(Updates[0].Stamp, 1);
    EXPECT_EQ(Updates[1].Kind, GameEventType::Visible); // a predicted deletion undone shows the entity again
    EXPECT_EQ(Updates[1].Stamp, 4);
    EXPECT_EQ(Entities->FindTag("a"), "");
    EXPECT_EQ(Entities->Find<MutatingRPCRequest>("b")->TimestampMillis, 4);
}

// Three refusals, each with its own line: no tag, an entity of another type than the one already
// held for "a", and a rollback under a tag that predicted nothing. The prediction under "t" is the
// one that takes effect, and it fixes the type.
TEST_F(EntityStreamTest, MissingTagAndMismatchedTypesAreSkipped)
{
    const GameEntityPrediction predicted[] = {{"a", Entity(2)}};
    Entities->Predict(std::nullopt, predicted);
    EXPECT_TRUE(Logged("The input tag is invalid. Skipping prediction."));
    Entities->Predict("t", predicted);
    const GameEntityPrediction other[] = {{"a", GameEntity::Of(MutatingSasUpdate{})}};
    Entities->Predict("u", other);
    EXPECT_TRUE(Logged("Types must match! Skipping prediction."));
    Entities->Confirm("v", std::nullopt, std::vector<GameEntityRollback>{{"a"}});
    EXPECT_TRUE(Logged("Cannot rollback non-existent prediction! Skipping rollback."));
}

TEST_F(EntityStreamTest, FindEntitiesReturnsWhatThePluginReportedInView)
{
    Fake.PlaceEntityInView(3, "a");
    Fake.PlaceEntityInView(3, "b");
    // The first call starts the query and has no answer to give yet; the same call after a frame
    // returns the guids.
    EXPECT_TRUE(Entities->FindEntities(3).empty()); // asked now, reported through the next drain
    Frame();
    EXPECT_THAT(Entities->FindEntities(3), testing::ElementsAre("a", "b"));
    EXPECT_TRUE(Entities->FindEntities(4).empty());
}

TEST_F(EntityStreamTest, EntityTypeWithoutListenerIsWarned)
{
    const GameEntityPrediction predicted[] = {{"s", GameEntity::Of(MutatingSasUpdate{})}};
    // The warning is logged during Predict itself, so no frame is needed before the check.
    Entities->Predict("t", predicted);
    EXPECT_TRUE(Logged("No factory found to entity type"));
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
