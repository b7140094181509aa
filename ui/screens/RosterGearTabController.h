#pragma once
// The roster's gear tab: three lists of gear entries (craftable, lacking materials, crafted) drawn from the unlocked
// heroes' training rewards and the player's owned collectables and blueprints, rebuilt whenever a screen opens over
// the roster and after each craft. Entries are re-bound by position and the surplus trimmed from the end; a list
// element is given its entries again only when one was made or removed. Tapping an entry opens the craft overlay
// over a veil; a successful craft rebuilds the lists and shows the gear stats popup, whose dismissal switches the
// overlay to its equip view. The three tab buttons only switch which tab and header are lit. The one instance is
// made by the UI manager from the app's controller table (kRosterGearTabControllerRow). Main thread.

#include "core/ChList.h"
#include "progression/api/IAvatarCollectableCard.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/GearStatsPopupController.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Avatar
{
class AvatarCollectableCraftController;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class RectElement;
struct EvtScreenOpened;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class RosterGearTabController final : public Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "RosterGearTab_Controller";
    static constexpr const char* GEAR_SUBCONTROLLER_ID = "GearStatsPopup_Controller";
    static constexpr const char* AVATAR_SUBCONTROLLER_ID = "AvatarCollectablePopup_Controller";
    static constexpr const char* CRAFTABLE_LIST_ELEMENT_ID = "craftable_list";
    static constexpr const char* NOT_ENOUGH_MATS_ELEMENT_ID = "not_enough_mats_list";
    static constexpr const char* CRAFTED_LIST_ELEMENT_ID = "crafted_list";
    static constexpr const char* kCraftablePrefix = "craftable_list.list_sub";
    static constexpr const char* kNotEnoughMatsPrefix = "not_enough_mats_list.list_sub";
    static constexpr const char* kCraftedPrefix = "crafted_list.list_sub";
    static constexpr const char* kLogGroup = "ui.roster_gear_tab";

    // The training cards (IAvatarCollectableCardFactory); none without the factory.
    using Entries = std::vector<std::shared_ptr<Progression::IAvatarCollectableCard>>;

    RosterGearTabController();
    ~RosterGearTabController() override;
    RosterGearTabController(const RosterGearTabController&) = delete;
    RosterGearTabController& operator=(const RosterGearTabController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    void UpdateAllLists();
    void ShowCraftPopup(const Progression::AvatarCollectableUIData& data);
    void OnCloseCraftOverlay();
    void OnGearCrafted();
    void DismissGearPopup();
    void OnScreenOpened(const Framework::EvtScreenOpened& evt);
    void OnCraftableButtonPressed();
    void OnNotEnoughMatsButtonPressed();
    void OnCraftedButtonPressed();

    // Re-binds the entry at index or appends a new one; true when one was made.
    bool AddToListAllyReward(Entries& list, const std::string& prefix, std::size_t index, const std::string& heroId,
                             const std::string& nodeId);
    bool AddToListAvatarCollectable(Entries& list, const std::string& prefix, std::size_t index,
                                    const std::string& collectableId, const Protos::Gmt::AvatarCollectableProto& proto,
                                    bool crafted);
    // Removes entries from the end until at most max are left; true when any was removed.
    static bool CleanupExtras(Entries& list, std::size_t max);
    // A card under the tab's controller whose craft opens the craft overlay; null without the card factory.
    [[nodiscard]] std::shared_ptr<Progression::IAvatarCollectableCard>
    MakeCard(std::string id, Progression::AvatarCollectableUIData data);

    [[nodiscard]] const Entries& CraftableEntries() const { return _craftableSubControllers; }
    [[nodiscard]] const Entries& NotEnoughMaterialsEntries() const { return _notEnoughMaterialsSubControllers; }
    [[nodiscard]] const Entries& CraftedEntries() const { return _craftedSubControllers; }
    [[nodiscard]] GearStatsPopupController& GearStatsPopup() { return _gearStatsPopup; }
    [[nodiscard]] const GearStatsPopupController& GearStatsPopup() const { return _gearStatsPopup; }
    [[nodiscard]] Avatar::AvatarCollectableCraftController& CraftOverlay() const
    {
        return *_avatarCollectableCraftController;
    }

    [[nodiscard]] Framework::RectElement& CraftableRect() const { return *_craftableRect; }
    [[nodiscard]] Framework::RectElement& NotEnoughMatsRect() const { return *_notEnoughMatsRect; }
    [[nodiscard]] Framework::RectElement& CraftedRect() const { return *_craftedRect; }
    [[nodiscard]] Framework::RectElement& PopupVeil() const { return *_popupVeilRect; }
    [[nodiscard]] Framework::RectElement& CraftableTabDisabled() const { return *_craftableTabDisabledRect; }
    [[nodiscard]] Framework::RectElement& CraftableTabEnabled() const { return *_craftableTabEnabledRect; }
    [[nodiscard]] Framework::RectElement& NotEnoughMatsTabDisabled() const { return *_notEnoughMatsTabDisabledRect; }
    [[nodiscard]] Framework::RectElement& NotEnoughMatsTabEnabled() const { return *_notEnoughMatsTabEnabledRect; }
    [[nodiscard]] Framework::RectElement& CraftedTabDisabled() const { return *_craftedTabDisabledRect; }
    [[nodiscard]] Framework::RectElement& CraftedTabEnabled() const { return *_craftedTabEnabledRect; }
    [[nodiscard]] Framework::RectElement& CraftableHeader() const { return *_craftableHeaderRect; }
    [[nodiscard]] Framework::RectElement& NotEnoughMatsHeader() const { return *_notEnoughMatsHeaderRect; }
    [[nodiscard]] Framework::RectElement& CraftedHeader() const { return *_craftedHeaderRect; }
    [[nodiscard]] Framework::ButtonElement& CraftableTabButton() const { return *_craftableTabButton; }
    [[nodiscard]] Framework::ButtonElement& NotEnoughMatsTabButton() const { return *_notEnoughMatsTabButton; }
    [[nodiscard]] Framework::ButtonElement& CraftedTabButton() const { return *_craftedTabButton; }
    [[nodiscard]] Framework::ListElement& CraftableList() const { return *_craftableList; }
    [[nodiscard]] Framework::ListElement& NotEnoughMaterialsList() const { return *_notEnoughMaterialsList; }
    [[nodiscard]] Framework::ListElement& CraftedList() const { return *_craftedList; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // The tab lit by a press: 0 craftable, 1 not enough, 2 crafted.
    void ShowTab(int tab);

    std::shared_ptr<Framework::RectElement> _craftableRect;
    std::shared_ptr<Framework::RectElement> _notEnoughMatsRect;
    std::shared_ptr<Framework::RectElement> _craftedRect;
    std::shared_ptr<Framework::RectElement> _popupVeilRect;
    std::shared_ptr<Framework::RectElement> _craftableTabDisabledRect;
    std::shared_ptr<Framework::RectElement> _craftableTabEnabledRect;
    std::shared_ptr<Framework::RectElement> _notEnoughMatsTabDisabledRect;
    std::shared_ptr<Framework::RectElement> _notEnoughMatsTabEnabledRect;
    std::shared_ptr<Framework::RectElement> _craftedTabDisabledRect;
    std::shared_ptr<Framework::RectElement> _craftedTabEnabledRect;
    std::shared_ptr<Framework::RectElement> _craftableHeaderRect;
    std::shared_ptr<Framework::RectElement> _notEnoughMatsHeaderRect;
    std::shared_ptr<Framework::RectElement> _craftedHeaderRect;
    std::shared_ptr<Framework::ButtonElement> _craftableTabButton;
    std::shared_ptr<Framework::ButtonElement> _notEnoughMatsTabButton;
    std::shared_ptr<Framework::ButtonElement> _craftedTabButton;
    std::shared_ptr<Framework::ListElement> _craftableList;
    std::shared_ptr<Framework::ListElement> _notEnoughMaterialsList;
    std::shared_ptr<Framework::ListElement> _craftedList;
    Entries _craftableSubControllers;
    Entries _notEnoughMaterialsSubControllers;
    Entries _craftedSubControllers;
    GearStatsPopupController _gearStatsPopup;
    std::unique_ptr<Avatar::AvatarCollectableCraftController> _avatarCollectableCraftController;
    Core::ChList _chList;
};

inline constexpr Framework::ControllerRegistrar kRosterGearTabControllerRow =
    Framework::ControllerRegistrar::Of<RosterGearTabController>("Ruvadi.Roster.UI.RosterGearTabController");

} // namespace Ruvadi::UI::Screens
