/*
 * Tests how the avatar manager keeps the player's look, ownership table, models and bake queue in
 * step with inventory events and server replies. The fixture puts in-memory fakes behind the
 * singletons, builds a manager on top of them, and records the events it announces. A test usually
 * fills the fakes, sends a profile or inventory event or scripts the next reply, then calls the
 * manager and checks the recorded events, the sent requests and the models. The order matters:
 * replies and records must be in place before the event or call that uses them, and the look is
 * checked only once the first inventory has arrived.
 */
#include "avatar/AvatarManager.h"

#include "avatar/AvatarInstance.h"
#include "avatar/BodyPart.h"
#include "avatar/PartSet.h"
#include "avatar/RegionData.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/tests/AvatarTestKit.h"
#include "core/StaticCh.h"
#include "core/SystemManager.h"
#include "core/UpdateManager.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "protocol/core/MessageRef.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRecordCursor.h"
#include "state/tests/StateTestFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Testing
{
namespace
{

using Type = Protos::Gmt::AvPartProto_Type;
using Protos::StatusCode;
using Protos::Gmt::PlayerAvatar;
using Protos::Inventory::PlayerAvatarCollectableProto;
namespace Rpc = Protos::Rpc;

// Fills only the part list. The blend weights and other fields keep their defaults, so two looks
// built from the same ids compare as equal records.
PlayerAvatar Look(std::vector<std::string> parts)
{
    PlayerAvatar look;
    look.BodyPart = std::move(parts);
    return look;
}

// The player's profile and avatar collectable records.
class Inventory final : public State::IInventoryManager
{
public:
    // Tests change these two fields directly. Nothing is announced by that, so the matching event
    // has to be sent afterwards.
    Protos::PlayerProfileProto Profile;
    std::vector<PlayerAvatarCollectableProto> Collectables;

    // Walks the vector by reference, so it must not outlive the inventory that made it, and it
    // sees records added after it was created.
    class Cursor final : public State::IRecordCursor
    {
    public:
        explicit Cursor(const std::vector<PlayerAvatarCollectableProto>& records) : m_records(records) {}
        // The position starts at the largest size_t, so the first increment wraps to 0. With two
        // records the calls give index 0 (true), 1 (true) and 2 (false). Current is valid only
        // after a call that returned true.
        [[nodiscard]] Core::Result<bool> MoveNext() override { return ++m_at < m_records.size(); }
        [[nodiscard]] Protocol::MessageRef Current() const override { return Protocol::RefTo(m_records[m_at]); }
        void Reset() override { m_at = static_cast<std::size_t>(-1); }

    private:
        const std::vector<PlayerAvatarCollectableProto>& m_records;
        std::size_t m_at = static_cast<std::size_t>(-1);
    };

    // Knows a single record, the profile under the key "true". Another kind or key gives nullopt,
    // as for a record the player does not have.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::PlayerProfileProto>() || key != "true")
            return std::nullopt;
        // The reference points into this object, so a later assignment to Profile changes what a
        // holder of it reads.
        return Protocol::RefTo(Profile);
    }
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t kind) const override
    {
        // Kinds are matched by the enum value of the message type. Other kinds give a null cursor
        // and not an empty one.
        if (kind != Protos::Inventory::Type2Enum<PlayerAvatarCollectableProto>())
            return nullptr;
        return std::make_unique<Cursor>(Collectables);
    }
    [[nodiscard]] Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(Core::ErrorCode::Internal,
                                                                                  "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }
};

// Conditions by id: true, false, or unknown (a failure).
class Conditions final : public State::IConditionalManager
{
public:
    // An id absent from this map is the unknown case: Evaluate fails with NotFound, which differs
    // from a condition that is present and false. The transparent comparator lets a string_view be
    // looked up without building a string.
    std::map<std::string, bool, std::less<>> Values;
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return false;
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view id,
                                              const State::IExpressionVariableProvider* provider) const override
    {
        // Checks the caller as well as answering it: the manager has to pass a provider that
        // yields "PlayerAvatar". A null provider fails the expectation too, since it is read as an
        // empty string.
        EXPECT_EQ(provider != nullptr ? provider->GetStringValue("") : std::string(), "PlayerAvatar");
        const auto found = Values.find(id);
        if (found == Values.end())
            return Core::Result<bool>::Fail(Core::ErrorCode::NotFound, "no condition");
        return found->second;
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }
};

// A player with fixed answers, standing in for the signed-in one.
class OwnPlayer final : public State::IPlayerManager
{
public:
    [[nodiscard]] std::string PlayerAlias() const override { return {}; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    // The tests depend on this id: announced looks carry it as InstanceID, and models created
    // under "player-1" count as the player's own, unlike those of "mate" or "player-2".
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return "player-1"; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// Builds the bytes of a server answer that holds a status and otherwise default fields. T must
// have a Status field and be serializable.
template <class T> std::string Reply(StatusCode status)
{
    T reply;
    reply.Status = status;
    return reply.ToByteArray();
}

// Member order matters here. The fakes come first, then the singleton swaps that lend them out,
// then the manager. Destruction runs in reverse, so the manager goes while the fakes are still
// installed, and the swaps are undone before the fakes die.
class AvatarManagerTest : public AvatarTest
{
protected:
    AvatarManagerTest()
    {
        // These templates are added after the manager has been built, because a constructor body
        // runs once all members exist. The manager therefore has to look them up when it needs
        // them.
        Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
        Collectable("AVCO_Cap", Type::HEAD, {"Cap"});
        Collectable("AVCO_Sword", Type::MELEE_WEAPON, {"Sword"});
        // A known id whose type is UNSET. It has a model, so only the lack of a slot can get it
        // removed from a look.
        Collectable("AVCO_NoSlot", Type::UNSET, {"Vest"});
        // The reverse case: a proper slot but no models, so it cannot be worn either.
        Collectable("AVCO_NoModels", Type::HEAD, {});
        Colour("AVCO_Red", 0xC83C28);
        PartTemplate("Vest", Type::UPPER_BODY);
        PartTemplate("Cap", Type::HEAD, Avatar::Mesh::AttachPoint::Prop_R_Hand);
        // Each handler copies what it needs out of the event, so the tests can count and compare
        // after the call returns. The vectors are declared before m_subs and so outlive the
        // subscriptions that write to them.
        m_subs.Move(Core::StaticCh<EvtAvatarDataUpdated>::Subscribe([this](const EvtAvatarDataUpdated& e)
                                                                    { Announced.push_back(e); }));
        m_subs.Move(Core::StaticCh<EvtCollectableCountUpdated>::Subscribe(
            [this](const EvtCollectableCountUpdated& e) {
                Counts.push_back({e.OldCount, e.NewCount});
            }));
        m_subs.Move(Core::StaticCh<EvtAliasNameSubmitted>::Subscribe([this](const EvtAliasNameSubmitted& e)
                                                                     { Aliases.push_back(e.StatusCode); }));
    }

    // Drops the callback without calling it, which to the manager looks like assets that are still
    // loading for as long as the test runs.
    static AvatarManager::AssetRequest NoAssets()
    {
        return [](std::string_view, std::function<void(AvatarManager::Assets)>) {
        };
    }
    // Calls back before the request returns, so a manager built with it has its assets without any
    // frame being run.
    static AvatarManager::AssetRequest AllAssets()
    {
        return [](std::string_view, std::function<void(AvatarManager::Assets)> done)
        {
            AvatarManager::Assets assets;
            assets.ConvertMtrl = std::make_shared<Engine::Material>("conv");
            assets.GenerateTexMtrl = std::make_shared<Engine::Material>("gen");
            assets.CharacterShader = std::make_shared<Engine::Shader>("character");
            done(std::move(assets));
        };
    }

    // Without a look the AvatarData field is left untouched, which is the case of a player who
    // never saved one. That differs from passing a look with no parts.
    void Profile(std::optional<PlayerAvatar> look, std::uint32_t activePreset = 0)
    {
        // Starts from a fresh profile each time, so a look from an earlier call is not carried
        // over when none is given.
        Protos::PlayerProfileProto profile;
        if (look)
            profile.AvatarData.Mutable().Avatar = *look;
        profile.ActivePresetIndex = activePreset;
        // Stored before it is sent, so a handler that reads the inventory during the event finds
        // the same profile the event carries.
        Records.Profile = profile;
        Core::StaticCh<Protos::PlayerProfileProto>::Send(profile);
    }
    // The looks sent with UPDATE_AVATAR, in order.
    std::vector<Rpc::UpdatePlayerAvatarRequestProto> Saves() const
    {
        std::vector<Rpc::UpdatePlayerAvatarRequestProto> saves;
        // The fake keeps requests of every type in one list, so they are filtered by full message
        // name before being parsed.
        for (const auto& sent : Rpc.Requests)
            if (sent.Type == Rpc::UpdatePlayerAvatarRequestProto::kMessageInfo.FullName)
                saves.push_back(*Rpc::UpdatePlayerAvatarRequestProto::ParseFrom(sent.Bytes));
        return saves;
    }

    Inventory Records;
    Conditions Conds;
    OwnPlayer Player;
    State::Testing::ScriptedRpc Rpc;
    std::vector<EvtAvatarDataUpdated> Announced;
    // Pairs of old and new owned count, one for each event.
    std::vector<std::pair<int, int>> Counts;
    std::vector<StatusCode> Aliases;

private:
    // Each Restore holds the swap for the life of the fixture and puts the earlier instance back
    // when destroyed, so tests do not see each other's fakes.
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Records);
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conds);
    Core::Singleton<State::IPlayerManager>::Restore m_playerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    std::shared_ptr<Core::SystemManager> m_systems =
        std::make_shared<Core::SystemManager>(std::make_shared<Engine::ManualClock>());
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    Core::Testing::FakeFrameLoop m_loop; // the bake's step joins it once the manager is up
    Core::ChList m_subs;

protected:
    // Declared last so that the singletons already point to the fakes when it is constructed.
    // Moving it above the swaps would build it against whatever was installed before.
    AvatarManager Manager{AvatarManager::Settings{}, AllAssets()};
};

// The record's edge cases: what the first inventory and later profiles announce and save.
struct RecordCase
{
    // Also becomes part of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char* Name;
    std::optional<std::vector<std::string>> Look;  // none: the profile holds no look
    std::size_t Announced;                         // after the first inventory
    std::optional<std::vector<std::string>> Saved; // the repaired look's parts, when one is saved
};

class AvatarRecordTest : public AvatarManagerTest, public testing::WithParamInterface<RecordCase>
{
};

// The look can be checked only once the inventory is there. A look that passes is announced; one
// that had to be repaired is saved to the server and not announced at this point.
TEST_P(AvatarRecordTest, TheFirstInventoryChecksTheLook)
{
    // Set before any event, because the repaired look is sent while the inventory event is being
    // handled.
    Rpc.NextReply = Reply<Rpc::UpdatePlayerAvatarResponseProto>(StatusCode::SUCCESS);
    const RecordCase& c = GetParam();
    // The preset is 2 and not the default 0, so a save that ignored the profile's active preset
    // would show up below.
    Profile(c.Look ? std::optional(Look(*c.Look)) : std::nullopt, 2);
    EXPECT_TRUE(Announced.empty()) << "nothing is announced before the inventory";
    EXPECT_TRUE(Saves().empty()) << "nothing is checked before the inventory";
    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    EXPECT_EQ(Announced.size(), c.Announced);
    const auto saves = Saves();
    if (!c.Saved)
    {
        EXPECT_TRUE(saves.empty());
        return;
    }
    // One repair must lead to one save. The assertion also guards the index used in the next
    // lines.
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(saves[0].NewPlayerAvatar->BodyPart, *c.Saved);
    EXPECT_EQ(saves[0].ForPresetIndex, 2U) << "the profile's active preset";
    EXPECT_TRUE(saves[0].Image.empty());
    // A missing look is replaced by a default one: no parts, and 15 blend weights with the indices
    // 0 to 14 in order, each at 0 percent.
    if (!c.Look)
    {
        ASSERT_EQ(saves[0].NewPlayerAvatar->BlendWeight.size(), 15U);
        for (std::size_t i = 0; i < 15; ++i)
        {
            EXPECT_EQ(saves[0].NewPlayerAvatar->BlendWeight[i].Index, static_cast<int>(i));
            EXPECT_EQ(saves[0].NewPlayerAvatar->BlendWeight[i].Percent, 0);
        }
    }
}

// In the second case AVCO_Gone has no template and stands twice, AVCO_Sword is a weapon and
// AVCO_Red a colour, so of five entries only AVCO_Vest stays. In the third, AVCO_NoSlot and
// AVCO_NoModels go and AVCO_Cap stays. Each repaired case expects 0 announcements and one save;
// the valid look expects 1 and none.
INSTANTIATE_TEST_SUITE_P(
    Looks, AvatarRecordTest,
    testing::Values(RecordCase{"Valid", std::vector<std::string>{"AVCO_Vest", "AVCO_Cap"}, 1, std::nullopt},
                    RecordCase{
                        "UnknownAndWeaponRemovedTwice",
                        std::vector<std::string>{"AVCO_Gone", "AVCO_Vest", "AVCO_Sword", "AVCO_Gone", "AVCO_Red"}, 0,
                        std::vector<std::string>{"AVCO_Vest"}},
                    RecordCase{"PartsWithoutASlotOrModelsRemoved",
                               std::vector<std::string>{"AVCO_NoSlot", "AVCO_Cap", "AVCO_NoModels"}, 0,
                               std::vector<std::string>{"AVCO_Cap"}},
                    RecordCase{"NoLook", std::nullopt, 0, std::vector<std::string>{}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.Name); });

// After the first inventory a profile is compared with the one held. The same look again leaves
// the count at 1, and a different one raises it to 2 and replaces what GetPlayerAvatar returns.
TEST_F(AvatarManagerTest, AnEqualProfileIsIgnoredAndANewOneAnnouncedAfterTheInventory)
{
    Profile(Look({"AVCO_Vest"}));
    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    ASSERT_EQ(Announced.size(), 1U);
    EXPECT_EQ(Announced[0].InstanceID, "player-1");
    Profile(Look({"AVCO_Vest"}));
    EXPECT_EQ(Announced.size(), 1U) << "an equal record: no validation and no event";
    Profile(Look({"AVCO_Cap"}));
    ASSERT_EQ(Announced.size(), 2U);
    EXPECT_EQ(Announced[1].Data.BodyPart, std::vector<std::string>{"AVCO_Cap"});
    EXPECT_EQ(Manager.GetPlayerAvatar()->BodyPart, std::vector<std::string>{"AVCO_Cap"});
    EXPECT_EQ(Manager.PlayerAlias(), "");
}

// Covers the order in which the rules win. An owned record beats a failed visibility condition, a
// failed or unknown availability condition locks, and what remains is for sale if its cost box has
// items and owned if it has none.
TEST_F(AvatarManagerTest, OwnershipFollowsConditionsCostBoxesAndOwnedRecords)
{
    // Template ids carry the prefix AVCO_ or CBP_, while references and the keys of the table
    // leave it out: "AVCO_ForSale" is found as "ForSale", and its cost box "CBP_Price" is named
    // "Price".
    const auto add = [this](const std::string& id, std::string visible, std::string available, std::string cost)
    {
        Protos::Gmt::AvatarCollectableProto collectable;
        collectable.RefCondVisibilityCond = std::move(visible);
        collectable.RefCondAvailabilityCond = std::move(available);
        collectable.RefCbpCostBox = std::move(cost);
        Add(id, std::move(collectable));
    };
    Conds.Values = {{"Yes", true}, {"No", false}};
    Protos::Gmt::RuvadiGMTProto box;
    box.TemplateId = "CBP_Price";
    // One item is enough to give the box a price, which makes ForSale Available and not Owned.
    box.MutableCostBox().Items.emplace_back().Count = 5;
    AddEnvelope(box);
    Protos::Gmt::RuvadiGMTProto emptyBox;
    emptyBox.TemplateId = "CBP_Free";
    // Creates the cost box without items. It exists but asks for nothing, so what refers to it
    // counts as owned, just like a collectable with no box.
    emptyBox.MutableCostBox();
    AddEnvelope(emptyBox);
    add("AVCO_Hidden", "No", "", "");
    add("AVCO_HiddenOwned", "No", "", "");
    add("AVCO_Locked", "", "No", "");
    add("AVCO_UnknownCondition", "", "Missing", "");
    add("AVCO_ForSale", "", "Yes", "Price");
    add("AVCO_Free", "", "", "Free");
    add("AVCO_NoBox", "", "", "");
    Records.Collectables.emplace_back().RefAvcoId = "HiddenOwned";
    Records.Collectables.emplace_back().RefAvcoId = "NoTemplate";
    // A blueprint is not ownership, so this entry stays Locked despite its record. The reference
    // must be used up before the next emplace_back, which may move the vector's storage.
    auto& blueprint = Records.Collectables.emplace_back();
    blueprint.RefAvcoId = "Locked";
    blueprint.IsBlueprint = true;
    // A record with no reference at all. It is skipped with a log message and does not stop the
    // others from being read.
    Records.Collectables.emplace_back();

    EXPECT_EQ(Manager.GetCollectableOwnershipData(), nullptr) << "none before the first inventory";
    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    const auto* table = Manager.GetCollectableOwnershipData();
    ASSERT_NE(table, nullptr);
    using O = AvatarCollectableOwnership;
    for (const auto& [id, state] : std::vector<std::pair<std::string, O>>{{"Hidden", O::Hidden},
                                                                          {"HiddenOwned", O::Owned},
                                                                          {"Locked", O::Locked},
                                                                          {"UnknownCondition", O::Locked},
                                                                          {"ForSale", O::Available},
                                                                          {"Free", O::Owned},
                                                                          {"NoBox", O::Owned}})
    {
        // Stops at a missing id before at() is used on it; the streamed id tells which row of the
        // list failed.
        ASSERT_TRUE(table->contains(id)) << id;
        EXPECT_EQ(table->at(id).Ownership, state) << id;
        EXPECT_EQ(table->at(id).ProtoId, id);
        EXPECT_NE(table->at(id).Proto, nullptr);
    }
    EXPECT_FALSE(table->contains("NoTemplate"));
    EXPECT_EQ(Log.Containing("GMT does not exist for avatar collectable NoTemplate").size(), 1U);
    EXPECT_EQ(Log.Containing("Empty player collectable proto reference.").size(), 1U);
}

// Three updates over the same records give a single event from 0 to 1: the vest counts and the
// cap's blueprint does not. Once a real record for the cap is added, the next update reports 1 to
// 2.
TEST_F(AvatarManagerTest, TheCountEventComesOnlyWhenTheOwnedCountChanges)
{
    Records.Collectables.emplace_back().RefAvcoId = "Vest";
    auto& blueprint = Records.Collectables.emplace_back();
    blueprint.RefAvcoId = "Cap";
    blueprint.IsBlueprint = true;
    for (int i = 0; i < 3; ++i)
        Core::StaticCh<State::EvtInventoryUpdated>::Send({});
    EXPECT_EQ(Counts, (std::vector<std::pair<int, int>>{{0, 1}}));
    Records.Collectables.emplace_back().RefAvcoId = "Cap";
    Core::StaticCh<State::EvtInventoryUpdated>::Send({});
    EXPECT_EQ(Counts, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
}

// Every server call ends in one callback: success, a refusal or a failure in transport.
enum class Outcome
{
    Success,
    Refusal,
    Transport,
};

struct CallCase
{
    const char* Name;
    Outcome How;
};

class AvatarCallTest : public AvatarManagerTest, public testing::WithParamInterface<CallCase>
{
protected:
    // Prepares the next call for the outcome under test and must be run again before each call.
    // The transport case is driven by NextFails, so the reply loaded with it is not expected to be
    // seen.
    void Script(const std::string& success, const std::string& refusal)
    {
        Rpc.NextFails = GetParam().How == Outcome::Transport;
        Rpc.NextReply = GetParam().How == Outcome::Success ? success : refusal;
    }
    // Gives a count, 1 or 0, so it can be compared with the callback counters. 1 -
    // Expected(Outcome::Success) reads as one failure in both other outcomes.
    [[nodiscard]] int Expected(Outcome how) const { return GetParam().How == how ? 1 : 0; }
};

// The held look changes only after the server has accepted it. On a refusal or a transport failure
// GetPlayerAvatar still returns the vest, so nothing has to be rolled back.
TEST_P(AvatarCallTest, SavingTheLookEndsInOneCallback)
{
    Profile(Look({"AVCO_Vest"}));
    Script(Reply<Rpc::UpdatePlayerAvatarResponseProto>(StatusCode::SUCCESS),
           Reply<Rpc::UpdatePlayerAvatarResponseProto>(StatusCode::ERR));
    int succeeded = 0;
    int failed = 0;
    Manager.UpdateSavedAvatarData(
        Look({"AVCO_Cap"}), nullptr, 1, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(succeeded, Expected(Outcome::Success));
    EXPECT_EQ(failed, 1 - Expected(Outcome::Success));
    EXPECT_EQ(Manager.GetPlayerAvatar()->BodyPart,
              std::vector<std::string>{GetParam().How == Outcome::Success ? "AVCO_Cap" : "AVCO_Vest"});
}

// An answer is announced with its status, whatever it is. The failure callback runs for plain ERR
// and for a transport failure, but not for ERR_PLAYER_NOT_FOUND, which listeners learn of from the
// event alone. So ERR gives one event and one failure, ERR_PLAYER_NOT_FOUND one event and none,
// and a transport failure no event and one failure.
TEST_P(AvatarCallTest, TheAliasIsAnnouncedForEveryAnswerAndAPlainErrorFailsToo)
{
    for (StatusCode refusal : {StatusCode::ERR, StatusCode::ERR_PLAYER_NOT_FOUND})
    {
        // Both refusals run against the same fixture, so the first round's status has to be
        // dropped before counting again.
        Aliases.clear();
        Script(Reply<Rpc::SetAvatarAliasResponseProto>(StatusCode::SUCCESS),
               Reply<Rpc::SetAvatarAliasResponseProto>(refusal));
        int failed = 0;
        Manager.SetAliasName("Red Fox", [&] { ++failed; });
        const bool plainError = GetParam().How == Outcome::Refusal && refusal == StatusCode::ERR;
        const bool announced = GetParam().How != Outcome::Transport;
        EXPECT_EQ(Aliases.size(), announced ? 1U : 0U) << static_cast<int>(refusal);
        if (announced)
            EXPECT_EQ(Aliases[0], GetParam().How == Outcome::Success ? StatusCode::SUCCESS : refusal);
        // The conditional binds more loosely than the or, so this reads as 1 when nothing was
        // announced or the error was plain, and 0 otherwise.
        EXPECT_EQ(failed, !announced || plainError ? 1 : 0) << static_cast<int>(refusal);
    }
}

// Three calls share one failure counter, which is why it is reset and a new reply scripted before
// each of them.
TEST_P(AvatarCallTest, PresetsAndTheDeveloperUnlockEndInOneCallback)
{
    Rpc::SetPlayerAvatarPresetIndexResponseProto preset;
    preset.Status = StatusCode::SUCCESS;
    preset.PresetData.Mutable().BodyPart = {"AVCO_Cap"};
    Script(preset.ToByteArray(), Reply<Rpc::SetPlayerAvatarPresetIndexResponseProto>(StatusCode::ERR));
    std::vector<std::string> got;
    int failed = 0;
    Manager.SetActivePreset(
        1, [&](const Protos::PresetData& data) { got = data.BodyPart; }, [&] { ++failed; });
    // The preset data reaches the caller only on success; in the other outcomes the callback must
    // not run and the list stays empty.
    EXPECT_EQ(got,
              GetParam().How == Outcome::Success ? std::vector<std::string>{"AVCO_Cap"} : std::vector<std::string>{});
    EXPECT_EQ(failed, 1 - Expected(Outcome::Success));

    failed = 0;
    Script(Reply<Rpc::UpdatePlayerAvatarPresetResponseProto>(StatusCode::SUCCESS),
           Reply<Rpc::UpdatePlayerAvatarPresetResponseProto>(StatusCode::ERR));
    Manager.UpdatePresetData(Protos::PresetData{}, 0, [&] { ++failed; });
    EXPECT_EQ(failed, 1 - Expected(Outcome::Success));

    int responses = 0;
    failed = 0;
    Script(Reply<Rpc::DevUnlockAllCollectablesResponseProto>(StatusCode::SUCCESS),
           Reply<Rpc::DevUnlockAllCollectablesResponseProto>(StatusCode::ERR));
    Manager.UnlockAllCollectables([&](const Rpc::DevUnlockAllCollectablesResponseProto&) { ++responses; },
                                  [&] { ++failed; });
#if RUVADI_DEVELOPMENT_BUILD
    // Here a refused reply still goes to the response callback, so the caller has to read the
    // status itself. Only a transport failure ends in the other one.
    EXPECT_EQ(responses, GetParam().How == Outcome::Transport ? 0 : 1) << "the reply whatever its status";
    EXPECT_EQ(failed, Expected(Outcome::Transport));
#else
    // Outside development builds the unlock fails at once in all three outcomes, whatever reply
    // was scripted.
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(failed, 1);
#endif
}

INSTANTIATE_TEST_SUITE_P(Paths, AvatarCallTest,
                         testing::Values(CallCase{"Success", Outcome::Success}, CallCase{"Refusal", Outcome::Refusal},
                                         CallCase{"Transport", Outcome::Transport}),
                         [](const testing::TestParamInfo<CallCase>& info) { return std::string(info.param.Name); });

// The picture is announced and written before the answer counts, so a refused save still leaves
// the new portrait on disk.
TEST_F(AvatarManagerTest, ASaveWithAPictureAnnouncesItAndWritesThePortraitEvenWhenRefused)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "avatar-portrait";
    // Clears what an earlier run may have left, for instance when an assertion ended the test
    // before its last line. Otherwise an old portrait could satisfy the file check.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::AppInfo app;
    app.FirstScene.clear();
    app.PersistentDataPath = folder.string();
    // The portrait goes below the runtime's persistent data path, so a runtime that points at the
    // temporary folder is lent out for this test. It is declared before the swap and so outlives
    // it.
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
    auto swap = Core::Singleton<Engine::Runtime>::Temp(runtime);
    std::vector<std::string> order;
    Core::ChList rendered = Core::StaticCh<EvtAvatarRenderUpdated>::Subscribe(
        [&order](const EvtAvatarRenderUpdated& e) { order.push_back(e.Tex != nullptr ? "picture" : "none"); });
    Rpc.NextReply = Reply<Rpc::UpdatePlayerAvatarResponseProto>(StatusCode::ERR);
    Engine::Texture2D picture(4, 4);
    Manager.UpdateSavedAvatarData(Look({"AVCO_Vest"}), &picture, 0, {}, [&order] { order.push_back("refused"); });
    // Proves the order and not just the events: the picture is out before the refusal callback
    // runs.
    EXPECT_EQ(order, (std::vector<std::string>{"picture", "refused"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "portrait.png"));
    const auto saves = Saves();
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(saves[0].Image.size(), std::filesystem::file_size(folder / "portrait.png"));
    // A PNG file starts with a signature whose bytes 1 to 3 are the letters PNG; byte 0 is not a
    // letter and is skipped.
    EXPECT_EQ(saves[0].Image.substr(1, 3), "PNG");
    std::filesystem::remove_all(folder);
}

// Creating a model does not make it findable; its first load does. The lookup then needs both the
// player and the feature to match, so of three models one answers for player-1 on the map.
TEST_F(AvatarManagerTest, ModelsAreFoundByPlayerAndFeatureOnceTheirFirstLoadEnds)
{
    BaseBody();
    auto map = Manager.CreateInstance(nullptr, "player-1", {true, nullptr, State::FeatureState::Map});
    auto screen = Manager.CreateInstance(nullptr, "player-1", {false, nullptr, State::FeatureState::PlayerProfile});
    auto other = Manager.CreateInstance(nullptr, "mate", {true, nullptr, State::FeatureState::Map});
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Manager.GetAvatarInstances("player-1", State::FeatureState::Map).empty()) << "not tracked yet";
    for (const auto& model : {map, screen, other})
        (void)Manager.InitInstanceAsync(model, Look({"AVCO_Vest"}), std::nullopt);
    const auto found = Manager.GetAvatarInstances("player-1", State::FeatureState::Map);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0], map);
    EXPECT_EQ(Manager.GetAvatarInstances("player-1", State::FeatureState::PlayerProfile).size(), 1U);
    EXPECT_EQ(Manager.GetAvatarInstances("player-1", State::FeatureState::None).size(), 0U);
    // Disposing is followed by a frame before the lookup is repeated. The test still holds the
    // shared pointer, so it is the end of the object that removes the entry and not the last
    // reference.
    map->Dispose();
    Frame();
    EXPECT_TRUE(Manager.GetAvatarInstances("player-1", State::FeatureState::Map).empty()) << "gone with its object";
    std::string error;
    // Starting a load on a disposed model ends in an operation with an error text, not in a crash
    // or a load that never completes.
    Manager.InitInstanceAsync(map, Look({}), std::nullopt)
        .OnCompleted([&error](const auto& done) { error = done.Error(); });
    EXPECT_FALSE(error.empty()) << "a model that is gone fails";
}

TEST_F(AvatarManagerTest, ASuccessfulSaveRedressesTheOwnPlayersModelsOnly)
{
    BaseBody();
    Profile(Look({"AVCO_Vest"}));
    auto map = Manager.CreateInstance(nullptr, "player-1", {true, nullptr, State::FeatureState::Map});
    auto screen = Manager.CreateInstance(nullptr, "player-1", {false, nullptr, State::FeatureState::PlayerProfile});
    auto mate = Manager.CreateInstance(nullptr, "mate", {true, nullptr, State::FeatureState::Map});
    for (const auto& model : {map, screen, mate})
        (void)Manager.InitInstanceAsync(model, Look({"AVCO_Vest"}), std::nullopt);
    // Lists the ids of the part sets a model wears now. A model that no longer resolves gives an
    // empty list.
    const auto wears = [](const std::shared_ptr<IAvatarInstance>& model)
    {
        std::vector<std::string> ids;
        if (const AvatarInstance* avatar = AvatarManager::Resolve(model))
            for (const auto& set : avatar->PartSets())
                ids.push_back(set->Id());
        return ids;
    };
    ASSERT_EQ(wears(map), std::vector<std::string>{"AVCO_Vest"});

    // The refusal must come first. After the accepted save the own models wear the cap, and a
    // refusal could no longer be seen to leave the vest on.
    for (StatusCode answer : {StatusCode::ERR, StatusCode::SUCCESS})
    {
        SCOPED_TRACE(static_cast<int>(answer));
        Rpc.NextReply = Reply<Rpc::UpdatePlayerAvatarResponseProto>(answer);
        // Both callbacks are empty here, and the manager accepts that for either answer.
        Manager.UpdateSavedAvatarData(Look({"AVCO_Cap"}), nullptr, 0, {}, {});
        const std::vector<std::string> own{answer == StatusCode::SUCCESS ? "AVCO_Cap" : "AVCO_Vest"};
        EXPECT_EQ(wears(map), own);
        EXPECT_EQ(wears(screen), own);
        EXPECT_EQ(wears(mate), std::vector<std::string>{"AVCO_Vest"}) << "another player's model keeps its look";
    }
}

TEST_F(AvatarManagerTest, TheConflictQueryReadsThePartsOfAModelTheManagerMade)
{
    BaseBody();
    // One region value shared by the cap and the goggles. Their types differ, HEAD and OPTICS, so
    // the conflict can come only from the region.
    const RegionData forehead{BodyRegion::Forehead, {{true}}, true, RegionData::Side::Both};
    PartTemplate("Cap", Type::HEAD, Avatar::Mesh::AttachPoint::Prop_R_Hand).Regions = {
        forehead}; // the cap again, on the forehead
    Collectable("AVCO_Goggles", Type::OPTICS, {"Goggles"});
    PartTemplate("Goggles", Type::OPTICS, Avatar::Mesh::AttachPoint::Prop_R_Hand).Regions = {forehead};
    Collectable("AVCO_Shades", Type::OPTICS, {"Shades"});
    PartTemplate("Shades", Type::OPTICS, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    // The helper's functions take no manager and reach it through the singleton, so the fixture's
    // own manager has to be lent to it.
    const auto lent = Core::Singleton<IAvatarManager>::Temp(Manager);
    auto screen = Manager.CreateInstance(nullptr, "player-1", {false, nullptr, State::FeatureState::PlayerProfile});
    bool loaded = false;
    Manager.InitInstanceAsync(screen, Look({"AVCO_Vest", "AVCO_Cap"}), std::nullopt)
        .OnCompleted([&loaded](const auto& done)
                     { loaded = done.Status() == Engine::AsyncOperationStatus::Succeeded; });
    // Bounded at 10 frames, so a load that never ends fails the assertion below and does not hang
    // the run.
    for (int frame = 0; frame < 10 && !loaded; ++frame)
        Frame();
    ASSERT_TRUE(loaded);

    const auto query = [this](const std::string& partId)
    {
        // The list starts with an entry that belongs to no result. The second query expects an
        // empty list, which shows that the search clears it before filling it.
        auto conflicts = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Stale"});
        const auto search =
            AvatarHelper::GetConflictingPartsNonAlloc(partId, conflicts, State::FeatureState::PlayerProfile);
        for (int frame = 0; frame < 10 && !search.IsDone(); ++frame)
            Frame();
        EXPECT_EQ(search.Status(), Engine::AsyncOperationStatus::Succeeded) << partId;
        return *conflicts;
    };
    EXPECT_EQ(query("AVCO_Goggles"), std::vector<std::string>{"AVCO_Cap"}) << "the strap sits where the cap does";
    EXPECT_EQ(query("AVCO_Shades"), std::vector<std::string>{}) << "a part on no region takes nothing off";
}

// The queue holds player-2's model first, then player-1's. While the first is loading a new look,
// a step takes the second and the count goes from 2 to 1; the next step finds nothing ready and it
// stays 1. After the load ends one more step brings it to 0.
TEST_F(AvatarManagerTest, TheBakeQueuePassesOverALoadingModelAndTakesOneAFrame)
{
    BaseBody();
    (void)Manager.Startup(0.0f); // the bake's assets
    // From here loads stay open until CompleteAll, which lets the test look at a model in the
    // middle of one. It is switched after startup so that startup is not held up.
    Content.Immediate = false;
    auto first = Manager.CreateInstance(nullptr, "player-1", {true, nullptr, State::FeatureState::Map});
    auto second = Manager.CreateInstance(nullptr, "player-2", {true, nullptr, State::FeatureState::Map});
    // A third model of the same player that is loaded like the others but must not enter the
    // queue, so the count below is 2 and not 3.
    auto screen = Manager.CreateInstance(nullptr, "player-1", {false, nullptr, State::FeatureState::Roster});
    (void)Manager.InitInstanceAsync(second, Look({"AVCO_Vest"}), std::nullopt);
    (void)Manager.InitInstanceAsync(first, Look({"AVCO_Vest"}), std::nullopt);
    (void)Manager.InitInstanceAsync(screen, Look({"AVCO_Vest"}), std::nullopt);
    Content.CompleteAll();
    ASSERT_EQ(Manager.QueuedForBake(), 2U) << "the screen model is not baked";
    // The first queued starts another look: it is loading, passed over and kept while the other is taken.
    (void)Manager.UpdateAvatarInstance("player-2", Look({"AVCO_Cap"}));
    AvatarInstance* loading = AvatarManager::Resolve(second);
    ASSERT_NE(loading, nullptr);
    // This readiness check is what separates the two queued models. Without it the step would take
    // the model at the front in the middle of its load.
    EXPECT_FALSE(loading->IsReadyToBeOptimized());
    (void)Manager.OptimizeStep(0.1f);
    EXPECT_EQ(Manager.QueuedForBake(), 1U) << "one model a step, the loading one kept";
    (void)Manager.OptimizeStep(0.1f);
    EXPECT_EQ(Manager.QueuedForBake(), 1U) << "still loading: it waits";
    Content.CompleteAll();
    EXPECT_TRUE(loading->IsReadyToBeOptimized());
    (void)Manager.OptimizeStep(0.1f);
    // Zero also shows that the second load left no further entry for the same model.
    EXPECT_EQ(Manager.QueuedForBake(), 0U);
}

// The argument is the time since the last call and adds up from the first one. The steps 0.5 and
// 0.4 make 0.9, below the bound of 1.0; the next 0.2 makes 1.1 and ends the wait. The time spent
// waiting for the look is part of it, as the steps after the profile add up to only 0.6.
TEST_F(AvatarManagerTest, StartWaitsForTheLookAndTheAssetsAndGivesUpOnAnAssetAfterTheBound)
{
    AvatarManager waiting(AvatarManager::Settings{1.0f}, NoAssets());
    // Built before the profile is sent, so a single send serves both managers.
    AvatarManager loaded(AvatarManager::Settings{}, AllAssets());
    EXPECT_EQ(waiting.Startup(0.0f), Core::RepeatCall::Again);
    EXPECT_EQ(waiting.Startup(0.5f), Core::RepeatCall::Again) << "no look yet";
    Profile(Look({"AVCO_Vest"}));
    EXPECT_EQ(waiting.Startup(0.4f), Core::RepeatCall::Again) << "assets still loading";
    EXPECT_EQ(waiting.Startup(0.2f), Core::RepeatCall::Done) << "the bound passed";
    // The three missing assets are named together in one message. Giving up on them still brings
    // the manager up, as the next check shows.
    EXPECT_EQ(Log.Containing("Mtrl_AvatarToCharacter, Mtrl_GenerateTexture, RUVADI_PBR_Character").size(), 1U);
    EXPECT_TRUE(waiting.IsUp());

    EXPECT_EQ(loaded.Startup(0.0f), Core::RepeatCall::Done) << "look held and assets there";
}

// Being inactive must not make a load fail or lose its base mesh, since a model can be prepared
// below a parent that is shown later.
TEST_F(AvatarManagerTest, AModelMadeUnderAHiddenParentKeepsItsBody)
{
    BaseBody();
    auto& hidden = Runtime().CreateObject("Hidden");
    // Switched off before the model is made, so it has an inactive parent from its creation to the
    // end of the test.
    hidden.SetActive(false);
    // Made directly and not through the manager, so the outcome depends on the model's own load
    // alone. The look has no parts, which leaves the base body as the only mesh to check.
    AvatarInstance* avatar = AvatarInstance::NewInstance(&hidden.GetTransform(), "mate", {});
    ASSERT_NE(avatar, nullptr);
    (void)avatar->InitAsync(Look({}), "");
    EXPECT_FALSE(avatar->IsFailed());
    EXPECT_NE(avatar->BaseMeshPart(), nullptr);
}

} // namespace
} // namespace Ruvadi::Avatar::Testing
