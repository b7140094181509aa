// The faction base landing screen: opening on a tapped POI, the live object it follows and republishes, the two
// factions and the friendly state, the health decay and its re-subscription limits, the supply drop and its
// cooldown, the room fight, the pushes of the shown POI and of others, and a POI that is not a faction base.

#include "map/screens/FactionBaseLandingScreenController.h"

#include "combat/presentation/api/CombatEncounterSourceWrapper.h"
#include "combat/presentation/api/ICombatPresentationParts.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "core/EvtPlayerLogout.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/tween/Animator.h"
#include "map/api/EvtCurrentPoiId.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "map/api/PoiScreenEvents.h"
#include "map/entities/PoiHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "platform/network/IGameRpc.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/world/FactionBaseGmt.msg.h"
#include "protocol/world/PoiSettings.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "state/rules/GmtStore.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/text/TextManager.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

using namespace Testing;
using Landing = FactionBaseLandingScreenController;
using Band = MapEntityInteractionState;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Milliseconds, the unit that the health update times and the cooldown ends below are written in.
// It is a whole number of seconds, so GetNowUtcInSeconds loses nothing (1'800'000'000), and the
// decay case that goes back exactly that many seconds lands on an update time of 0.
constexpr std::uint64_t kNowMs = 1'800'000'000'000;

// The screen's group from Warning in these tests (the first creation of a group sets its level), so the recovered
// bad data it warns of can be seen.
const Core::LogGroup& s_verboseLog = Core::LogGroup::Create("ui.faction_bases", Core::LogLevel::Warning);
// Loop time per frame, in seconds. Sixty frames make one second of loop time, so Frames(60 * 60)
// is a minute to whatever counts frames, while the clock double stays where it was.
constexpr float kFrame = 1.0F / 60.0F;

// --- Doubles

class SettableClock final : public State::IClockManager
{
public:
    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return NowMs / 1000; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return NowMs; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The subtraction is done on unsigned values and wraps when rhs is the later time; the
        // cast turns the wrapped result back into a negative difference. With lhs 5 and rhs 8 the
        // result is -3, so a time in the future reads as negative instead of as a huge positive
        // number.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }

    std::uint64_t NowMs = kNowMs;
};

// Immediate subscriptions as calls the test answers; with Answer set, each is answered at once with it.
class HeldSubscriptions final : public IPoiSubscriptionManager
{
public:
    struct Call
    {
        std::string PoiId;
        SuccessCallback OnSuccess;
        FailureCallback OnFailure;
    };

    // The call is recorded before it is answered, so a subscription made from inside the answer is
    // listed after the one that caused it. The answer goes through the parameter and not through
    // the stored copy, because such a nested call may grow Calls and move its elements.
    void SubscribeToPoiImmediate(const std::string& poiId, SuccessCallback onSuccess,
                                 FailureCallback onFailure) override
    {
        Calls.push_back({poiId, onSuccess, onFailure});
        if (Answer && onSuccess)
            onSuccess(*Answer);
    }
    void SubscribeToPoiDeferred(const std::string&) override {}
    void UnsubscribeFromPoi(const std::string&) override {}
    [[nodiscard]] PoiSubscriptionCounts Counts() const override { return {}; }
    void SetRoadObserver(IPoiSubscriptionRoadObserver*) override {}

    // Answers the newest call, so a test that opened two POIs replies to the second one. At least
    // one subscription must have been made; the assertion leaves only this helper when there is
    // none, and the calling test goes on with a failure recorded.
    void Reply(const Protos::PoiObjectProto& poi)
    {
        ASSERT_FALSE(Calls.empty());
        Calls.back().OnSuccess(poi);
    }

    std::vector<Call> Calls;
    std::optional<Protos::PoiObjectProto> Answer;
};

// The player's cooldown records by key.
class CooldownInventory final : public State::Testing::ReadOnlyInventory
{
public:
    // Answers for one kind of record. A lookup of another kind gets nothing even when its key
    // matches, and so does an unknown key, which is how a base without a cooldown looks to the
    // screen.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PoiInteractionStatusProto>())
            return std::nullopt;
        const auto found = Records.find(std::string(key));
        if (found == Records.end())
            return std::nullopt;
        return Protocol::RefTo(found->second);
    }

    // Writes the one record the supply drop tests need. The key is the POI id followed directly by
    // the reality name, "base-50" and "Prime", so it has to stay in step with the ids in the
    // fixture and with FixedReality. A second call moves the end of the same cooldown.
    void Cooldown(std::uint64_t endMs)
    {
        auto& record = Records["base-50Prime"];
        record.Id = "base-50Prime";
        record.LastCooldownEndTimestampMs = endMs;
    }

    std::map<std::string, Protos::Inventory::PoiInteractionStatusProto> Records;
};

// Keeps the display types in the order they were started, so ElementsAre can prove both the type
// and that the sequence started a single time.
class CountingPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    void StartRewardSequence(UI::Framework::RewardDisplayType type) override { Started.push_back(type); }
    std::vector<UI::Framework::RewardDisplayType> Started;
};

// Encounters started, with the game mode their source carried.
class FightRecorder final : public Combat::Presentation::IEncounterManager
{
public:
    struct Fight
    {
        std::string EncounterId;
        Protos::Common::EncounterSource Source;
        std::shared_ptr<Combat::Presentation::IVisualsGameMode> GameMode;
        EncounterComplete OnComplete;
    };
    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool, std::function<void()>) override
    {
        // The screen hands every fight over as a CombatEncounterSourceWrapper, its game mode beside the source.
        const auto& combat = static_cast<const Combat::Presentation::CombatEncounterSourceWrapper&>(source);
        Fights.push_back({encounterId, source.EncounterSource, combat.GameMode, std::move(onComplete)});
    }
    void ClearActiveEncounter() override {}
    std::vector<Fight> Fights;
};

// Carries no behaviour; it exists so that a fight started with the combat presentation has a game
// mode that is not null.
class StubGameMode final : public Combat::Presentation::IVisualsGameMode
{
public:
    [[nodiscard]] int PlayerLevel() const override { return 1; }
    void OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto&) override {}
    void OnCombatResolution(bool) override {}
};

// Records what the screen asks for when it builds a game mode: the room's encounter id and seed,
// the POI data and the side taken. A test installs it over the fixture when it needs one, and
// without it a fight goes out with a null game mode.
class RecordingParts final : public Combat::Presentation::ICombatPresentationParts
{
public:
    struct Made
    {
        std::string EncounterId;
        std::int32_t Seed;
        std::optional<Combat::Presentation::FactionBasePOIData> PoiData;
        bool Attacking;
    };
    [[nodiscard]] std::shared_ptr<Combat::Presentation::IVisualsGameMode>
    MakeFactionBaseGameMode(std::string encounterId, std::int32_t randomSeedHash, int,
                            std::optional<Combat::Presentation::FactionBasePOIData> poiData, Protos::FactionBaseRoom,
                            bool isAttacking) const override
    {
        MadeModes.push_back({std::move(encounterId), randomSeedHash, std::move(poiData), isAttacking});
        return std::make_shared<StubGameMode>();
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::ISubController>
    MakeEnemyCard(std::string, std::string, const Protos::Gmt::Combat::CharacterProtoWrapper&, std::int32_t,
                  std::int32_t, std::int32_t) const override
    {
        return nullptr;
    }
    // Mutable because the factory methods of the interface are const, yet each game mode made has
    // to be noted.
    mutable std::vector<Made> MadeModes;
};

// A runner that only stands there: the landing screen asks whether one runs.
class IdleRunner final : public Combat::Presentation::ICombatRunner
{
public:
    void SetGameMode(std::shared_ptr<Combat::Presentation::IVisualsGameMode>) override {}
    void Start(bool) override {}
    [[nodiscard]] std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() override { return {}; }
    [[nodiscard]] std::int32_t PlayerHealthDamage() const override { return 0; }
    [[nodiscard]] std::int32_t PlayerShieldDamage() const override { return 0; }
    [[nodiscard]] const ConsumableList& ConsumablesAvailable() const override { return m_none; }
    void SetSlowMo(bool) override {}
    void SetCharacterAnimationSpeed(float) override {}
    void Dispose() override {}

private:
    // ConsumablesAvailable returns a reference, so the empty list needs an object that lives as
    // long as the runner.
    ConsumableList m_none;
};

// A combat visuals manager whose runner is there while Running is set; it prepares no fight.
class RunningCombat final : public Combat::Presentation::Testing::QuietCombatVisualsManager
{
public:
    [[nodiscard]] Combat::Presentation::ICombatRunner* Runner() const override { return Running ? &m_runner : nullptr; }
    [[nodiscard]] bool HasActiveCombat() const override { return Running; }

    bool Running = false;

private:
    // Mutable because Runner() is const but hands out a pointer through which the runner could be
    // changed.
    mutable IdleRunner m_runner;
};

// The screens pushed; the rest as the stage's UI manager.
class PushingUi final : public UI::Framework::IUIManager
{
public:
    void Pop(bool) override {}
    void Push(std::shared_ptr<UI::Framework::UIScreenData> screen) override { Pushed.push_back(std::move(screen)); }
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override { return nullptr; }
    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    [[nodiscard]] const UI::Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] UI::Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<UI::Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

    std::vector<std::shared_ptr<UI::Framework::UIScreenData>> Pushed;
};

// What the screen sends to the map screen and the reward overview.
struct SentEvents
{
    int Opened = 0;
    int Deselected = 0;
    int Stopped = 0;
    std::vector<UI::Framework::EvtCacheSimpleReward> Rewards;
    // Declared after the counters and the reward list because members are initialised in
    // declaration order: the handlers write to those members, so they must exist before the first
    // subscription is made. Move gathers the four subscriptions into one list, which then holds
    // them together.
    Core::ChList Subscriptions = [this]
    {
        auto list = Core::StaticCh<EvtPoiOpened>::Subscribe([this](const auto&) { ++Opened; });
        list.Move(Core::StaticCh<EvtPoiDeselected>::Subscribe([this](const auto&) { ++Deselected; }));
        list.Move(Core::StaticCh<EntityStopInteraction>::Subscribe([this](const auto&) { ++Stopped; }));
        list.Move(Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
            [this](const UI::Framework::EvtCacheSimpleReward& reward) { Rewards.push_back(reward); }));
        return list;
    }();
};

// --- Fixtures

Protos::FactionBaseRoom Room(const std::string& encounter, std::int32_t seed)
{
    Protos::FactionBaseRoom room;
    room.EncounterId = encounter;
    room.RngSeedHash = seed;
    room.CostBoxEntryId = std::string("cost-") + encounter;
    return room;
}

// A live faction base in "Prime": two rooms on the attacking floor, three on the defending one.
Protos::PoiObjectProto Base(const std::string& defending, const std::string& attacking, std::int32_t health,
                            std::uint64_t healthUpdateTimeMs, const std::string& id = "base-50")
{
    Protos::PoiObjectProto poi;
    poi.Id = id;
    auto& data = poi.PoiDataPerReality["Prime"];
    // The level is part of the template name the maximum health comes from: "Wardens" at level 1
    // leads to "Wardens_Level_1" with a total health of 1000. A level without such a template
    // leaves the maximum at 0.
    data.Level = 1;
    auto& base = data.MutableFactionBase();
    base.DefendingFaction = defending;
    base.AttackingFaction = attacking;
    base.Health = health;
    base.HealthUpdateTime = healthUpdateTimeMs;
    for (int i = 0; i < 2; ++i)
        base.FbAttackingFloor.Mutable().Rooms.push_back(Room(std::string("att-") + std::to_string(i), 10 + i));
    for (int i = 0; i < 3; ++i)
        base.FbDefendingFloor.Mutable().Rooms.push_back(Room(std::string("def-") + std::to_string(i), 20 + i));
    return poi;
}

// A live object with data for the current reality but no faction base in it, so it passes the
// checks for missing data and reaches the steps that depend on the kind of POI.
Protos::PoiObjectProto Site()
{
    Protos::PoiObjectProto poi;
    poi.Id = "site-450";
    auto& site = poi.PoiDataPerReality["Prime"].MutableConstructionSite();
    site.StartTime = kNowMs;
    auto& wardens = site.FactionContribution.emplace_back();
    wardens.Faction = "Wardens";
    wardens.Contribution = 120;
    return poi;
}

// Puts the real controller among doubles. The usual path is a tap and the POI id, one frame on
// which the screen fills and subscribes, then the live object as the answer. After that a test
// moves the clock, runs frames, clicks or sends pushes, and reads the result from the controller's
// elements, from the lines in Road, or from the doubles. The static channels and singletons are
// shared by the whole process, which is why the fixture clears and restores them.
class FactionLanding : public testing::Test
{
protected:
    FactionLanding()
    {
        // Cleared before the controller exists; a POI id left in its slot by an earlier test could
        // otherwise reach the new screen as if it had been tapped.
        ClearStickySlots();
        Protos::ClientStaticMapObjectProto base;
        base.Id = "base-50";
        base.Name = "Old Harbour";
        base.ImageUrl.push_back("https://photos/base-50.jpg");
        base.MutableFactionBase().RefFacDefendingFactionProto = "Wardens";
        base.MutableFactionBase().RefFacAttackingFactionProto = "Umbra";
        World.Plugin.Stream.Put("base-50", base);
        // A copy of the first base with the factions swapped, so that base-60 has the same name
        // and photo and differs in the side it stands on. The player sees Wardens as the ally,
        // which makes base-50 friendly and base-60 hostile.
        Protos::ClientStaticMapObjectProto enemy = base;
        enemy.Id = "base-60";
        enemy.MutableFactionBase().RefFacDefendingFactionProto = "Umbra";
        enemy.MutableFactionBase().RefFacAttackingFactionProto = "Wardens";
        World.Plugin.Stream.Put("base-60", enemy);
        Protos::ClientStaticMapObjectProto site;
        site.Id = "site-450";
        site.Name = "North Yard";
        // The call alone marks the record as a construction site, with no field to fill. No photo
        // is added either, and the construction site test relies on that gap.
        site.MutableConstructionSite();
        World.Plugin.Stream.Put("site-450", site);

        Entities::Testing::Templates templates;
        for (const auto& [name, role] : {std::pair{"Wardens", Gmt::FactionProto::Types::FactionRole::PFR_ALLY},
                                         std::pair{"Umbra", Gmt::FactionProto::Types::FactionRole::PFR_ENEMY}})
        {
            auto& faction = templates.Add<Gmt::FactionProto>(name).MutableFaction();
            faction.Name = name;
            faction.FactionRole = role;
            templates.Add<Protos::Gmt::FactionBaseProto>(name).MutableFactionBaseGmt().RefFacFaction = name;
        }
        // The level templates are named after the defending faction. Together with the interval
        // below they set the decay the tests compute with: 5 health for each 10 whole seconds,
        // from a maximum of 1000.
        for (const auto* defending : {"Wardens", "Umbra"})
        {
            auto& level = templates.Add<Protos::Gmt::FactionBaseLevel>(std::string(defending) + "_Level_1")
                              .MutableFactionBaseLevel();
            level.TotalHealth = 1000;
            level.Dot = 5;
        }
        templates.Add<Protos::Gmt::PoiGlobalSettingProto>("DefaultPoiSettings")
            .MutablePoiGlobalSetting()
            .FactionBaseDotIntervalSeconds = 10;
        templates.Into(Store);
        // Created last, once the templates are loaded and the singletons are swapped, so that it
        // finds the doubles from its first lookup on.
        Controller = std::make_unique<Landing>();
        // Replaces the choice of a room by a fixed one. PickedRoom is read at the time of the
        // fight, so a test may change it after construction. The default 1 gives att-1 on the
        // attacking floor of two rooms. The count must not be 0, as the remainder would be
        // undefined; the test of an empty floor depends on the screen stopping before it asks.
        Controller->SetRoomPicker([this](std::size_t count) { return PickedRoom % count; });
    }

    ~FactionLanding() override
    {
        // The controller goes first, while the singletons still lead to the doubles, and the slots
        // are cleared after it so that nothing it does on its way out is left for the next test.
        Controller.reset();
        ClearStickySlots();
    }
    // The tapped POI and the shown object outlive a test in their sticky slots: each test starts and ends without.
    static void ClearStickySlots()
    {
        Core::StaticCh<EvtCurrentPoiId>::Clear();
        Core::StaticCh<EvtCurrentPoiObject>::Clear();
        Entities::PoiHelper::SetCurrentPoiObjectProto(std::nullopt);
    }
    // Sends the tap alone. The screen does not subscribe on it; that takes the POI id and a frame,
    // which Open adds. The band tells how near the player is, and with FAR the buttons answer with
    // a notice instead of acting.
    static void Tap(const std::string& id, Band band = Band::NEAR)
    {
        Protos::Gmt::MapEntityThresholdSettings settings;
        settings.MapEntityInteractionState = band;
        Core::StaticCh<EntityInteraction>::Send(
            EntityInteraction(id, MapEntityKind::Poi, settings, {}, false, {}, true));
    }
    // The map screen's road: the tap and the POI's id, then the frame the screen fills on.
    void Open(const std::string& id, Band band = Band::NEAR)
    {
        Tap(id, band);
        Core::StaticCh<EvtCurrentPoiId>::Set(EvtCurrentPoiId{id});
        Stage.Loop.Frame(kFrame);
    }
    // The tap uses the id of the object itself, so the answer belongs to the POI the screen is
    // showing. Meant for tests that leave Subscriptions.Answer empty, since the object would
    // otherwise be delivered twice.
    void OpenWith(const Protos::PoiObjectProto& poi, Band band = Band::NEAR)
    {
        Open(poi.Id, band);
        Subscriptions.Reply(poi);
    }
    // Runs loop time without touching the clock double. A test of the decay or of a countdown has
    // to move Clock.NowMs itself; the frame after that lets the ticks read the new time.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Stage.Loop.Frame(kFrame);
    }
    // Plays the part of an animation event that the screen waits for. The actions are copied
    // before one is called, so a handler that changes the dictionary does not pull it away
    // underneath. An unknown name fails with that name in the message.
    void Notify(const char* name)
    {
        const auto actions = *Controller->TransitionAnimator().GetData().notificationDictionary;
        ASSERT_TRUE(actions.contains(name)) << name;
        actions.at(name)(UI::Framework::AnimatorUIControlNotification(name, {}, {}));
    }
    // The animator takes its parameters as hashes, so callers compare the result with
    // Animator::StringToHash of the name. It is empty as long as no parameter has been set.
    [[nodiscard]] std::optional<int> LastAnimatorParameter() const
    {
        return Controller->TransitionAnimator().GetData()._animatorParamHash;
    }
    // Counts the immediate subscriptions of one POI, the opening one included; a result of 1
    // therefore means that the screen has not subscribed again.
    [[nodiscard]] std::size_t SubscriptionsOf(const std::string& id) const
    {
        std::size_t count = 0;
        for (const auto& call : Subscriptions.Calls)
            count += call.PoiId == id ? 1 : 0;
        return count;
    }
    static std::string Text(const UI::Framework::TextElement& text) { return text.Data()._text; }
    static bool Click(const UI::Framework::ButtonElement& button) { return Testing::Click(button); }

    // The order of these members matters. Each double stands before the Restore that installs it,
    // and members are destroyed in reverse, so a singleton is put back before the double it
    // pointed to is gone. Controller stands last, after everything it may call.
    ElementStage Stage;
    RoadLines Road;
    Entities::Testing::Sources World;
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    // The name has to match the key used in Base and Site and the end of the cooldown key; with
    // another reality the screen would find no data in those objects.
    Entities::Testing::FixedReality Reality{"Prime"};
    Core::Singleton<State::IAltRealitiesManager>::Restore RealitySwap =
        Core::Singleton<State::IAltRealitiesManager>::Temp(Reality);
    SettableClock Clock;
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    HeldSubscriptions Subscriptions;
    Core::Singleton<IPoiSubscriptionManager>::Restore SubscriptionsSwap =
        Core::Singleton<IPoiSubscriptionManager>::Temp(Subscriptions);
    CooldownInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Platform::Network::Testing::DeferredGameRpc Rpc; // the supply drop requests
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    CountingPopups Popups;
    Core::Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    FightRecorder Encounters;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(Encounters);
    RunningCombat Combat;
    Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Restore CombatSwap =
        Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Temp(Combat);
    ListedQuests Quests; // none open; a case lists its own over them
    Core::Singleton<State::IQuestGiverManager>::Restore QuestsSwap =
        Core::Singleton<State::IQuestGiverManager>::Temp(Quests);
    State::Testing::FixedLevelPlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    UI::Framework::Text::TextManager Texts; // no tables: every key is shown for the display to resolve
    Core::Singleton<UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<UI::Framework::ITextManager>::Temp(Texts);
    SentEvents Sent;
    std::size_t PickedRoom = 1;
    std::unique_ptr<Landing> Controller;
};

// --- Health decay

struct DecayCase
{
    const char* Name;
    std::int64_t Health;
    std::int64_t UpdateOffsetS; // the health update time relative to now
    std::int64_t IntervalS;
    std::int64_t Dot;
    std::int64_t Expected;
};

// Needs none of the fixture's doubles, because DecayedHealth is a static function of its
// arguments.
class HealthDecay : public testing::TestWithParam<DecayCase>
{
};

TEST_P(HealthDecay, DecaysByWholeIntervalsAndNeverBelowZero)
{
    const auto& c = GetParam();
    const auto now = static_cast<std::int64_t>(kNowMs);
    // The sum is formed with signed numbers, since the offset may be negative, and converted
    // afterwards. The case at the epoch gives exactly 0, the lowest value the unsigned update time
    // can hold.
    const auto update = static_cast<std::uint64_t>(now + c.UpdateOffsetS * 1000);
    EXPECT_EQ(Landing::DecayedHealth(c.Health, update, now, c.IntervalS, c.Dot), c.Expected);
}

// Whole intervals count: 9 s of a 10 s interval take nothing, 10 s take 5, and 1005 s are 100
// intervals, which take 500. An interval of 0 must not be divided by and keeps the health, and a
// negative dot must not heal. In the epoch case 1.8 billion intervals times 2 billion are 3.6e18,
// which still fits a signed 64-bit number but no smaller one. The names at the end become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HealthDecay,
                         testing::Values(DecayCase{"NoIntervalYet", 1000, -9, 10, 5, 1000},
                                         DecayCase{"OneInterval", 1000, -10, 10, 5, 995},
                                         DecayCase{"ManyIntervals", 1000, -1005, 10, 5, 500},
                                         DecayCase{"DecayPastTheWholeHealth", 1000, -100000, 10, 5, 0},
                                         DecayCase{"UpdateTimeInTheFuture", 1000, 120, 10, 5, 1000},
                                         DecayCase{"HealthAtZero", 0, -100, 10, 5, 0},
                                         DecayCase{"NegativeHealth", -20, -100, 10, 5, 0},
                                         DecayCase{"NoIntervalSetting", 1000, -100, 0, 5, 1000},
                                         DecayCase{"NegativeDot", 1000, -100, 10, -5, 1000},
                                         DecayCase{"ZeroDotKeepsTheHealth", 1000, -100000, 10, 0, 1000},
                                         DecayCase{"UpdateTimeAtTheEpoch", 1000, -1'800'000'000, 1, 2'000'000'000, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Opening

TEST_F(FactionLanding, OpensAFrameAfterTheTapAndSubscribesAtOnce)
{
    Tap("base-50");
    Core::StaticCh<EvtCurrentPoiId>::Set(EvtCurrentPoiId{"base-50"});
    EXPECT_TRUE(Controller->RootParent().Visible());
    EXPECT_THAT(Subscriptions.Calls, IsEmpty());
    EXPECT_NE(LastAnimatorParameter(), Engine::Animator::StringToHash("Show"));

    Stage.Loop.Frame(kFrame);
    EXPECT_TRUE(Controller->IsPoiSelected());
    ASSERT_EQ(Subscriptions.Calls.size(), 1U);
    EXPECT_EQ(Subscriptions.Calls[0].PoiId, "base-50");
    EXPECT_EQ(Text(Controller->PoiNameLabel()), "Old Harbour");
    EXPECT_EQ(Controller->PoiImage().GetData()._url, "https://photos/base-50.jpg");
    EXPECT_FALSE(Controller->PoiImage().Visible()) << "shown once loaded";
    EXPECT_TRUE(Controller->AnimatorLoading());
    // Before the live object the factions come from the static record.
    EXPECT_TRUE(Controller->BaseIsFriendly());
    EXPECT_EQ(Text(Controller->PoiFactionLabel()), "Wardens BASE");

    // The load is finished by hand. Until this callback runs the image stays hidden and the
    // loading state stays set, so a picture from an earlier POI is not shown in the meantime.
    Controller->PoiImage().GetData()._loadCompleteAction("https://photos/base-50.jpg");
    EXPECT_TRUE(Controller->PoiImage().Visible());
    EXPECT_FALSE(Controller->AnimatorLoading());
}

// Follows a friendly base from the live object to a fight. The update time equals the clock, so no
// interval has passed and the 800 arrive unchanged; over the template's 1000 they fill the bar to
// 0.8.
TEST_F(FactionLanding, AFriendlyBaseDefendsAndAnnouncesItsLiveObject)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));

    EXPECT_TRUE(Controller->IsPoiSubscribed());
    EXPECT_TRUE(Controller->AnimatorFriendly());
    EXPECT_TRUE(Controller->AnimatorShopAvailable());
    EXPECT_FALSE(Controller->AnimatorDisabled());
    EXPECT_EQ(Text(Controller->PoiFactionLabel()), "Wardens BASE");
    EXPECT_EQ(Controller->FriendlyFactionIcon().GetData()._imagePath,
              UI::Framework::UIAssetLoadHelper::GetFactionIconId("Wardens"));
    EXPECT_EQ(Controller->EnemyScreen().GetData()._imagePath,
              UI::Framework::UIAssetLoadHelper::GetFactionIconId("Umbra"));
    // Asserted and not merely expected, because the next line reads through the optional.
    ASSERT_TRUE(Core::StaticCh<EvtCurrentPoiObject>::Get().PoiObject.has_value());
    EXPECT_EQ(Core::StaticCh<EvtCurrentPoiObject>::Get().PoiObject->Id, "base-50");
    ASSERT_TRUE(Entities::PoiHelper::CurrentPoiObjectProto().has_value());
    EXPECT_EQ(Controller->Health(), 800);
    EXPECT_EQ(Controller->MaxHealth(), 1000);
    EXPECT_FLOAT_EQ(Controller->HealthFill().GetData()._fillValue, 0.8F);
    EXPECT_TRUE(Controller->HealthTickRunning());
    EXPECT_THAT(Road.States, Contains("base-50 800/1000 ready"));
    ASSERT_FALSE(Stage.Triggers.Activated.empty());
    EXPECT_EQ(Stage.Triggers.Activated.back().FactionBaseTrigger().RefFacFaction, "Wardens");

    Notify("poi-opened");
    EXPECT_EQ(Sent.Opened, 1);

    // Near the base, the confirm button is the defend button and fights a room of the attacking floor.
    ASSERT_TRUE(Click(Controller->DefendButton()));
    // The picker gives index 1 of the two rooms on the attacking floor. The Wardens hold this
    // base, so the player defends it by fighting a room of the side that attacks.
    ASSERT_EQ(Encounters.Fights.size(), 1U);
    EXPECT_EQ(Encounters.Fights[0].EncounterId, "att-1");
    EXPECT_EQ(Encounters.Fights[0].Source.RefCbpCostBoxEntry, "cost-att-1");
    EXPECT_EQ(Encounters.Fights[0].Source.SourceTypeCase(),
              Protos::Common::EncounterSource::SourceTypeOneofCase::FactionBase);
    EXPECT_EQ(Encounters.Fights[0].GameMode, nullptr) << "a plain fight without the combat presentation";
    EXPECT_THAT(Road.Lines, Contains("button faction_defend"));
}

TEST_F(FactionLanding, AnEnemyBaseAttacksARoomOfTheDefendingFloorWithItsGameMode)
{
    RecordingParts parts;
    // Installed after the controller was built, so the screen has to look the parts up when the
    // fight starts. The swap ends with the test, before the fixture destroys the controller.
    const auto partsSwap = Core::Singleton<Combat::Presentation::ICombatPresentationParts>::Temp(parts);
    // Index 2 exists on the defending floor, which has three rooms, and not on the attacking one,
    // where the remainder would turn it into att-0. The encounter def-2 with seed 20 + 2 = 22
    // therefore proves that the right floor was used.
    PickedRoom = 2;
    OpenWith(Base("Umbra", "Wardens", 800, kNowMs, "base-60"));

    EXPECT_FALSE(Controller->BaseIsFriendly());
    EXPECT_FALSE(Controller->AnimatorFriendly());
    EXPECT_FALSE(Controller->AnimatorShopAvailable());
    EXPECT_EQ(Text(Controller->PoiFactionLabel()), "Umbra BASE");
    EXPECT_FALSE(Click(Controller->DefendButton())) << "the defend button is not the confirm button";
    ASSERT_TRUE(Click(Controller->AttackButton()));
    ASSERT_EQ(Encounters.Fights.size(), 1U);
    EXPECT_EQ(Encounters.Fights[0].EncounterId, "def-2");
    EXPECT_NE(Encounters.Fights[0].GameMode, nullptr);
    ASSERT_EQ(parts.MadeModes.size(), 1U);
    EXPECT_EQ(parts.MadeModes[0].EncounterId, "def-2");
    EXPECT_EQ(parts.MadeModes[0].Seed, 22);
    EXPECT_TRUE(parts.MadeModes[0].Attacking);
    ASSERT_TRUE(parts.MadeModes[0].PoiData.has_value());
    EXPECT_EQ(*parts.MadeModes[0].PoiData, (Combat::Presentation::FactionBasePOIData{2, "base-60"}));

    // The fight's end hides the screen.
    Encounters.Fights[0].OnComplete(Combat::Presentation::EvtEncounterResolved{});
    EXPECT_FALSE(Controller->IsPoiSelected());
    EXPECT_EQ(Sent.Deselected, 1);
}

// The flag is set for the Wardens alone, which makes the two bases answer differently. A screen
// that read the template of the player's own faction for both would show the second base as
// disabled as well.
TEST_F(FactionLanding, TheRelevantTemplatesAttackDefendDisabledSetsDisabled)
{
    Entities::Testing::Templates templates;
    for (const auto* name : {"Wardens", "Umbra"})
    {
        auto& faction = templates.Add<Gmt::FactionProto>(name).MutableFaction();
        faction.Name = name;
        faction.FactionRole = std::string(name) == "Wardens" ? Gmt::FactionProto::Types::FactionRole::PFR_ALLY
                                                             : Gmt::FactionProto::Types::FactionRole::PFR_ENEMY;
        auto& base = templates.Add<Protos::Gmt::FactionBaseProto>(name).MutableFactionBaseGmt();
        base.RefFacFaction = name;
        base.AttackDefendDisabled = std::string(name) == "Wardens";
    }
    templates.Into(Store);
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    EXPECT_TRUE(Controller->AnimatorDisabled());
    // Opened straight over the first base without going back, so the disabled state also has to be
    // recomputed and not kept from the base shown before.
    OpenWith(Base("Umbra", "Wardens", 800, kNowMs, "base-60"));
    EXPECT_FALSE(Controller->AnimatorDisabled()) << "an enemy base reads the enemy's template (Umbra)";
}

TEST_F(FactionLanding, AnEmptyFloorStartsNoFight)
{
    auto poi = Base("Wardens", "Umbra", 800, kNowMs);
    // Emptied after Base has filled it; the defending floor keeps its rooms, so a fight here would
    // mean that the screen took a room from the wrong floor.
    poi.PoiDataPerReality["Prime"].MutableFactionBase().FbAttackingFloor.Mutable().Rooms.clear();
    OpenWith(poi);
    Core::Testing::LogCapture log;
    ASSERT_TRUE(Click(Controller->DefendButton()));
    EXPECT_THAT(Encounters.Fights, IsEmpty());
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("has no rooms: no fight")));
    EXPECT_TRUE(Controller->IsPoiSelected());
}

// Both clicks are accepted, as the buttons stay active at a distance, but each ends in a notice:
// two notices, no fight and no supply drop request.
TEST_F(FactionLanding, FromTooFarBothButtonsAskThePlayerToMoveCloser)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs), Band::FAR);
    ASSERT_TRUE(Click(Controller->DefendButton()));
    ASSERT_TRUE(Click(Controller->InteractButton()));
    EXPECT_THAT(Encounters.Fights, IsEmpty());
    EXPECT_THAT(Rpc.Requests, IsEmpty());
    EXPECT_EQ(Stage.Notices.Shown.size(), 2U);
}

// --- Health and re-subscription

TEST_F(FactionLanding, TheHealthTickFollowsTheClock)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    // 35 s hold three whole intervals of 10 s, which take 3 * 5 = 15 from 800 and leave 785. The 5
    // s left over count for nothing yet.
    Clock.NowMs += 35'000;
    Frames(1);
    EXPECT_EQ(Controller->Health(), 785);
    // Exact and in order: one line for the object received and one for the decayed value, with
    // nothing repeated in between.
    EXPECT_THAT(Road.States, ElementsAre("base-50 800/1000 ready", "base-50 785/1000 ready"));
}

struct RateCase
{
    const char* Name;
    std::int32_t Health;
    std::int64_t UpdateOffsetMs; // the health update time relative to the device clock
    std::size_t MinSent;
    std::size_t MaxSent;
};

// Takes its parameter through WithParamInterface because FactionLanding already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class ResubscriptionRate : public FactionLanding, public testing::WithParamInterface<RateCase>
{
};

// The danger is a loop: health at zero asks for a new object, the answer again has zero health,
// and that asks once more. The answer comes at once here, so nothing but the screen's own limit
// slows the loop. The clock double stands still throughout, so the limit has to work on frame
// time.
TEST_P(ResubscriptionRate, OverAMinuteOfFramesStaysWithinOneEveryTwoSeconds)
{
    const auto& c = GetParam();
    // The server answers each subscription at once with the same base.
    Subscriptions.Answer = Base("Wardens", "Umbra", c.Health,
                                static_cast<std::uint64_t>(static_cast<std::int64_t>(kNowMs) + c.UpdateOffsetMs));
    Open("base-50");
    Frames(60 * 60);
    const auto sent = SubscriptionsOf("base-50");
    // Writes the count to the test report, where it can be read even when it lies within the
    // bounds.
    RecordProperty("subscriptions_in_a_minute", static_cast<int>(sent));
    EXPECT_GE(sent, c.MinSent);
    EXPECT_LE(sent, c.MaxSent);
    EXPECT_GE(*Controller->Health(), 0);
}

// The opening subscription, then one per 2 s of frames at most (a storm would send one a frame: 3600).
INSTANTIATE_TEST_SUITE_P(Cases, ResubscriptionRate,
                         testing::Values(RateCase{"HealthAtZero", 0, 0, 2, 31},
                                         RateCase{"HealthAtZeroWithClockSkew", 0, 120'000, 2, 31},
                                         RateCase{"HealthDecayedToZero", 10, -3'600'000, 2, 31},
                                         RateCase{"HealthyWithClockSkew", 1000, 120'000, 1, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The counterpart to the rate cases: there each answer permits another request, here the second
// request stays open, and a minute of frames must not add a third.
TEST_F(FactionLanding, HealthAtZeroWithoutANewObjectResubscribesOnce)
{
    OpenWith(Base("Wardens", "Umbra", 0, kNowMs));
    Frames(60 * 60);
    // One for the opening and one for the object received; without an answer there is no more.
    EXPECT_EQ(SubscriptionsOf("base-50"), 2U);
}

TEST_F(FactionLanding, AHealthUpdateAheadOfTheDeviceClockNeitherDecaysNorResubscribes)
{
    // The stamp lies two minutes ahead of the clock, as with a device whose clock is slow. The
    // elapsed time is negative and has to count as none; read as an unsigned number it would be
    // enormous and would empty the bar.
    Subscriptions.Answer = Base("Wardens", "Umbra", 1000, kNowMs + 120'000);
    Open("base-50");
    Frames(60 * 60);
    EXPECT_EQ(SubscriptionsOf("base-50"), 1U);
    EXPECT_EQ(Controller->Health(), 1000);
    for (const auto& state : Road.States)
        EXPECT_THAT(state, HasSubstr(" 1000/1000 "));
}

// Level 9 has no template, so the maximum is 0 and a fraction of it cannot be formed. The bar
// falls back to full and the counter is hidden, as there is no maximum to print. Ten more frames
// must not repeat the log message.
TEST_F(FactionLanding, AMissingLevelTemplateShowsAFullBarAndIsLoggedOnce)
{
    auto poi = Base("Wardens", "Umbra", 800, kNowMs);
    poi.PoiDataPerReality["Prime"].Level = 9;
    Core::Testing::LogCapture log;
    OpenWith(poi);
    Frames(10);
    EXPECT_FLOAT_EQ(Controller->HealthFill().GetData()._fillValue, 1.0F);
    EXPECT_FALSE(Controller->HealthCounterLabel().Visible());
    EXPECT_EQ(log.Containing("max health of the faction, but it is 0").size(), 1U);
}

// The time stamp decides whether the health in an update counts. A health of 0 with a stamp is a
// real zero, while the same 0 with a stamp of 0 means that the update did not bring any.
struct HealthUpdateCase
{
    const char* Name;
    std::int32_t Health;              // the pushed update's
    std::uint64_t HealthUpdateTimeMs; // 0: the update carries no health
    std::int64_t Shown;               // the health shown after it
};

class HealthUpdate : public FactionLanding, public testing::WithParamInterface<HealthUpdateCase>
{
};

TEST_P(HealthUpdate, AnUpdateWithoutHealthKeepsTheLastKnownOne)
{
    const auto& c = GetParam();
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto pushed;
    pushed.Id = "base-50";
    pushed.PoiObject = Base("Wardens", "Umbra", c.Health, c.HealthUpdateTimeMs);
    // Sent through the static channel, the road of a later update, and not through the
    // subscription's callback, which is the road of the first object.
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);
    Frames(2);
    EXPECT_EQ(Controller->Health(), c.Shown);
    EXPECT_EQ(Controller->MaxHealth(), 1000);
    EXPECT_EQ(Road.States.back(), "base-50 " + std::to_string(c.Shown) + "/1000 ready");
    // The object the screen hands on holds the health it shows.
    EXPECT_EQ(
        Core::StaticCh<EvtCurrentPoiObject>::Get().PoiObject->PoiDataPerReality.Find("Prime")->FactionBase().Health,
        c.Shown);
}

// The last two cases send the same health of 0 and differ in the stamp alone: one keeps the 800,
// the other shows 0.
INSTANTIATE_TEST_SUITE_P(Cases, HealthUpdate,
                         testing::Values(HealthUpdateCase{"WithHealth", 600, kNowMs, 600},
                                         HealthUpdateCase{"WithoutHealth", 0, 0, 800},
                                         HealthUpdateCase{"WithZeroHealthStamped", 0, kNowMs, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FactionLanding, AStoppingGameLeavesTheLastHealthShown)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Core::Testing::RecordingSystems systems;
    const auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    // Set before the frames run. The tick has to notice the stopping game before it reads the
    // templates; otherwise it would find no maximum in the emptied store and log that.
    systems.Stopping = true;
    State::Rules::GmtStore emptied; // the templates go with the stopping game
    const auto emptiedSwap = Core::Singleton<State::IGmtManager>::Temp(emptied);
    Core::Testing::LogCapture log;
    // In a running game these 35 s would bring the health to 785, so the 800 expected below shows
    // that the tick stopped without one last update.
    Clock.NowMs += 35'000;
    Frames(3);
    EXPECT_EQ(Controller->Health(), 800);
    EXPECT_FALSE(Controller->HealthTickRunning());
    EXPECT_THAT(Road.States, ElementsAre("base-50 800/1000 ready"));
    EXPECT_THAT(log.Containing("max health"), IsEmpty());
}

// --- Supply drop

TEST_F(FactionLanding, ASuccessfulSupplyDropShowsItsRewardsAndStartsTheCooldown)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    EXPECT_TRUE(Controller->SupplyDropAvailable());
    EXPECT_TRUE(Controller->InteractButton().Data()._isInteractable);

    ASSERT_TRUE(Click(Controller->InteractButton()));
    ASSERT_EQ(Rpc.Requests.size(), 1U);
    EXPECT_EQ(Rpc.Requests[0].Type, "ruvadi.protos.rpc.PoiBasicInteractionRequestProto");
    const auto request = Protos::Rpc::PoiBasicInteractionRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->PoiId, "base-50");
    EXPECT_FALSE(Controller->InteractButton().Data()._isInteractable) << "one request at a time";

    // The reply's delta has reached the inventory before the screen hears of it.
    Inventory.Cooldown(kNowMs + 120'000);
    Protos::Rpc::PoiBasicInteractionResponseProto reply;
    reply.StatusCode = Protos::StatusCode::SUCCESS;
    reply.Rewards.emplace_back().RefRbRewardBox = "credits";
    // The reply answers the latest request. The screen takes the cooldown from the inventory and
    // not from the reply, which is why the record had to be written first.
    EXPECT_EQ(Rpc.Reply(Rpc.Requests.size() - 1, reply), std::nullopt);

    EXPECT_THAT(Road.Lines, Contains("supply drop base-50 -> SUCCESS"));
    ASSERT_EQ(Sent.Rewards.size(), 1U);
    EXPECT_EQ(Sent.Rewards[0].Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    ASSERT_EQ(Sent.Rewards[0].Rewards.size(), 1U);
    EXPECT_EQ(Sent.Rewards[0].Rewards[0].RefRbRewardBox, "credits");
    EXPECT_THAT(Popups.Started, ElementsAre(UI::Framework::RewardDisplayType::SIMPLE));
    EXPECT_FALSE(Controller->InteractButton().Data()._isInteractable);
    EXPECT_TRUE(Controller->CooldownTickRunning());
    // The button is already locked when the reply has been handled; the availability and the
    // published countdown are checked after a frame of the cooldown tick. The 120'000 ms left are
    // published as 02:00.
    Frames(1);
    EXPECT_FALSE(Controller->SupplyDropAvailable());
    EXPECT_THAT(Road.States, Contains("base-50 800/1000 cooldown 02:00"));
}

// A refusal is an ordinary reply with another status, so it comes through the reply handler and
// not through the error handler. The inventory holds no cooldown in this test, and the button is
// therefore released again.
TEST_F(FactionLanding, ARefusedSupplyDropKeepsTheButtonAsItWas)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Core::Testing::LogCapture log;
    ASSERT_TRUE(Click(Controller->InteractButton()));
    Protos::Rpc::PoiBasicInteractionResponseProto reply;
    reply.StatusCode = Protos::StatusCode::ERR_POI_ON_COOLDOWN;
    EXPECT_EQ(Rpc.Reply(Rpc.Requests.size() - 1, reply), std::nullopt);
    EXPECT_THAT(Road.Lines, Contains("supply drop base-50 -> ERR_POI_ON_COOLDOWN"));
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("Failed to interact with POI base-50. Err : ERR_POI_ON_COOLDOWN")));
    EXPECT_THAT(Sent.Rewards, IsEmpty());
    EXPECT_TRUE(Controller->InteractButton().Data()._isInteractable);
    EXPECT_TRUE(Controller->SupplyDropAvailable());
}

TEST_F(FactionLanding, ASupplyDropThatFailsInTransportRestoresTheButtonAndLogs)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Core::Testing::LogCapture log;
    ASSERT_TRUE(Click(Controller->InteractButton()));
    // Checked before Fail is called, so a request sent without an error handler shows up as this
    // failure with its own message.
    ASSERT_TRUE(Rpc.Requests.back().OnError) << "the supply drop has an error handler";
    Rpc.Fail(Rpc.Requests.size() - 1, Corvane::Platform::Mirrin::Rpc::RpcStatus::DispatchError);
    EXPECT_THAT(Road.Lines, Contains(std::string("supply drop base-50 -> ") +
                                     Corvane::Platform::Mirrin::Rpc::ToString(
                                         Corvane::Platform::Mirrin::Rpc::RpcStatus::DispatchError)));
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("The supply drop of POI base-50 failed")));
    EXPECT_TRUE(Controller->InteractButton().Data()._isInteractable);
    // The pending mark has to be cleared along with the button. It guards against a second request
    // while one is open, and left in place it would block the press that follows.
    EXPECT_FALSE(Controller->SupplyDropPending());

    // And the next press sends again.
    ASSERT_TRUE(Click(Controller->InteractButton()));
    EXPECT_EQ(Rpc.Requests.size(), 2U);
}

// The request is left unanswered for good. A fresh object of the same POI releases the button, so
// a lost reply does not lock it for as long as the screen is open; the second press then sends
// although the first request is still open.
TEST_F(FactionLanding, ASupplyDropWithoutAnAnswerRecoversOnTheNextObject)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    ASSERT_TRUE(Click(Controller->InteractButton()));
    EXPECT_FALSE(Controller->InteractButton().Data()._isInteractable);
    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto pushed;
    pushed.Id = "base-50";
    pushed.PoiObject = Base("Wardens", "Umbra", 790, kNowMs);
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);
    EXPECT_TRUE(Controller->InteractButton().Data()._isInteractable);
    ASSERT_TRUE(Click(Controller->InteractButton()));
    EXPECT_EQ(Rpc.Requests.size(), 2U);
}

TEST_F(FactionLanding, ASupplyDropThatCannotBeSentRestoresTheButton)
{
    // No handler is called when the request cannot be sent, so the screen has to undo the lock
    // itself on the spot.
    Rpc.RefuseToSend = true;
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    ASSERT_TRUE(Click(Controller->InteractButton()));
    EXPECT_THAT(Road.Lines, Contains("supply drop base-50 -> NOT_SENT"));
    EXPECT_TRUE(Controller->InteractButton().Data()._isInteractable);
}

// Label and Fill are both derived from the time left. The three cases are chosen to show the
// change from seconds to minutes and the bar at a quarter, at three quarters and full.
struct CountdownCase
{
    const char* Name;
    std::int64_t RemainingMs;
    const char* Label;
    float Fill;
};

class SupplyDropCountdown : public FactionLanding, public testing::WithParamInterface<CountdownCase>
{
};

TEST_P(SupplyDropCountdown, ShowsTheTimeLeftAndTheBar)
{
    const auto& c = GetParam();
    // Written before the screen opens, so the cooldown is found while opening and not brought by a
    // reply.
    Inventory.Cooldown(static_cast<std::uint64_t>(static_cast<std::int64_t>(kNowMs) + c.RemainingMs));
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Frames(1);
    EXPECT_EQ(Text(Controller->SupplyDropCooldownTimer()), c.Label);
    EXPECT_FLOAT_EQ(Controller->SupplyDropCooldownFill().GetData()._fillValue, c.Fill);
    EXPECT_FALSE(Controller->InteractButton().Data()._isInteractable);
}

// The bar is the time left over 120 s: 30 / 120 = 0.25 and 90 / 120 = 0.75. In the two minute
// cases the label shows the whole minutes plus one, so 90 s read 2M and exactly 120 s read 3M.
INSTANTIATE_TEST_SUITE_P(Cases, SupplyDropCountdown,
                         testing::Values(CountdownCase{"ThirtySeconds", 30'000, "SUPPLY DROP IN 30S", 0.25F},
                                         CountdownCase{"NinetySeconds", 90'000, "SUPPLY DROP IN 2M", 0.75F},
                                         CountdownCase{"TwoMinutes", 120'000, "SUPPLY DROP IN 3M", 1.0F}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Pins the margin of one second after the end. The cooldown ends at kNowMs + 2'000; 999 ms later
// the drop is still locked, and at 1'000 ms it opens.
TEST_F(FactionLanding, TheCooldownEndsOnlyOnceItIsASecondPast)
{
    Inventory.Cooldown(kNowMs + 2'000);
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Frames(1);
    EXPECT_FALSE(Controller->SupplyDropAvailable());

    for (const std::int64_t past : {-999, 0, 999})
    {
        // For -999 the cast wraps to a huge unsigned number, and the addition wraps it back to
        // kNowMs + 1'001, so the sum is right for negative values too.
        Clock.NowMs = kNowMs + 2'000 + static_cast<std::uint64_t>(past);
        Frames(1);
        EXPECT_FALSE(Controller->SupplyDropAvailable()) << past;
        EXPECT_FALSE(Controller->InteractButton().Data()._isInteractable) << past;
    }
    // Exactly one second past the end. On this frame the drop becomes available, the button
    // unlocks and the tick stops, since nothing is left to count down.
    Clock.NowMs = kNowMs + 3'000;
    Frames(1);
    EXPECT_TRUE(Controller->SupplyDropAvailable());
    EXPECT_TRUE(Controller->AnimatorSuppliesAvailable());
    EXPECT_TRUE(Controller->InteractButton().Data()._isInteractable);
    EXPECT_FALSE(Controller->CooldownTickRunning());
    EXPECT_EQ(Road.States.back(), "base-50 800/1000 ready");
}

// The store is told which faction it belongs to through the screen's contextual data. Umbra is on
// the base as well, as the attacker, so the id proves that the defender was taken.
TEST_F(FactionLanding, TheStoreOpensForTheDefendingFactionsFaction)
{
    PushingUi ui;
    const auto uiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(ui);
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    ASSERT_TRUE(Click(Controller->StoreButton()));
    ASSERT_EQ(ui.Pushed.size(), 1U);
    EXPECT_EQ(ui.Pushed[0]->ScreenId(), "store");
    const auto& context = ui.Pushed[0]->ContextualData();
    ASSERT_TRUE(context.contains("storelocationfeature"));
    EXPECT_EQ(context.at("storelocationfeature").StoreLocationFeatureProtoData().FactionBaseStore().RefFacFactionId,
              "Wardens");
    EXPECT_THAT(Road.Lines, Contains("button faction_store_btn"));
}

// --- Pushes

TEST_F(FactionLanding, PushesForAnotherPoiChangeNothing)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    // Counted after opening, so the comparison at the end covers the pushes alone.
    const auto states = Road.States.size();
    Protos::Websocket::POIUpdateMessageProto update;
    update.Id = "base-99";
    update.Operation = Protos::Websocket::EnemyPOIAttackOperation::POI_ROOM_DEFEATED;
    Core::StaticCh<Protos::Websocket::POIUpdateMessageProto>::Send(update);
    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto pushed;
    pushed.Id = "base-99";
    // Differs from the shown base in its factions and its health, so that any part of it that
    // slipped through would show as a hostile base or as 10 health.
    pushed.PoiObject = Base("Umbra", "Wardens", 10, kNowMs, "base-99");
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);
    // The same message again, now as the end of a subscription. For the shown POI this leads to a
    // new subscription; for another one it must not.
    pushed.Unsubscribed = true;
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);

    EXPECT_EQ(Controller->CurrentPoiObject()->Id, "base-50");
    EXPECT_EQ(Controller->Health(), 800);
    EXPECT_TRUE(Controller->BaseIsFriendly());
    EXPECT_EQ(Road.States.size(), states);
    EXPECT_THAT(Road.Lines, Not(Contains(HasSubstr("room"))));
    EXPECT_EQ(SubscriptionsOf("base-99"), 0U);
}

// Sends the same three kinds of push as the test before, now with the id on display, and each one
// has its effect: a room line, a new health value and a new subscription.
TEST_F(FactionLanding, PushesForTheShownPoiUpdateIt)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Protos::Websocket::POIUpdateMessageProto update;
    update.Id = "base-50";
    update.Operation = Protos::Websocket::EnemyPOIAttackOperation::POI_ROOM_DEFEATED;
    update.RoomId = 1;
    Core::StaticCh<Protos::Websocket::POIUpdateMessageProto>::Send(update);
    EXPECT_THAT(Road.Lines, Contains("room base-50 attacking/1"));

    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto pushed;
    pushed.Id = "base-50";
    pushed.PoiObject = Base("Wardens", "Umbra", 600, kNowMs);
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);
    EXPECT_EQ(Controller->Health(), 600);
    EXPECT_EQ(
        Core::StaticCh<EvtCurrentPoiObject>::Get().PoiObject->PoiDataPerReality.Find("Prime")->FactionBase().Health,
        600);

    pushed.Unsubscribed = true;
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);
    // One for the opening and one because the server ended the subscription; the screen asks again
    // so that it keeps receiving updates for the base it still shows.
    EXPECT_EQ(SubscriptionsOf("base-50"), 2U);
}

// The 600 in the push would be visible at once on an idle screen, as the test before shows. With a
// runner present the displayed health must not change under the fight.
TEST_F(FactionLanding, PushesWaitWhileACombatRuns)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Combat.Running = true;
    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto pushed;
    pushed.Id = "base-50";
    pushed.PoiObject = Base("Wardens", "Umbra", 600, kNowMs);
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(pushed);
    EXPECT_EQ(Controller->Health(), 800);
}

// The same message is sent twice. Without items it is dropped, so no empty reward overview opens.
// With one item it becomes one reward holding that item, and the sequence starts although the
// fight was lost: the missing success changes the level passed on, not whether the rewards are
// shown.
TEST_F(FactionLanding, RoomDefeatRewardsGoToTheRewardOverview)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage defeat;
    Core::StaticCh<Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage>::Send(defeat);
    EXPECT_THAT(Sent.Rewards, IsEmpty()) << "no items, no rewards";

    defeat.Success = false;
    defeat.Items.emplace_back().Modified = true;
    Core::StaticCh<Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage>::Send(defeat);
    ASSERT_EQ(Sent.Rewards.size(), 1U);
    EXPECT_EQ(Sent.Rewards[0].Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE);
    ASSERT_EQ(Sent.Rewards[0].Rewards.size(), 1U);
    EXPECT_EQ(Sent.Rewards[0].Rewards[0].Reward.size(), 1U);
    EXPECT_THAT(Popups.Started, ElementsAre(UI::Framework::RewardDisplayType::SIMPLE));
}

// An object with no entry for any reality leaves nothing to show, so the screen logs it, hides and
// sends the deselection. The reply is given by hand, after the log capture has started.
TEST_F(FactionLanding, AnObjectWithoutDataIsFatalAndHides)
{
    Open("base-50");
    Core::Testing::LogCapture log;
    Protos::PoiObjectProto empty;
    empty.Id = "base-50";
    Subscriptions.Reply(empty);
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("received a POI object from the server without any data")));
    EXPECT_FALSE(Controller->IsPoiSelected());
    EXPECT_EQ(Sent.Deselected, 1);
    EXPECT_EQ(LastAnimatorParameter(), Engine::Animator::StringToHash("Hide"));
}

// Differs from the case before: there is data, but under another reality's name. The screen stays
// open and keeps waiting, and it neither stores the object nor counts itself as subscribed.
TEST_F(FactionLanding, AnObjectWithoutTheCurrentRealityIsIgnored)
{
    Open("base-50");
    auto poi = Base("Wardens", "Umbra", 800, kNowMs);
    poi.PoiDataPerReality.Erase(std::string("Prime"));
    poi.PoiDataPerReality["Other"].Level = 1;
    Subscriptions.Reply(poi);
    EXPECT_TRUE(Controller->IsPoiSelected());
    EXPECT_FALSE(Controller->IsPoiSubscribed());
    EXPECT_FALSE(Controller->CurrentPoiObject().has_value());
}

// --- Hiding

TEST_F(FactionLanding, BackHidesAndTheHideAnimationClosesTheRoot)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    ASSERT_TRUE(Click(Controller->BackButton()));
    EXPECT_FALSE(Controller->IsPoiSelected());
    EXPECT_FALSE(Controller->HealthTickRunning());
    EXPECT_EQ(Sent.Stopped, 1);
    EXPECT_EQ(Sent.Deselected, 1);
    EXPECT_FALSE(Entities::PoiHelper::CurrentPoiObjectProto().has_value());
    EXPECT_TRUE(Controller->RootParent().Visible());
    Notify("poi-hide");
    EXPECT_FALSE(Controller->RootParent().Visible());
    EXPECT_THAT(Road.Lines, Contains("button back_button"));

    // A second back does nothing more.
    ASSERT_TRUE(Click(Controller->BackButton()));
    EXPECT_EQ(Sent.Deselected, 1);
}

// Without a subscription no live object will come, so the screen closes and does not stay open on
// the static record alone.
TEST_F(FactionLanding, ARefusedSubscriptionHides)
{
    Open("base-50");
    ASSERT_EQ(Subscriptions.Calls.size(), 1U);
    Subscriptions.Calls[0].OnFailure();
    EXPECT_FALSE(Controller->IsPoiSelected());
    EXPECT_EQ(Sent.Deselected, 1);
}

TEST_F(FactionLanding, TappingAnotherPoiForgetsTheHeldObject)
{
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    // No answer follows either of these two openings, so what the screen holds depends on the tap
    // alone. The same id keeps the object; another id drops it, or base-60 would be shown with the
    // health and factions of base-50.
    Open("base-50");
    EXPECT_TRUE(Controller->CurrentPoiObject().has_value()) << "the same POI keeps it until the answer";
    Open("base-60");
    EXPECT_FALSE(Controller->CurrentPoiObject().has_value());
}

TEST_F(FactionLanding, LogoutStopsTheTicks)
{
    // Without a running cooldown its tick would not be active, and the check after the logout
    // would prove nothing.
    Inventory.Cooldown(kNowMs + 30'000);
    OpenWith(Base("Wardens", "Umbra", 800, kNowMs));
    ASSERT_TRUE(Controller->CooldownTickRunning());
    Core::StaticCh<Core::EvtPlayerLogout>::Send(Core::EvtPlayerLogout{});
    EXPECT_FALSE(Controller->CooldownTickRunning());
    EXPECT_FALSE(Controller->IsPoiSelected());
    EXPECT_TRUE(Controller->CurrentPoiId().empty());
}

// The three cases change one condition at a time: an open quest from a spawn is shown, one that
// has reached its threshold is not, and neither is an open one with no spawn as its source.
struct QuestCase
{
    const char* Name;
    bool FromSpawn;
    std::int32_t Progress;
    bool Shown;
};

class FactionLandingQuest : public FactionLanding, public testing::WithParamInterface<QuestCase>
{
};

TEST_P(FactionLandingQuest, AnOpenPoiQuestFromAMapSpawnFillsTheDetails)
{
    const auto& c = GetParam();
    Entities::Testing::Templates templates;
    auto& task = templates.Add<Protos::Gmt::TaskProto>("visit_bases").MutableTask();
    task.MutablePoiDetailedTask().Stat = Protos::Common::POIStatIdEnum::STAT_POI_INTERACT;
    // A progress of 3 reaches this threshold and makes the quest done; a progress of 1 leaves it
    // open.
    task.Threshold = 3;
    templates.Add<Protos::Gmt::QuestGiverProto>("quest-bases").MutableQuestGiver().U3DRefQuestImage = "portrait";
    templates.Add<Gmt::FactionProto>("Wardens").MutableFaction().Name = "Wardens";
    templates.Into(Store);
    ListedQuests quests;
    auto& quest = quests.Quests.emplace_back();
    quest.Id = "quest-bases";
    quest.RefTaTaskProto = "visit_bases";
    quest.Progress = c.Progress;
    if (c.FromSpawn)
        quest.Source.Mutable().MutableSpawn().SpawnId = "spawn-1";
    // Laid over the fixture's own empty quest list for this test, before the screen opens and
    // looks for a quest.
    const auto questsSwap = Core::Singleton<State::IQuestGiverManager>::Temp(quests);

    // No live object is delivered, so the quest details have to be filled during the opening
    // itself.
    Open("base-50");
    EXPECT_EQ(Controller->QuestGiverDetailsButton().Visible(), c.Shown);
    if (!c.Shown)
        return;
    // The text manager has no tables, so the key built from the task's name comes through
    // unchanged and can be compared.
    EXPECT_EQ(Text(Controller->QuestGiverDetailsText()), "Task.visit_bases.Description");
    EXPECT_EQ(Controller->QuestGiverPortrait().GetData()._imagePath, "portrait");
    // Hidden at first although its content is filled; each press of the details button turns it
    // over.
    EXPECT_FALSE(Controller->QuestGiverDetailsRect().Visible());
    ASSERT_TRUE(Click(Controller->QuestGiverDetailsButton()));
    EXPECT_TRUE(Controller->QuestGiverDetailsRect().Visible());
    ASSERT_TRUE(Click(Controller->QuestGiverDetailsButton()));
    EXPECT_FALSE(Controller->QuestGiverDetailsRect().Visible());
}

INSTANTIATE_TEST_SUITE_P(Cases, FactionLandingQuest,
                         testing::Values(QuestCase{"Open", true, 1, true}, QuestCase{"Done", true, 3, false},
                                         QuestCase{"NotFromASpawn", false, 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- A POI that is not a faction base

TEST_F(FactionLanding, AConstructionSiteOpensAndAnnouncesItsObjectWithoutTheFactionBaseSteps)
{
    // A standing answer and not a single reply, so that a repeated subscription would be answered
    // too and a loop could show itself. The ten seconds of frames below leave room for several of
    // the two second spans.
    Subscriptions.Answer = Site();
    Core::Testing::LogCapture log;
    Open("site-450");
    Frames(60 * 10);

    EXPECT_TRUE(Controller->IsPoiSelected());
    EXPECT_TRUE(Controller->IsPoiSubscribed());
    EXPECT_FALSE(Controller->ShowsFactionBase());
    EXPECT_EQ(Text(Controller->PoiNameLabel()), "North Yard");
    ASSERT_TRUE(Core::StaticCh<EvtCurrentPoiObject>::Get().PoiObject.has_value());
    EXPECT_EQ(Core::StaticCh<EvtCurrentPoiObject>::Get().PoiObject->Id, "site-450");
    EXPECT_FALSE(Controller->HealthTickRunning());
    EXPECT_FALSE(Controller->Health().has_value());
    EXPECT_EQ(SubscriptionsOf("site-450"), 1U) << "no health, no re-subscription";
    EXPECT_THAT(Road.States, IsEmpty());
    EXPECT_THAT(Stage.Triggers.Activated, IsEmpty());
    EXPECT_THAT(log.Containing("max health"), IsEmpty());
    // The photo is missing from its record: logged, and hidden.
    EXPECT_FALSE(Controller->PoiImage().Visible());
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("POI with Id site-450 don't have poi image in file")));

    Notify("poi-opened");
    EXPECT_EQ(Sent.Opened, 1);
    // Both presses are accepted near the site and lead nowhere: there are no rooms to fight in and
    // no supply drop to ask for.
    ASSERT_TRUE(Click(Controller->AttackButton()));
    EXPECT_THAT(Encounters.Fights, IsEmpty());
    ASSERT_TRUE(Click(Controller->InteractButton()));
    EXPECT_THAT(Rpc.Requests, IsEmpty());
}

} // namespace
} // namespace Ruvadi::Map::Screens
