/*
 * Fills one tile's icon, label and quantity from an inventory record. The elements are made once
 * in the constructor, and each later UpdateItem stores a new record and lets UpdateInfo rewrite
 * them according to the record's kind. The name and description getters and IsBlueprint read the
 * same stored record, so they follow the last item given even when the tile could not show it.
 */
#include "ui/screens/RewardItemSubController.h"

#include "core/LogGroup.h"
#include "engine/EngineLog.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/ColorSwatchSubcontroller.h"
#include "ui/screens/PopupUtils.h"

#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.reward_item_subcontroller", Core::LogLevel::Error);
    return s_log;
}

using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;

} // namespace

RewardItemSubController::RewardItemSubController(std::string id, const std::string& parentControllerId,
                                                 Protos::Inventory::RuvadiInventoryItemProto item)
    : BaseSubController(std::move(id))
{
    // The elements must exist before UpdateInfo, which dereferences them without a check. No
    // swatch is made here, so a collectable is shown without its colours.
    MakeElements(parentControllerId);
    _item = std::move(item);
    UpdateInfo();
}

RewardItemSubController::RewardItemSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id))
{
    MakeElements(parentControllerId);
    // The id parameter has already been moved into the base, so the swatch takes it from Id().
    _colorSwatchSubcontroller = std::make_unique<ColorSwatchSubcontroller>(Id(), parentControllerId);
}

void RewardItemSubController::MakeElements(const std::string& parentControllerId)
{
    // The lambda gives both images an empty path; the icon gets its real one from UpdateInfo or
    // ForceDisplayImage.
    const auto image = [&](std::string_view name)
    {
        return Framework::MakeElement<Framework::ImageElement>(ElementId(name), parentControllerId, std::string(),
                                                               1.0F);
    };
    _icon = image("icon");
    _quantityText = Framework::MakeElement<Framework::TextElement>(ElementId("quantity_text"), parentControllerId);
    _label = Framework::MakeElement<Framework::TextElement>(ElementId("label"), parentControllerId);
    _quantityParent = image("quantity_parent");
}

// Defined here because the unique_ptr needs the complete ColorSwatchSubcontroller type to delete
// it, and the header only forward-declares that type.
RewardItemSubController::~RewardItemSubController() = default;

void RewardItemSubController::UpdateItem(Protos::Inventory::RuvadiInventoryItemProto item)
{
    _item = std::move(item);
    UpdateInfo();
}

void RewardItemSubController::UpdateInfo()
{
    // Protects derived classes that call this before a record has been stored.
    if (!_item)
        return;
    const auto& item = *_item;
    switch (item.TypeCase())
    {
    case Kind::PlayerAvatarCollectable:
    {
        const std::string& collectableId = item.PlayerAvatarCollectable().RefAvcoId;
        _icon->SetActive(true);
        _icon->SetImagePath(Framework::UIAssetLoadHelper::GetAvatarIconAddress(collectableId), {});
        _label->SetText(GetItemName(), Framework::TextReferenceList());
        // Collectables have no count, so both quantity elements are hidden in case the previous
        // record left them showing.
        _quantityText->SetActive(false);
        _quantityParent->SetActive(false);
        // Null when the tile was built with an item, or once Dispose has run.
        if (_colorSwatchSubcontroller != nullptr)
            _colorSwatchSubcontroller->Set(collectableId);
        return;
    }
    case Kind::PlayerVault:
        _icon->SetActive(true);
        // The address is the prefix plus the vault's reference id: an id of "abc" gives
        // UI_Icon_Vault_abc.
        _icon->SetImagePath(std::string("UI_Icon_Vault_") + item.PlayerVault().RefVtId, {});
        _label->SetText(GetItemName(), Framework::TextReferenceList());
        ShowQuantity(item.PlayerVault().ExpandedSlots);
        return;
    case Kind::PlayerVaultItem:
        _icon->SetActive(true);
        _icon->SetImagePath(PopupUtils::GetRewardImagePath(item.PlayerVaultItem()), {});
        _label->SetText(GetItemName(), Framework::TextReferenceList());
        ShowQuantity(item.PlayerVaultItem().Quantity);
        return;
    default:
        // Tiles are filled from list binders and listeners: a record this tile cannot show (a hero, a newer
        // kind) keeps what the tile showed, with one error, rather than throwing into the caller.
        Log().Error("{0}: a {1} record has no reward tile; the tile is left as it was", Id(),
                    Protocol::EnumNameOrNumber(item.TypeCase()));
        return;
    }
}

// Reactivates both quantity elements, which a collectable or ForceDisplayImage may have hidden.
// Zero and negative numbers are shown like others.
void RewardItemSubController::ShowQuantity(std::int32_t quantity)
{
    _quantityText->SetActive(true);
    _quantityParent->SetActive(true);
    // The number travels as a token of the quantity text: 3 becomes UI.Item.Quantity with the
    // Number token "3".
    _quantityText->SetText(std::string(_itemQuantityLocsKey),
                           std::make_shared<const std::vector<Framework::TextReference>>(std::vector{
                               Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(quantity))}));
}

// Callers get a text key on success but a readable English sentence on failure, and never an empty
// string.
std::string RewardItemSubController::GetItemName() const
{
    if (!_item)
    {
        Engine::EngineLog::Write(Engine::LogType::Error, "Item Proto Is Null");
        return "Error: could not find item.";
    }
    std::string key = Framework::UILocsHelpers::GetNameLocsKey(&*_item);
    return key.empty() ? std::string("Error: Could not load name.") : key;
}

std::string RewardItemSubController::GetItemDesc() const
{
    if (!_item)
    {
        Engine::EngineLog::Write(Engine::LogType::Error, "Item Proto Is Null");
        return "Error: could not find item.";
    }
    std::string key = Framework::UILocsHelpers::GetDescriptionLocsKey(&*_item);
    return key.empty() ? std::string("Error: Could not load description.") : key;
}

// The stored record and the label are left alone, so Item() still reports the old item, and the
// next showable UpdateItem replaces the forced image.
void RewardItemSubController::ForceDisplayImage(std::string imagePath)
{
    _icon->SetImagePath(std::move(imagePath), {});
    _quantityText->SetActive(false);
    _quantityParent->SetActive(false);
}

bool RewardItemSubController::IsBlueprint() const
{
    // The kind is tested first, so the collectable is read only when the record holds one.
    return _item && _item->TypeCase() == Kind::PlayerAvatarCollectable && _item->PlayerAvatarCollectable().IsBlueprint;
}

void RewardItemSubController::Dispose()
{
    // Makes a repeated call harmless. Only the swatch is released; the tile's own elements stay,
    // and later updates skip the swatch.
    if (_colorSwatchSubcontroller == nullptr)
        return;
    _colorSwatchSubcontroller->Dispose();
    _colorSwatchSubcontroller.reset();
}

} // namespace Ruvadi::UI::Screens
