#pragma once
// The campaign on the app's road (--campaign ID[:N]). Once the run has landed and the campaign data is ready, it
// prints the campaign's summary
//     campaign {id}: visible {b}, available {b}, chapter {c} rows [{r}], complete {k}/{n}, active mission {ch}.{m}.{d}
// (c: the active mission's chapter, whose mission tree rows follow; k of the n missions complete at Normal;
// "active mission none" once every mission is played), then plays the next N available missions at difficulty 0
// through EvtCampaignMissionStart, one at a time: a cinematic or encounter node ends when the server has recorded
// it, a reward or task node is claimed at once (ResolveTaskNode). The flow's own lines (ProgressionRoadLines) tell
// each node's way; after the last one the road prints the summary again. No active mission to play, a mission that
// is not available, a node that fails, or no end within kGiveUpAfterFrames fails the step. A component on a
// persistent object, a step of the run's RoadSteps. Main thread only.

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "progression/api/CampaignReference.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Progression
{
class ICampaignManager;
}

namespace Ruvadi::App
{

class CampaignRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "campaign";
    static constexpr std::int64_t kGiveUpAfterFrames = 1800;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    CampaignRoad() : Road(kStep) {}

    // The summary line of a campaign as the manager answers now; it also makes the summary's chapter the active one.
    [[nodiscard]] static std::string Summary(Progression::ICampaignManager& campaigns, std::string_view campaignId);

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForData,
        Ready,
        Playing,
    };
    void PlayNext(Progression::ICampaignManager& campaigns);

    std::string m_campaign;
    int m_toPlay = 0;
    Phase m_phase = Phase::WaitingForData;
    bool m_dataReady = false;
    // The node being played, until it is recorded or fails.
    std::optional<Progression::CampaignReference> m_playing;
    bool m_failed = false;
    std::int64_t m_startedAtFrame = 0;
    Core::ChList m_channels;
};

} // namespace Ruvadi::App
