/*
 * Drives two small parts of the training view, a node's button and one cell of a progress meter.
 * Both follow the same path: the constructor stores the data and makes the elements, then calls
 * ShowData, and UpdateData replaces the data and calls ShowData again. The button's selected
 * colour lies outside that path and changes only through SetSelected.
 */
#include "progression/training/TrainingNodeSubController.h"

#include "core/Singleton.h"
#include "progression/training/TrainingViewParts.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::Progression::Training
{

namespace F = UI::Framework;
using Effect = Protos::Gmt::TierEffect::EffectOneofCase;

// Members are initialised in the order the class declares them, so _controllerId must stay
// declared before the two elements that read it. They use the member because the parameter has
// been moved from by then.
TrainingNodeSubController::TrainingNodeSubController(std::string id, std::string controllerId, std::string characterId,
                                                     std::string nodeId, bool isCharacterUnlocked,
                                                     SelectAction onSelected)
    : BaseSubController(std::move(id)), _characterId(std::move(characterId)), m_nodeId(std::move(nodeId)),
      _controllerId(std::move(controllerId)), _onSelected(std::move(onSelected)),
      _isCharacterUnlocked(isCharacterUnlocked),
      m_nodeBg(F::MakeElement<F::ImageElement>(ElementId("node_bg"), _controllerId, std::string(), 1.0F)),
      m_nodeButton(F::MakeElement<F::ButtonElement>(
          ElementId("node_button"), _controllerId, std::string(), std::string(),
          [this]
          {
              // The node id is read at the press, so after UpdateData the button reports its new
              // node. Dispose empties the action, and a later press then does nothing.
              if (_onSelected)
                  _onSelected(m_nodeId);
          },
          F::TextReferenceList()))
{
    ShowData();
}

TrainingNodeSubController::~TrainingNodeSubController() = default;

void TrainingNodeSubController::UpdateData(const std::string& characterId, const std::string& nodeId,
                                           bool isCharacterUnlocked)
{
    _characterId = characterId;
    m_nodeId = nodeId;
    _isCharacterUnlocked = isCharacterUnlocked;
    ShowData();
}

void TrainingNodeSubController::ShowData()
{
    // Tier 0 stands for the whole node here, whatever tier the hero has reached.
    const auto* tier = FindTier(_characterId, m_nodeId, 0, m_warnedFor, "node button");
    if (tier == nullptr)
        return;
    std::string icon;
    // A tier with no effect object is handled like one whose effect is None, and both take the
    // icon of the first reward item.
    switch (tier->TierEffect ? tier->TierEffect->EffectCase() : Effect::None)
    {
    case Effect::None:
        if (const auto* item = FirstRewardItem(*tier))
            icon = F::UIAssetLoadHelper::GetIconIdFromItem(item);
        break;
    case Effect::PlayerAbility:
        icon = F::UIAssetLoadHelper::GetAbilityIconId(tier->TierEffect->PlayerAbility().RefCcoaAbilityId);
        break;
    case Effect::AllyAbility:
        icon = F::UIAssetLoadHelper::GetAbilityIconId(tier->TierEffect->AllyAbility().RefCcoaAbilityId);
        break;
    case Effect::CombatEquipable:
        icon = F::UIAssetLoadHelper::GetEquipableIconId(tier->TierEffect->CombatEquipable().RefCcoeqEquipableId);
        break;
    case Effect::ShotItem:
        icon = F::UIAssetLoadHelper::GetRiftRescueShotIconId(tier->TierEffect->ShotItem().RefRrscShotConfigId);
        break;
    // This kind returns before the image is set, so it never changes the button's icon.
    case Effect::AvatarCollectable:
        return;
    }
    if (!icon.empty())
        m_nodeButton->SetImage(icon);
}

void TrainingNodeSubController::SetSelected(const std::string& nodeId)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // Get: no UI manager, no colours to pick from
    const auto* colors = ui != nullptr ? ui->ColorConfig() : nullptr;
    // Each button compares the selected id with its own, so the view can pass one id to all of its
    // buttons: given "b", the button of "a" takes the not-selected colour and the button of "b"
    // the selected one. ShowData does not colour the background, so a button moved to another node
    // needs this call again.
    if (colors != nullptr)
        m_nodeBg->SetColor(nodeId == m_nodeId ? colors->TrainingSelectedNodeColor
                                              : colors->TrainingNotSelectedNodeColor);
}

RankProgressMeterCellSubController::RankProgressMeterCellSubController(std::string id, const std::string& controllerId,
                                                                       bool completed, bool divider)
    : BaseSubController(std::move(id)), _completed(completed), _dividerActive(divider),
      m_cell(F::MakeElement<F::ImageElement>(ElementId("progress_meter_cell"), controllerId, std::string(), 1.0F)),
      m_divider(F::MakeElement<F::RectElement>(ElementId("progress_meter_divider"), controllerId, true))
{
    // Runs last because it needs both elements, and it replaces the divider's starting state with
    // the flag passed in.
    ShowData();
}

RankProgressMeterCellSubController::~RankProgressMeterCellSubController() = default;

void RankProgressMeterCellSubController::UpdateData(bool completed, bool divider)
{
    _completed = completed;
    _dividerActive = divider;
    ShowData();
}

void RankProgressMeterCellSubController::ShowData()
{
    // Both outcomes set a colour, so a cell that is used again for an uncompleted step turns from
    // green back to black.
    m_cell->SetColor(_completed ? Engine::Color(0, 1, 0, 1) : Engine::Color(0, 0, 0, 1));
    m_divider->SetActive(_dividerActive, false);
}

} // namespace Ruvadi::Progression::Training
