/*
 * Fills and folds the panel of one tier of a training node. The constructor makes the elements
 * once, and ShowData, run there and by UpdateData, finds the template, works out whether the tier
 * can be completed, and writes cost, texts, requirements and colours before it sets the fold. A
 * press on the tier button goes through ToggleFold to SetExpanded alone, which works from the
 * m_tier and m_tierUIState that the last update left behind.
 */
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

// Moves the tokens into a shared read-only vector, so nobody holding the list can change them.
F::TextReferenceList Tokens(std::vector<F::TextReference> references)
{
    return std::make_shared<const std::vector<F::TextReference>>(std::move(references));
}

F::TextReferenceList NumberToken(std::int32_t number)
{
    return Tokens({F::TextReference(F::TokenTypeEnum::Number, std::to_string(number))});
}

// Names of the text elements, each with a leading dot. The dot is part of the key that Text()
// looks up but is skipped for the element id: ".node_title_text" is made as "node_title_text".
constexpr const char* kTexts[] = {".node_title_text", ".node_desc_text", ".node_tier_title_text",
                                  ".node_requirements_header_text", ".node_complete_button_text"};
// The parts that fold. SetExpanded hides everything in this list first, so a new foldable part has
// to be added here to be hidden with the others.
constexpr const char* kRects[] = {".node_desc_rect", ".node_requirements_rect", ".node_cost_rect",
                                  ".node_complete_btn_rect"};

} // namespace

// The panel's elements by dotted name. The maps are filled only in the constructor, so the
// references that Text() and Rect() return stay good as long as the panel lives.
struct TrainingNodeTierSubController::Elements
{
    std::map<std::string, std::shared_ptr<F::TextElement>, std::less<>> Texts;
    std::map<std::string, std::shared_ptr<F::RectElement>, std::less<>> Rects;
};

TrainingNodeTierSubController::TrainingNodeTierSubController(std::string id, std::string controllerId,
                                                             std::string characterId, std::string nodeId,
                                                             std::int32_t tierIdx, TierUIState tierUIState,
                                                             bool isCharacterUnlocked, CompleteAction onComplete)
    : BaseSubController(std::move(id)), _characterId(std::move(characterId)), m_nodeId(std::move(nodeId)),
      m_tierIdx(tierIdx), m_tierUIState(tierUIState), _isCharacterUnlocked(isCharacterUnlocked),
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
    // The handler reads the members at the press, so it reports the tier of the latest UpdateData.
    // It does not check cost or condition itself; that gate is the SetInteractable call in
    // ShowData.
    m_completeButton = F::MakeElement<F::ButtonElement>(
        ElementId("node_complete_button"), _controllerId, std::string(kCompleteLabel), std::string(),
        [this]
        {
            if (_onComplete)
                _onComplete(_characterId, m_nodeId, m_tierIdx);
        },
        F::TextReferenceList());
    m_tierButton = F::MakeElement<F::ButtonElement>(
        ElementId("node_tier_button"), _controllerId, std::string(), std::string(), [this] { ToggleFold(); },
        F::TextReferenceList());
    m_tierBg = F::MakeElement<F::ImageElement>(ElementId("node_tier_bg"), _controllerId, std::string(), 1.0F);
    m_requirements =
        F::MakeElement<F::CharacterRequirementsElement>(ElementId("node_requirements_list"), _controllerId);
    if (const auto* views = Core::Singleton<ICostViewFactory>::Get()) // Get: without it no cost items show
        m_costView = views->MakeCostView(Id(), _controllerId);
    // Has to come last, since ShowData uses the elements, the buttons and the cost view made
    // above.
    ShowData();
}

// Defined here, after Elements, because a unique_ptr needs the complete type to delete what it
// holds.
TrainingNodeTierSubController::~TrainingNodeTierSubController() = default;

// The name must be one from kTexts, dot included; at() throws std::out_of_range for any other.
// Rect() follows the same rule with kRects.
F::TextElement& TrainingNodeTierSubController::Text(const std::string& suffix) const
{
    return *_elements->Texts.at(suffix);
}

F::RectElement& TrainingNodeTierSubController::Rect(const std::string& suffix) const
{
    return *_elements->Rects.at(suffix);
}

// The two unnamed parameters are not used: the panel takes the tier's state ready-made from
// tierUIState and does not derive it from the progress list.
void TrainingNodeTierSubController::UpdateData(const std::string& characterId, const std::string& nodeId,
                                               std::int32_t tierIdx, const std::vector<std::int32_t>& /*tierProgress*/,
                                               std::int32_t /*totalTiersForNode*/, TierUIState tierUIState,
                                               bool isCharacterUnlocked)
{
    _characterId = characterId;
    m_nodeId = nodeId;
    m_tierIdx = tierIdx;
    m_tierUIState = tierUIState;
    _isCharacterUnlocked = isCharacterUnlocked;
    ShowData();
}

void TrainingNodeTierSubController::ShowData()
{
    // When nothing is found, m_tier stays null after the return while the tier button can still be
    // pressed. That path reaches ShowCost, which therefore checks m_tier itself.
    m_tier = FindTier(_characterId, m_nodeId, m_tierIdx, m_warnedFor, "node tier panel");
    if (m_tier == nullptr)
        return; // a tier without a template shows nothing (logged once)
    // The tier's number as plain text beside its token (the text key is left empty).
    Text(".node_tier_title_text").SetText(Core::Format(kTierTitle, m_tierIdx + 1), NumberToken(m_tierIdx + 1));
    // Set before the condition is tested, because both Holds and SetRequirements get the hero
    // through this provider. It is a member, so its address stays good after this call.
    _provider.StringValue = _characterId;
    const auto* conditions = Core::Singleton<State::IConditionalManager>::Get(); // Get: none, nothing holds
    // No condition counts as met. A condition that is named but cannot be tested, for want of the
    // manager, counts as not met, which keeps the button disabled.
    const bool conditionMet = m_tier->RefCondAvailabilityCond.empty() ||
                              (conditions != nullptr && conditions->Holds(m_tier->RefCondAvailabilityCond, &_provider));
    const bool affordable = ShowCost();
    // The tier's state is not part of this test, so a completed tier can come out interactable.
    // Its button still does not appear, because SetExpanded shows that part only for IN_PROGRESS.
    const bool interactable = conditionMet && affordable && _isCharacterUnlocked;
    m_completeButton->SetInteractable(interactable);
    ShowEffectTexts();
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no requirement list
    if (const auto* condition =
            gmt != nullptr ? gmt->TryGet<Protos::Gmt::ConditionalProto>(m_tier->RefCondAvailabilityCond) : nullptr)
        m_requirements->SetRequirements(*condition, &_provider);
    SetColors(conditionMet, interactable);
    // The current tier and the highest completed one start open, and the others start folded. This
    // runs at each update, so it overrides a fold the player has toggled.
    SetExpanded(m_tierUIState == TierUIState::HIGHEST_COMPLETED || m_tierUIState == TierUIState::IN_PROGRESS);
}

// Shows the tier's cost and returns whether it can be paid. A tier with no cost box, or with an
// empty one, is free: the cost part is hidden and the answer is true without asking IsAffordable.
bool TrainingNodeTierSubController::ShowCost()
{
    const auto* box = m_tier != nullptr ? CostBoxOf(*m_tier) : nullptr;
    if (box == nullptr || box->Items.empty())
    {
        Rect(".node_cost_rect").SetActive(false, false);
        return true;
    }
    if (m_costView != nullptr)
        m_costView->SetCost(*box);
    return IsAffordable(*m_tier);
}

// Needs a non-null m_tier, which ShowData has checked before the call. Each kind of effect writes
// the title and the description from its own sources, and a text whose source is absent is left as
// it was.
void TrainingNodeTierSubController::ShowEffectTexts()
{
    auto& title = Text(".node_title_text");
    auto& desc = Text(".node_desc_text");
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no effect texts
    const auto* texts = Core::Singleton<F::ITextManager>::Get();  // Get: no texts, no table keys
    // Tier indices start at 0 and levels at 1, so index 2 is described as level 3.
    const std::int32_t level = m_tierIdx + 1;
    switch (m_tier->TierEffect ? m_tier->TierEffect->EffectCase() : Effect::None)
    {
    case Effect::None:
    {
        if (m_tier->RefRbRewardBoxId.empty())
            return;
        bool boxFound = false;
        const auto* item = FirstRewardItem(*m_tier, &boxFound);
        // The item's name and description are used only if the box was found and has an item.
        // Otherwise the node id itself becomes the title, and the description is the fixed text
        // with the level filled in.
        if (boxFound && item != nullptr)
        {
            title.SetText(F::UILocsHelpers::GetNameLocsKey(item), F::TextReferenceList());
            desc.SetText(F::UILocsHelpers::GetDescriptionLocsKey(item), F::TextReferenceList());
            return;
        }
        title.SetText(m_nodeId, F::TextReferenceList());
        desc.SetText(Core::Format(kMissingBoxDescription, level), F::TextReferenceList());
        return;
    }
    case Effect::PlayerAbility:
    case Effect::AllyAbility:
    {
        // Both ability kinds are worded alike and differ only in which effect object holds the id.
        // The title needs the text manager and the description the templates, so one can appear
        // without the other.
        const auto& ability = m_tier->TierEffect->EffectCase() == Effect::PlayerAbility
                                  ? m_tier->TierEffect->PlayerAbility().RefCcoaAbilityId
                                  : m_tier->TierEffect->AllyAbility().RefCcoaAbilityId;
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
        const auto& equipable = m_tier->TierEffect->CombatEquipable().RefCcoeqEquipableId;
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
        const auto& shot = m_tier->TierEffect->ShotItem().RefRrscShotConfigId;
        // Title and description are both table keys here, so without the text manager neither is
        // written, and the templates are not needed.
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
    {
        // The item the tier crafts, named as the avatar collectables' table words it (its template id, kind prefix
        // and all); a tier naming no item keeps its texts.
        const auto& item = m_tier->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable;
        if (texts == nullptr || item.empty())
            return;
        // The prefix is added only when the id lacks it, so an id stored with the prefix and the
        // same id stored without it lead to one table key, and the prefix is never doubled.
        const std::string id =
            item.starts_with(kAvatarCollectableIdPrefix) ? item : std::string(kAvatarCollectableIdPrefix) + item;
        title.SetText(
            texts->GetGeneralTableTextValueKey(F::TableEnum::AvatarCollectable, F::GeneralFieldEnum::Name, id),
            F::TextReferenceList());
        desc.SetText(
            texts->GetGeneralTableTextValueKey(F::TableEnum::AvatarCollectable, F::GeneralFieldEnum::Description, id),
            F::TextReferenceList());
        return;
    }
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
        // The lists below fill these fields by position, and all five have the same type, so a
        // changed order would compile and put colours on the wrong parts.
        Engine::Color DescBg, HeaderBg, HeaderMainText, HeaderSubText, DescText;
    };
    Look look;
    switch (m_tierUIState)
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
    // A tier in progress has the same colours as a completed one; what sets it apart is the parts
    // that SetExpanded shows.
    case TierUIState::COMPLETED:
    case TierUIState::IN_PROGRESS:
        look = {colors->TrainingTierCompletedDescBg, colors->TrainingTierCompletedHeaderBg,
                colors->TrainingTierCompletedHeaderMainText, colors->TrainingTierCompletedHeaderSubText,
                colors->TrainingTierCompletedDescText};
        break;
    default:
        return; // a state outside the enumeration changes no colour
    }
    m_tierBg->SetColor(look.DescBg);
    m_tierButton->SetColor(look.HeaderBg);
    Text(".node_title_text").SetColor(look.HeaderMainText);
    Text(".node_tier_title_text").SetColor(look.HeaderSubText);
    Text(".node_desc_text").SetColor(look.DescText);
    // A locked tier looks unmet whatever the tests say: with conditionMet true and the state
    // LOCKED, the header still takes the not-met colour, and the button's label stays inactive in
    // the same way.
    const bool locked = m_tierUIState == TierUIState::LOCKED;
    Text(".node_requirements_header_text")
        .SetColor(!locked && conditionMet ? colors->TrainingTierRequirementsMetHeader
                                          : colors->TrainingTierRequirementsNotMetHeader);
    Text(".node_complete_button_text")
        .SetColor(!locked && completeInteractable ? colors->TrainingCompleteTextActive
                                                  : colors->TrainingCompleteTextInactive);
}

void TrainingNodeTierSubController::SetExpanded(bool expanded)
{
    // Everything is hidden first, so a panel whose state has changed keeps no part that belonged
    // to the old state.
    for (const char* suffix : kRects)
        Rect(suffix).SetActive(false, false);
    // Recorded before the early return, so that ToggleFold can also open a panel that was folded
    // here.
    _expanded = expanded;
    if (!expanded)
        return;
    switch (m_tierUIState)
    {
    case TierUIState::COMPLETED:
    case TierUIState::HIGHEST_COMPLETED:
        Rect(".node_desc_rect").SetActive(true, false);
        return;
    case TierUIState::LOCKED:
    case TierUIState::IN_PROGRESS:
        // The cost part is switched on before ShowCost, which switches it off again for a free
        // tier. In the other order a free tier would show an empty cost area.
        Rect(".node_cost_rect").SetActive(true, false);
        static_cast<void>(ShowCost()); // shown again; affordability was read by ShowData
        Rect(".node_desc_rect").SetActive(true, false);
        Rect(".node_requirements_rect").SetActive(true, false);
        // A locked tier shows its cost, description and requirements but not the complete button,
        // which belongs to the tier in progress.
        if (m_tierUIState == TierUIState::IN_PROGRESS)
            Rect(".node_complete_btn_rect").SetActive(true, false);
        return;
    }
}

void TrainingNodeTierSubController::ToggleFold()
{
    // Flips the last recorded fold without running ShowData, so texts, colours and the button's
    // state stay as the last update set them.
    SetExpanded(!_expanded);
}

} // namespace Ruvadi::Progression::Training
