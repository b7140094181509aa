#pragma once
// The avatar part of the character-select screen: it shows the player's avatar model each time the screen opens
// (EvtStartCombatCharacterSelect), and a popup lists every fighting style (`FightingStyleType`, "None" to
// "Boomerang", entries "animkit_selection.ak_0" to "ak_19") from which the player picks the avatar's animation kit.
// The pick takes effect only when a fight starts (EvtConfirmCombatLoadout): the combat visuals manager's
// AvatarFightingStyle becomes it unless it is None, and both models are unloaded. Built once, the controller fixes
// the avatar's secondary style to Spellcaster. The road's hook hears each pick and each style a fight starts with
// (LoadoutRoad).
//
// Element ids, all under "Player_Avatar_Screen_Controller": the popup rect "rect_parent_popup" (hidden when built),
// the list "animkit_selection", buttons "btn_popup_close" and "btn_current_animkit", models "character_loader" and
// "playeravatar_loader".
//
// Made once by the UI manager from the app's controller table (kPlayerAvatarScreenControllerRow). Main thread only.

#include "combat/presentation/ui/AnimKitListItemSubController.h"
#include "core/ChList.h"
#include "core/constants/FightingStyleType.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class ModelElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class PlayerAvatarScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Player_Avatar_Screen_Controller";
    static constexpr const char* kPlayerAvatar = "PlayerAvatar";
    static constexpr const char* kEntryIdPrefix = "animkit_selection.ak_";

    PlayerAvatarScreenController();
    ~PlayerAvatarScreenController() override;
    PlayerAvatarScreenController(const PlayerAvatarScreenController&) = delete;
    PlayerAvatarScreenController& operator=(const PlayerAvatarScreenController&) = delete;

    // "ui.player_avatar_controller", from Error.
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void InitAnimKits();
    void SetAvaliableAnimKitsVisible(bool visible);
    void OnAnimKitSelected(const std::string& name);
    void LoadPlayerModel();
    void LoadModel(const std::string& characterId);
    void SetAnimKit();

    [[nodiscard]] Ruvadi::Core::Constants::FightingStyleType CurrentAnimKit() const { return _currentAnimKit; }
    [[nodiscard]] const std::vector<std::string>& AvailableAnimKits() const { return _availableAnimKits; }
    [[nodiscard]] const std::vector<std::shared_ptr<AnimKitListItemSubController>>& Entries() const
    {
        return _availableSubController;
    }
    [[nodiscard]] UI::Framework::RectElement& PopupParent() const { return *_popupParent; }
    [[nodiscard]] UI::Framework::ListElement& AnimKitList() const { return *_availableAnimKitList; }
    [[nodiscard]] UI::Framework::ButtonElement& PopupClose() const { return *_popupClose; }
    [[nodiscard]] UI::Framework::ButtonElement& CurrentAnimKitEntry() const { return *_currentAnimKitEntry; }
    [[nodiscard]] UI::Framework::ModelElement& ModelLoader() const { return *_modelLoader; }
    [[nodiscard]] UI::Framework::ModelElement& AvatarModelLoader() const { return *_avatarModelLoader; }

private:
    std::shared_ptr<UI::Framework::RectElement> _popupParent;
    std::shared_ptr<UI::Framework::ListElement> _availableAnimKitList;
    std::shared_ptr<UI::Framework::ButtonElement> _popupClose;
    std::shared_ptr<UI::Framework::ButtonElement> _currentAnimKitEntry;
    std::shared_ptr<UI::Framework::ModelElement> _modelLoader;
    std::shared_ptr<UI::Framework::ModelElement> _avatarModelLoader;
    std::vector<std::shared_ptr<AnimKitListItemSubController>> _availableSubController;
    std::vector<std::string> _availableAnimKits;
    Ruvadi::Core::Constants::FightingStyleType _currentAnimKit = Ruvadi::Core::Constants::FightingStyleType::None;
    Ruvadi::Core::ChList _chList;
};

inline constexpr UI::Framework::ControllerRegistrar kPlayerAvatarScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<PlayerAvatarScreenController>(
        "Ruvadi.Combat.Presentation.PlayerAvatarScreenController");

} // namespace Ruvadi::Combat::Presentation
