/*
 * Turns one awarded record into a row of elements whose content is fixed at construction. The
 * animator's Visibility flag then shows or hides the row, and the info button leads back to the
 * stored record to open its popup. A row built without a record has no elements, so the animation
 * methods check for that and do nothing.
 */
#include "ui/screens/RewardListItemSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/tween/Animator.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupUtils.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;

} // namespace

const Core::LogGroup& RewardListItemSubController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.reward_list_sub_controller", Core::LogLevel::Error);
    return s_log;
}

RewardListItemSubController::RewardListItemSubController(
    std::string id, const std::string& parentControllerId,
    std::optional<Protos::Inventory::RuvadiInventoryItemProto> item)
    : BaseSubController(std::move(id)), _vaultItem(std::move(item)),
      _visibilityHash(Engine::Animator::StringToHash("Visibility"))
{
    // Returning here leaves every element pointer null, which is what HasElements reports.
    if (!_vaultItem)
    {
        Log().Debug("{0}", kNullItem);
        return;
    }
    const auto& record = *_vaultItem;
    // Doubles as the mark of a supported kind: while it is empty, the image path, name and number
    // below stay blank.
    std::optional<std::int32_t> quantity;
    switch (record.TypeCase())
    {
    case Kind::PlayerVaultItem:
        quantity = record.PlayerVaultItem().Quantity;
        break;
    case Kind::CharacterRankExperience:
        quantity = record.CharacterRankExperience().RankExperience;
        break;
    case Kind::LocalMapEntity:
        // Zero is still a value, so a map entity gets its image and name, and its quantity reads
        // "0".
        quantity = 0;
        break;
    default:
        // Nothing of this record is written: a row of a kind we cannot show stays as it was built.
        Log().Error("{0}", kUnknownKind);
        break;
    }

    // Reached for unknown kinds as well, so such a row has elements and can be animated, merely
    // without content.
    _parentRect = Framework::MakeElement<Framework::RectElement>(ElementId("rect_parent"), parentControllerId, true);
    _rewardImage = Framework::MakeElement<Framework::ImageElement>(
        ElementId("img_reward"), parentControllerId, quantity ? PopupUtils::GetRewardImagePath(record) : std::string(),
        1.0F);
    _rewardName = Framework::MakeElement<Framework::TextElement>(
        ElementId("txt_name"), parentControllerId,
        quantity ? Framework::UILocsHelpers::GetNameLocsKey(&record) : std::string());
    _rewardQuantity = Framework::MakeElement<Framework::TextElement>(ElementId("txt_quantity"), parentControllerId);
    if (quantity) // the number itself: "{0}" holds nothing else
        _rewardQuantity->SetText(std::to_string(*quantity), {});
    _rewardAnimator =
        Framework::MakeElement<Framework::AnimatorElement>(ElementId("item_animator"), parentControllerId);
    // The callback holds this, so the row must stay at one address; the deleted copy operations
    // also rule out moves.
    _rewardInfoButton = Framework::MakeElement<Framework::ButtonElement>(
        ElementId("btn"), parentControllerId, std::string(), std::string(), [this] { OnButtonPressed(); },
        Framework::TextReferenceList());
}

RewardListItemSubController::~RewardListItemSubController() = default;

void RewardListItemSubController::SetVisibility(bool visible)
{
    // Null for a row that was built without a record.
    if (_rewardAnimator != nullptr)
        _rewardAnimator->SetBool(_visibilityHash, visible);
}

void RewardListItemSubController::PlayShowAnimation()
{
    SetVisibility(true);
}

void RewardListItemSubController::PlayHideAnimation()
{
    SetVisibility(false);
}

void RewardListItemSubController::OnButtonPressed()
{
    // Checking the kind first keeps the vault item's reference id from being read out of another
    // kind of record, and an empty record covers presses after Dispose.
    if (!_vaultItem || _vaultItem->TypeCase() != Kind::PlayerVaultItem)
        return;
    Core::Singleton<Framework::IPopupManager>::Require().ShowSelectedItemPopup(_vaultItem->PlayerVaultItem().RefViId);
}

// Drops the record, which disables the button's action, and starts hiding the row. The elements
// themselves are kept, so HasElements stays true.
void RewardListItemSubController::Dispose()
{
    _vaultItem.reset();
    SetVisibility(false);
}

} // namespace Ruvadi::UI::Screens
