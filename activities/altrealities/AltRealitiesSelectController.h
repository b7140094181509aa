#pragma once
// The alternate-reality select: an overlay on the map screen with a snapping list of the realities open to the
// player, the selected reality's name, description, preview and its two factions (ally and enemy), the player's rift
// energy against its cap and against the switch cost, and a go button that asks IAltRealitiesManager to switch. When
// the server has answered a switch, a short new-reality banner shows over the map.
//
// Road of one visit: the map's reality-switch button sends EvtOpenRealitySelect (or the map opens with the overlay
// context "mapoverlay" = "realities"); the overlay selects the reality the player is in (the first listed one when the
// player's reality is empty or not listed), fills the list and sends EvtRealitySelectOpened. Each snap of the list
// selects an entry and recomputes its switch cost and the go button. Back or go sets the animator's "Visible" to
// false; its notification "alt_reality_select_hidden" closes the overlay (EvtRealitySelectClosed).
//
// Where this screen departs from the plain form, on purpose:
//   - the switch cost, the energy texts and the fill are recomputed on every selection, so B never shows A's cost;
//   - go takes presses exactly when the selected reality is not the current one and its cost is held (the server
//     checks again); its picture shows for another reality, greyed while the cost is not held;
//   - the fill is owned / cost kept within [0, 1], full for a cost of 0 or less;
//   - the list holds exactly the listed realities: entries past a shrunk list are disposed, so a snap can never
//     select an entry without a reality;
//   - a reality without both an ally and an enemy faction warns and hides the missing side's widgets; the selection,
//     its tweens and the go button still follow it.
//
// Made once per run by the UI manager from the app's controller table (kAltRealitiesSelectControllerRow). Main thread.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "engine/Color.h"
#include "protocol/world/AltReality.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
class TweenElement;
class ColorConfig;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::AltRealities
{

class AltRealitiesRealitySubController;

class AltRealitiesSelectController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "AltRealitiesSelect_Controller";
    static constexpr const char* RiftEnergyId = "Currency_RiftEnergy";
    static constexpr const char* ANIMATOR_VISIBILITY_PARAM = "Visible";
    static constexpr const char* kHiddenNotification = "alt_reality_select_hidden";
    static constexpr const char* kEntryPrefix = "reality_sub_";
    static constexpr const char* kListId = "reality_list";
    static constexpr const char* kProgressFormatKey = "UI.Label.progress_format";
    static constexpr const char* kGoKey = "UI.Label.go_btn";
    static constexpr const char* kNewRealityKey = "UI.Alt_Realities.new_reality_txt";

    AltRealitiesSelectController();
    ~AltRealitiesSelectController() override;
    AltRealitiesSelectController(const AltRealitiesSelectController&) = delete;
    AltRealitiesSelectController& operator=(const AltRealitiesSelectController&) = delete;

    // "ui.alt_realities_select_screen_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    // The elements held in fields, in the order of their table.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void OpenRealitySelect();
    void CloseRealitySelect();
    // The list's snapped-entry action; an index outside the list is ignored.
    void OnRealitySelected(int index);
    // The rift energy the selected reality's switch costs: the count of the cost box's last item whose vault item id
    // holds "Currency_RiftEnergy"; 0 without a cost box, items or such an item.
    [[nodiscard]] int GetRiftEnergyCost() const;
    void UpdateRiftEnergyCost(int owned, int needed, int cap);
    void EnableRealityBanner();
    // 0xRRGGBB to an opaque colour (the top byte is ignored).
    [[nodiscard]] static Engine::Color Int2Color(int color);

    void OnBackClicked();
    void OnGoClicked();
    void OnRightClicked();
    void OnLeftClicked();

    [[nodiscard]] bool IsOpen() const { return _isAltRealitiesOpen; }
    [[nodiscard]] const std::string& SelectedRealityId() const { return _selectedRealityId; }
    [[nodiscard]] int SelectedRealityIdx() const { return _selectedRealityIdx; }
    // What the energy texts show now: owned, cap and the switch cost.
    [[nodiscard]] int Owned() const { return m_owned; }
    [[nodiscard]] int Cap() const { return m_cap; }
    [[nodiscard]] int Cost() const { return m_cost; }
    // The go button would send a switch.
    [[nodiscard]] bool GoEnabled() const;
    [[nodiscard]] const std::vector<std::shared_ptr<AltRealitiesRealitySubController>>& Entries() const
    {
        return _realitySubControllers;
    }

    [[nodiscard]] UI::Framework::AnimatorElement& Animator() const { return *_animator; }
    [[nodiscard]] UI::Framework::RectElement& MainRect() const { return *_mainRect; }
    [[nodiscard]] UI::Framework::RectElement& NewRealityRect() const { return *_newRealityRect; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_realityName; }
    [[nodiscard]] UI::Framework::TextElement& DescText() const { return *_realityDesc; }
    [[nodiscard]] UI::Framework::TextElement& ProgressText() const { return *_riftEnergyProgressTxt; }
    [[nodiscard]] UI::Framework::TextElement& CostText() const { return *_costTxt; }
    [[nodiscard]] UI::Framework::TextElement& NewRealityText() const { return *_newRealityTxt; }
    [[nodiscard]] UI::Framework::TextElement& Faction1Text() const { return *_faction1Txt; }
    [[nodiscard]] UI::Framework::TextElement& Faction2Text() const { return *_faction2Txt; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::ButtonElement& GoButton() const { return *_goButton; }
    [[nodiscard]] UI::Framework::ButtonElement& RightButton() const { return *_listRightButton; }
    [[nodiscard]] UI::Framework::ButtonElement& LeftButton() const { return *_listLeftButton; }
    [[nodiscard]] UI::Framework::ListElement& RealityList() const { return *_realityList; }
    [[nodiscard]] UI::Framework::ImageElement& ProgressFill() const { return *_riftEnergyProgressFill; }
    [[nodiscard]] UI::Framework::ImageElement& GoImage() const { return *_goImg; }
    [[nodiscard]] UI::Framework::ImageElement& Preview() const { return *_realityPreview; }
    [[nodiscard]] UI::Framework::ImageElement& Faction1Image() const { return *_faction1Img; }
    [[nodiscard]] UI::Framework::ImageElement& Faction2Image() const { return *_faction2Img; }
    [[nodiscard]] UI::Framework::ImageElement& RightArrowImage() const { return *_listRightButtonImg; }
    [[nodiscard]] UI::Framework::ImageElement& LeftArrowImage() const { return *_listLeftButtonImg; }
    [[nodiscard]] UI::Framework::TweenElement& BannerIn() const { return *_newRealityBannerTweenIn; }
    [[nodiscard]] UI::Framework::TweenElement& BannerOut() const { return *_newRealityBannerTweenOut; }

private:
    void SetRealityData();
    void PopulateRealityList();
    void SetRealityTexts();
    void SetFactions();
    // Owned and cap from the inventory and the vault item's template, the cost for the reality selected now.
    void RefreshRiftEnergy();
    void UpdateGoButton();
    void SetVisible(bool visible);
    void SendRealitySelectOpenedTrigger() const;
    void SendRealitySelectClosedTrigger() const;
    void OnScreenOpened();
    void OnSystemBackPressed();
    void OnVaultItemUpdated(const std::string& itemId, int quantity);
    [[nodiscard]] std::string CurrentRealityId() const;

    std::shared_ptr<UI::Framework::AnimatorElement> _animator;
    std::shared_ptr<UI::Framework::RectElement> _mainRect;
    std::shared_ptr<UI::Framework::RectElement> _newRealityRect;
    std::shared_ptr<UI::Framework::TextElement> _realityName;
    std::shared_ptr<UI::Framework::TextElement> _realityDesc;
    std::shared_ptr<UI::Framework::TextElement> _riftEnergyProgressTxt;
    std::shared_ptr<UI::Framework::TextElement> _costTxt;
    std::shared_ptr<UI::Framework::TextElement> _goTxt;
    std::shared_ptr<UI::Framework::TextElement> _newRealityTxt;
    std::shared_ptr<UI::Framework::TextElement> _faction1Txt;
    std::shared_ptr<UI::Framework::TextElement> _faction2Txt;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::ButtonElement> _goButton;
    std::shared_ptr<UI::Framework::ButtonElement> _listRightButton;
    std::shared_ptr<UI::Framework::ButtonElement> _listLeftButton;
    std::shared_ptr<UI::Framework::ListElement> _realityList;
    std::shared_ptr<UI::Framework::ImageElement> _riftEnergyProgressFill;
    std::shared_ptr<UI::Framework::ImageElement> _newRealityBanner;
    std::shared_ptr<UI::Framework::ImageElement> _goImg;
    std::shared_ptr<UI::Framework::ImageElement> _realityPreview;
    std::shared_ptr<UI::Framework::ImageElement> _faction1Img;
    std::shared_ptr<UI::Framework::ImageElement> _faction2Img;
    std::shared_ptr<UI::Framework::ImageElement> _listRightButtonImg;
    std::shared_ptr<UI::Framework::ImageElement> _listLeftButtonImg;
    std::shared_ptr<UI::Framework::TweenElement> _newRealityBannerTweenIn;
    std::shared_ptr<UI::Framework::TweenElement> _newRealityBannerTweenOut;

    Core::ChList _chList;
    // Read when the overlay opens; none without a UI manager.
    const UI::Framework::ColorConfig* _colorConfig = nullptr;
    bool _updateContextualDataOnClose = false;
    bool _isAltRealitiesOpen = false;
    int _visibleHash = 0;
    State::IAltRealitiesManager::RealityData _realityData;
    std::string _selectedRealityId;
    int _selectedRealityIdx = 0;
    Protos::Gmt::AltRealityProto _selectedRealityProto;
    std::vector<std::shared_ptr<AltRealitiesRealitySubController>> _realitySubControllers;
    int m_owned = 0;
    int m_cap = 0;
    int m_cost = 0;
    // Switch replies that come after the controller went find it expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

inline constexpr UI::Framework::ControllerRegistrar kAltRealitiesSelectControllerRow =
    UI::Framework::ControllerRegistrar::Of<AltRealitiesSelectController>(
        "Ruvadi.AltReality.AltRealitiesSelectController");

} // namespace Ruvadi::Activities::AltRealities
