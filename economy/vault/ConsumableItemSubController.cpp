/*
 * Builds and refreshes one consumable tile on top of the reward tile, and answers whether an item
 * can be used at this moment. The constructor makes the elements and then runs SetData, which
 * UpdateItem runs again whenever the tile is given another item. SetData reads the item held by
 * the base class, looks up its template and sets the description and the blocker from it. A press
 * goes from the button to the action supplied by the owner until Dispose drops that action.
 */
#include "economy/vault/ConsumableItemSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/api/IConsumableManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/StateNotFoundError.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace F = UI::Framework;
using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.consumables", Core::LogLevel::Error);
    return s_log;
}

} // namespace

bool CanUseNow(std::string_view itemId)
{
    const auto* consumables = Core::Singleton<State::IConsumableManager>::Get(); // absent: nothing can be used
    if (consumables == nullptr)
        return false;
    // Only the missing-template error is turned into a plain no; other exceptions pass through to
    // the caller.
    try
    {
        return consumables->CanConsumeItem(itemId, 1, State::ContextMap{});
    }
    catch (const State::StateNotFoundError& error)
    {
        // An item or requirement the templates do not describe cannot be used.
        Log().Warning("consumable {0} cannot be checked: {1}", itemId, error.what());
        return false;
    }
}

ConsumableItemSubController::ConsumableItemSubController(std::string id, const std::string& parentControllerId,
                                                         Protos::Inventory::RuvadiInventoryItemProto item,
                                                         PressAction onPressed)
    : RewardItemSubController(std::move(id), parentControllerId, std::move(item)), m_onPressed(std::move(onPressed))
{
    m_effectText = F::MakeElement<F::TextElement>(ElementId("effect_text"), parentControllerId, std::string());
    m_itemButton = F::MakeElement<F::ButtonElement>(
        ElementId("item_button"), parentControllerId, std::string(), std::string(),
        [this]
        {
            // Both checks matter: Dispose clears the action, so a later press does nothing, and a
            // tile without an item has nothing to hand over.
            if (m_onPressed && Item())
                m_onPressed(*Item());
        },
        F::TextReferenceList());
    m_buttonBlocker =
        F::MakeElement<F::ImageElement>(ElementId("button_blocker"), parentControllerId, std::string(), 1.0F);
    m_rectActive = F::MakeElement<F::RectElement>(ElementId("rect_active"), parentControllerId, true);
    m_rectActive->SetActive(false, false);
    // Runs last because it writes to the elements made above and reads the item the base
    // constructor has stored.
    SetData();
}

ConsumableItemSubController::~ConsumableItemSubController() = default;

void ConsumableItemSubController::SetActive(bool active)
{
    m_rectActive->SetActive(active, false);
}

void ConsumableItemSubController::UpdateItem(Protos::Inventory::RuvadiInventoryItemProto item)
{
    // The base class must take the new item first, since SetData reads it back through Item().
    RewardItemSubController::UpdateItem(std::move(item));
    SetData();
}

void ConsumableItemSubController::Dispose()
{
    // The action is dropped before the base class tears down, so a press arriving during or after
    // that no longer reaches the owner.
    m_onPressed = nullptr;
    RewardItemSubController::Dispose();
}

void ConsumableItemSubController::SetData()
{
    // Tiles are reused for other items, so a blocker left by the previous one is cleared before
    // any early return below.
    m_buttonBlocker->SetActive(false);
    if (!Item() || Item()->TypeCase() != Kind::PlayerVaultItem)
        return;
    const std::string& itemId = Item()->PlayerVaultItem().RefViId;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    // A missing template manager and an unknown item both end up as null and are handled by the
    // one check that follows.
    const auto* item = templates != nullptr ? templates->TryGet<Protos::Gmt::VaultItemProto>(itemId) : nullptr;
    if (item == nullptr || item->TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
        return;
    // Missing texts skip only the description; the blocker is still worked out.
    if (const auto* texts = Core::Singleton<F::ITextManager>::Get()) // absent in a run without texts
        m_effectText->SetText(
            texts->GetGeneralTableTextValueKey(F::TableEnum::Vault, F::GeneralFieldEnum::ShortDescription, itemId),
            F::TextReferenceList());
    m_buttonBlocker->SetActive(!CanUseNow(itemId));
}

} // namespace Ruvadi::Economy::Vault
