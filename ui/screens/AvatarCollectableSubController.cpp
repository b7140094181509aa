/*
 * Keeps one data record and draws it as a gear icon with a button. Each way of binding, at
 * construction or later, first replaces or completes _data and then calls Show, which derives the
 * icon from the collectable id alone. For a training reward that id is looked up through AwardOf;
 * for an owned collectable it comes from the caller.
 */
#include "ui/screens/AvatarCollectableSubController.h"

#include "core/Singleton.h"
#include "progression/api/ITrainingManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

// The collectable that the hero's node tier awards; empty when there is no such tier or award.
std::string AwardOf(const std::string& heroId, const std::string& nodeId, int tierIdx)
{
    const auto* training = Core::Singleton<Progression::ITrainingManager>::Get();
    const auto* tier = training != nullptr ? training->GetTrainingNodeTier(heroId, nodeId, tierIdx) : nullptr;
    // The case test must come before the read below, since a tier's effect can hold another kind
    // of reward. A missing manager, tier or effect also ends here with an empty id.
    if (tier == nullptr || !tier->TierEffect ||
        tier->TierEffect->EffectCase() != Protos::Gmt::TierEffect::EffectOneofCase::AvatarCollectable)
        return {};
    return tier->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable;
}

} // namespace

AvatarCollectableSubController::AvatarCollectableSubController(std::string id, const std::string& parentControllerId,
                                                               Progression::AvatarCollectableUIData data,
                                                               PressAction pressAction)
    : BaseSubController(std::move(id)), _data(std::move(data)), _pressAction(std::move(pressAction)),
      _rectParent(Framework::MakeElement<Framework::RectElement>(ElementId("rect_parent"), parentControllerId, true)),
      _gearImage(Framework::MakeElement<Framework::ImageElement>(ElementId("gear_img"), parentControllerId,
                                                                 std::string(), 1.0F)),
      _button(Framework::MakeElement<Framework::ButtonElement>(
          ElementId("btn"), parentControllerId, std::string(), std::string(),
          [this]
          {
              // _data is read at the moment of the press, so a re-bound entry hands over its
              // present data, not what it was built with.
              if (_pressAction)
                  _pressAction(_data);
          },
          Framework::TextReferenceList()))
{
    // An id that came with the data wins; the award is looked up only for hero data without one.
    if (!_data.CharacterId.empty() && _data.AvatarCollectableId.empty())
        _data.AvatarCollectableId = AwardOf(_data.CharacterId, _data.NodeId, _data.TierIdx);
    Show();
}

void AvatarCollectableSubController::UpdateDataTrainingTierNode(const std::string& heroId, const std::string& nodeId,
                                                                int tierIdx)
{
    // ShowLevel is carried over from the old record. The id is looked up anew every time, because
    // the one held so far belongs to the previous binding.
    _data = Progression::AvatarCollectableUIData(heroId, nodeId, tierIdx, _data.ShowLevel);
    _data.AvatarCollectableId = AwardOf(heroId, nodeId, tierIdx);
    Show();
}

void AvatarCollectableSubController::UpdateDataBlueprint(const std::string& collectableId,
                                                         const Protos::Gmt::AvatarCollectableProto* proto,
                                                         Progression::TierUIState state)
{
    _data = Progression::AvatarCollectableUIData(collectableId, proto, state);
    Show();
}

void AvatarCollectableSubController::Show()
{
    _gearImage->SetImagePath(Framework::UIAssetLoadHelper::GetAvatarCollectableIcon(_data.AvatarCollectableId), {});
}

} // namespace Ruvadi::UI::Screens
