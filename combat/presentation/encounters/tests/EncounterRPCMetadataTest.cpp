// Outcome reporting: the resolve request's twelve fields as the encounter reporter fills them, and what each reply
// makes of the encounter's end for each kind of source: the resolved event (always, with a reward wrapper only for a
// successful reply outside campaigns and faction bases), the simple rewards, the road's report; a transport failure
// and a request that is never sent end the encounter as well. Then the debug variant.

#include "combat/presentation/encounters/EncounterRPCMetadata.h"

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/testing/QuietPopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Common::EncounterSource;
using Protos::Gmt::EncounterProto;
using Protos::Rpc::ResolveCombatRequestProto;
using Protos::Rpc::ResolveCombatResponseProto;
using Protos::Rpc::StartCombatRequestProto;
using Protos::Rpc::StartCombatResponseProto;
using Protos::Rpc::SuccessLevel;
using SourceCase = EncounterSource::SourceTypeOneofCase;

// Keeps each request's reply callbacks for the test to answer later, as the server does.
class DeferredRpc final : public Platform::Network::IGameRpc
{
public:
    // One recorded send. Bytes holds the serialized request, which Sent decodes when a test asks
    // for it; Reader and OnError are the two ways a test can finish the call.
    struct Call
    {
        std::string Type;
        std::string Bytes;
        Platform::Network::ReplyReader Reader;
        Platform::Network::ErrorCallback OnError;
    };
    std::vector<Call> Calls;
    // While this is true, SendRequest returns a failure and records nothing, so Calls stays empty
    // and there is no callback left to answer.
    bool RefuseToSend = false;

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Ruvadi::Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Ruvadi::Core::Result<void>::Ok();
    }
    [[nodiscard]] Ruvadi::Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                                 Platform::Network::ReplyReader reader,
                                                                 Platform::Network::ErrorCallback onError,
                                                                 Platform::Network::CancelTokenPtr) override
    {
        // The check comes before anything is stored. The text "no plug-in" matters: the table of
        // endings looks for it inside the message that the road receives.
        if (RefuseToSend)
            return Ruvadi::Core::Result<std::int32_t>::Fail(Ruvadi::Core::ErrorCode::InvalidInput, "no plug-in");
        // The name is copied and the other arguments are moved in, so the record owns what it
        // needs after the sender is gone.
        Calls.push_back({std::string(type.FullName), std::move(bytes), std::move(reader), std::move(onError)});
        // The id is the count after the push, so the first request gets id 1 while its index in
        // Calls is 0. Sent, Reply and Fail take the index.
        return static_cast<std::int32_t>(Calls.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        // Requests are recorded through SendRequest alone; one built here would leave no trace in
        // Calls.
        return nullptr;
    }

    // Decodes the recorded bytes rather than looking at the reporter's object, so the tests
    // compare what survives serialization. A missing index throws from at(). The checks are EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    [[nodiscard]] ResolveCombatRequestProto Sent(std::size_t i = 0) const
    {
        EXPECT_EQ(Calls.at(i).Type, "ruvadi.protos.rpc.ResolveCombatRequestProto");
        auto parsed = ResolveCombatRequestProto::ParseFrom(Calls.at(i).Bytes);
        EXPECT_TRUE(parsed.HasValue());
        // After a failed parse the caller gets an empty request, so the test carries on to
        // ordinary mismatches instead of dereferencing a result without a value.
        return parsed ? *parsed : ResolveCombatRequestProto();
    }
    // Runs the stored reader on the serialized reply, within this call, so its effects can be
    // checked on the next line. The reader stays in the record, so one call can be answered again
    // or failed afterwards.
    void Reply(const ResolveCombatResponseProto& reply, std::size_t i = 0)
    {
        ASSERT_TRUE(Calls.at(i).Reader);
        EXPECT_EQ(Calls.at(i).Reader(reply.ToByteArray()), std::nullopt);
    }
    void Fail(std::size_t i = 0)
    {
        // A failed ASSERT leaves only this function, not the test that called it, but it does keep
        // an empty callback from being run.
        ASSERT_TRUE(Calls.at(i).OnError) << "the resolve request must hear its transport failure";
        // The message "down" is what the transport failure rows expect to find in the road's
        // report.
        Calls.at(i).OnError(
            Platform::Network::RpcException(4, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, "down"));
    }
};

class RecordingPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    std::vector<UI::Framework::RewardDisplayType> Sequences;
    void StartRewardSequence(UI::Framework::RewardDisplayType type) override { Sequences.push_back(type); }
};

// The report arrives by reference, so a copy is kept for the checks that run after the reply.
class RecordingRoad final : public IEncounterRoadObserver
{
public:
    std::vector<ResolveReport> Reports;
    void OnResolveCombatReply(const ResolveReport& report) override { Reports.push_back(report); }
};

// Builds a source of the given kind. The cost box entry is set for all kinds, so the request's own
// cost box field has something to be filled from.
EncounterSource Source(SourceCase kind)
{
    EncounterSource source;
    source.RefCbpCostBoxEntry = "CBP_Street";
    // Calling the Mutable accessor is enough to select the source type, which is why its result is
    // dropped for the kinds that need no field. A kind not listed leaves the type unset.
    switch (kind)
    {
    case SourceCase::Spawn:
        source.MutableSpawn().SpawnId = "spawn-7";
        break;
    case SourceCase::Campaign:
        source.MutableCampaign();
        break;
    case SourceCase::FactionBase:
        source.MutableFactionBase();
        break;
    case SourceCase::LandingScreen:
        source.MutableLandingScreen();
        break;
    default:
        break;
    }
    return source;
}

// With nullopt the encounter data has no source at all, which differs from a source whose type is
// unset.
StartCombatRequestProto StartRequest(std::optional<EncounterSource> source)
{
    StartCombatRequestProto start;
    start.CombatInstance.Mutable().SelectedCharacters = {"PlayerAvatar", "hero_a", "hero_b"};
    auto& encounter = start.MutableEncounterData();
    encounter.EncounterId = "ENC_Street";
    if (source)
        encounter.Source = *source;
    return start;
}

// The first character here differs on purpose from the one in StartRequest: the sent instance
// takes its token and environment from this reply, yet must list "PlayerAvatar" first.
StartCombatResponseProto StartReply()
{
    StartCombatResponseProto reply;
    reply.ErrorStatus = Protos::StatusCode::SUCCESS;
    auto& instance = reply.CombatInstance.Mutable();
    instance.CombatToken = "token-42";
    instance.CombatData.Mutable().RefEnvEnvironmentName = "Env_Combat_Street";
    instance.SelectedCharacters = {"avatar-of-the-server", "hero_a", "hero_b"};
    return reply;
}

// The quantity is fixed at 1, so using an item twice means two entries, not one entry with
// quantity 2.
Protos::Rpc::ConsumableToSpend Spent(const std::string& id)
{
    Protos::Rpc::ConsumableToSpend spent;
    spent.RefViConsumableId = id;
    spent.Quantity = 1;
    return spent;
}

// Of these values only the name is checked by the tests, so it is the one parameter.
std::shared_ptr<const State::Rules::ICharacterData> Character(std::string name)
{
    return std::make_shared<State::Rules::GeneralCombatCharacterData>(std::move(name), 9, std::nullopt, "", "");
}

// Status and box count are independent, so a refused reply can carry rewards: Reply(ERR, 2) holds
// RB_0 and RB_1. The success level is FAILURE whatever the status, since a lost fight can still be
// reported successfully.
ResolveCombatResponseProto Reply(Protos::StatusCode status, int boxes)
{
    ResolveCombatResponseProto reply;
    reply.ErrorStatus = status;
    reply.SuccessLevel = SuccessLevel::SUCCESSLEVEL_FAILURE;
    for (int i = 0; i < boxes; ++i)
    {
        Protos::Rpc::RewardBoxResultsProto box;
        box.RefRbRewardBox = std::string("RB_") + std::to_string(i);
        reply.Rewards.push_back(box);
    }
    return reply;
}

// Member order matters. Members are destroyed in reverse, so each swap ends before the fake it put
// in place, and Listening ends before the vectors its callbacks write to.
class EncounterRPCMetadataTest : public testing::Test
{
protected:
    // Road is already constructed when the constructor body runs, so its address can be handed out
    // here.
    EncounterRPCMetadataTest() { EncounterRoad::SetObserver(&Road); }
    // The destructor body runs before the members are destroyed, so the observer is cleared while
    // Road still exists.
    ~EncounterRPCMetadataTest() override { EncounterRoad::SetObserver(nullptr); }

    // The fight of a line-up of the avatar, an empty slot, a record without a name and one ally, lost, with two
    // consumables used.
    static void FinishLost(ICombatRPCMetaData& reporter)
    {
        // Three entries are passed for two different consumables, as the medkit is listed twice.
        // Of the four slots, only "hero_b" is expected among the characters used.
        reporter.OnFinishCombat(false, {Spent("CON_Medkit"), Spent("CON_Medkit"), Spent("CON_Shield")}, {}, 120, 35,
                                {Character("PlayerAvatar"), nullptr, Character(""), Character("hero_b")});
    }

    DeferredRpc Rpc;
    Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    RecordingPopups Popups;
    Ruvadi::Core::Singleton<UI::Framework::IPopupManager>::Restore PopupSwap =
        Ruvadi::Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    RecordingRoad Road;
    std::vector<EvtEncounterResolved> Resolved;
    std::vector<UI::Framework::EvtCacheSimpleReward> Cached;
    // Built by a lambda that is called at once, so both subscriptions sit in one member. The
    // callbacks capture this and write to Resolved and Cached, which are declared earlier and so
    // already exist.
    Ruvadi::Core::ChList Listening = [this]
    {
        auto list = Ruvadi::Core::StaticCh<EvtEncounterResolved>::Subscribe([this](const EvtEncounterResolved& e)
                                                                            { Resolved.push_back(e); });
        list.Move(Ruvadi::Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
            [this](const UI::Framework::EvtCacheSimpleReward& e) { Cached.push_back(e); }));
        return list;
    }();
};

TEST_F(EncounterRPCMetadataTest, TheRequestCarriesTheTwelveFieldsAsTheFightEnded)
{
    EncounterRPCMetadata reporter(StartRequest(Source(SourceCase::Spawn)), StartReply(),
                                  EncounterProto::TypeOneofCase::RefEncoCombat);
    FinishLost(reporter);

    // This has to stop the test on a wrong count, because Sent reads index 0 and would throw on an
    // empty list.
    ASSERT_EQ(Rpc.Calls.size(), 1u);
    const auto sent = Rpc.Sent();
    EXPECT_EQ(sent.CombatToken, "token-42"); // 1
    ASSERT_TRUE(sent.CombatInstance);        // 2
    EXPECT_EQ(sent.CombatInstance->CombatToken, "token-42");
    EXPECT_EQ(sent.CombatInstance->CombatData->RefEnvEnvironmentName, "Env_Combat_Street");
    // The reply listed "avatar-of-the-server" first; only that entry is replaced, and the two
    // allies keep their places.
    EXPECT_EQ(sent.CombatInstance->SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "hero_a", "hero_b"}));
    EXPECT_EQ(sent.SuccessLevel, SuccessLevel::SUCCESSLEVEL_FAILURE); // 3
    // The list is passed on entry by entry: two medkits and a shield stay three entries and are
    // not merged by id.
    ASSERT_EQ(sent.ConsumabledUsed.size(), 3u);                       // 4
    EXPECT_EQ(sent.ConsumabledUsed[0].RefViConsumableId, "CON_Medkit");
    EXPECT_EQ(sent.ConsumabledUsed[2].RefViConsumableId, "CON_Shield");
    EXPECT_EQ(sent.ConsumabledUsed[2].Quantity, 1);
    // Checked with ASSERT because the lines below read the encounter data, which is only
    // meaningful when this case is selected.
    ASSERT_EQ(sent.MetadataCase(), ResolveCombatRequestProto::MetadataOneofCase::EncounterData); // 5, 6
    EXPECT_EQ(sent.EncounterData().EncounterId, "ENC_Street");
    ASSERT_TRUE(sent.EncounterData().Source);
    EXPECT_EQ(*sent.EncounterData().Source, Source(SourceCase::Spawn));
    EXPECT_TRUE(sent.EquipablesUsed.empty());                           // 7
    EXPECT_TRUE(sent.AbilitiesUsed.empty());                            // 8
    EXPECT_EQ(sent.PlayerHealthDamage, 120);                            // 9
    EXPECT_EQ(sent.PlayerShieldDamage, 35);                             // 10
    EXPECT_EQ(sent.RefCbpCostBoxEntry, "CBP_Street");                   // 11
    EXPECT_EQ(sent.CharactersUsed, std::vector<std::string>{"hero_b"}); // 12
    // The decoded bytes must equal the reporter's own request, which also covers fields not
    // compared one by one above.
    EXPECT_EQ(sent, reporter.Request());
}

TEST_F(EncounterRPCMetadataTest, AWinIsStandardAndTheInstanceGetsTheAvatarFirstEvenWhenTheServerListedNone)
{
    auto reply = StartReply();
    // With no list there is no first entry to replace, so the avatar has to be inserted instead.
    reply.CombatInstance.Mutable().SelectedCharacters.clear();
    EncounterRPCMetadata reporter(StartRequest(Source(SourceCase::Spawn)), reply,
                                  EncounterProto::TypeOneofCase::RefCcodInstantCombat);
    // The third argument is the list that ends up in EquipablesUsed; the lost fight passes it
    // empty.
    reporter.OnFinishCombat(true, {}, {"EQ_Unused"}, 0, 0,
                            {Character("PlayerAvatar"), Character("hero_a"), Character("hero_b")});
    const auto sent = Rpc.Sent();
    EXPECT_EQ(sent.SuccessLevel, SuccessLevel::SUCCESSLEVEL_STANDARD);
    // Only the avatar is added. The allies of the line-up do not fill up the instance's list; they
    // appear in CharactersUsed below.
    EXPECT_EQ(sent.CombatInstance->SelectedCharacters, std::vector<std::string>{"PlayerAvatar"});
    EXPECT_EQ(sent.EquipablesUsed, std::vector<std::string>{"EQ_Unused"});
    EXPECT_EQ(sent.CharactersUsed, (std::vector<std::string>{"hero_a", "hero_b"}));

    Rpc.Reply(Reply(Protos::StatusCode::SUCCESS, 0));
    ASSERT_EQ(Resolved.size(), 1u);
    // The event repeats the type given to the constructor, here a different one from the other
    // tests.
    EXPECT_EQ(Resolved[0].EncounterType, EncounterProto::TypeOneofCase::RefCcodInstantCombat);
}

// Each source with each way the resolve call can end.
TEST_F(EncounterRPCMetadataTest,
       EveryReplyEndsTheEncounterWithItsFieldsAndOnlyASuccessfulOneOutsideCampaignsAndBasesRewards)
{
    // NotSent ends the encounter inside OnFinishCombat itself; the other endings happen later,
    // when the test answers or fails the recorded call.
    enum class Ending
    {
        Success,
        SuccessEmpty,
        Refused,
        TransportFailure,
        NotSent,
    };
    struct Case
    {
        const char* Name;
        std::optional<SourceCase> Source; // none: a start request without a source
        Ending End;
        // Whether the resolved event carries a reward wrapper. The rows expect one for any reply
        // that arrives, refused or not, unless the source is a campaign or a faction base.
        bool Wrapper;
        // Stricter than Wrapper: it also needs a SUCCESS status and at least one box. A spawn with
        // SUCCESS and 0 boxes has a wrapper but no simple rewards.
        bool SimpleRewards;
        std::string Status; // the road's status or the failure's message
        // Boxes expected in the road's report, and in the wrapper if there is one. A successful
        // campaign has 2 here without a wrapper, because the road hears of rewards that the event
        // leaves out.
        int Boxes;
    };
    const std::vector<Case> cases = {
        {"spawn, success", SourceCase::Spawn, Ending::Success, true, true, "SUCCESS", 2},
        {"spawn, no rewards", SourceCase::Spawn, Ending::SuccessEmpty, true, false, "SUCCESS", 0},
        {"spawn, refused", SourceCase::Spawn, Ending::Refused, true, false, "ERR", 2},
        {"landing screen, refused", SourceCase::LandingScreen, Ending::Refused, true, false, "ERR", 2},
        {"spawn, server down", SourceCase::Spawn, Ending::TransportFailure, false, false, "down", 0},
        {"spawn, never sent", SourceCase::Spawn, Ending::NotSent, false, false, "not sent: no plug-in", 0},
        {"landing screen, success", SourceCase::LandingScreen, Ending::Success, true, true, "SUCCESS", 2},
        {"no source, success", std::nullopt, Ending::Success, true, true, "SUCCESS", 2},
        {"campaign, success", SourceCase::Campaign, Ending::Success, false, false, "SUCCESS", 2},
        {"campaign, refused", SourceCase::Campaign, Ending::Refused, false, false, "ERR", 2},
        {"campaign, server down", SourceCase::Campaign, Ending::TransportFailure, false, false, "down", 0},
        {"faction base, success", SourceCase::FactionBase, Ending::Success, false, false, "SUCCESS", 2},
        {"faction base, server down", SourceCase::FactionBase, Ending::TransportFailure, false, false, "down", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // All rows share one fixture, so the records are emptied each time. Otherwise the counts
        // of 1 would grow, and index 0 would answer the previous row's call.
        Rpc.Calls.clear();
        // Must be set before the fight finishes, because that is when the request is sent.
        Rpc.RefuseToSend = c.End == Ending::NotSent;
        Resolved.clear();
        Cached.clear();
        Popups.Sequences.clear();
        Road.Reports.clear();
        // Stays empty for the row without a source, and serves both as input and as the value
        // expected in the event.
        std::optional<EncounterSource> source;
        if (c.Source)
            source = Source(*c.Source);

        auto reporter = std::make_unique<EncounterRPCMetadata>(StartRequest(source), StartReply(),
                                                               EncounterProto::TypeOneofCase::RefEncoCombat);
        FinishLost(*reporter);
        reporter.reset(); // the reply finds no reporter: what it needs travels with it
        // Nothing may be announced before the answer, except when the send was refused: then the
        // end has already been reported.
        EXPECT_TRUE(Resolved.empty() || c.End == Ending::NotSent);
        switch (c.End)
        {
        case Ending::Success:
            Rpc.Reply(Reply(Protos::StatusCode::SUCCESS, 2));
            break;
        case Ending::SuccessEmpty:
            Rpc.Reply(Reply(Protos::StatusCode::SUCCESS, 0));
            break;
        case Ending::Refused:
            Rpc.Reply(Reply(Protos::StatusCode::ERR, 2));
            break;
        case Ending::TransportFailure:
            Rpc.Fail();
            break;
        case Ending::NotSent:
            // There is no call to answer, so the checks below rely on what OnFinishCombat did on
            // its own.
            EXPECT_TRUE(Rpc.Calls.empty());
            break;
        }

        ASSERT_EQ(Resolved.size(), 1u);
        EXPECT_EQ(Resolved[0].EncounterType, EncounterProto::TypeOneofCase::RefEncoCombat);
        EXPECT_EQ(Resolved[0].EncounterSource, source);
        // An ASSERT, since the block below dereferences the wrapper.
        ASSERT_EQ(Resolved[0].EncounterReward != nullptr, c.Wrapper);
        if (c.Wrapper)
        {
            EXPECT_EQ(Resolved[0].EncounterReward->DisplayType, UI::Framework::RewardDisplayType::SCALED);
            EXPECT_EQ(Resolved[0].EncounterReward->Success, SuccessLevel::SUCCESSLEVEL_FAILURE);
            EXPECT_EQ(Resolved[0].EncounterReward->Rewards.size(), static_cast<std::size_t>(c.Boxes));
        }
        ASSERT_EQ(Cached.size(), c.SimpleRewards ? 1u : 0u);
        if (c.SimpleRewards)
        {
            // Each row that expects simple rewards replies with 2 boxes, so the number is written
            // out.
            EXPECT_EQ(Cached[0].Rewards.size(), 2u);
            EXPECT_TRUE(Cached[0].ShowBg);
            EXPECT_EQ(Cached[0].Success, SuccessLevel::SUCCESSLEVEL_FAILURE);
            // Exactly one sequence, of type SIMPLE, although the wrapper of the same reply is
            // marked SCALED.
            EXPECT_EQ(Popups.Sequences,
                      std::vector<UI::Framework::RewardDisplayType>{UI::Framework::RewardDisplayType::SIMPLE});
        }
        else
        {
            EXPECT_TRUE(Popups.Sequences.empty());
        }

        // The road gets one report in each row, also for campaigns and faction bases and when no
        // reply came.
        ASSERT_EQ(Road.Reports.size(), 1u);
        const auto& report = Road.Reports[0];
        EXPECT_EQ(report.EncounterId, "ENC_Street");
        // The road gets the level as text, without the enum's SUCCESSLEVEL_ prefix.
        EXPECT_EQ(report.SuccessLevel, "FAILURE");
        EXPECT_EQ(report.Characters, std::vector<std::string>{"hero_b"});
        EXPECT_EQ(report.HealthDamage, 120);
        EXPECT_EQ(report.ShieldDamage, 35);
        // Failed means that no reply was received. A refused reply is not Failed; its ERR shows in
        // the status text instead.
        EXPECT_EQ(report.Failed, c.End == Ending::TransportFailure || c.End == Ending::NotSent);
        // A substring search, so the report may say more than the row lists.
        EXPECT_NE(report.StatusOrMessage.find(c.Status), std::string::npos) << report.StatusOrMessage;
        EXPECT_EQ(report.Rewards.size(), static_cast<std::size_t>(c.Boxes));
    }
}

TEST_F(EncounterRPCMetadataTest, WithoutAnRpcClientTheEncounterStillEnds)
{
    // An empty pointer takes the place of the fixture's fake. This local is destroyed at the end
    // of the test body, before the fixture's own swap, so the two are undone in reverse order.
    auto none =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Temp(std::shared_ptr<Platform::Network::IGameRpc>());
    EncounterRPCMetadata reporter(StartRequest(Source(SourceCase::Spawn)), StartReply(),
                                  EncounterProto::TypeOneofCase::RefEncoCombat);
    FinishLost(reporter);
    // Nobody answers here, so the event must come from within OnFinishCombat, as with a refused
    // send.
    ASSERT_EQ(Resolved.size(), 1u);
    EXPECT_EQ(Resolved[0].EncounterReward, nullptr);
    ASSERT_EQ(Road.Reports.size(), 1u);
    EXPECT_TRUE(Road.Reports[0].Failed);
}

TEST_F(EncounterRPCMetadataTest, AFightIsReportedOnce)
{
    EncounterRPCMetadata reporter(StartRequest(Source(SourceCase::Spawn)), StartReply(),
                                  EncounterProto::TypeOneofCase::RefEncoCombat);
    FinishLost(reporter);
    // Same reporter, same arguments. A second pass would show as another call, or as 6 consumables
    // instead of 3.
    FinishLost(reporter);
    ASSERT_EQ(Rpc.Calls.size(), 1u);
    EXPECT_EQ(Rpc.Sent().ConsumabledUsed.size(), 3u) << "the second call added nothing to the request";
}

TEST_F(EncounterRPCMetadataTest, TheDebugVariantReportsItsOwnInstanceAndOnlyShowsRewards)
{
    auto start = StartRequest(Source(SourceCase::Spawn));
    // The start request gets a token of its own, so the test can tell its instance from the
    // reply's, whose token is "token-42".
    start.CombatInstance.Mutable().CombatToken = "own-token";
    start.CombatInstance.Mutable().SelectedCharacters = {"someone", "hero_a"};
    DebugCombatRPCMetadata reporter(start, StartReply());
    reporter.OnFinishCombat(true, {}, {}, 5, 6,
                            {Character("PlayerAvatar"), nullptr, Character(""), Character("hero_a")});

    const auto sent = Rpc.Sent();
    EXPECT_EQ(sent.CombatInstance->CombatToken, "own-token");
    // "someone" gives way to the avatar, while "hero_a" stays second.
    EXPECT_EQ(sent.CombatInstance->SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "hero_a"}));
    EXPECT_EQ(sent.MetadataCase(), ResolveCombatRequestProto::MetadataOneofCase::None);
    // Empty although the start request's source has "CBP_Street": this variant sends neither the
    // encounter data nor its cost box.
    EXPECT_TRUE(sent.RefCbpCostBoxEntry.empty());
    // The filter differs from the encounter reporter's: the avatar and the empty slot are dropped,
    // but the record without a name stays as an empty string.
    EXPECT_EQ(sent.CharactersUsed, (std::vector<std::string>{"", "hero_a"}));

    Rpc.Reply(Reply(Protos::StatusCode::SUCCESS, 0));
    EXPECT_TRUE(Resolved.empty());
    ASSERT_EQ(Cached.size(), 1u) << "a successful debug reply caches its rewards, even none";
    EXPECT_EQ(Popups.Sequences.size(), 1u);

    // The first call is still recorded, so this reporter's request has index 1.
    DebugCombatRPCMetadata refused(start, StartReply());
    refused.OnFinishCombat(false, {}, {}, 0, 0, {});
    Rpc.Reply(Reply(Protos::StatusCode::ERR, 2), 1);
    // The same call is now failed after its refused reply. Neither may raise a resolved event or
    // add to the one cached reward of the first reporter.
    Rpc.Fail(1);
    EXPECT_TRUE(Resolved.empty());
    EXPECT_EQ(Cached.size(), 1u);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
