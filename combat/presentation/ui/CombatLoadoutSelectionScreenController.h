#pragma once
// The slot picker of the character-select screen ("Combat_Loadout_Controller"): opened by
// EvtConfigureCombatLoadoutSlotScreen, it lists every selectable item of the slot through the event's helper, shows
// what the slot holds now ("set_slot", expanded), lets the player pick one item (pressing it again deselects it),
// shows its faction bonuses and, on request, its tooltip, filters the list by item id as the player types, and
// commits the choice through the helper. Success, refusal and transport failure all close the panel; the slot
// shows what the server holds. Made once by the UI manager; main thread only.
//
// The list's widgets are dropped when the panel closes, so no callback of a closed panel's item outlives it.

#include "combat/presentation/ui/EvtConfigureCombatLoadoutSlotScreen.h"
#include "combat/presentation/ui/LoadoutSlotData.h"
#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class RectElement;
class TextElement;
class TextInputElement;
struct EvtOnRequestElementPos;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class FactionBonusSubController;
class LoadoutItemSubController;
class LoadoutSlotHelper;

class CombatLoadoutSelectionScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Combat_Loadout_Controller";
    // The tooltip slots the items use: one per column of a three-wide grid.
    static constexpr std::array<std::int32_t, 3> TOOLTIP_ID_FOR_ITEMS = {0, 1, 2};

    CombatLoadoutSelectionScreenController();
    ~CombatLoadoutSelectionScreenController() override;
    CombatLoadoutSelectionScreenController(const CombatLoadoutSelectionScreenController&) = delete;
    CombatLoadoutSelectionScreenController& operator=(const CombatLoadoutSelectionScreenController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void Configure(const EvtConfigureCombatLoadoutSlotScreen& configuration);
    // An item's press: selects it, or deselects it when it is the selected one.
    void OnItemSelected(const LoadoutSlotData& data);
    // The confirm button: commits the selection (none: clears the slot) through the configuration's helper.
    void Confirm();
    // The back button, and every answer to a confirm.
    void Back();
    void OnSearch(const std::string& text);

    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] std::int32_t SelectedSlot() const { return _selectedSlot; }
    [[nodiscard]] const std::optional<LoadoutSlotData>& SelectedData() const { return _currentSelectedData; }
    [[nodiscard]] const std::optional<LoadoutSlotData>& PreviewData() const { return _currentPreviewData; }
    [[nodiscard]] const std::map<std::string, std::shared_ptr<LoadoutItemSubController>>& Items() const
    {
        return _allSubControllers;
    }
    // The items in list order.
    [[nodiscard]] const std::vector<std::shared_ptr<LoadoutItemSubController>>& ItemList() const { return _items; }
    [[nodiscard]] LoadoutItemSubController& Preview() const { return *_currentPreviewController; }
    [[nodiscard]] FactionBonusSubController& SelectedFaction(int index) const
    {
        return index == 0 ? *_selectedFactionBonusOne : *_selectedFactionBonusTwo;
    }
    [[nodiscard]] UI::Framework::ButtonElement& ConfirmButton() const { return *_confirmBtn; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backBtn; }
    [[nodiscard]] UI::Framework::TextElement& HeaderText() const { return *_headerTxt; }
    [[nodiscard]] UI::Framework::TextInputElement& SearchBar() const { return *_searchBar; }
    [[nodiscard]] UI::Framework::RectElement& PanelRect() const { return *_viewLoadoutParent; }
    [[nodiscard]] UI::Framework::RectElement& ConfirmDisabledRect() const { return *_confirmDisabledRect; }
    [[nodiscard]] UI::Framework::ListElement& SelectionList() const { return *_allSelections; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void SetConfirmEnabled(bool enabled);
    void CloseItemTooltips() const;
    void RebuildPreview(const std::optional<std::string>& comparisonId);
    void ShowPreview();
    void OnElementPosition(const UI::Framework::EvtOnRequestElementPos& answer) const;
    // Reports a hero committed to a character slot to the road: "SUCCESS" or "FAILED" (a refusal or a transport
    // failure: the helpers' failure callback tells them apart for no one).
    static void ReportConfirmed(std::int32_t slot, const std::string& item, std::string_view status);

    std::int32_t _selectedSlot = 0;
    std::unique_ptr<LoadoutItemSubController> _currentPreviewController;
    std::optional<LoadoutSlotData> _currentPreviewData;
    std::shared_ptr<LoadoutItemSubController> _currentSelected;
    std::optional<LoadoutSlotData> _currentSelectedData;
    std::unique_ptr<FactionBonusSubController> _selectedFactionBonusOne;
    std::unique_ptr<FactionBonusSubController> _selectedFactionBonusTwo;
    std::shared_ptr<UI::Framework::ListElement> _allSelections;
    std::shared_ptr<UI::Framework::ButtonElement> _confirmBtn;
    std::shared_ptr<UI::Framework::ButtonElement> _backBtn;
    std::shared_ptr<UI::Framework::TextElement> _headerTxt;
    std::shared_ptr<UI::Framework::TextInputElement> _searchBar;
    std::shared_ptr<UI::Framework::RectElement> _viewLoadoutParent;
    std::shared_ptr<UI::Framework::RectElement> _confirmDisabledRect;
    std::shared_ptr<UI::Framework::RectElement> _goButtonRect;
    std::map<std::string, std::shared_ptr<LoadoutItemSubController>> _allSubControllers;
    std::vector<std::shared_ptr<LoadoutItemSubController>> _items;
    std::shared_ptr<LoadoutSlotHelper> _helper;
    std::string _owner;
    std::shared_ptr<CombatLoadoutSelectionScreenController*> m_self; // the answers' weak way back
    Ruvadi::Core::ChList _subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kCombatLoadoutSelectionScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<CombatLoadoutSelectionScreenController>(
        "Ruvadi.Combat.Presentation.CombatLoadoutSelectionScreenController");

} // namespace Ruvadi::Combat::Presentation
