#pragma once
// The construction panel of a POI whose live data in the current reality is a construction site: the two factions
// building it with their contributions so far, the site's level and the progress toward the next one, the countdown
// to the end of the bonus contribution time, and the contribution itself: a faction, one of the vault items that
// count for it (the rows of FactionBaseItemSelectSubController), an amount on the slider and the contribute button.
// The server decides the contribution; the panel shows the answer it gets.
//
// Road of one visit: the landing screen's EvtCurrentPoiObject and the subscribed-object pushes (107) bring the live
// object; a construction site shows the panel (it makes its own "faction_select" rect active, nothing else shows
// it), anything else cleans it up and hides it, as does a deselection (EvtPoiDeselected) while the POI screen, the
// map or no screen is current. Contribute stays disabled until an item row is selected, and the amount sent is
// clamped to the selected stack. A contribution goes out as POIConstructionMessageProto through IGameRpc; the button
// is hidden until the answer, and a transport failure restores it as a success does. Presses and state go to the
// road hook (MapScreenRoadObserver): OnConstructionState after each refresh of the level and progress, OnContribute
// with the item's name, the amount and the response's name (or the transport failure's name), OnMapScreenButton for
// each button pressed (a row's as "<row>.btn_select").
//
// What the view binds (each id is "faction_select." and the element id):
//   rects "faction_select" (the whole panel), "item_parent_rect" (the item list's drawer), "contribution_parent_rect"
//   (the slider, its texts and contribute); images "total_contribution_bar_fill" (its scale's x is the progress
//   toward the next level, 0 to 1), "contribute_faction_icon_1", "contribute_faction_icon_2"; texts
//   "total_contribution_text", "total_contribution_faction_level_text", "poi_time_left_label",
//   "contribute_faction_text_1", "contribute_faction_text_2", "contribution_value_faction_1",
//   "contribution_value_faction_2", "poi_contribute_to_faction", "contribute_max_amount",
//   "contribute_current_selection" (the amount that would be sent), "item_select_button_text"; buttons
//   "contribute", "contribute_select_faction_1", "contribute_select_faction_2", "item_select_button"; the slider
//   "contribute_slider" (its range is 0 to the selected stack; the values the player picks reach OnSliderChanged);
//   the count-down "contribution_end_timer" (the end of the bonus time, milliseconds of UTC time); the list
//   "fbs_list_items", whose rows "fbs_list_items.fbs_item_sub_<i>" bind "<row>.txt_item_name",
//   "<row>.txt_item_quantity" and the button "<row>.btn_select".
//
// Made once per run by the UI manager from the app's controller table (kFactionBaseSelectFactionControllerRow).
// Main thread only.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class ValueCurveTableProto_TableEntryProto;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CountDownElement;
class ImageElement;
class ListElement;
class RectElement;
class SliderElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Map::Screens
{

// One row of the item list: a vault item that counts for the selected faction and the player's stack of it.
class FactionBaseItemSelectSubController final : public UI::Framework::BaseSubController
{
public:
    // (item name, quantity, item id)
    using Selected = std::function<void(const std::string&, std::int32_t, const std::string&)>;

    FactionBaseItemSelectSubController(std::string id, const std::string& parentControllerId,
                                       const Protos::Gmt::VaultItemProto& item,
                                       Protos::Inventory::PlayerVaultItem stack, Selected onSelected);

    // "faction_base_item_subcontroller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    void Dispose() override {}
    // What the row's button does: the selection with this row's item, for a stack that holds some.
    void Select() const;

    [[nodiscard]] const Protos::Inventory::PlayerVaultItem& Stack() const { return m_stack; }
    [[nodiscard]] const std::string& ItemName() const { return m_itemName; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_nameText; }
    [[nodiscard]] UI::Framework::TextElement& QuantityText() const { return *_quantityText; }
    [[nodiscard]] UI::Framework::ButtonElement& SelectButton() const { return *_selectButton; }

private:
    std::string m_itemName;
    Protos::Inventory::PlayerVaultItem m_stack;
    Selected _onSelected;
    std::shared_ptr<UI::Framework::TextElement> _nameText;
    std::shared_ptr<UI::Framework::TextElement> _quantityText;
    std::shared_ptr<UI::Framework::ButtonElement> _selectButton;
};

class FactionBaseSelectFactionController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "faction_select";
    static constexpr const char* kItemRowPrefix = "fbs_item_sub_";
    static constexpr std::int64_t kMinuteMs = 60000;
    static constexpr const char* kSettingsName = "DefaultConstructionSiteConfig";
    static constexpr float kSliderMin = 0.0F;
    static constexpr float kSliderMaxInitial = 100.0F;
    static constexpr const char* kPoiScreenId = "poioverview";
    static constexpr const char* kMapScreenId = "map";
    static constexpr const char* kTotalContributionKey =
        "UI.PoiOverview.FactionSelection.faction_select.total_contribution_txt";
    static constexpr const char* kNoChoicesError = "Construction site poi object is null or dont have faction choices";
    static constexpr const char* kRefusedError = "Faction selection failed";

    FactionBaseSelectFactionController();
    ~FactionBaseSelectFactionController() override;
    FactionBaseSelectFactionController(const FactionBaseSelectFactionController&) = delete;
    FactionBaseSelectFactionController& operator=(const FactionBaseSelectFactionController&) = delete;

    // "ui.faction_select", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The elements held in fields, in the order of their table.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Drops the subscriptions and cleans up; also run by the destructor.
    void Dispose();

    // The site's progress toward its next level: the contribution still counted toward it and the step of the
    // contribution curve it needs. At the highest level (no row reaches the next one) the last step, shown full.
    struct LevelProgress
    {
        std::int64_t Progress = 0;
        std::int64_t Needed = 0;
        friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
    };
    // The curve's rows pair a contribution amount (In) with the level it reaches (Out). A curve of fewer than two
    // rows has no step to measure and is refused.
    [[nodiscard]] static Core::Result<LevelProgress>
    ComputeLevelProgress(std::int64_t total, const std::vector<Protos::Gmt::ValueCurveTableProto_TableEntryProto>& rows,
                         std::int32_t level);

    // The live object of the POI shown (EvtCurrentPoiObject, the 107 push).
    void SetCurrentPoi(const std::optional<Protos::PoiObjectProto>& poiObject);
    // The faction buttons (0 or 1).
    void SelectFaction(std::size_t index);
    // A value the player chose on the slider.
    void OnSliderChanged(float value);
    void OnContributePressed();

    [[nodiscard]] bool HoldsSite() const { return _poiObject.has_value(); }
    [[nodiscard]] const std::string& FactionName() const { return _factionName; }
    [[nodiscard]] std::int32_t Amount() const { return _amount; }
    [[nodiscard]] const std::optional<std::string>& SelectedItemId() const { return _selectedVaultItemId; }
    [[nodiscard]] std::int32_t SelectedQuantity() const { return m_selectedQuantity; }
    // Contribute would send: an item is selected and the button is shown and enabled.
    [[nodiscard]] bool ContributeEnabled() const;
    [[nodiscard]] const std::vector<std::shared_ptr<FactionBaseItemSelectSubController>>& ItemRows() const
    {
        return _subControllersItems;
    }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& ItemParentRect() const { return *_itemParentRect; }
    [[nodiscard]] UI::Framework::RectElement& ContributionParentRect() const { return *_contributionParentRect; }
    [[nodiscard]] UI::Framework::ImageElement& TotalFill() const { return *_totalContriFill; }
    [[nodiscard]] UI::Framework::ImageElement& FactionIcon(std::size_t index) const
    {
        return index == 0 ? *_factionIcon1 : *_factionIcon2;
    }
    [[nodiscard]] UI::Framework::TextElement& TotalText() const { return *_totalContriFillText; }
    [[nodiscard]] UI::Framework::TextElement& LevelText() const { return *_totalContriLevelText; }
    [[nodiscard]] UI::Framework::TextElement& TimeLeftLabel() const { return *_timeLeftLabel; }
    [[nodiscard]] UI::Framework::TextElement& FactionLabel(std::size_t index) const
    {
        return index == 0 ? *_factionLabel1 : *_factionLabel2;
    }
    [[nodiscard]] UI::Framework::TextElement& FactionAmount(std::size_t index) const
    {
        return index == 0 ? *_factionContriAmt1 : *_factionContriAmt2;
    }
    [[nodiscard]] UI::Framework::TextElement& ContributeToText() const { return *_factionLabelContriTo; }
    [[nodiscard]] UI::Framework::TextElement& MaxAmountText() const { return *_maxAmtText; }
    [[nodiscard]] UI::Framework::TextElement& CurrentSelectionText() const { return *_currentSelectSliderText; }
    [[nodiscard]] UI::Framework::TextElement& ItemSelectButtonText() const { return *_selectItemButtonName; }
    [[nodiscard]] UI::Framework::ListElement& ItemList() const { return *_itemList; }
    [[nodiscard]] UI::Framework::CountDownElement& CountDown() const { return *_countDownTimer; }
    [[nodiscard]] UI::Framework::SliderElement& Slider() const { return *_slider; }
    [[nodiscard]] UI::Framework::ButtonElement& ContributeButton() const { return *_contributeBtn; }
    [[nodiscard]] UI::Framework::ButtonElement& FactionButton(std::size_t index) const
    {
        return index == 0 ? *_factionSelectBtn1 : *_factionSelectBtn2;
    }
    [[nodiscard]] UI::Framework::ButtonElement& ItemSelectButton() const { return *_itemSelectButton; }

private:
    void Init();
    void RefreshChoices();
    void RefreshItems();
    void SetContributionVisible(bool visible);
    void OnItemSelected(const std::string& itemName, std::int32_t quantity, const std::string& itemId);
    void OnContributeAnswered(const std::string& itemName, std::int32_t amount, std::string_view response,
                              bool restoreButton);
    void SetCountdown(std::uint64_t startTime);
    void CleanUp();
    void DisposeRows();
    void OnPoiDeselected();
    void ReportButton(const char* elementId) const;

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> _itemParentRect;
    std::shared_ptr<UI::Framework::RectElement> _contributionParentRect;
    std::shared_ptr<UI::Framework::ImageElement> _totalContriFill;
    std::shared_ptr<UI::Framework::ImageElement> _factionIcon1;
    std::shared_ptr<UI::Framework::ImageElement> _factionIcon2;
    std::shared_ptr<UI::Framework::TextElement> _totalContriFillText;
    std::shared_ptr<UI::Framework::TextElement> _totalContriLevelText;
    std::shared_ptr<UI::Framework::TextElement> _timeLeftLabel;
    std::shared_ptr<UI::Framework::TextElement> _factionLabel1;
    std::shared_ptr<UI::Framework::TextElement> _factionLabel2;
    std::shared_ptr<UI::Framework::TextElement> _factionContriAmt1;
    std::shared_ptr<UI::Framework::TextElement> _factionContriAmt2;
    std::shared_ptr<UI::Framework::TextElement> _factionLabelContriTo;
    std::shared_ptr<UI::Framework::TextElement> _maxAmtText;
    std::shared_ptr<UI::Framework::TextElement> _currentSelectSliderText;
    std::shared_ptr<UI::Framework::TextElement> _selectItemButtonName;
    std::shared_ptr<UI::Framework::ListElement> _itemList;
    std::shared_ptr<UI::Framework::CountDownElement> _countDownTimer;
    std::shared_ptr<UI::Framework::SliderElement> _slider;
    std::shared_ptr<UI::Framework::ButtonElement> _contributeBtn;
    std::shared_ptr<UI::Framework::ButtonElement> _factionSelectBtn1;
    std::shared_ptr<UI::Framework::ButtonElement> _factionSelectBtn2;
    std::shared_ptr<UI::Framework::ButtonElement> _itemSelectButton;

    std::optional<Protos::PoiObjectProto> _poiObject;
    Protos::PoiObjectProto_PoiData _poiData;
    std::string _factionName;
    std::int32_t _amount = 0;
    std::vector<std::shared_ptr<FactionBaseItemSelectSubController>> _subControllersItems;
    std::optional<std::string> _selectedVaultItemId;
    std::string m_selectedItemName;
    std::int32_t m_selectedQuantity = 0;
    // A contribution is on its way: the button stays hidden until it is answered.
    bool m_contributing = false;
    // Replies of contributions sent before the panel went away find it expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    Core::ChList _ch;
};

inline constexpr UI::Framework::ControllerRegistrar kFactionBaseSelectFactionControllerRow =
    UI::Framework::ControllerRegistrar::Of<FactionBaseSelectFactionController>(
        "Ruvadi.Map.UI.FactionBaseSelectFactionController");

} // namespace Ruvadi::Map::Screens
