#pragma once
// The craft overlay that the gear screens host until the avatar screens land: it shows a craft view with the
// gear's icon, a craft button and a close button, and an equip view. It records each entry it was asked to show;
// its craft button (and tests, through RunCraftResult) decides the craft's result at once, with no server call: a
// success runs the host's crafted action, a failure logs and leaves the craft view up. The close button hides its
// views and runs the host's close action. Made and disposed by its host; main thread.

#include "avatar/api/AvatarCollectableCraftController.h"
#include "ui/framework/controllers/BaseSubController.h"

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
class ImageElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class StandInCraftController final : public Avatar::AvatarCollectableCraftController,
                                     public Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "avatar.collectable_craft";
    static constexpr const char* kCraftFailed = "Crafting avatar collectable {0} failed {1}";

    StandInCraftController(std::string id, const std::string& parentControllerId, Action onCloseOverlay,
                           Action onGearCrafted);

    void ShowCraftPopup(const Progression::AvatarCollectableUIData& data) override;
    void ShowCostumeEquip() override;
    void Dispose() override {}

    // The craft's outcome for the entry shown last: success runs the crafted action; a failure logs the error
    // and keeps the craft view. Nothing happens while no entry is shown.
    void RunCraftResult(bool success, const std::string& error);
    // The close button.
    void Close();

    [[nodiscard]] const std::vector<Progression::AvatarCollectableUIData>& Shown() const { return _shown; }
    [[nodiscard]] Framework::RectElement& CraftView() const { return *_craftRect; }
    [[nodiscard]] Framework::RectElement& EquipView() const { return *_equipRect; }
    [[nodiscard]] Framework::ImageElement& GearImage() const { return *_gearImage; }
    [[nodiscard]] Framework::ButtonElement& CraftButton() const { return *_craftButton; }
    [[nodiscard]] Framework::ButtonElement& CloseButton() const { return *_closeButton; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    Action _onCloseOverlay;
    Action _onGearCrafted;
    std::vector<Progression::AvatarCollectableUIData> _shown;
    std::shared_ptr<Framework::RectElement> _craftRect;
    std::shared_ptr<Framework::RectElement> _equipRect;
    std::shared_ptr<Framework::ImageElement> _gearImage;
    std::shared_ptr<Framework::ButtonElement> _craftButton;
    std::shared_ptr<Framework::ButtonElement> _closeButton;
};

} // namespace Ruvadi::UI::Screens
