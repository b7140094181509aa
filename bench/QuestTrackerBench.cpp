// The quest tracker's rebuild on an inventory update that changed a quest record: 3 lists of 10 rows (10 quests
// ready to collect, the current missions of 10 campaigns, 10 spawn quests in progress) and a campaign tab of 20
// missions; the counters give the task triggers and badge updates per refresh against one per row. Against it, the
// same rebuild when the rows' wrappers are built but not shown (the lists' data alone).

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/ICampaignManager.h"
#include "progression/campaign/CampaignManager.h"
#include "progression/questtracker/QuestTrackerController.h"
#include "progression/questtracker/tests/StillClock.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/ITriggerManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Protos::Gmt::RuvadiGMTProto;
using Protos::Inventory::QuestGiverItemProto;
using SourceKind = Protos::Common::EncounterSource::SourceTypeOneofCase;

// Times two levels of quest tracker work over the same fixture: a whole refresh of lists, rows and
// campaign tab, and the quest map by itself. A benchmark first builds World, which registers fakes
// in the singletons and fills in templates and held quests, then Tracked, which reads those
// templates, registers the campaign manager and creates the tracker. That order must hold, and
// since locals die in reverse, the tracker goes before the fakes it works with. The counting fakes
// run up totals that the refresh benchmark reads before and after its loop.
constexpr int kRowsPerList = 10;
constexpr int kCampaignMissions = 20;
// Walk's goal, and also the progress given to the ready quests: 10 of 10 is ready, while 3 of 10
// is still in progress.
constexpr int kThreshold = 10;

class Quests final : public State::IQuestGiverManager
{
public:
    // Public so that the benchmark loop can edit a record in place. The tracker sees the edit only
    // when it asks for the quests again, because the getter hands out copies.
    std::vector<QuestGiverItemProto> Held;
    // Copies all the held quests on each call, 20 in this world, and that cost falls within the
    // time of the code that calls it.
    [[nodiscard]] std::vector<QuestGiverItemProto> GetAllQuestGiverItemProtos() const override { return Held; }
    // Like the remove and claim calls below, this drops its callbacks without running either, so
    // code that waits for an answer would never get one.
    void AddQuestGiverToPlayer(std::string_view, const Protos::Common::EncounterSource&, AddSuccess, Failure) override
    {
    }
    void RemoveQuestGiverFromPlayer(std::string_view, RemoveSuccess, Failure) override {}
    void ClaimQuestReward(std::string_view, ClaimSuccess, Failure) override {}
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource&) const override { return false; }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind) const override { return false; }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind) const override { return -1; }
    // Says yes for any id, just as IsQuestComplete says no, even for the ten quests at their
    // threshold. Only Progress in the held records tells a ready quest from a running one.
    [[nodiscard]] bool IsQuestInProgress(std::string_view) const override { return true; }
    [[nodiscard]] bool IsQuestComplete(std::string_view) const override { return false; }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view) const override { return false; }
};

// Counts activations and forgets the listeners registered with it, so no trigger action runs and
// adds its own work to the timing.
class CountingTriggers final : public State::Rules::ITriggerManager
{
public:
    std::int64_t Activated = 0;
    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto&) override { ++Activated; }
};

// Counts badge refreshes and keeps none of the controllers passed in: the shared pointers are
// released when the call returns, so this fake never prolongs a row's life.
class CountingBadges final : public UI::Screens::IBadgeDisplayManager
{
public:
    std::int64_t Updates = 0;
    void AddOrUpdateBadgeDisplay(const std::string&, const std::string&,
                                 std::shared_ptr<UI::Screens::IBadgeableController>) override
    {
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
    // Adds one per call, not per name: a single call with five names counts as 1. This is what
    // separates one batched update from an update for each row.
    void UpdateBadges(const std::vector<std::string>&) override { ++Updates; }
    void ReplaceFeatureContextList(const std::string&, UI::Screens::BadgeContextList) override {}
    void ClearBadgeAndRemoveBadgeDisplay(const std::string&, const std::string&) override {}
};

std::string Id(const char* prefix, int n)
{
    return std::string(prefix) + std::to_string(n);
}

// 10 campaigns: campaign 0 has one chapter of 20 task missions, the others one of one task mission; 20 spawn quests.
struct World
{
    Core::Testing::RecordingSystems Systems;
    // The swaps in this struct follow one rule: the object is declared before its Restore. Members
    // are destroyed in reverse, so each Restore goes while the object it was given still exists.
    // Keep the pairs in this order when adding one.
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::ManagerStage Stage;
    UI::Framework::Testing::ReadableFrameLoop Loop;
    Core::Singleton<Core::IUpdateManager>::Restore LoopSwap = Core::Singleton<Core::IUpdateManager>::Temp(Loop);
    UI::Framework::Testing::ControlUIManager Ui;
    Core::Singleton<UI::Framework::IUIManager>::Restore UiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui);
    // The same Ui object answers for two singletons, the UI manager and the element registry, so
    // both handles must come after it.
    Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(Ui);
    Progression::QuestTracker::Testing::StillClock Clock;
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    Quests Held;
    Core::Singleton<State::IQuestGiverManager>::Restore QuestsSwap =
        Core::Singleton<State::IQuestGiverManager>::Temp(Held);
    CountingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    CountingBadges Badges;
    Core::Singleton<UI::Screens::IBadgeDisplayManager>::Restore BadgesSwap =
        Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(Badges);

    // Collects 70 templates: 1 task, 10 campaigns, 10 chapter lists, 29 missions (20 for campaign
    // 0 and 9 for the rest) and 20 quest givers. They are handed to the stage in one call at the
    // end.
    World()
    {
        std::vector<RuvadiGMTProto> templates;
        RuvadiGMTProto task;
        // Template ids carry a type prefix, while references leave it out: the missions and quests
        // below name this task as Walk. A prefix in a reference, or none in an id, would break the
        // pairing.
        task.TemplateId = "TA_Walk";
        task.MutableTask().Threshold = kThreshold;
        templates.push_back(task);
        for (int c = 0; c < kRowsPerList; ++c)
        {
            const std::string id = Id("Camp", c);
            RuvadiGMTProto campaign;
            campaign.TemplateId = "CA_" + id;
            // For c = 3 the campaign is CA_Camp3, its reference is Camp3 and the chapter template
            // below is CAC_Camp3.
            campaign.MutableCampaign().RefCacChapters = id;
            templates.push_back(campaign);
            RuvadiGMTProto chapters;
            chapters.TemplateId = "CAC_" + id;
            // A reference into the chapters template, valid for the whole mission loop because no
            // second chapter is added to move it.
            auto& chapter = chapters.MutableCampaignChapters().Chapter.emplace_back();
            const int missions = c == 0 ? kCampaignMissions : 1;
            for (int m = 0; m < missions; ++m)
            {
                // Campaign 0 gets Camp0_0 to Camp0_19, the others just their _0. The chapter lists
                // this bare id, and the mission template adds CAM_ to it.
                const std::string missionId = id + "_" + std::to_string(m);
                chapter.RefCamMission.push_back(missionId);
                RuvadiGMTProto mission;
                mission.TemplateId = "CAM_" + missionId;
                mission.MutableCampaignMission().MutableTask().TaskDifficulty.emplace_back().RefTaTask = "Walk";
                templates.push_back(mission);
            }
            // Has to follow the mission loop: push_back copies, so missions added to the chapter
            // afterwards would not reach the stored template.
            templates.push_back(chapters);
        }
        for (int q = 0; q < 2 * kRowsPerList; ++q)
        {
            RuvadiGMTProto giver;
            giver.TemplateId = Id("QG_Q", q);
            giver.MutableQuestGiver().RefTaTaskProto = "Walk";
            templates.push_back(giver);
            QuestGiverItemProto quest;
            // The id pairs with the giver template of the same number: quest Q7 goes with QG_Q7.
            quest.Id = Id("Q", q);
            quest.RefTaTaskProto = "Walk";
            quest.Progress = q < kRowsPerList ? kThreshold : 3; // the first ten are ready to collect
            // Selects the spawn case of the source for all 20 quests, the ready ones included.
            quest.Source.Mutable().MutableSpawn();
            Held.Held.push_back(quest);
        }
        Stage.SetTemplates(std::move(templates));
    }
};

// One refresh as an inventory update that changed a quest brings it: the quest map and the campaign tab again.
// The campaign manager over the world's templates and the tracker after its first build.
struct Tracked
{
    // Declared first so that it is destroyed last, after the tracker and after the handle that
    // registers it.
    Progression::Campaign::CampaignManager Campaigns;
    // Starts empty and is filled in the constructor body, once the manager has its templates and
    // active missions.
    Core::Singleton<Progression::ICampaignManager>::Restore CampaignsSwap;
    std::unique_ptr<Progression::QuestTracker::QuestTrackerController> Tracker;

    Tracked()
    {
        // Templates come first, since the active missions are rebuilt from what this loads. Both
        // steps finish before the manager is registered and the tracker created.
        Campaigns.SyncTemplates();
        Campaigns.RebuildActiveMissions();
        CampaignsSwap = Core::Singleton<Progression::ICampaignManager>::Temp(Campaigns);
        Tracker = std::make_unique<Progression::QuestTracker::QuestTrackerController>();
        Core::StaticCh<Progression::EvtCampaignDataReadyToUse>::Send({}); // the first build
    }
};

void QuestTrackerRebuild(benchmark::State& state)
{
    World world;
    Tracked tracked;
    auto& tracker = *tracked.Tracker;
    // The loop flips this between 3 and 4 and writes it to the last held quest, Q19, so each
    // refresh meets a changed record. The first write is 4. Both values stay below the threshold
    // of 10, so the quest never becomes ready and the row counts hold steady.
    int progress = 3;
    std::int64_t refreshes = 0;
    // Both baselines are read after Tracked has run the first build, which keeps that build's
    // triggers and badge updates out of the averages.
    const auto triggersBefore = world.Triggers.Activated;
    const auto badgesBefore = world.Badges.Updates;
    for (auto _ : state)
    {
        // A quest in progress moves on, as the server's record would say.
        world.Held.Held.back().Progress = progress = progress == 3 ? 4 : 3;
        tracker.UpdateQuestList();
        tracker.UpdateCampaignTab(false);
        ++refreshes;
        // Uses the map's size so that the optimizer cannot discard the result.
        benchmark::DoNotOptimize(tracker.CurrentQuestMap().size());
    }
    // Counted once after the timed loop: the campaign tab's rows plus those of each quest list.
    // With full lists that is 20 + 3 * 10 = 50.
    std::int64_t rows = static_cast<std::int64_t>(tracker.CampaignMissionRows().size());
    for (const auto& list : tracker.QuestLists())
        rows += static_cast<std::int64_t>(list->Rows().size());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["triggers_per_refresh"] =
        static_cast<double>(world.Triggers.Activated - triggersBefore) / static_cast<double>(refreshes);
    state.counters["badge_updates_per_refresh"] =
        static_cast<double>(world.Badges.Updates - badgesBefore) / static_cast<double>(refreshes);
    // Makes the reported rate rows per second rather than refreshes per second.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(QuestTrackerRebuild)->Unit(benchmark::kMicrosecond);

// The quest map alone: the wrappers of every quest and campaign mission, without the lists and rows.
void QuestMapOnly(benchmark::State& state)
{
    World world;
    // The first build has already run here, and nothing changes between passes, so the loop times
    // the map over identical quests each time.
    Tracked tracked;
    for (auto _ : state)
        benchmark::DoNotOptimize(tracked.Tracker->QuestItemToMap().size());
}
BENCHMARK(QuestMapOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
