// The campaign manager's full-inventory rebuild: the current mission of 20 campaigns of 5 chapters of 20 encounter
// missions (each under the one before it) at Normal and Hard, with every mission played but the last Hard one (the
// search then walks every mission of every campaign, parents included), against one pass over the same progress
// records that only reads each mission's completion.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "progression/campaign/CampaignManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/tests/ManagerTestKit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Protos::Gmt::RuvadiGMTProto;

constexpr int kCampaigns = 20;
constexpr int kChapters = 5;
constexpr int kMissions = 20;
constexpr int kDifficulties = 2;

std::string MissionId(int campaign, int chapter, int mission)
{
    return "C" + std::to_string(campaign) + "_" + std::to_string(chapter) + "_" + std::to_string(mission);
}

struct World
{
    // The template and inventory managers register as systems when made: with a system manager that only records.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::ManagerStage Stage;
    std::vector<Protos::Inventory::PlayerCampaignProgress> Records;

    World()
    {
        std::vector<RuvadiGMTProto> templates;
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (int c = 0; c < kCampaigns; ++c)
        {
            const std::string id = "Camp" + std::to_string(c);
            RuvadiGMTProto campaign;
            campaign.TemplateId = "CA_" + id;
            campaign.MutableCampaign().RefCacChapters = id;
            templates.push_back(campaign);
            RuvadiGMTProto chapters;
            chapters.TemplateId = "CAC_" + id;
            Protos::Inventory::RuvadiInventoryItemProto item;
            auto& record = item.MutablePlayerCampaignProgress();
            record.Id = id;
            record.CampaignProgress.resize(kDifficulties);
            for (int ch = 0; ch < kChapters; ++ch)
            {
                auto& chapter = chapters.MutableCampaignChapters().Chapter.emplace_back();
                for (int m = 0; m < kMissions; ++m)
                {
                    chapter.RefCamMission.push_back(MissionId(c, ch, m));
                    RuvadiGMTProto mission;
                    mission.TemplateId = "CAM_" + MissionId(c, ch, m);
                    auto& node = mission.MutableCampaignMission();
                    for (int d = 0; d < kDifficulties; ++d)
                        node.MutableEncounter().EncounterDifficulty.emplace_back().RefEncEncounter = "fight";
                    if (m > 0)
                    {
                        auto& parent = node.ParentMission.emplace_back();
                        parent.RefCamParent = MissionId(c, ch, m - 1);
                        parent.Required = true;
                    }
                    templates.push_back(mission);
                }
                for (int d = 0; d < kDifficulties; ++d)
                {
                    auto& progress =
                        record.CampaignProgress[static_cast<std::size_t>(d)].ChapterProgress.emplace_back();
                    for (int m = 0; m < kMissions; ++m)
                    {
                        auto& entry = progress.MissionProgress.emplace_back();
                        entry.Id = MissionId(c, ch, m);
                        // Everything played but the last Hard mission: the search walks every mission.
                        const bool done = !(d == kDifficulties - 1 && ch == kChapters - 1 && m == kMissions - 1);
                        if (done)
                            entry.SetCompleted(true);
                    }
                }
            }
            templates.push_back(chapters);
            Records.push_back(record);
            entries.push_back(State::Testing::Entry(item));
        }
        Stage.SetTemplates(std::move(templates));
        (void)Stage.Apply(std::move(entries));
    }
};

void ActiveMissionRebuild(benchmark::State& state)
{
    World world;
    Progression::Campaign::CampaignManager campaigns;
    campaigns.SyncTemplates();
    for (auto _ : state)
    {
        campaigns.RebuildActiveMissions();
        benchmark::DoNotOptimize(campaigns.GetAllActiveCampaignMissions().size());
    }
    state.SetItemsProcessed(state.iterations() * kCampaigns * kChapters * kMissions * kDifficulties);
}
BENCHMARK(ActiveMissionRebuild)->Unit(benchmark::kMillisecond);

// The floor: one pass over the records, reading each mission's completion.
void OnePassOverTheRecords(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        int complete = 0;
        for (const auto& record : world.Records)
            for (const auto& difficulty : record.CampaignProgress)
                for (const auto& chapter : difficulty.ChapterProgress)
                    for (const auto& mission : chapter.MissionProgress)
                        complete += mission.Completed() ? 1 : 0;
        benchmark::DoNotOptimize(complete);
    }
    state.SetItemsProcessed(state.iterations() * kCampaigns * kChapters * kMissions * kDifficulties);
}
BENCHMARK(OnePassOverTheRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
