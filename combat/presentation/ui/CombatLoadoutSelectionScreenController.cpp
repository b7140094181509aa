/*
 * Runs a panel in which the player picks one item for a loadout slot and sends the choice off.
 * EvtConfigureCombatLoadoutSlotScreen carries the slot, the owner and a helper; Configure keeps
 * them and builds the item widgets, which sit in _items for their order and in _allSubControllers
 * for lookup by id. A press reaches OnItemSelected, which moves the highlight, may ask for the
 * widget's position to place a tooltip, and refreshes the preview. Confirm hands the selection to
 * the helper, and either answer ends in Back, which hides the panel and drops the widgets.
 */
#include "combat/presentation/ui/CombatLoadoutSelectionScreenController.h"

#include "combat/presentation/FactionBonusSubController.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "combat/presentation/ui/LoadoutItemSubController.h"
#include "combat/presentation/ui/LoadoutSlotHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/controls/EvtOnDragAnywhere.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/screens/api/ITooltipManager.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::StaticCh;
using Self = CombatLoadoutSelectionScreenController;

// Compares byte by byte, so "KN" is found in "dark_knight". An empty part matches everything; it
// needs its own test because std::search on an empty text returns begin(), which there equals
// end() and would read as not found.
bool ContainsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto lower = [](unsigned char c)
    {
        // The parameter is an unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        return static_cast<char>(std::tolower(c));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) {
                           return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
                       }) != text.end() ||
           part.empty();
}

// A vector of derived pointers does not convert to a vector of base pointers, so the elements are
// copied one by one. The copy shares ownership: a widget lives on until the list element lets go
// of it too.
F::SubControllerList AsList(const std::vector<std::shared_ptr<LoadoutItemSubController>>& items)
{
    auto list = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    list->reserve(items.size());
    for (const auto& item : items)
        list->push_back(item);
    return list;
}

F::SubControllerList EmptyList()
{
    return std::make_shared<const std::vector<std::shared_ptr<F::ISubController>>>();
}

} // namespace

const Ruvadi::Core::LogGroup& Self::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.combat_loadout_screen_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

Self::CombatLoadoutSelectionScreenController() : BaseController(kId), m_self(std::make_shared<Self*>(this))
{
    const std::string id(kId);
    _currentPreviewController = std::make_unique<LoadoutItemSubController>("set_slot", id, true);
    _selectedFactionBonusOne = std::make_unique<FactionBonusSubController>("selected_faction_1", id);
    _selectedFactionBonusTwo = std::make_unique<FactionBonusSubController>("selected_faction_2", id);
    _selectedFactionBonusOne->SetActive(false);
    _selectedFactionBonusTwo->SetActive(false);
    _allSelections = F::MakeElement<F::ListElement>("loadout_selection", id);
    // The click handler is empty until Configure installs one.
    _confirmBtn = F::MakeElement<F::ButtonElement>("confirm_slot", id, std::string(), std::string(),
                                                   std::function<void()>(), nullptr);
    _backBtn = F::MakeElement<F::ButtonElement>(
        "change_loadout_back", id, std::string(), std::string(), [this] { Back(); }, nullptr);
    _headerTxt = F::MakeElement<F::TextElement>("header_txt", id);
    _searchBar = F::MakeElement<F::TextInputElement>("input_search", id, "Search");
    _searchBar->SetOnInputChangedListener([this](const std::string& text) { OnSearch(text); });
    _viewLoadoutParent = F::MakeElement<F::RectElement>("rect_parent", id, false);
    _confirmDisabledRect = F::MakeElement<F::RectElement>("confirm_slot_disabled_rect", id, true);
    _goButtonRect = F::MakeElement<F::RectElement>("confirm_slot_rect", id, true);

    _subscriptions.Move(StaticCh<EvtConfigureCombatLoadoutSlotScreen>::Subscribe(
        [this](const EvtConfigureCombatLoadoutSlotScreen& e) { Configure(e); }));
    _subscriptions.Move(StaticCh<F::EvtOnRequestElementPos>::Subscribe([this](const F::EvtOnRequestElementPos& e)
                                                                       { OnElementPosition(e); }));
    _subscriptions.Move(StaticCh<UI::Controls::EvtOnDragAnywhere>::Subscribe(
        [this](const UI::Controls::EvtOnDragAnywhere&)
        {
            // With nothing selected there is no item tooltip to close, so drags elsewhere cost
            // nothing.
            if (_currentSelectedData)
                CloseItemTooltips();
        }));
}

// Defined here, where the sub-controller types are complete, because the header only declares them
// and unique_ptr needs the full type to delete its object.
Self::~CombatLoadoutSelectionScreenController() = default;

F::FieldElementList Self::FieldElements() const
{
    return {_allSelections,     _confirmBtn,          _backBtn,     _headerTxt, _searchBar,
            _viewLoadoutParent, _confirmDisabledRect, _goButtonRect};
}

bool Self::IsOpen() const
{
    return _viewLoadoutParent->Visible();
}

void Self::Configure(const EvtConfigureCombatLoadoutSlotScreen& configuration)
{
    // Without a helper nothing can be listed or committed. The return comes before any member is
    // changed, so the panel stays as it was.
    if (configuration.Type == nullptr)
    {
        Log().Error("the slot picker was opened for slot {0} of '{1}' without a slot helper", configuration.Slot,
                    configuration.Owner);
        return;
    }
    _selectedSlot = configuration.Slot;
    _helper = configuration.Type;
    _owner = configuration.Owner;
    _headerTxt->SetText(_helper->GetHeaderText(), nullptr);
    (void)_helper->SetComparisonData(_selectedSlot);

    // The widgets hold a weak reference, so a press that arrives after the controller is gone does
    // nothing.
    _items = _helper->GetAllItemSubControllers(
        kId,
        [weak = std::weak_ptr<Self*>(m_self)](const LoadoutSlotData& data)
        {
            if (const auto self = weak.lock())
                (*self)->OnItemSelected(data);
        },
        configuration.FilterRules.get());
    _allSelections->SetListData(EmptyList());
    _allSelections->SetListData(AsList(_items));
    // If two items share an id, the later one takes the map entry; both stay in _items, but
    // highlights and tooltips reach just the later one.
    _allSubControllers.clear();
    for (const auto& item : _items)
        _allSubControllers[item->Id()] = item;

    _confirmBtn->SetButtonEventOnClick(
        [weak = std::weak_ptr<Self*>(m_self)]
        {
            if (const auto self = weak.lock())
                (*self)->Confirm();
        });

    // The slot's present content is kept as a copy, empty when the slot holds nothing. It may be
    // absent from the list, for instance when the filter rules leave it out; then the preview
    // still shows it and no row is highlighted.
    const auto current = _helper->GetCurrentSlotData(_selectedSlot, _owner);
    _currentPreviewData = current != nullptr ? std::optional<LoadoutSlotData>(*current) : std::nullopt;
    ShowPreview();
    if (_currentPreviewData)
        if (const auto found = _allSubControllers.find(_currentPreviewData->Id); found != _allSubControllers.end())
            found->second->SetHighlight(true);

    _searchBar->SetInputText(std::string(), nullptr);
    // Nothing has been picked in this opening yet, so there is nothing to confirm until a press
    // enables the button.
    SetConfirmEnabled(false);
    _viewLoadoutParent->SetActive(true, false);
}

void Self::ShowPreview()
{
    if (_currentPreviewData)
        _currentPreviewController->SetDisplay(*_currentPreviewData);
    else
        (void)_currentPreviewController->SetUnassigned(nullptr, UISlotType::None); // None: one of the four kinds
}

void Self::OnItemSelected(const LoadoutSlotData& data)
{
    // Pressing the selected item again undoes the selection: confirming is disabled and the
    // preview goes back to having no comparison.
    if (_currentSelectedData && _currentSelectedData->Id == data.Id)
    {
        if (const auto found = _allSubControllers.find(data.Id); found != _allSubControllers.end())
            found->second->SetHighlight(false);
        CloseItemTooltips();
        _currentSelected.reset();
        _currentSelectedData.reset();
        SetConfirmEnabled(false);
        RebuildPreview(std::nullopt);
        return;
    }
    SetConfirmEnabled(true);
    if (_currentSelectedData)
    {
        if (const auto found = _allSubControllers.find(_currentSelectedData->Id); found != _allSubControllers.end())
            found->second->SetHighlight(false);
        CloseItemTooltips();
    }
    const auto pressed = _allSubControllers.find(data.Id);
    _currentSelected = pressed != _allSubControllers.end() ? pressed->second : nullptr;
    if (_currentSelected != nullptr)
        _currentSelected->SetHighlight(true);
    // Stored before the position is requested, because OnElementPosition ignores an answer that
    // arrives while no item is selected, and the answer may come during Send.
    _currentSelectedData = data;
    if (data.ShowTooltip && _currentSelected != nullptr)
        StaticCh<F::EvtRequestElementPos>::Send(F::EvtRequestElementPos(_currentSelected->GetButtonElementId()));
    // There is room for two bonuses: an item with one shows the first display and hides the
    // second, an item with none hides both, and a third entry would not be shown.
    const auto& bonuses = data.FactionBonuses;
    const std::size_t count = bonuses ? bonuses->size() : 0;
    if (count > 0)
        _selectedFactionBonusOne->SetFaction((*bonuses)[0]);
    _selectedFactionBonusOne->SetActive(count > 0);
    if (count > 1)
        _selectedFactionBonusTwo->SetFaction((*bonuses)[1]);
    _selectedFactionBonusTwo->SetActive(count > 1);
    RebuildPreview(data.Id);
    if (_helper != nullptr)
        _helper->ClearBadge(data.Id);
}

void Self::RebuildPreview(const std::optional<std::string>& comparisonId)
{
    // No comparison is passed to the helper as an empty string. When the helper returns false, the
    // preview is left as drawn.
    if (_helper == nullptr || !_helper->SetComparisonData(comparisonId.value_or(std::string())))
        return;
    // The preview keeps showing what the slot holds, not the pressed item; the pressed id serves
    // as the comparison alone.
    const auto current = _helper->GetCurrentSlotData(_selectedSlot, _owner);
    _currentPreviewData = current != nullptr ? std::optional<LoadoutSlotData>(*current) : std::nullopt;
    ShowPreview();
}

void Self::Confirm()
{
    if (_helper == nullptr)
        return;
    // Blocks a second press while the request is under way; Back enables the button again when the
    // answer comes.
    SetConfirmEnabled(false);
    // The selected item's own owner takes precedence over the one the picker was opened with,
    // which is used when nothing is selected.
    const std::string owner = _currentSelectedData ? _currentSelectedData->OwnerId : _owner;
    const std::optional<std::string> item =
        _currentSelectedData ? std::optional<std::string>(_currentSelectedData->Id) : std::nullopt;
    // Owner, item and slot are captured by value, so the report names what was sent even if the
    // members have changed before the answer. The report goes out before Back, and just for the
    // player's own slots.
    const auto answered =
        [weak = std::weak_ptr<Self*>(m_self), owner, item, slot = _selectedSlot](std::string_view status)
    {
        if (const auto self = weak.lock())
        {
            if (owner == LoadoutSlotHelper::PLAYER_OWNER_ID)
                ReportConfirmed(slot, item.value_or(std::string()), status);
            (*self)->Back();
        }
    };
    // Keep the helper alive through the request, whatever configures the picker next.
    const auto helper = _helper;
    helper->ConfirmSetLoadoutOption(
        owner, item, _selectedSlot, [answered] { answered("SUCCESS"); },
        [answered](const std::string& reason) { answered(reason); });
}

void Self::Back()
{
    // Undoes the disabling done by Confirm; the next Configure disables the button again before it
    // shows the panel.
    SetConfirmEnabled(true);
    if (_currentSelectedData)
        CloseItemTooltips();
    _viewLoadoutParent->SetActive(false, false);
    // The closed panel's widgets go with it: the list and the map hold none of them any more.
    _allSelections->SetListData(EmptyList());
    _allSubControllers.clear();
    _items.clear();
    _currentSelected.reset();
}

// Matches the item's id, not a displayed name, and changes visibility alone, so a selected item
// that is filtered out stays selected. Clearing the text brings all rows back.
void Self::OnSearch(const std::string& text)
{
    for (const auto& item : _items)
        item->SetVisible(ContainsIgnoringCase(item->Id(), text));
}

// Keeps the button and its disabled overlay in opposite states; changing one without the other
// would show the wrong look.
void Self::SetConfirmEnabled(bool enabled)
{
    _confirmBtn->SetInteractable(enabled);
    _confirmDisabledRect->SetActive(!enabled, false);
}

// Closes all three ids at once, since the controller does not remember which one it opened.
void Self::CloseItemTooltips() const
{
    // Without a tooltip manager no tooltip is shown.
    if (auto* tooltips = Ruvadi::Core::Singleton<UI::Screens::ITooltipManager>::Get())
        tooltips->CloseTooltip({TOOLTIP_ID_FOR_ITEMS.begin(), TOOLTIP_ID_FOR_ITEMS.end()});
}

void Self::OnElementPosition(const F::EvtOnRequestElementPos& answer) const
{
    if (!_currentSelectedData)
        return;
    const auto found = _allSubControllers.find(_currentSelectedData->Id);
    if (found == _allSubControllers.end())
        return;
    auto* tooltips = Ruvadi::Core::Singleton<UI::Screens::ITooltipManager>::Get(); // none: no tooltips shown
    if (tooltips == nullptr)
        return;
    // The remainder picks the tooltip for the item's column, and the shift turns it into the arrow
    // value: order 4 gives id 1 and arrow 2, order 5 gives id 2 and arrow 4. This relies on
    // Order() not being negative and on the arrow positions being the single-bit values 1, 2 and
    // 4.
    const std::int32_t id = found->second->Order() % static_cast<std::int32_t>(TOOLTIP_ID_FOR_ITEMS.size());
    tooltips->DisplayTooltip(_currentSelectedData->Description, answer.Position, id,
                             static_cast<UI::Screens::TooltipArrowPosition>(1 << id));
}

void Self::ReportConfirmed(std::int32_t slot, const std::string& item, std::string_view status)
{
    // The observer is optional; with none registered the confirmation goes unreported and the
    // picker works the same.
    if (auto* road = LoadoutRoad::Observer())
        road->OnLoadoutSlotConfirmed(slot, item, status);
}

} // namespace Ruvadi::Combat::Presentation
