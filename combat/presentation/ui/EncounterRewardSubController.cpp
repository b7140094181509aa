/*
 * Fills one reward row and steps its count-up. The constructor makes the elements under the row's
 * own id, sets picture and name, and fetches the per-star quantities, against whose length both
 * step methods check their index. For each step SetTweenContextualData must come before
 * PlayQuantityStep, since the tween reads its start value and increment from the data set there. A
 * row made without a vault item keeps null elements and an empty list, so both step methods do
 * nothing on it.
 */
#include "combat/presentation/ui/EncounterRewardSubController.h"

#include "combat/presentation/ui/EncounterRewardCountUp.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "economy/api/RewardHelper.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <functional>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace F = UI::Framework;

const Ruvadi::Core::LogGroup& EncounterRewardSubController::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.encounter_rewards_sub_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

EncounterRewardSubController::EncounterRewardSubController(
    std::string id, const std::string& parentControllerId,
    const std::optional<Protos::Inventory::PlayerVaultItem>& vaultItem, std::int32_t starsEarned,
    const Protos::Common::EncounterSource& encounterSource)
    : BaseSubController(std::move(id)), _vaultItem(vaultItem)
{
    // Returning here leaves every element pointer null: HasElements is then false, and the element
    // accessors, which dereference, must not be called.
    if (!_vaultItem)
    {
        Log().Error("Reward proto is null!");
        return;
    }
    _parentRect = F::MakeElement<F::RectElement>(ElementId("rect_parent"), parentControllerId, true);
    _progressBarRect = F::MakeElement<F::RectElement>(ElementId("rect_progress_bar"), parentControllerId, false);
    _rewardImage = F::MakeElement<F::ImageElement>(ElementId("img_reward"), parentControllerId, std::string(), 1.0f);
    _progressBarFill =
        F::MakeElement<F::ImageElement>(ElementId("img_progress_bar_fill"), parentControllerId, std::string(), 0.0f);
    _rewardName = F::MakeElement<F::TextElement>(ElementId("txt_name"), parentControllerId, std::string());
    _rewardQuantity = F::MakeElement<F::TextElement>(ElementId("txt_quantity"), parentControllerId, std::string());
    _quantityIncrementTween =
        F::MakeElement<F::TweenElement>(ElementId("tween_qty_increment"), parentControllerId, std::function<void()>(),
                                        std::shared_ptr<const F::TweenElementData::ContextualData>());

    // Without the shared screens (a boot without them) the row shows no picture.
    if (const auto* parts = Ruvadi::Core::Singleton<UI::Screens::ISharedScreenParts>::Get())
        _rewardImage->SetImagePath(parts->GetRewardImagePath(_vaultItem->RefViId), {});
    _rewardName->SetText(F::UILocsHelpers::GetNameLocsKey(&*_vaultItem), {});
    // On failure the list stays empty, so no step reaches this row and its quantity stays at "0".
    if (auto steps = Economy::RewardHelper::GetEncounterStarRewardList(*_vaultItem, starsEarned, encounterSource))
        _quantityIncrementList = std::move(*steps);
    else
        Log().Error("No star quantities for {0}: {1}", _vaultItem->RefViId, steps.Error().Message);
    _rewardQuantity->SetText(std::to_string(BASE_REWARD_COUNT), {});
}

EncounterRewardSubController::~EncounterRewardSubController() = default;

// The elements and the quantity list outlive this call, so HasElements stays true. The null check
// covers a row made without an item.
void EncounterRewardSubController::Dispose()
{
    _vaultItem.reset();
    if (_quantityIncrementTween)
        _quantityIncrementTween->StopSequence();
}

// A row with fewer entries than stars sits out the later steps: with two entries, index 1 plays
// and index 2 does nothing.
void EncounterRewardSubController::PlayQuantityStep(std::int32_t index)
{
    if (_quantityIncrementTween != nullptr && index >= 0 &&
        _quantityIncrementList.size() >= static_cast<std::size_t>(index) + 1)
    {
        // Reset first, because the same sequence is played again for each star.
        _quantityIncrementTween->ResetSequence();
        _quantityIncrementTween->StartSequence({});
    }
}

bool EncounterRewardSubController::SetTweenContextualData(std::int32_t index)
{
    if (_quantityIncrementTween == nullptr || index < 0 ||
        _quantityIncrementList.size() < static_cast<std::size_t>(index) + 1)
        return false;
    // With {4, 2}, index 0 gives start 4 and increment 2; index 1 gives start 6 and increment 0,
    // so the last entry's step holds the total.
    const EncounterRewardCountUp step = EncounterRewardCountUp::At(_quantityIncrementList, index);
    // A new map for each step leaves the one handed to the tween earlier unchanged.
    auto data = std::make_shared<F::TweenElementData::ContextualData>();
    data->emplace(EncounterRewardCountUp::START_VALUE_KEY, step.StartValue);
    data->emplace(EncounterRewardCountUp::INCREMENT_BY_KEY, step.IncrementBy);
    _quantityIncrementTween->SetContextualData(std::move(data));
    return true;
}

} // namespace Ruvadi::Combat::Presentation
