#pragma once
// The campaigns' events, each on its StaticCh: the campaign data ready to use, a chapter or difficulty chosen on a
// campaign screen, the campaign screens' controls switched off while a cinematic plays, and the one request to play
// a campaign mission node. Main thread only.
//
//     Core::StaticCh<EvtCampaignMissionStart>::Send({.CampaignId = "Story", .ChapterIdx = 0, .MissionIdx = 0,
//                                                   .DifficultyIdx = 0, .AutoPlay = false,
//                                                   .IsPlayerExperienceQueue = true,
//                                                   .OnCampaignMissionComplete = done, .OnCampaignMissionFailed = {}});

#include <functional>
#include <string>

namespace Ruvadi::Progression
{

// Sent each time both the campaign templates and the player's progress have arrived (after either arrival once
// both have happened): campaign screens may query the campaign manager.
struct EvtCampaignDataReadyToUse
{
};

// A campaign screen changed the selected chapter; the manager's active chapter follows.
struct EvtCampaignChapterSelected
{
    int ChapterIdx = 0;
};

// A campaign screen changed the selected difficulty; the manager's active difficulty follows.
struct EvtCampaignDifficultyChanged
{
    int DifficultyIdx = 0;
};

// False while a cinematic plays, true again when it ends, for campaign screens that lock their controls meanwhile.
struct EvtCampaignInteractabilityChanged
{
    bool Enabled = true;
};

// Plays the mission node at (CampaignId, ChapterIdx, MissionIdx, DifficultyIdx). AutoPlay is carried and not read.
// OnCampaignMissionComplete runs when a node started by the experience queue has ended; OnCampaignMissionFailed runs
// when the node cannot start or its completion fails, so a waiting caller is never left without an answer.
struct EvtCampaignMissionStart
{
    std::string CampaignId;
    int ChapterIdx = 0;
    int MissionIdx = 0;
    int DifficultyIdx = 0;
    bool AutoPlay = false;
    bool IsPlayerExperienceQueue = false;
    std::function<void()> OnCampaignMissionComplete;
    std::function<void()> OnCampaignMissionFailed;
};

} // namespace Ruvadi::Progression
