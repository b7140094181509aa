#pragma once
// The preset window of the player profile: one slot per default preset slot of the avatar configuration, each
// available or locked by its condition, with the selected one marked. Pressing an available slot asks the avatar
// editor to switch to it (EvtAvatarPresetIndexUpdated, whose completion marks the slot); a locked slot only shows
// that it is locked. The first player profile record after construction selects its active preset. Made once by the
// UI manager from the app's controller table (the slots with it); main thread only.

#include "core/ChList.h"
#include "core/ChListenerResult.h"
#include "protocol/heroes/AvatarConfigValues.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Protos
{
class PlayerProfileProto;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

// One slot of the preset window: id "list_preset.preset_sub_" + index, its elements that id + a suffix.
class PlayerProfilePresetSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* _buttonId = ".button";
    static constexpr const char* _selectedId = ".selected";
    static constexpr const char* _lockedId = ".locked";
    static constexpr const char* _availableId = ".available";
    static constexpr const char* _slotTextId = ".slot";
    static constexpr const char* _slotLocKey = "UI.PlayerProfilePreset.SlotText";

    PlayerProfilePresetSubController(std::string id, std::string parentId, int index,
                                     Protos::Gmt::AvatarPresetSlot presetSlot, std::function<void(int)> onClick);

    // Shows whether the slot's condition holds now.
    void UpdateState();
    void UpdateSelectedIndex(int selectedIndex);
    void Dispose() override {}

    [[nodiscard]] int Index() const { return _index; }
    // Whether the slot's condition held at the last update.
    [[nodiscard]] bool Available() const { return m_available; }
    [[nodiscard]] UI::Framework::RectElement& SelectedRect() const { return *_selectedRect; }
    [[nodiscard]] UI::Framework::RectElement& LockedRect() const { return *_lockedRect; }
    [[nodiscard]] UI::Framework::RectElement& AvailableRect() const { return *_availableRect; }
    [[nodiscard]] UI::Framework::ButtonElement& Button() const { return *_button; }
    [[nodiscard]] UI::Framework::TextElement& SlotText() const { return *_slotText; }

private:
    std::string _parentId;
    int _index = 0;
    Protos::Gmt::AvatarPresetSlot _presetSlot;
    bool m_available = false;
    std::shared_ptr<UI::Framework::RectElement> _selectedRect;
    std::shared_ptr<UI::Framework::RectElement> _lockedRect;
    std::shared_ptr<UI::Framework::RectElement> _availableRect;
    std::shared_ptr<UI::Framework::ButtonElement> _button;
    std::shared_ptr<UI::Framework::TextElement> _slotText;
};

class PlayerProfilePresetController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* ControllerId = "PlayerProfilePreset";
    static constexpr const char* kLogGroup = "ui.player_profile_preset";
    static constexpr const char* _presetListId = "list_preset";
    static constexpr const char* _presetListSubId = "list_preset.preset_sub_";
    static constexpr const char* kNoConfig = "Cannot create preset subcontrollers with null config data.";

    PlayerProfilePresetController();
    ~PlayerProfilePresetController() override;
    PlayerProfilePresetController(const PlayerProfilePresetController&) = delete;
    PlayerProfilePresetController& operator=(const PlayerProfilePresetController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void CreateSubControllers();
    // A slot pressed: an available one is selected, a locked one only shows it is locked.
    void OnPresetClicked(int index);
    void SetPreset(int index);
    [[nodiscard]] Core::ChListenerResult OnChannel(const Protos::PlayerProfileProto& profile);
    void OnOpenPresetWindow();
    void OnClosePresetWindow();
    void UpdateSubControllers();

    [[nodiscard]] const std::vector<std::shared_ptr<PlayerProfilePresetSubController>>& Slots() const
    {
        return _presetSubControllers;
    }
    [[nodiscard]] UI::Framework::RectElement& WindowRect() const { return *_windowRect; }
    [[nodiscard]] UI::Framework::ListElement& PresetList() const { return *_presetList; }
    [[nodiscard]] UI::Framework::ButtonElement& OpenButton() const { return *_openPresetWindowButton; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::ButtonElement& BackgroundButton() const { return *_backgroundButton; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::shared_ptr<UI::Framework::RectElement> _windowRect;
    std::shared_ptr<UI::Framework::ListElement> _presetList;
    std::shared_ptr<UI::Framework::ButtonElement> _openPresetWindowButton;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::ButtonElement> _backgroundButton;
    std::vector<std::shared_ptr<PlayerProfilePresetSubController>> _presetSubControllers;
    Core::ChList _subscriptions;
    // A completion the editor runs after the controller is gone finds this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

inline constexpr UI::Framework::ControllerRegistrar kPlayerProfilePresetControllerRow =
    UI::Framework::ControllerRegistrar::Of<PlayerProfilePresetController>(
        "Ruvadi.Scripts.UI.PlayerProfile.PlayerProfilePresetController");

} // namespace Ruvadi::Social::Profile
