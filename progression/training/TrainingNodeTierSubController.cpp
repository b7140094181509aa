#include "progression/training/TrainingNodeTierSubController.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "progression/api/ICostView.h"
#include "progression/training/TrainingViewParts.h"
#include "protocol/gmt/Conditional.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CharacterRequirementsElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <map>
#include <utility>

namespace Ruvadi::Progression::Training
{
namespace
{

namespace F = UI::Framework;
using Effect = Protos::Gmt::TierEffect::EffectOneofCase;

F::TextReferenceList Tokens(std::vector<F::TextReference> references)
{
    return std::make_shared<const std::vector<F::TextReference>>(std::move(references));
}

F::TextReferenceList NumberToken(std::int32_t number)
{
    return Tokens({F::TextReference(F::TokenTypeEnum::Number, std::to_string(number))});
}

constexpr const char* kTexts[] = {".node_title_text", ".node_desc_text", ".node_tier_title_text",
                                  ".node_requirements_header_text", ".node_complete_button_text"};
constexpr const char* kRects[] = {".node_desc_rect", ".node_requirements_rect", ".node_cost_rect",
                                  ".node_complete_btn_rect"};

} // namespace

struct TrainingNodeTierSubController::Elements
{
    std::map<std::string, std::shared_ptr<F::TextElement>, std::less<>> Texts;
    std::map<std::string, std::shared_ptr<F::RectElement>, std::less<>> Rects;
};

TrainingNodeTierSubController::TrainingNodeTierSubController(std::string id, std::string controllerId,
                                                             std::string characterId, std::string nodeId,
                                                             std::int32_t tierIdx, TierUIState tierUIState,
                                                             bool isCharacterUnlocked, CompleteAction onComplete)
    : BaseSubController(std::move(id)), _characterId(std::move(characterId)), _nodeId(std::move(nodeId)),
      _tierIdx(tierIdx), _tierUIState(tierUIState), _isCharacterUnlocked(isCharacterUnlocked),
      _onComplete(std::move(onComplete)), _controllerId(std::move(controllerId)),
      _elements(std::make_unique<Elements>())
{
    for (const char* suffix : kTexts)
        _elements->Texts[suffix] = F::MakeElement<F::TextElement>(ElementId(suffix + 1), _controllerId);
    // The two texts the panel colours only: the complete button's label and the requirements' header.
    Text(".node_complete_button_text").SetText(kCompleteLabel, F::TextReferenceList());
    Text(".node_requirements_header_text").SetText(kRequirementsLabel, F::TextReferenceList());
    for (const char* suffix : kRects)
        _elements->Rects[suffix] = F::MakeElement<F::RectElement>(ElementId(suffix + 1), _controllerId, false);
    _completeButton = F::MakeElement<F::ButtonElement>(
        ElementId("node_complete_button"), _controllerId, std::string(kCompleteLabel), std::string(),
        [this]
        {
            if (_onComplete)
                _onComplete(_characterId, _nodeId, _tierIdx);
        },
        F::TextReferenceList());
    _tierButton = F::MakeElement<F::ButtonElement>(
        ElementId("node_tier_button"), _controllerId, std::string(), std::string(), [this] { ToggleFold(); },
        F::TextReferenceList());
    _tierBg = F::MakeElement<F::ImageElement>(ElementId("node_tier_bg"), _controllerId, std::string(), 1.0F);
    _requirements = F::MakeElement<F::CharacterRequirementsElement>(ElementId("node_requirements_list"), _controllerId);
    if (const auto* views = Core::Singleton<ICostViewFactory>::Get()) // Get: without it no cost items show
        _costView = views->MakeCostView(Id(), _controllerId);
    ShowData();
}

TrainingNodeTierSubController::~TrainingNodeTierSubController() = default;

F::TextElement& TrainingNodeTierSubController::Text(const std::string& suffix) const
{
    return *_elements->Texts.at(suffix);
}

F::RectElement& TrainingNodeTierSubController::Rect(const std::string& suffix) const
{
    return *_elements->Rects.at(suffix);
}

void TrainingNodeTierSubController::UpdateData(const std::string& characterId, const std::string& nodeId,
                                               std::int32_t tierIdx, const std::vector<std::int32_t>& /*tierProgress*/,
                                               std::int32_t /*totalTiersForNode*/, TierUIState tierUIState,
                                               bool isCharacterUnlocked)
{
    _characterId = characterId;
    _nodeId = nodeId;
    _tierIdx = tierIdx;
    _tierUIState = tierUIState;
    _isCharacterUnlocked = isCharacterUnlocked;
    ShowData();
}

void TrainingNodeTierSubController::ShowData()
{
    _tier = FindTier(_characterId, _nodeId, _tierIdx, _warnedFor, "node tier panel");
    if (_tier == nullptr)
        return; // a tier without a template shows nothing (logged once)
    // The tier's number as plain text beside its token (the text key is left empty).
    Text(".node_tier_title_text").SetText(Core::Format(kTierTitle, _tierIdx + 1), NumberToken(_tierIdx + 1));
    _provider.StringValue = _characterId;
    const auto* conditions = Core::Singleton<State::IConditionalManager>::Get(); // Get: none, nothing holds
    const bool conditionMet = _tier->RefCondAvailabilityCond.empty() ||
                              (conditions != nullptr && conditions->Holds(_tier->RefCondAvailabilityCond, &_provider));
    const bool affordable = ShowCost();
    const bool interactable = conditionMet && affordable && _isCharacterUnlocked;
    _completeButton->SetInteractable(interactable);
    ShowEffectTexts();
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no requirement list
    if (const auto* condition =
            gmt != nullptr ? gmt->TryGet<Protos::Gmt::ConditionalProto>(_tier->RefCondAvailabilityCond) : nullptr)
        _requirements->SetRequirements(*condition, &_provider);
    SetColors(conditionMet, interactable);
    SetExpanded(_tierUIState == TierUIState::HIGHEST_COMPLETED || _tierUIState == TierUIState::IN_PROGRESS);
}

bool TrainingNodeTierSubController::ShowCost()
{
    const auto* box = _tier != nullptr ? CostBoxOf(*_tier) : nullptr;
    if (box == nullptr || box->Items.empty())
    {
        Rect(".node_cost_rect").SetActive(false, false);
        return true;
    }
    if (_costView != nullptr)
        _costView->SetCost(*box);
    return IsAffordable(*_tier);
}

void TrainingNodeTierSubController::ShowEffectTexts()
{
    auto& title = Text(".node_title_text");
    auto& desc = Text(".node_desc_text");
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no effect texts
    const auto* texts = Core::Singleton<F::ITextManager>::Get();  // Get: no texts, no table keys
    const std::int32_t level = _tierIdx + 1;
    switch (_tier->TierEffect ? _tier->TierEffect->EffectCase() : Effect::None)
    {
    case Effect::None:
    {
        if (_tier->RefRbRewardBoxId.empty())
            return;
        bool boxFound = false;
        const auto* item = FirstRewardItem(*_tier, &boxFound);
        if (boxFound && item != nullptr)
        {
            title.SetText(F::UILocsHelpers::GetNameLocsKey(item), F::TextReferenceList());
            desc.SetText(F::UILocsHelpers::GetDescriptionLocsKey(item), F::TextReferenceList());
            return;
        }
        title.SetText(_nodeId, F::TextReferenceList());
        desc.SetText(Core::Format(kMissingBoxDescription, level), F::TextReferenceList());
        return;
    }
    case Effect::PlayerAbility:
    case Effect::AllyAbility:
    {
        const auto& ability = _tier->TierEffect->EffectCase() == Effect::PlayerAbility
                                  ? _tier->TierEffect->PlayerAbility().RefCcoaAbilityId
                                  : _tier->TierEffect->AllyAbility().RefCcoaAbilityId;
        if (texts != nullptr)
            title.SetText(
                texts->GetGeneralTableTextValueKey(F::TableEnum::CombatAbilities, F::GeneralFieldEnum::Name, ability),
                F::TextReferenceList());
        if (gmt != nullptr)
            desc.SetText(F::CombatStringAssembler::ParseAbilityToFinalString(ability, level, *gmt),
                         F::TextReferenceList());
        return;
    }
    case Effect::CombatEquipable:
    {
        const auto& equipable = _tier->TierEffect->CombatEquipable().RefCcoeqEquipableId;
        if (texts != nullptr)
            title.SetText(texts->GetGeneralTableTextValueKey(F::TableEnum::CombatCoreEquipable,
                                                             F::GeneralFieldEnum::Name, equipable),
                          F::TextReferenceList());
        if (gmt != nullptr)
            desc.SetText(F::CombatStringAssembler::ParseEquipableToFinalString(equipable, level, *gmt),
                         F::TextReferenceList());
        return;
    }
    case Effect::ShotItem:
    {
        const auto& shot = _tier->TierEffect->ShotItem().RefRrscShotConfigId;
        if (texts == nullptr)
            return;
        title.SetText(texts->GetGeneralTableTextValueKey(F::TableEnum::RiftRescue, F::GeneralFieldEnum::Name, shot),
                      F::TextReferenceList());
        desc.SetText(
            texts->GetGeneralTableTextValueKey(F::TableEnum::RiftRescue, F::GeneralFieldEnum::Description, shot),
            F::TextReferenceList());
        return;
    }
    case Effect::AvatarCollectable:
        return;
    }
}

void TrainingNodeTierSubController::SetColors(bool conditionMet, bool completeInteractable)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // Get: no UI manager, no colours to pick from
    const auto* colors = ui != nullptr ? ui->ColorConfig() : nullptr;
    if (colors == nullptr)
        return;
    struct Look
    {
        Engine::Color DescBg, HeaderBg, HeaderMainText, HeaderSubText, DescText;
    };
    Look look;
    switch (_tierUIState)
    {
    case TierUIState::LOCKED:
        look = {colors->TrainingTierLockedDescBg, colors->TrainingTierLockedHeaderBg,
                colors->TrainingTierLockedHeaderMainText, colors->TrainingTierLockedHeaderSubText,
                colors->TrainingTierLockedDescText};
        break;
    case TierUIState::HIGHEST_COMPLETED:
        look = {colors->TrainingTierHighestCompletedDescBg, colors->TrainingTierHighestCompletedHeaderBg,
                colors->TrainingTierHighestCompletedHeaderMainText, colors->TrainingTierHighestCompletedHeaderSubText,
                colors->TrainingTierHighestCompletedDescText};
        break;
    case TierUIState::COMPLETED:
    case TierUIState::IN_PROGRESS:
        look = {colors->TrainingTierCompletedDescBg, colors->TrainingTierCompletedHeaderBg,
                colors->TrainingTierCompletedHeaderMainText, colors->TrainingTierCompletedHeaderSubText,
                colors->TrainingTierCompletedDescText};
        break;
    default:
        return; // a state outside the enumeration changes no colour
    }
    _tierBg->SetColor(look.DescBg);
    _tierButton->SetColor(look.HeaderBg);
    Text(".node_title_text").SetColor(look.HeaderMainText);
    Text(".node_tier_title_text").SetColor(look.HeaderSubText);
    Text(".node_desc_text").SetColor(look.DescText);
    const bool locked = _tierUIState == TierUIState::LOCKED;
    Text(".node_requirements_header_text")
        .SetColor(!locked && conditionMet ? colors->TrainingTierRequirementsMetHeader
                                          : colors->TrainingTierRequirementsNotMetHeader);
    Text(".node_complete_button_text")
        .SetColor(!locked && completeInteractable ? colors->TrainingCompleteTextActive
                                                  : colors->TrainingCompleteTextInactive);
}

void TrainingNodeTierSubController::SetExpanded(bool expanded)
{
    for (const char* suffix : kRects)
        Rect(suffix).SetActive(false, false);
    _expanded = expanded;
    if (!expanded)
        return;
    switch (_tierUIState)
    {
    case TierUIState::COMPLETED:
    case TierUIState::HIGHEST_COMPLETED:
        Rect(".node_desc_rect").SetActive(true, false);
        return;
    case TierUIState::LOCKED:
    case TierUIState::IN_PROGRESS:
        Rect(".node_cost_rect").SetActive(true, false);
        static_cast<void>(ShowCost()); // shown again; affordability was read by ShowData
        Rect(".node_desc_rect").SetActive(true, false);
        Rect(".node_requirements_rect").SetActive(true, false);
        if (_tierUIState == TierUIState::IN_PROGRESS)
            Rect(".node_complete_btn_rect").SetActive(true, false);
        return;
    }
}

void TrainingNodeTierSubController::ToggleFold()
{
    SetExpanded(!_expanded);
}

} // namespace Ruvadi::Progression::Training
