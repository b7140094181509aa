/*
 * Turns the calls of the experience queue and of the campaign mission flow into printed lines, and
 * decides when the run counts as landed. Attach registers one component with both roads; their
 * calls then arrive at the On methods, which format a line and hand it to Print. Only the
 * experience queue's calls can mark the landing: OnFirstExperience stores the awaited queue's name
 * in m_firstQueue, and OnQueueResolved compares against it and clears it.
 */
#include "roads/progression/ProgressionRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/RewardsLine.h"
#include "roads/base/RoadSteps.h"

namespace Ruvadi::App
{
namespace
{

std::string MissionText(const Progression::CampaignReference& mission)
{
    return Core::Format("campaign mission {0} {1}.{2}.{3}", mission.CampaignId(), mission.ChapterIndex(),
                        mission.MissionIndex(), mission.DifficultyIndex());
}

std::string Answer(std::string_view statusOrMessage, bool failed)
{
    return failed ? Core::Format("failed: {0}", statusOrMessage) : std::string(statusOrMessage);
}

} // namespace

void ProgressionRoadLines::Attach(Engine::Runtime& runtime)
{
    auto& lines = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ProgressionRoadLines>();
    Progression::ExperienceQueueRoad::SetObserver(&lines);
    Progression::CampaignMissionRoad::SetObserver(&lines);
}

// Unregisters only where this component is still the observer, so one registered later in its
// place is left alone. Without this the roads would keep a pointer to a destroyed component.
void ProgressionRoadLines::OnDestroy()
{
    if (Progression::ExperienceQueueRoad::Observer() == this)
        Progression::ExperienceQueueRoad::SetObserver(nullptr);
    if (Progression::CampaignMissionRoad::Observer() == this)
        Progression::CampaignMissionRoad::SetObserver(nullptr);
}

void ProgressionRoadLines::Print(const std::string& line) const
{
    // The line goes in as an argument, not as the format text, so braces in a name are printed as
    // they are.
    if (m_print)
        m_print(line);
    else
        AppLog().Info("{0}", line);
}

void ProgressionRoadLines::MarkLanded()
{
    GetRuntime().Extension<RoadSteps>().MarkLanded();
}

void ProgressionRoadLines::OnFirstExperience(std::string_view queueName)
{
    if (queueName.empty())
    {
        Print("FindAndRunFirstExperience: no queue, map opened");
        MarkLanded();
        return;
    }
    // Kept as a copy, because the answer comes in a later call and the view need not live that
    // long.
    m_firstQueue = std::string(queueName);
    Print(Core::Format("FindAndRunFirstExperience: queue {0} started", queueName));
}

void ProgressionRoadLines::OnStep(std::string_view queueName, int index, std::string_view caseName, StepEvent event)
{
    const char* what = event == StepEvent::Started ? "started" : event == StepEvent::Finished ? "finished" : "skipped";
    Print(Core::Format("experience {0} step {1} {2}: {3}", queueName, index, caseName, what));
}

void ProgressionRoadLines::OnQueueResolved(std::string_view queueName, std::string_view statusOrMessage, bool failed)
{
    Print(Core::Format("experience {0}: RESOLVE_PLAYER_EXPERIENCE_QUEUE -> {1}", queueName,
                       Answer(statusOrMessage, failed)));
    // A failed answer marks the landing as well. The check for empty keeps a queue without a name
    // from matching while none is awaited.
    if (!m_firstQueue.empty() && m_firstQueue == queueName)
    {
        // Cleared so that a later answer for the same queue does not mark the landing again.
        m_firstQueue.clear();
        MarkLanded();
    }
}

void ProgressionRoadLines::OnMissionStarted(const Progression::CampaignReference& mission, std::string_view kind)
{
    Print(Core::Format("{0} {1}: started", MissionText(mission), kind));
}

void ProgressionRoadLines::OnMissionReply(const Progression::CampaignReference& mission, std::string_view kind,
                                          std::string_view method, std::string_view statusOrMessage, bool failed)
{
    Print(Core::Format("{0} {1}: {2} -> {3}", MissionText(mission), kind, method, Answer(statusOrMessage, failed)));
}

void ProgressionRoadLines::OnMissionRewards(const Progression::CampaignReference& /*mission*/,
                                            const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
{
    Print(RewardsLine::Of(rewards));
}

void ProgressionRoadLines::OnMissionResolved(const Progression::CampaignReference& mission,
                                             std::string_view successLevel)
{
    // "SUCCESSLEVEL_X" is printed as "resolved X"; a text without the prefix is printed whole.
    constexpr std::string_view kLevelPrefix = "SUCCESSLEVEL_";
    if (successLevel.starts_with(kLevelPrefix))
        successLevel.remove_prefix(kLevelPrefix.size());
    Print(Core::Format("{0} Encounter: resolved {1}", MissionText(mission), successLevel));
}

} // namespace Ruvadi::App
