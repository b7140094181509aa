#pragma once
// The encounter reward screen on its own (--reward-sample STARS): once landed, the road caches a scaled reward of
// two vault items (credits and story shards, both of a class the star scaling grows) for a spawn encounter, sends the
// stars earned and starts a SCALED reward sequence, as a finished fight would. It prints
//
//     encounter reward: STARS stars, main ITEM, N sub-rewards
//     encounter reward: star I main +BY from START          (one per count-up step)
//
// The sample starts kSettleFrames after the landing, once no popup sequence runs. It holds the screen kHoldFrames once
// it can be closed (for --screenshot-frame) and closes it through its click area, which ends the sequence (the road's
// "EvtRewardsCollected" line). A component on a persistent object, a step of the run's RoadSteps until the close. Main
// thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Combat::Presentation
{
class EncounterRewardController;
}

namespace Ruvadi::App
{

class RewardSampleRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "reward sample";
    static constexpr std::int64_t kHoldFrames = 30;
    // Frames after the landing before the sample starts: the landing's two prompts are read and closed by then
    // (30 frames each), so the reward screen is not drawn under them.
    static constexpr std::int64_t kSettleFrames = 75;
    static constexpr const char* kMainItem = "Credits";
    static constexpr std::int32_t kMainQuantity = 160;
    static constexpr const char* kSubItem = "StoryShard";
    static constexpr std::int32_t kSubQuantity = 12;
    static constexpr const char* kSpawnId = "reward-sample-spawn";

    // Nothing without --reward-sample.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    RewardSampleRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Step
    {
        WaitForLanding,
        Counting,
        Hold,
        Closing,
    };

    void Show();
    void Close();
    void PrintSummary();
    [[nodiscard]] Combat::Presentation::EncounterRewardController* Screen() const;

    std::int32_t m_stars = 0;
    Step m_step = Step::WaitForLanding;
    std::int64_t m_heldFrames = 0;
    std::int64_t m_closingFrames = 0;
    bool m_summaryPrinted = false;
};

} // namespace Ruvadi::App
