/*
 * Prints a campaign's summary, plays a number of its missions one after another and prints the
 * summary again. LateUpdate moves between Ready and Playing: PlayNext sends a mission off, and its
 * end is read from the campaign manager's records, not from a completion callback. Failure comes
 * back through a callback that only sets m_failed, which the next LateUpdate turns into the end of
 * the step.
 */
#include "roads/progression/CampaignRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/ICampaignManager.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[campaign-road]";

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

std::string Position(const Progression::CampaignReference& mission)
{
    // Indexes as the manager counts them, from 0: the third mission of the first chapter at
    // difficulty 0 is "0.2.0".
    return Core::Format("{0}.{1}.{2}", mission.ChapterIndex(), mission.MissionIndex(), mission.DifficultyIndex());
}

// The active mission the manager answers for the campaign: the one of its current missions.
std::optional<Progression::CampaignReference> ActiveMission(const Progression::ICampaignManager& campaigns,
                                                            std::string_view campaignId)
{
    // The list spans campaigns, so it is filtered by id and the first match is taken.
    for (const auto& mission : campaigns.GetAllActiveCampaignMissions())
        if (mission.CampaignId() == campaignId)
            return mission;
    return std::nullopt;
}

} // namespace

void CampaignRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.Campaign)
        return;
    // The object is made only when a campaign was asked for; otherwise the run has no such step.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<CampaignRoad>();
    road.m_campaign = *options.Campaign;
    road.m_toPlay = options.CampaignMissions;
    // The campaign data is ready once both the templates and the first inventory have arrived after the login.
    road.m_channels.Move(Core::StaticCh<Progression::EvtCampaignDataReadyToUse>::Subscribe(
        [&road](const Progression::EvtCampaignDataReadyToUse&) { road.m_dataReady = true; }));
}

std::string CampaignRoad::Summary(Progression::ICampaignManager& campaigns, std::string_view campaignId)
{
    const auto active = ActiveMission(campaigns, campaignId);
    // With no active mission, as when the campaign is played through, the default chapter stands
    // in.
    const int chapter = active ? active->ChapterIndex() : campaigns.DefaultChapterIdx();
    // Must come before the rows are read: GetActiveMissionTreePositions takes no campaign and
    // answers for the active one.
    campaigns.SetActiveCampaign(campaignId, chapter);
    std::string rows;
    for (const int count : campaigns.GetActiveMissionTreePositions())
        rows.append(rows.empty() ? "" : ", ").append(std::to_string(count));
    int complete = 0;
    int missions = 0;
    for (int c = 0; c < campaigns.GetCampaignChapterCount(campaignId); ++c)
    {
        const auto* data = campaigns.GetCampaignChapterData(campaignId, c);
        // A chapter without data adds no missions to either count.
        const int count = data != nullptr ? static_cast<int>(data->RefCamMission.size()) : 0;
        // Counts difficulty 0 only. Two chapters of 5 and 4 missions, with the first chapter done,
        // give "complete 5/9".
        for (int m = 0; m < count; ++m)
            complete += campaigns.IsCampaignMissionComplete(campaignId, c, m, 0) ? 1 : 0;
        missions += count;
    }
    return Core::Format("campaign {0}: visible {1}, available {2}, chapter {3} rows [{4}], complete {5}/{6}, "
                        "active mission {7}",
                        campaignId, Bool(campaigns.IsCampaignVisible(campaignId)),
                        Bool(campaigns.IsCampaignAvailable(campaignId)), chapter, rows, complete, missions,
                        active ? Position(*active) : std::string("none"));
}

void CampaignRoad::LateUpdate()
{
    // Nothing is printed or played before the landing, even if the data is ready earlier.
    if (Finished() || !Landed())
        return;
    auto& runtime = GetRuntime();
    auto* campaigns = Core::Singleton<Progression::ICampaignManager>::Get(); // installed at boot
    if (campaigns == nullptr)
    {
        Finish("there is no campaign manager");
        return;
    }
    if (m_phase == Phase::WaitingForData)
    {
        // The event may come before the landing; the flag keeps it until this line is reached.
        if (!m_dataReady)
            return;
        AppLog().Info("{0}", Summary(*campaigns, m_campaign));
        m_phase = Phase::Ready;
    }
    // Not an else branch: the frame that prints the first summary goes straight on to the first
    // mission. With a count of 0 it prints the closing summary and ends at once.
    if (m_phase == Phase::Ready)
    {
        if (m_toPlay == 0)
        {
            AppLog().Info("{0}", Summary(*campaigns, m_campaign));
            Finish();
            return;
        }
        PlayNext(*campaigns);
        return;
    }
    // Playing: the node ends once the server has recorded it (the record arrives before its answer's callback).
    if (m_failed)
    {
        // m_playing holds a value throughout Playing: PlayNext sets it before the phase changes,
        // and it is cleared only on the way back to Ready. A failure is looked at before the
        // record, so it wins if both are there.
        Finish(Core::Format("campaign mission {0} {1} failed", m_campaign, Position(*m_playing)));
        return;
    }
    if (campaigns->IsCampaignMissionComplete(m_playing->CampaignId(), m_playing->ChapterIndex(),
                                             m_playing->MissionIndex(), m_playing->DifficultyIndex()))
    {
        // Back in Ready, the next frame either plays another mission or ends the step. A count of
        // 2 passes here twice, going 2, 1, 0.
        m_playing.reset();
        --m_toPlay;
        m_phase = Phase::Ready;
        return;
    }
    // Started at frame 100, a mission may still end at frame 1900; frame 1901 gives up.
    if (runtime.FrameCount() - m_startedAtFrame > kGiveUpAfterFrames)
        Finish(Core::Format("campaign mission {0} {1} did not end within {2} frames", m_campaign, Position(*m_playing),
                            kGiveUpAfterFrames));
}

void CampaignRoad::PlayNext(Progression::ICampaignManager& campaigns)
{
    const auto next = ActiveMission(campaigns, m_campaign);
    // The active mission may stand at a higher difficulty, which this road does not play.
    if (!next || next->DifficultyIndex() != 0)
    {
        Finish(Core::Format("campaign {0} has no mission to play at difficulty 0", m_campaign));
        return;
    }
    if (!campaigns.IsCampaignMissionAvailable(m_campaign, next->ChapterIndex(), next->MissionIndex(), 0))
    {
        Finish(Core::Format("campaign mission {0} {1} is not available", m_campaign, Position(*next)));
        return;
    }
    // The state is complete before the event goes out. Clearing m_failed after the send would wipe
    // out a failure reported during it.
    m_playing = next;
    m_failed = false;
    m_startedAtFrame = GetRuntime().FrameCount();
    m_phase = Phase::Playing;
    // The callback can outlive this component. It holds the owner's life token weakly, so it
    // neither keeps the object alive nor touches a member once the token is gone.
    const auto failed = [this, life = std::weak_ptr<const void>(Owner().LifeToken())]
    {
        if (!life.expired())
            m_failed = true;
    };
    Core::StaticCh<Progression::EvtCampaignMissionStart>::Send(Progression::EvtCampaignMissionStart{
        .CampaignId = m_campaign,
        .ChapterIdx = next->ChapterIndex(),
        .MissionIdx = next->MissionIndex(),
        .DifficultyIdx = 0,
        .AutoPlay = false,
        .IsPlayerExperienceQueue = false,
        .OnCampaignMissionComplete = {},
        .OnCampaignMissionFailed = failed,
    });
    // Reward and task nodes are not played: the player claims them, as the quest tracker does.
    const auto* mission = campaigns.GetCampaignMissionData(m_campaign, next->ChapterIndex(), next->MissionIndex());
    using Kind = Protos::Gmt::CampaignMissionProto::NodeTypeOneofCase;
    // The start event has gone out for these nodes too; this adds the claim. Their end is seen
    // through the same completion record, and a failed claim comes back through the same callback.
    if (mission != nullptr && (mission->NodeTypeCase() == Kind::Reward || mission->NodeTypeCase() == Kind::Task))
        campaigns.ResolveTaskNode(m_campaign, next->ChapterIndex(), next->MissionIndex(), 0, {}, failed);
}

} // namespace Ruvadi::App
