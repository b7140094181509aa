/*
 * Sorts gear into three card lists in one pass: the training nodes of the unlocked heroes come
 * first, then the inventory rows, and each item found takes the next position in the list its
 * state selects. A card's callback opens the craft overlay, and the overlay's two callbacks lead
 * back here, one to lower the veil and one to run the pass again and enable the stats popup. The
 * tab buttons work apart from this flow and change only rects, not the lists.
 */
#include "ui/screens/RosterGearTabController.h"

#include "avatar/api/AvatarCollectableCraftController.h"
#include "avatar/ui/AvatarCollectableCraftController.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/IVaultManager.h"
#include "state/rules/SimpleExpressionVariableProvider.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Progression::TierUIState;
using SourceKind = Protos::Gmt::ItemSourceProto_SourceLocation::TypeOneofCase;

std::shared_ptr<F::RectElement> Rect(const char* id, bool active)
{
    return F::MakeElement<F::RectElement>(std::string(id), std::string(RosterGearTabController::CONTROLLER_ID), active);
}

std::shared_ptr<F::ButtonElement> Button(const char* id, std::function<void()> action)
{
    return F::MakeElement<F::ButtonElement>(std::string(id), std::string(RosterGearTabController::CONTROLLER_ID),
                                            std::string(), std::string(), std::move(action), F::TextReferenceList());
}

std::shared_ptr<F::ListElement> List(const char* id)
{
    return F::MakeElement<F::ListElement>(std::string(id), std::string(RosterGearTabController::CONTROLLER_ID));
}

// The entries as the list element takes them.
F::SubControllerList Rows(const RosterGearTabController::Entries& entries)
{
    auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    rows->reserve(entries.size());
    for (const auto& entry : entries)
        rows->push_back(entry);
    return rows;
}

// A missing cost box never blocks crafting: only a cost box the player cannot pay for does.
bool LacksMaterials(const State::IGmtManager& gmt, const State::IVaultManager& vault, const std::string& costBoxId)
{
    if (costBoxId.empty())
        return false;
    const auto* cost = gmt.TryGet<Protos::Gmt::CostBoxProto>(costBoxId);
    return cost != nullptr && !vault.CanPlayerAffordCost(cost);
}

// One AllyTraining location among several is enough. Without an item source, or with an empty
// location list, the item stays eligible for the crafted list.
bool IsTrainingSourced(const Protos::Gmt::AvatarCollectableProto& proto)
{
    if (!proto.ItemSource)
        return false;
    for (const auto& location : proto.ItemSource->Locations)
        if (location.TypeCase() == SourceKind::AllyTraining)
            return true;
    return false;
}

} // namespace

const Core::LogGroup& RosterGearTabController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The starting rect states match what ShowTab(0) sets, so no tab call is needed here. Button,
// overlay and event callbacks capture this, so the object has to stay at one address.
RosterGearTabController::RosterGearTabController()
    : BaseController(CONTROLLER_ID), _craftableRect(Rect("gear_tab_craftable_rect", true)),
      _notEnoughMatsRect(Rect("gear_tab_not_enough_mats_rect", true)),
      _craftedRect(Rect("gear_tab_crafted_rect", true)), _popupVeilRect(Rect("gear_tab_veil_rect", false)),
      _craftableTabDisabledRect(Rect("gear_tab_craftable_disabled_rect", false)),
      _craftableTabEnabledRect(Rect("gear_tab_craftable_enabled_rect", true)),
      _notEnoughMatsTabDisabledRect(Rect("gear_tab_not_enough_mats_disabled_rect", true)),
      _notEnoughMatsTabEnabledRect(Rect("gear_tab_not_enough_mats_enabled_rect", false)),
      _craftedTabDisabledRect(Rect("gear_tab_crafted_disabled_rect", true)),
      _craftedTabEnabledRect(Rect("gear_tab_crafted_enabled_rect", false)),
      _craftableHeaderRect(Rect("craftable_header_rect", true)),
      _notEnoughMatsHeaderRect(Rect("not_enough_mats_header_rect", false)),
      _craftedHeaderRect(Rect("crafted_header_rect", false)),
      _craftableTabButton(Button("gear_tab_craftable_btn", [this] { OnCraftableButtonPressed(); })),
      _notEnoughMatsTabButton(Button("gear_tab_not_enough_mats_btn", [this] { OnNotEnoughMatsButtonPressed(); })),
      _craftedTabButton(Button("gear_tab_crafted_btn", [this] { OnCraftedButtonPressed(); })),
      _craftableList(List(CRAFTABLE_LIST_ELEMENT_ID)), _notEnoughMaterialsList(List(NOT_ENOUGH_MATS_ELEMENT_ID)),
      _craftedList(List(CRAFTED_LIST_ELEMENT_ID)), _gearStatsPopup(GEAR_SUBCONTROLLER_ID, CONTROLLER_ID),
      _avatarCollectableCraftController(std::make_unique<Avatar::UI::AvatarCollectableCraftController>(
          AVATAR_SUBCONTROLLER_ID, CONTROLLER_ID, [this] { OnCloseCraftOverlay(); }, [this] { OnGearCrafted(); }))
{
    _chList.Move(
        Core::StaticCh<F::EvtScreenOpened>::Subscribe([this](const F::EvtScreenOpened& evt) { OnScreenOpened(evt); }));
}

RosterGearTabController::~RosterGearTabController()
{
    _chList.Dispose();
}

F::FieldElementList RosterGearTabController::FieldElements() const
{
    return {_craftableRect,
            _notEnoughMatsRect,
            _craftedRect,
            _popupVeilRect,
            _craftableTabDisabledRect,
            _craftableTabEnabledRect,
            _notEnoughMatsTabDisabledRect,
            _notEnoughMatsTabEnabledRect,
            _craftedTabDisabledRect,
            _craftedTabEnabledRect,
            _craftableHeaderRect,
            _notEnoughMatsHeaderRect,
            _craftedHeaderRect,
            _craftableTabButton,
            _notEnoughMatsTabButton,
            _craftedTabButton,
            _craftableList,
            _notEnoughMaterialsList,
            _craftedList};
}

void RosterGearTabController::OnScreenOpened(const F::EvtScreenOpened& evt)
{
    // The roster itself, or a screen opened while the roster is the current one.
    const auto* ui = Core::Singleton<F::IUIManager>::Get();
    // Without a UI manager or a current screen, the event's own id decides. Otherwise the current
    // screen wins, so an event that names the roster is ignored while another screen is current.
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    const std::string& screen = current != nullptr ? current->ScreenId() : evt.ScreenId;
    if (screen == Core::Constants::UIScreenConst::RosterId)
        UpdateAllLists();
}

// Each list has a counter that is the next position to fill and, at the end, the number of entries
// to keep. With 5 craftable cards on hand and 3 items found, positions 0 to 2 are re-bound, the
// last 2 cards are removed and the element gets new rows. With 5 found again, the cards are
// re-bound and the element is left alone. With 7, two cards are appended.
void RosterGearTabController::UpdateAllLists()
{
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    const auto& training = Core::Singleton<Progression::ITrainingManager>::Require();
    const auto& conditions = Core::Singleton<State::IConditionalManager>::Require();
    const auto& vault = Core::Singleton<State::IVaultManager>::Require();
    const auto& inventory = Core::Singleton<State::IInventoryManager>::Require();

    std::size_t craftable = 0;
    std::size_t notEnough = 0;
    std::size_t crafted = 0;
    // Set when a card was made or removed. The |= below evaluates its right side even when the
    // flag is already true; a short-circuiting || would skip the call that fills the position.
    bool craftableChanged = false;
    bool notEnoughChanged = false;
    bool craftedChanged = false;

    // One provider serves the whole loop, so StringValue has to be set to the current hero before
    // Holds is asked, or the condition would be judged for the previous one.
    State::Rules::SimpleExpressionVariableProvider hero;
    for (const auto& heroId : roster.GetUnlockedCharacterKeysSet(false))
    {
        const auto* record = roster.GetPlayerCharacter(heroId);
        const auto* nodes = record != nullptr && record->TrainingStatus ? &record->TrainingStatus->NodeStatus : nullptr;
        hero.StringValue = heroId;
        for (const auto& nodeId : training.GetAllAvatarItemsNodeIdsForCharacter(heroId))
        {
            // Presence of the node id marks the reward as crafted; the stored status is not read.
            // This comes before the availability condition, so a crafted reward stays listed even
            // if its condition no longer holds.
            if (nodes != nullptr && nodes->Contains(nodeId))
            {
                craftedChanged |=
                    AddToListAllyReward(_craftedSubControllers, kCraftedPrefix, crafted++, heroId, nodeId);
                continue;
            }
            // Tier 0 is asked about here, and AddToListAllyReward gives the card the same index,
            // so the two have to change together.
            const auto* tier = training.GetTrainingNodeTier(heroId, nodeId, 0);
            if (tier == nullptr)
                continue;
            if (!conditions.Holds(tier->RefCondAvailabilityCond, &hero))
                continue;
            if (LacksMaterials(gmt, vault, tier->RefCbpCostBox))
                notEnoughChanged |= AddToListAllyReward(_notEnoughMaterialsSubControllers, kNotEnoughMatsPrefix,
                                                        notEnough++, heroId, nodeId);
            else
                craftableChanged |=
                    AddToListAllyReward(_craftableSubControllers, kCraftablePrefix, craftable++, heroId, nodeId);
        }
    }

    auto walk = inventory.Enumerate<Protos::Inventory::PlayerAvatarCollectableProto>();
    // The walk is advanced before the first Current. An empty step ends the loop just as a false
    // one does, and the trimming below still runs.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& owned = walk.Current();
        if (owned.RefAvcoId.empty())
            continue;
        const auto* proto = gmt.TryGet<Protos::Gmt::AvatarCollectableProto>(owned.RefAvcoId);
        if (proto == nullptr)
            continue;
        if (owned.IsBlueprint)
        {
            // Blueprints use their own crafting cost and are handled before the training check, so
            // a blueprint is listed even if its item also comes from training.
            if (LacksMaterials(gmt, vault, proto->RefCbpBlueprintCraftingCost))
                notEnoughChanged |= AddToListAvatarCollectable(_notEnoughMaterialsSubControllers, kNotEnoughMatsPrefix,
                                                               notEnough++, owned.RefAvcoId, *proto, false);
            else
                craftableChanged |= AddToListAvatarCollectable(_craftableSubControllers, kCraftablePrefix, craftable++,
                                                               owned.RefAvcoId, *proto, false);
            continue;
        }
        // Training rewards are listed through their heroes' nodes.
        if (IsTrainingSourced(*proto))
            continue;
        craftedChanged |= AddToListAvatarCollectable(_craftedSubControllers, kCraftedPrefix, crafted++, owned.RefAvcoId,
                                                     *proto, true);
    }

    // Trimming waits until both sources have been walked, since only then are the counters final,
    // and comes before the rows are handed over, so that the elements are given no disposed card.
    craftedChanged |= CleanupExtras(_craftedSubControllers, crafted);
    craftableChanged |= CleanupExtras(_craftableSubControllers, craftable);
    notEnoughChanged |= CleanupExtras(_notEnoughMaterialsSubControllers, notEnough);

    // A pass that only re-binds hands over nothing: the rows given earlier share the same cards in
    // the same positions.
    if (craftedChanged)
        _craftedList->SetListData(Rows(_craftedSubControllers));
    if (craftableChanged)
        _craftableList->SetListData(Rows(_craftableSubControllers));
    if (notEnoughChanged)
        _notEnoughMaterialsList->SetListData(Rows(_notEnoughMaterialsSubControllers));
}

bool RosterGearTabController::AddToListAllyReward(Entries& list, const std::string& prefix, std::size_t index,
                                                  const std::string& heroId, const std::string& nodeId)
{
    // Callers pass rising positions from 0, so an index inside the list means a card is already
    // there. It keeps the id it was made with and takes on the new hero and node.
    if (index < list.size())
    {
        list[index]->UpdateDataTrainingTierNode(heroId, nodeId, 0);
        return false;
    }
    auto card =
        MakeCard(prefix + std::to_string(index), Progression::AvatarCollectableUIData(heroId, nodeId, 0, false));
    if (card == nullptr)
        return false;
    list.push_back(std::move(card));
    return true;
}

bool RosterGearTabController::AddToListAvatarCollectable(Entries& list, const std::string& prefix, std::size_t index,
                                                         const std::string& collectableId,
                                                         const Protos::Gmt::AvatarCollectableProto& proto, bool crafted)
{
    const auto state = crafted ? TierUIState::COMPLETED : TierUIState::IN_PROGRESS;
    if (index < list.size())
    {
        list[index]->UpdateDataBlueprint(collectableId, &proto, state);
        return false;
    }
    // The id is built from the position, not the item: position 3 of the crafted list gives
    // crafted_list.list_sub3.
    auto card =
        MakeCard(prefix + std::to_string(index), Progression::AvatarCollectableUIData(collectableId, &proto, state));
    if (card == nullptr)
        return false;
    list.push_back(std::move(card));
    return true;
}

std::shared_ptr<Progression::IAvatarCollectableCard>
RosterGearTabController::MakeCard(std::string id, Progression::AvatarCollectableUIData data)
{
    const auto* cards = Core::Singleton<Progression::IAvatarCollectableCardFactory>::Get(); // Get: no cards, said here
    if (cards == nullptr)
    {
        Log().Error("No avatar collectable cards: the gear entry {0} is left out", id);
        return nullptr;
    }
    // The callback is handed the data by the card instead of capturing it here, because a re-bound
    // card shows another item than the one it was made for.
    return cards->MakeAvatarCollectableCard(std::move(id), CONTROLLER_ID, std::move(data),
                                            [this](const Progression::AvatarCollectableUIData& shown)
                                            { ShowCraftPopup(shown); });
}

bool RosterGearTabController::CleanupExtras(Entries& list, std::size_t max)
{
    bool removed = false;
    while (list.size() > max)
    {
        // Dispose is explicit because rows given to the list element earlier may still share the
        // card, in which case pop_back alone would not destroy it.
        list.back()->Dispose();
        list.pop_back();
        removed = true;
    }
    return removed;
}

void RosterGearTabController::ShowCraftPopup(const Progression::AvatarCollectableUIData& data)
{
    _popupVeilRect->SetActive(true, false);
    // The stats popup is told its item now, while the chosen data is at hand: OnGearCrafted
    // receives no argument and only enables the popup.
    _gearStatsPopup.SetGearPopupData(data.AvatarCollectableId);
    _avatarCollectableCraftController->ShowCraftPopup(data);
}

void RosterGearTabController::OnCloseCraftOverlay()
{
    // Runs from the overlay's close callback. A craft does not lower the veil by itself, so it
    // stays up while the stats popup and the equip view follow.
    _popupVeilRect->SetActive(false, false);
}

void RosterGearTabController::OnGearCrafted()
{
    // A craft can move an item to the crafted list and change what the vault can still pay for, so
    // the lists are sorted again whichever screen is current.
    UpdateAllLists();
    _gearStatsPopup.EnablePopup([this] { DismissGearPopup(); });
}

void RosterGearTabController::DismissGearPopup()
{
    Log().Trace("Gear stats dismissed. Hide gear stats");
    _avatarCollectableCraftController->ShowCostumeEquip();
}

void RosterGearTabController::OnCraftableButtonPressed()
{
    ShowTab(0);
}

void RosterGearTabController::OnNotEnoughMatsButtonPressed()
{
    ShowTab(1);
}

void RosterGearTabController::OnCraftedButtonPressed()
{
    ShowTab(2);
}

void RosterGearTabController::ShowTab(int tab)
{
    // The enabled and disabled rects of a tab must be opposites. ShowTab(1) turns on the second
    // tab's enabled rect and header and the disabled rects of tabs 0 and 2. A value outside 0 to 2
    // would leave no tab or header lit.
    _craftableTabEnabledRect->SetActive(tab == 0, false);
    _craftableTabDisabledRect->SetActive(tab != 0, false);
    _notEnoughMatsTabEnabledRect->SetActive(tab == 1, false);
    _notEnoughMatsTabDisabledRect->SetActive(tab != 1, false);
    _craftedTabEnabledRect->SetActive(tab == 2, false);
    _craftedTabDisabledRect->SetActive(tab != 2, false);
    _craftableHeaderRect->SetActive(tab == 0, false);
    _notEnoughMatsHeaderRect->SetActive(tab == 1, false);
    _craftedHeaderRect->SetActive(tab == 2, false);
}

} // namespace Ruvadi::UI::Screens
