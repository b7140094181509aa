/*
 * Builds quest templates and inventory records that agree on ids, task and reward box, and
 * installs fakes around the real campaign managers through singleton slots. A quest put into the
 * inventory is what the giver manager fake answers from, so the test changes a quest by changing
 * its record. Claims and removals stop in lists with their callbacks, and triggers and badge calls
 * are logged for the test to read. The world's base setup has to run before the campaign manager
 * can be put in its slot.
 */
#pragma once
// The quest tracker tests' world: the campaign world (real template, inventory and campaign managers), a quest giver
// manager answering from the inventory's records whose claims and removals the test answers, a trigger bus and a
// badge system that record, and a UI manager whose current screen the test sets. Builders for the quest templates
// and records. Test-only; main thread.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/api/ICampaignManager.h"
#include "progression/campaign/tests/CampaignWorld.h"
#include "progression/questtracker/QuestUIDataWrapper.h"
#include "progression/questtracker/tests/StillClock.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::QuestTracker::Testing
{

using SourceKind = QuestUIDataWrapper::SourceKind;
using Protos::Gmt::RuvadiGMTProto;
using Protos::Inventory::QuestGiverItemProto;

// The task every fixture quest names: walk ten times.
constexpr const char* kTask = "TA_Walk";
// Shared by the task template and by FakeQuests::IsQuestComplete, so both draw the line at the
// same place: progress 9 is still open, 10 is complete.
constexpr int kThreshold = 10;

// The plain id becomes a template key for the task kind through KeyOf, so callers pass "TA_Walk"
// and not a full template id.
inline RuvadiGMTProto TaskTemplate(const std::string& id, int threshold)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::TaskProto>(id);
    envelope.MutableTask().Threshold = threshold;
    return envelope;
}

// An empty cinematic string means that interaction is not created at all, so a shape with just an
// Id gives a quest giver without interactions.
struct GiverShape
{
    std::string Id;
    bool DisableDelete = false;
    std::string IntroCinematic;       // an interaction without condition
    std::string ConditionalCinematic; // an interaction whose condition holds ("COND_Yes")
};

// The reward box name is derived from the id in the same way as in QuestRecord: a giver "A" and
// its record both name "RB_A". Change the two together, or template and record will disagree.
inline RuvadiGMTProto GiverTemplate(const GiverShape& shape)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::QuestGiverProto>(shape.Id);
    auto& giver = envelope.MutableQuestGiver();
    giver.RefTaTaskProto = kTask;
    giver.RefRbRewardBox = "RB_" + shape.Id;
    giver.RefCiCharInfo = "Vexa";
    giver.DisableDelete = shape.DisableDelete;
    // With both cinematics set the giver has two interactions, the conditional one first and the
    // unconditional one after it; tests that depend on their order rely on this.
    if (!shape.ConditionalCinematic.empty())
    {
        auto& interaction = giver.QuestInteraction.emplace_back();
        interaction.RefCondConditional = "Yes";
        interaction.MutableQuestCinematic().U3DRefCinematic = shape.ConditionalCinematic;
    }
    if (!shape.IntroCinematic.empty())
        giver.QuestInteraction.emplace_back().MutableQuestCinematic().U3DRefCinematic = shape.IntroCinematic;
    return envelope;
}

// Progress is stored as given, without clamping to the threshold, so a test can build an
// unstarted, finished or overfilled quest. The record names the same task for every id.
inline Protos::Inventory::RuvadiInventoryItemProto
QuestRecord(const std::string& id, int progress, SourceKind source = SourceKind::Spawn, bool ignoreOnSlotCount = false)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    auto& quest = item.MutableQuestGiverItem();
    quest.Id = id;
    quest.RefTaTaskProto = kTask;
    quest.Progress = progress;
    quest.RefRbRewardBox = "RB_" + id;
    quest.IgnoreOnSlotCount = ignoreOnSlotCount;
    // The source is a choice of one kind, and calling the matching Mutable accessor is what
    // selects it; the returned message is left empty because only the kind matters here.
    switch (source)
    {
    case SourceKind::Spawn:
        quest.Source.Mutable().MutableSpawn();
        break;
    case SourceKind::Campaign:
        quest.Source.Mutable().MutableCampaign();
        break;
    // Any kind other than Spawn and Campaign ends up as a daily source, so a test that needs a
    // further kind has to add a case first.
    default:
        quest.Source.Mutable().MutableDaily();
        break;
    }
    return item;
}

// The player's quests as the inventory holds them; limits by source as the test sets them; claims and removals
// wait for the test's answer.
class FakeQuests final : public State::IQuestGiverManager
{
public:
    // A source without an entry reports -1, which differs from an entry of 0.
    std::map<SourceKind, int> Limits;
    // Holds both callbacks of one claim. The test plays the server by calling OnSuccess or
    // OnFailure itself, at the moment it wants the answer to arrive.
    struct PendingClaim
    {
        std::string Id;
        ClaimSuccess OnSuccess;
        Failure OnFailure;
    };
    struct PendingRemove
    {
        std::string Id;
        RemoveSuccess OnSuccess;
        Failure OnFailure;
    };
    std::vector<PendingClaim> Claims;
    std::vector<PendingRemove> Removes;

    // Reads the inventory anew on each call and returns copies, so a record changed between two
    // calls shows in the second. The loop ends on a step without a value as well as on one holding
    // false, and what was gathered until then is returned.
    [[nodiscard]] std::vector<QuestGiverItemProto> GetAllQuestGiverItemProtos() const override
    {
        std::vector<QuestGiverItemProto> all;
        auto walk = Core::Singleton<State::IInventoryManager>::Require().Enumerate<QuestGiverItemProto>();
        for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
            all.push_back(walk.Current());
        return all;
    }
    // Adding does nothing and calls neither callback; tests give the player a quest by putting a
    // record into the inventory.
    void AddQuestGiverToPlayer(std::string_view, const Protos::Common::EncounterSource&, AddSuccess, Failure) override
    {
    }
    // Queues the request and leaves the inventory untouched, so the quest is still reported until
    // the test removes the record. The id is copied into a string because the view may not outlive
    // the call.
    void RemoveQuestGiverFromPlayer(std::string_view id, RemoveSuccess onSuccess, Failure onFailure) override
    {
        Removes.push_back({std::string(id), std::move(onSuccess), std::move(onFailure)});
    }
    void ClaimQuestReward(std::string_view id, ClaimSuccess onSuccess, Failure onFailure) override
    {
        Claims.push_back({std::string(id), std::move(onSuccess), std::move(onFailure)});
    }
    // Both overloads answer false whatever Limits holds; a limit set by the test is visible only
    // through GetMaxQuestsOfSource.
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource&) const override { return false; }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind) const override { return false; }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind source) const override
    {
        const auto found = Limits.find(source);
        return found != Limits.end() ? found->second : -1;
    }
    // True for every quest with a record, finished ones included: at progress 10 this and
    // IsQuestComplete both hold.
    [[nodiscard]] bool IsQuestInProgress(std::string_view id) const override { return Record(id) != nullptr; }
    [[nodiscard]] bool IsQuestComplete(std::string_view id) const override
    {
        const auto* quest = Record(id);
        return quest != nullptr && quest->Progress >= kThreshold;
    }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view id) const override
    {
        const auto* quest = Record(id);
        return quest != nullptr && quest->IgnoreOnSlotCount;
    }

private:
    // An empty id is answered with null before the inventory is asked. The pointer refers to the
    // inventory's own record, so callers here read it at once and do not keep it.
    [[nodiscard]] static const QuestGiverItemProto* Record(std::string_view id)
    {
        return id.empty() ? nullptr : Core::Singleton<State::IInventoryManager>::Require().Get<QuestGiverItemProto>(id);
    }
};

// Listeners are ignored and activations are only stored, so nothing reacts to a trigger and a test
// sees exactly what was sent.
class RecordingTriggers final : public State::Rules::ITriggerManager
{
public:
    std::vector<Protos::Common::TriggerProto> Activated;

    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto& trigger) override { Activated.push_back(trigger); }

    // Returns copies in the order of activation, leaving the log itself unchanged.
    [[nodiscard]] std::vector<Protos::Common::TriggerProto> OfKind(TriggerTypeOneofCase kind) const
    {
        std::vector<Protos::Common::TriggerProto> found;
        for (const auto& trigger : Activated)
            if (trigger.TriggerTypeCase() == kind)
                found.push_back(trigger);
        return found;
    }
};

// Only the plain AddOrUpdate call is logged; the feature and multi-feature variants leave no
// trace. The controller pointer is dropped, so this fake never keeps a badge alive. Clearing adds
// to Cleared and takes nothing out of Registered.
class RecordingBadges final : public UI::Screens::IBadgeDisplayManager
{
public:
    std::vector<std::pair<std::string, std::string>> Registered;
    std::vector<std::pair<std::string, std::string>> Cleared;
    int Updates = 0;

    void AddOrUpdateBadgeDisplay(const std::string& featureId, const std::string& badgeId,
                                 std::shared_ptr<UI::Screens::IBadgeableController>) override
    {
        Registered.emplace_back(featureId, badgeId);
    }
    void AddFeatureBadgeDisplay(const std::string&, const std::string&,
                                std::shared_ptr<UI::Screens::IBadgeableController>,
                                UI::Screens::BadgeContextList) override
    {
    }
    void AddMultiFeatureBadgeDisplay(const std::string&, std::shared_ptr<UI::Screens::IBadgeableController>,
                                     const std::vector<std::string>&) override
    {
    }
    // Counts calls, not features: one call naming three features adds 1.
    void UpdateBadges(const std::vector<std::string>&) override { ++Updates; }
    void ReplaceFeatureContextList(const std::string&, UI::Screens::BadgeContextList) override {}
    void ClearBadgeAndRemoveBadgeDisplay(const std::string& featureId, const std::string& badgeId) override
    {
        Cleared.emplace_back(featureId, badgeId);
    }
};

// The screen the tracker sees: "map" with the given contextual data, or another screen.
inline std::shared_ptr<UI::Framework::UIScreenData> Screen(const std::string& id,
                                                           const std::map<std::string, std::string>& context = {})
{
    UI::Framework::UIScreenData::ContextMap data;
    for (const auto& [key, value] : context)
        data[key].SetStringData(value);
    return std::make_shared<UI::Framework::UIScreenData>(id, std::move(data), false, std::nullopt, false,
                                                         std::string());
}

// The campaign world with the quest tracker's services installed; the tracker is the test's to make.
class TrackerWorld : public Campaign::Testing::CampaignWorld
{
protected:
    // The base setup comes first because Campaigns is dereferenced below, and the slot for it
    // stays empty until then. The "map" screen is pushed here, so a test starts on it unless it
    // pushes another.
    void SetUp() override
    {
        CampaignWorld::SetUp();
        Ui.Push(Screen("map"));
        m_slots.Campaigns = Core::Singleton<ICampaignManager>::Temp(*Campaigns);
    }

    // The quest templates (task, givers) with the campaign templates given.
    void SetQuestTemplates(const std::vector<GiverShape>& givers, std::vector<RuvadiGMTProto> more = {})
    {
        // The task goes in with the givers because each giver refers to it by name. Everything is
        // handed over in one SetTemplates call, campaign templates first.
        more.push_back(TaskTemplate(kTask, kThreshold));
        for (const auto& giver : givers)
            more.push_back(GiverTemplate(giver));
        SetTemplates(std::move(more));
    }

    FakeQuests Quests;
    RecordingTriggers Triggers;
    RecordingBadges Badges;
    // Serves both as the UI manager and as the element registry, so elements and screens are
    // looked up in one object.
    UI::Framework::Testing::ControlUIManager Ui;
    // The elements' deferred notifications step on it; no test runs a frame.
    UI::Framework::Testing::ReadableFrameLoop Loop;
    StillClock Clock;

private:
    struct Slots
    {
        Core::Singleton<Core::IUpdateManager>::Restore Loop;
        Core::Singleton<State::IClockManager>::Restore Clock;
        Core::Singleton<State::IQuestGiverManager>::Restore Quests;
        Core::Singleton<State::Rules::ITriggerManager>::Restore Triggers;
        Core::Singleton<UI::Screens::IBadgeDisplayManager>::Restore Badges;
        Core::Singleton<UI::Framework::IUIManager>::Restore Ui;
        Core::Singleton<UI::Framework::IElementRegistry>::Restore Registry;
        Core::Singleton<ICampaignManager>::Restore Campaigns;
    };
    // Declared after the fakes, so it is destroyed before them and the singletons let go of the
    // fakes while these still exist. Moving it above them would break that order.
    Slots m_slots{.Loop = Core::Singleton<Core::IUpdateManager>::Temp(Loop),
                  .Clock = Core::Singleton<State::IClockManager>::Temp(Clock),
                  .Quests = Core::Singleton<State::IQuestGiverManager>::Temp(Quests),
                  .Triggers = Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers),
                  .Badges = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(Badges),
                  .Ui = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui),
                  .Registry = Core::Singleton<UI::Framework::IElementRegistry>::Temp(Ui),
                  .Campaigns = {}};
};

} // namespace Ruvadi::Progression::QuestTracker::Testing
