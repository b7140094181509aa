#pragma once
// The training view's controller "Training_Controller": no behaviour of its own; the training components (node
// buttons, tier panels, rank rows, meter cells, cards) register their elements under it, and the training screen's
// document shows them. The one instance is made by the UI manager from the app's controller table
// (kTrainingControllerRow). Main thread.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>

namespace Ruvadi::Progression::Training
{

class TrainingController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Training_Controller";
    static constexpr const char* SCREEN_ID = "training";
    static constexpr std::int32_t LOCKED_TIER_PROGRESS = 0;
    static constexpr std::int32_t UNLOCKED_TIER_PROGRESS = 1;

    TrainingController() : BaseController(CONTROLLER_ID) {}
};

inline constexpr UI::Framework::ControllerRegistrar kTrainingControllerRow =
    UI::Framework::ControllerRegistrar::Of<TrainingController>("Ruvadi.Training.TrainingController");

} // namespace Ruvadi::Progression::Training
