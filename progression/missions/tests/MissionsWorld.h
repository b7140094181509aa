#pragma once
// The missions tests' world: the real template, inventory, roster, condition and quest giver managers (the rules
// world), a game RPC client that holds each request until the test answers it, a UI manager and element registry,
// a clock the test sets, a time trigger manager that keeps the triggers, and a popup manager that counts reward
// sequences. Builders for the slot, away mission and hero templates and records. Test-only; main thread.

#include "core/ITimerTriggerManager.h"
#include "core/Singleton.h"
#include "progression/campaign/tests/CampaignWorld.h"
#include "progression/tests/ProgressionTestKit.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IClockManager.h"
#include "state/tests/RulesWorld.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Missions::Testing
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;
using Gmt::RuvadiGMTProto;
using Inv::RuvadiInventoryItemProto;

// A fixed base for all times in the tests. It is a whole number of seconds, so the clock's seconds
// and milliseconds agree exactly.
constexpr std::int64_t kNowMs = 1'800'000'000'000;

// Time stands still until a test assigns NowMs. Only the seconds and milliseconds getters follow
// it; the calendar forms return default values, so a test cannot rely on them.
class SetClock final : public State::IClockManager
{
public:
    std::int64_t NowMs = kNowMs;

    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return static_cast<std::uint64_t>(NowMs / 1000); }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return static_cast<std::uint64_t>(NowMs); }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The unsigned difference wraps when rhs is larger and the cast turns it back into a
        // negative number: 5 and 8 give -3.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t seconds) const override
    {
        return std::to_string(seconds) + "s";
    }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }
};

// Keeps the triggers in time order; FireDue runs those due at the given time, as the frame loop's check would.
class KeptTriggers final : public Core::ITimerTriggerManager
{
public:
    // Being a list, it keeps a pointer returned by Of valid while other triggers are added or
    // removed.
    std::list<TimeTrigger> Triggers;

    [[nodiscard]] bool ContainsTrigger(const TimeTrigger& data) const override
    {
        return std::find(Triggers.begin(), Triggers.end(), data) != Triggers.end();
    }
    void AddTrigger(TimeTrigger data) override
    {
        // Inserts before the first trigger that is not earlier, which keeps the front the next one
        // due. Among equal times the newest therefore runs first. Nothing here replaces a trigger
        // with the same context; the caller has to remove the old one.
        auto at = std::find_if(Triggers.begin(), Triggers.end(), [&](const auto& t) { return t.Time >= data.Time; });
        Triggers.insert(at, std::move(data));
    }
    bool RemoveTrigger(const TimeTrigger& data) override
    {
        // Removes the first match only and returns false when there is none.
        const auto found = std::find(Triggers.begin(), Triggers.end(), data);
        if (found == Triggers.end())
            return false;
        Triggers.erase(found);
        return true;
    }
    [[nodiscard]] const TimeTrigger* Of(const std::string& slotId) const
    {
        // Lookup relies on triggers being compared by context, so the time and callback of the
        // probe do not matter. The result is null when the slot has no trigger.
        const TimeTrigger probe{.Time = 0, .Context = Core::TriggerContext(slotId), .Callback = {}};
        const auto found = std::find(Triggers.begin(), Triggers.end(), probe);
        return found != Triggers.end() ? &*found : nullptr;
    }
    void FireDue(std::int64_t nowMs)
    {
        while (!Triggers.empty() && Triggers.front().Time <= nowMs)
        {
            // The trigger is taken out before its callback runs, because the callback may add or
            // remove triggers itself. The front is read again on each pass, so one added with a
            // time no later than nowMs also runs in this call.
            auto fired = std::move(Triggers.front());
            Triggers.pop_front();
            if (fired.Callback)
                fired.Callback(fired.Context);
        }
    }
};

// Counts the requests for a reward sequence and starts none; the display type is ignored.
class CountingPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    int RewardSequences = 0;
    void StartRewardSequence(UI::Framework::RewardDisplayType) override { ++RewardSequences; }
};

// A condition that always or never holds, as the campaign tests build it.
using Campaign::Testing::ConditionTemplate;

// A condition that holds for one hero only.
inline RuvadiGMTProto IsHeroCondition(const std::string& id, const std::string& hero)
{
    RuvadiGMTProto envelope;
    // A mission names this condition by the bare id, without "COND_", in its character
    // requirements.
    envelope.TemplateId = "COND_" + id;
    envelope.MutableConditional().MutableIsCharacter().RefCiCharacterId = hero;
    return envelope;
}

// Describes a slot template by what differs from an ordinary one: available, without a cost box,
// reset daily. Designated initializers have to name the members in the order declared here.
struct SlotShape
{
    std::string Id;
    int DisplayOrder = 0;
    std::string Availability = "Yes";
    std::string CostBox;
    bool CompleteAll = false;
    Protos::Common::ResetIntervalProto_Interval Interval = Protos::Common::ResetIntervalProto_Interval::INTERVAL_DAILY;
    int Ordinal = 1;
};

inline RuvadiGMTProto SlotTemplate(const SlotShape& shape)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = "DM_" + shape.Id;
    auto& slot = envelope.MutableDailyMissionSlot();
    slot.DisplayOrder = shape.DisplayOrder;
    // Holds the id of a condition. "Yes" and "No" can be resolved because SetWorld adds both to
    // every world.
    slot.RefCondAvailability = shape.Availability;
    slot.RefCbpCost = shape.CostBox;
    slot.CheckAllMissionsCompleted = shape.CompleteAll;
    slot.Interval.Mutable().ResetInterval = shape.Interval;
    slot.Interval.Mutable().Ordinal = shape.Ordinal;
    return envelope;
}

inline RuvadiGMTProto CostBox(const std::string& id, int count)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = "CBP_" + id;
    // A single item, whose count is the price shown: 25 appears as "x25" on the row.
    auto& item = envelope.MutableCostBox().Items.emplace_back();
    item.RefViItem = "Credits";
    item.Count = count;
    return envelope;
}

inline RuvadiGMTProto AwayMission(const std::string& id, int heroes, int seconds,
                                  std::vector<std::string> requirements = {})
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = "AM_" + id;
    auto& mission = envelope.MutableAwayMission();
    mission.NumberOfCharacters = heroes;
    // In seconds, unlike the expiry time in AwayRecord, which is in milliseconds.
    mission.Duration = seconds;
    mission.RefCondCharacterRequirements = std::move(requirements);
    return envelope;
}

// A playable hero whose charge scale answers cost for every use count.
inline std::vector<RuvadiGMTProto> HeroTemplates(const std::string& hero)
{
    RuvadiGMTProto info;
    info.TemplateId = "CI_" + hero;
    info.MutableCharacterInfo().Name = hero;
    RuvadiGMTProto playable;
    playable.TemplateId = "PC_" + hero;
    playable.MutablePlayableCharacter().RefCiCharacterInfo = hero;
    playable.MutablePlayableCharacter().RefVcChargeScale = "Charge";
    return {info, playable};
}

inline RuvadiGMTProto ChargeCurve(int cost)
{
    RuvadiGMTProto envelope;
    // The id has to match the "Charge" that HeroTemplates sets as charge scale; the single row is
    // the whole curve.
    envelope.TemplateId = "VC_Charge";
    auto& row = envelope.MutableValueCurve().MutableTable().Rows.emplace_back();
    row.In = 0;
    row.Out = cost;
    return envelope;
}

// What a hero's record says about availability. Free leaves that part of the record unset.
enum class HeroState
{
    Free,
    Away,
    Upgrading,
};

inline RuvadiInventoryItemProto HeroRecord(const std::string& hero, HeroState state = HeroState::Free)
{
    RuvadiInventoryItemProto item;
    auto& record = item.MutablePlayerCharacter();
    record.RefCiCharacterInfo = hero;
    record.Level = 1;
    // The away status names a mission other than those the tests build, so the hero is busy
    // elsewhere. For an upgrade the Mutable call is made just for its effect of selecting that
    // state.
    if (state == HeroState::Away)
        record.AvailabilityStatus.Mutable().MutableAwayMission().AwayMissionStatusId = "DailyMission_X.AM_Other";
    else if (state == HeroState::Upgrading)
        record.AvailabilityStatus.Mutable().MutableUpgradeCrafting();
    return item;
}

inline RuvadiInventoryItemProto Charges(int quantity)
{
    RuvadiInventoryItemProto item;
    // The vault item is called "Charge" like the value curve, but the two are separate things:
    // this is how many the player holds, the curve is what a use costs.
    item.MutablePlayerVaultItem().RefViId = "Charge";
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

inline RuvadiInventoryItemProto SlotRecord(const std::string& id, std::optional<std::int64_t> resetTime)
{
    RuvadiInventoryItemProto item;
    auto& slot = item.MutableDailyMissionSlotStatus();
    slot.Id = id;
    // Calling Mutable creates the tracker, so it is done only when a time is given. With nullopt
    // the record has no tracker, which is a different case from a reset time of 0.
    if (resetTime)
        slot.IntervalTracker.Mutable().ResetTime = *resetTime;
    return item;
}

// The reset is an hour ahead unless a test says otherwise, so slots built with the default tie on
// reset time. The mission is a bare id, matching an "AM_" template.
inline RuvadiInventoryItemProto AwaySlotRecord(const std::string& id, const std::string& mission,
                                               std::optional<std::int64_t> resetTime = kNowMs + 3'600'000)
{
    auto item = SlotRecord(id, resetTime);
    item.MutableDailyMissionSlotStatus().MutableAwayMission().RefAmPickedAwayMission = mission;
    return item;
}

inline RuvadiInventoryItemProto CompleteAllRecord(const std::string& id, int progress, int total)
{
    auto item = SlotRecord(id, kNowMs + 3'600'000);
    auto& data = item.MutableDailyMissionSlotStatus().MutableAllMissionCompleted();
    // Progress and total are stored unchecked, so a test can pass 0 of 0.
    data.AllMissionCompletedProgress = progress;
    data.TotalMission = total;
    return item;
}

inline RuvadiInventoryItemProto AwayRecord(const std::string& id, std::uint64_t expireTime,
                                           std::string imagePath = "https://127.0.0.1/poi.png")
{
    RuvadiInventoryItemProto item;
    auto& record = item.MutableAwayMissionStatus();
    record.Id = id;
    // In milliseconds, and it decides the state of the mission: 0 is not started, a time after the
    // clock is under way, and the current time or earlier is ready to collect.
    record.ExpireTime = expireTime;
    record.PoiLocation = "Old Harbour";
    record.PoiImagePath = std::move(imagePath);
    return item;
}

// Test fixture base that owns the replaced services. The members come before m_slots, so they are
// built before the singletons point at them and destroyed after the singletons have been put back.
class MissionsWorld : public State::Testing::RulesWorld
{
protected:
    // Templates: the two conditions "Yes" and "No", the charge curve and the heroes, with the test's own.
    void SetWorld(std::vector<RuvadiGMTProto> templates, const std::vector<std::string>& heroes = {"Vexa", "Torrin"},
                  int chargeCost = 1)
    {
        // Added after the test's own templates and on every call, so a test should not build
        // conditions called "Yes" or "No" itself.
        templates.push_back(ConditionTemplate("Yes", true));
        templates.push_back(ConditionTemplate("No", false));
        templates.push_back(ChargeCurve(chargeCost));
        for (const auto& hero : heroes)
            for (auto& t : HeroTemplates(hero))
                templates.push_back(std::move(t));
        SetTemplates(std::move(templates));
    }

    Progression::Testing::DeferredRpc Deferred;
    UI::Framework::Testing::ControlUIManager Ui;
    UI::Framework::Testing::ReadableFrameLoop Loop;
    SetClock Clock;
    KeptTriggers Triggers;
    CountingPopups Popups;

private:
    // One holder for each replaced singleton. Keeping them in one struct lets a single member,
    // declared last, cover them all.
    struct Slots
    {
        Core::Singleton<Platform::Network::IGameRpc>::Restore Rpc;
        Core::Singleton<Core::IUpdateManager>::Restore Loop;
        Core::Singleton<State::IClockManager>::Restore Clock;
        Core::Singleton<Core::ITimerTriggerManager>::Restore Triggers;
        Core::Singleton<UI::Framework::IPopupManager>::Restore Popups;
        Core::Singleton<UI::Framework::IUIManager>::Restore Ui;
        Core::Singleton<UI::Framework::IElementRegistry>::Restore Registry;
    };
    // Ui fills two places, the UI manager and the element registry, so elements register with the
    // same object that holds the screens.
    Slots m_slots{.Rpc = Core::Singleton<Platform::Network::IGameRpc>::Temp(Deferred),
                  .Loop = Core::Singleton<Core::IUpdateManager>::Temp(Loop),
                  .Clock = Core::Singleton<State::IClockManager>::Temp(Clock),
                  .Triggers = Core::Singleton<Core::ITimerTriggerManager>::Temp(Triggers),
                  .Popups = Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups),
                  .Ui = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui),
                  .Registry = Core::Singleton<UI::Framework::IElementRegistry>::Temp(Ui)};
};

} // namespace Ruvadi::Progression::Missions::Testing
