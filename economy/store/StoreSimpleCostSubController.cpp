/*
 * Shows a price and lets the player choose how many times to pay it. SetCost copies the cost box,
 * pairs each supported entry with a fixed set of elements and with the amount held at that moment,
 * and then draws. The stepper's presses change only the quantity and draw again from the same
 * stored amounts, so a changed inventory shows after the next SetCost. The purchase count and
 * limit arrive separately and bound the increase alone.
 */
#include "economy/store/StoreSimpleCostSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupUtils.h"

#include <string>
#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace F = UI::Framework;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.store", Core::LogLevel::Error);
    return s_log;
}

// Gives 0 both when the inventory is not up yet and when the player has no record of the item, so
// callers need no separate case for either.
std::int32_t Owned(std::string_view itemId)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // absent before the inventory is up
    const auto* held = inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(itemId) : nullptr;
    return held != nullptr ? held->Quantity : 0;
}

// The name key of the vault item in the Vault table.
std::string NameKey(const std::string& itemId)
{
    if (const auto* texts = Core::Singleton<F::ITextManager>::Get()) // absent in a run without texts
        return texts->GetGeneralTableTextValueKey(F::TableEnum::Vault, F::GeneralFieldEnum::Name, itemId);
    // Without the text manager the key comes from a temporary vault item in which only the id is
    // filled in.
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = itemId;
    return F::UILocsHelpers::GetNameLocsKey(&item);
}

// count x quantity in 64 bits: a server's count near the 32-bit limit times the stepper's quantity must not wrap.
std::int64_t Required(const Protos::Gmt::CostItem& cost, int quantity)
{
    // The cast has to come before the multiplication: 2,000,000,000 x 3 gives 6,000,000,000 here,
    // while casting the finished product would be too late.
    return static_cast<std::int64_t>(cost.Count) * quantity;
}

void SetText(F::TextElement& text, std::string value)
{
    text.SetText(std::move(value), F::TextReferenceList());
}

} // namespace

// Makes the elements of both slots once; later cost boxes reuse them, so changing the price
// creates no elements.
StoreSimpleCostSubController::StoreSimpleCostSubController(std::string id, const std::string& parentControllerId,
                                                           const F::ColorConfig* colorConfig)
    : BaseSubController(std::move(id)), _colorConfig(colorConfig), _parentControllerId(parentControllerId)
{
    const auto text = [&](const std::string& name)
    {
        return F::MakeElement<F::TextElement>(ElementId(name), parentControllerId, std::string());
    };
    for (std::size_t slot = 0; slot < kSlots; ++slot)
    {
        // Slots count from 0 in the arrays and from 1 in the element names: slot 0 is
        // "store_slot_cost_parent_1".
        const std::string n = std::to_string(slot + 1);
        m_parents[slot] =
            F::MakeElement<F::RectElement>(ElementId("store_slot_cost_parent_" + n), parentControllerId, true);
        m_icons[slot] = F::MakeElement<F::ImageElement>(ElementId("store_slot_cost_icon_" + n), parentControllerId,
                                                        std::string(), 1.0F);
        m_costTexts[slot] = text("store_slot_cost_text_" + n);
        m_ownedTexts[slot] = text("store_slot_owned_cost_text_" + n);
        m_nameTexts[slot] = text("store_slot_cost_name_text_" + n);
    }
    m_quantityRect = F::MakeElement<F::RectElement>(ElementId("store_quantity_rect"), parentControllerId, false);
    m_quantityLabel = F::MakeElement<F::TextElement>(ElementId("store_quantity_label_txt"), parentControllerId,
                                                     std::string(kQuantityLabelKey));
    m_quantityAmount = text("store_quantity_amount_txt");
    const auto button = [&](const std::string& name, std::function<void()> onClick)
    {
        return F::MakeElement<F::ButtonElement>(ElementId(name), parentControllerId, std::string(), std::string(),
                                                std::move(onClick), F::TextReferenceList());
    };
    // Both presses capture this, which is one reason the class must not be copied.
    m_decrease = button("store_quantity_decrease_btn", [this] { Decrease(); });
    m_increase = button("store_quantity_increase_btn", [this] { Increase(); });
}

StoreSimpleCostSubController::StoreSimpleCostSubController(std::string id, const std::string& parentControllerId,
                                                           const F::ColorConfig* colorConfig,
                                                           std::optional<Protos::Gmt::CostBoxProto> costBox)
    : StoreSimpleCostSubController(std::move(id), parentControllerId, colorConfig)
{
    // Runs after the delegated constructor, so the elements that SetCost writes to exist. An empty
    // costBox takes the missing-cost path and logs its error.
    SetCost(std::move(costBox));
}

StoreSimpleCostSubController::~StoreSimpleCostSubController() = default;

// The order matters: BuildCostItems reads the stored box and Refresh draws the items built from
// it. The purchase count, the limit and the stepper's visibility carry over from the previous
// price.
void StoreSimpleCostSubController::SetCost(std::optional<Protos::Gmt::CostBoxProto> costBox)
{
    _costbox = std::move(costBox);
    BuildCostItems();
    Refresh();
}

void StoreSimpleCostSubController::BuildCostItems()
{
    _costs.clear();
    // Reset before the early return, so a missing cost box also puts the quantity back to 1.
    _currentQuantityCount = 1;
    if (!_costbox)
        return;
    for (std::size_t i = 0; i < _costbox->Items.size(); ++i)
    {
        // Keeps the index inside the element arrays. A box with four items shows the first two and
        // logs the error twice.
        if (i >= kSlots)
        {
            Log().Error("Error: Only up to two costs are supported in the UI");
            continue;
        }
        const auto& cost = _costbox->Items[i];
        UICostItem item;
        // Borrowed pointers: the arrays that own the elements are filled only in the constructor
        // and live in the same object as _costs.
        item.Rect = m_parents[i].get();
        item.Img = m_icons[i].get();
        item.QuantityTxt = m_costTexts[i].get();
        item.OwnedAndQuantityTxt = m_ownedTexts[i].get();
        item.NameTxt = m_nameTexts[i].get();
        item.Cost = cost;
        item.OwnedQuantity = Owned(cost.RefViItem);
        // Compared for a single purchase. It still holds at higher quantities, because those are
        // reached only through CanIncrease, which tests the larger amount against the same
        // OwnedQuantity.
        item.CanAfford = item.OwnedQuantity >= cost.Count;
        _costs.push_back(std::move(item));
    }
}

void StoreSimpleCostSubController::HideAll()
{
    for (std::size_t slot = 0; slot < kSlots; ++slot)
    {
        m_parents[slot]->SetActive(false, false);
        m_icons[slot]->SetActive(false);
        m_costTexts[slot]->SetActive(false);
    }
}

void StoreSimpleCostSubController::Refresh()
{
    // Everything is hidden first and only the used slots are shown again, so going from a two-item
    // price to a one-item price leaves no old second row.
    HideAll();
    if (!_costbox)
    {
        Log().Error("Error: trying to display a store slot without a valid cost");
        return;
    }
    for (const auto& item : _costs)
    {
        // With a count of 50, a quantity of 2 and 120 held, the texts read "100" and "120 / 100".
        const auto required = Required(item.Cost, _currentQuantityCount);
        item.Rect->SetActive(true, false);
        item.Img->SetActive(true);
        item.Img->SetImagePath(UI::Screens::PopupUtils::GetRewardImagePath(item.Cost.RefViItem), {});
        item.QuantityTxt->SetActive(true);
        SetText(*item.QuantityTxt, std::to_string(required));
        SetText(*item.NameTxt, NameKey(item.Cost.RefViItem));
        SetText(*item.OwnedAndQuantityTxt, std::to_string(item.OwnedQuantity) + " / " + std::to_string(required));
        if (_colorConfig != nullptr)
            item.QuantityTxt->SetColor(item.CanAfford ? _colorConfig->StoreCostColorAffordable
                                                      : _colorConfig->StoreCostColorUnaffordable);
    }
    RefreshStepper();
}

// Tests the next quantity, not the current one. With 120 held at 50 each, going to 2 needs 100 and
// passes; going to 3 needs 150 and fails. With a limit of 5 and 3 already bought, quantity 2 still
// fits (3 + 2 = 5) but 3 does not. One unaffordable item is enough to refuse, and a limit of 0
// skips the limit test.
bool StoreSimpleCostSubController::CanIncrease() const
{
    const int next = _currentQuantityCount + 1;
    for (const auto& item : _costs)
        if (item.OwnedQuantity < Required(item.Cost, next))
            return false;
    // The purchases already made and the quantity already chosen both count against the limit.
    return _purchaseLimit == 0 ||
           static_cast<std::uint64_t>(_currentPurchaseCount) + static_cast<std::uint64_t>(next) <= _purchaseLimit;
}

void StoreSimpleCostSubController::RefreshStepper()
{
    // A hidden stepper is not kept up to date; ShowQuantityRect brings it up to date when it
    // appears.
    if (!m_quantityRect->Visible())
        return;
    SetText(*m_quantityAmount, std::to_string(_currentQuantityCount));
    const bool canDecrease = _currentQuantityCount > 1;
    const bool canIncrease = CanIncrease();
    m_decrease->SetEnabled(canDecrease);
    m_increase->SetEnabled(canIncrease);
    if (_colorConfig == nullptr)
        return;
    m_decrease->SetColor(canDecrease ? _colorConfig->ButtonActivePrimary : _colorConfig->ButtonInactivePrimary);
    m_increase->SetColor(canIncrease ? _colorConfig->ButtonActivePrimary : _colorConfig->ButtonInactivePrimary);
}

void StoreSimpleCostSubController::ShowQuantityRect(bool show)
{
    // The rect is switched before the refresh, because RefreshStepper returns early while it is
    // hidden.
    m_quantityRect->SetActive(show, false);
    RefreshStepper();
}

// Updates the increase button at once but leaves a quantity already chosen as it is.
void StoreSimpleCostSubController::SetPurchaseCountAndLimit(std::uint32_t purchaseCount, std::uint32_t purchaseLimit)
{
    _currentPurchaseCount = purchaseCount;
    _purchaseLimit = purchaseLimit;
    RefreshStepper();
}

void StoreSimpleCostSubController::Decrease()
{
    // The press is a public method, so it keeps the minimum of 1 itself and does not rely on the
    // button being disabled.
    if (_currentQuantityCount <= 1)
        return;
    --_currentQuantityCount;
    Refresh();
}

void StoreSimpleCostSubController::Increase()
{
    // Checked again at the press for the same reason; a refused press changes nothing and draws
    // nothing.
    if (!CanIncrease())
        return;
    ++_currentQuantityCount;
    // A full refresh, since the required amounts change with the quantity as well as the stepper.
    Refresh();
}

} // namespace Ruvadi::Economy::Store
