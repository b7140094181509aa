#pragma once
// Hero training on the app's road (--training HERO[:NODE:TIER]). Once the character info screen shows the hero
// (opened by --char-info, which the option implies), it prints
//
//     training Vexa: nodes [Node1 (2 tiers), VexaRank (3 tiers), VexaRankSuit (1 tiers)], visible [Node1, ...]
//     avatar item card VexaWraps: IN_PROGRESS
//
// (one card line per row of the screen's avatar item list) and, with a tier, completes it through the training
// manager and prints
//
//     training Vexa Node1 tier 0: COMPLETE_TRAINING_NODE_TIER -> SUCCESS     (or "-> refused", "-> failed: {message}")
//     training Vexa Node1: progress [1]
//     avatar item card VexaWraps: COMPLETED
//
// the cards as the screen refilled its list from the changed hero record. It then opens the training screen
// ("training", `TrainingView`) with the node's button, the hero's rank row and its progress meter (when the hero has
// rank training: the rank node granting an equipable, its first tier not yet completed, and the costume node), printing
//
//     training Vexa rank row: VexaRank tier 1 IN_PROGRESS, costume VexaRankSuit, meter [done, open, open]
//
// its first two tier panels (their states from the hero's progress) and the node's card, and ends once that screen has
// shown for kScreenFrames. A screen that does not come,
// or a completion that does not answer within kGiveUpAfterFrames, fails the step. A component on a persistent object, a
// step of the run's RoadSteps. Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Ruvadi::Avatar::UI
{
class CharacterInfoScreenController;
}
namespace Ruvadi::UI::Framework
{
class ISubController;
}
namespace Ruvadi::Progression
{
class ITrainingManager;
}
namespace Ruvadi::Protos::Inventory
{
class PlayerCharacter;
}

namespace Ruvadi::App
{

class TrainingRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "training";
    static constexpr std::int64_t kGiveUpAfterFrames = 1800;
    static constexpr std::int64_t kScreenFrames = 15;
    static constexpr std::int32_t kShownTiers = 2;
    // The progress meter cells the training screen holds under its rank row.
    static constexpr std::int32_t kShownMeterCells = 3;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    TrainingRoad() : Road(kStep) {}

    // "training {hero}: nodes [...], visible [...]" from the training manager.
    [[nodiscard]] static std::string NodesLine(const std::string& hero);
    // "training {hero} {node}: progress [...]" from the hero's record.
    [[nodiscard]] static std::string ProgressLine(const std::string& hero, const std::string& node);

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForScreen,
        Completing,
        Completed,
        ShowingScreen,
    };
    void BeginRoad();
    void PrintCards(const Avatar::UI::CharacterInfoScreenController& screen) const;
    void OpenTrainingScreen();
    void PlaceRankRow(const Progression::ITrainingManager& training, const Protos::Inventory::PlayerCharacter* record);

    AppOptions::TrainingRequest m_request;
    Phase m_phase = Phase::WaitingForScreen;
    std::int64_t m_startedAtFrame = 0;
    std::int64_t m_screenShownAtFrame = 0;
    // The training screen's components, held while it shows.
    std::vector<std::shared_ptr<UI::Framework::ISubController>> m_screenParts;
};

} // namespace Ruvadi::App
