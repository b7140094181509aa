#pragma once
// One gear entry of the gear lists: the gear's icon and a button that hands the entry's data to its host. Bound to
// a hero's training reward (the collectable is the one the node tier awards) or to an owned collectable; a list
// re-binds its entries by position instead of making new ones. Made and disposed by its host; main thread.

#include "progression/api/AvatarCollectableUIData.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class AvatarCollectableSubController final : public Framework::BaseSubController
{
public:
    using PressAction = std::function<void(const Progression::AvatarCollectableUIData&)>;

    AvatarCollectableSubController(std::string id, const std::string& parentControllerId,
                                   Progression::AvatarCollectableUIData data, PressAction pressAction);

    // Re-binds the entry to the hero's node tier; the collectable id comes from the tier's award (empty without).
    void UpdateDataTrainingTierNode(const std::string& heroId, const std::string& nodeId, int tierIdx);
    // Re-binds the entry to an owned collectable.
    void UpdateDataBlueprint(const std::string& collectableId, const Protos::Gmt::AvatarCollectableProto* proto,
                             Progression::TierUIState state);
    void Dispose() override {}

    [[nodiscard]] const Progression::AvatarCollectableUIData& Data() const { return _data; }
    [[nodiscard]] Framework::RectElement& RectParent() const { return *_rectParent; }
    [[nodiscard]] Framework::ImageElement& GearImage() const { return *_gearImage; }
    [[nodiscard]] Framework::ButtonElement& Button() const { return *_button; }

private:
    void Show();

    Progression::AvatarCollectableUIData _data;
    PressAction _pressAction;
    std::shared_ptr<Framework::RectElement> _rectParent;
    std::shared_ptr<Framework::ImageElement> _gearImage;
    std::shared_ptr<Framework::ButtonElement> _button;
};

} // namespace Ruvadi::UI::Screens
