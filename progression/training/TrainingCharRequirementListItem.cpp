/*
 * Maps one character requirement to a text key with tokens, hands these to the row's text rider,
 * and then marks the row by the requirement's result. SetParts has to run before Init, because
 * Init reaches the text, the rider and both icons through stored references and skips whichever of
 * them gives null. The wording depends only on the requirement's kind, while the icons and the
 * colour depend only on Result(), so the two halves of Init do not affect each other.
 */
#include "progression/training/TrainingCharRequirementListItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/text/CineTextRider.h"

#include <optional>
#include <vector>

namespace Ruvadi::Progression::Training
{
namespace
{

namespace F = UI::Framework;
using F::RequirementType;

// The text key and tokens of a requirement; none for a kind the row does not show.
struct RowText
{
    const char* Key;
    std::vector<F::TextReference> Tokens;
};

std::optional<RowText> TextOf(const F::CharacterRequirementsData::RequirementData& requirement)
{
    // A requirement without a value yields an empty string, so its Number token is empty and the
    // row still gets its text.
    const std::string value = requirement.Value().value_or(std::string());
    switch (requirement.Requirement())
    {
    case RequirementType::Skill:
        return RowText{TrainingCharRequirementListItem::kSkillLevelKey,
                       {F::TextReference(F::TokenTypeEnum::Number, value)}};
    case RequirementType::Faction:
        return RowText{TrainingCharRequirementListItem::kFactionNameKey,
                       {F::TextReference(F::TokenTypeEnum::Faction, requirement.Name())}};
    case RequirementType::Trait:
        return RowText{TrainingCharRequirementListItem::kTraitNameKey,
                       {F::TextReference(F::TokenTypeEnum::Trait, requirement.Name())}};
    case RequirementType::CharacterId:
        return RowText{TrainingCharRequirementListItem::kCharacterNameKey,
                       {F::TextReference(F::TokenTypeEnum::Character, requirement.Name())}};
    case RequirementType::CharacterLevel:
        return RowText{TrainingCharRequirementListItem::kCharacterLevelKey,
                       {F::TextReference(F::TokenTypeEnum::Character, requirement.Name()),
                        F::TextReference(F::TokenTypeEnum::Number, value)}};
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later. Any value not listed leaves the switch and ends in nullopt as well.
    case RequirementType::NotSet:
        break;
    }
    return std::nullopt;
}

} // namespace

void TrainingCharRequirementListItem::SetParts(const Parts& parts)
{
    _text = Engine::MakeWeakRef(parts.Text);
    _textRider = Engine::MakeWeakRef(parts.TextRider);
    _conditionSuccessIcon = parts.ConditionSuccessIcon;
    _conditionFailIcon = parts.ConditionFailIcon;
    _conditionSuccessTextColor = parts.ConditionSuccessTextColor;
    _conditionFailTextColor = parts.ConditionFailTextColor;
}

void TrainingCharRequirementListItem::Init(const F::CharacterRequirementsData::RequirementData& requirement)
{
    if (const auto text = TextOf(requirement))
    {
        if (auto* rider = _textRider.Get())
        {
            rider->Table = F::TableEnum::UI;
            // The tokens live in the local optional, so this pointer is good only until the if
            // statement ends.
            rider->UpdateText(text->Key, &text->Tokens);
        }
    }
    else
        Owner().SetActive(false);
    const bool met = requirement.Result();
    // Both icons are set explicitly from the one flag, so calling Init again with the opposite
    // result swaps them instead of leaving two marks on.
    if (auto* success = _conditionSuccessIcon.Get())
        success->SetActive(met);
    if (auto* fail = _conditionFailIcon.Get())
        fail->SetActive(!met);
    if (auto* shown = _text.Get())
        shown->SetColor(met ? _conditionSuccessTextColor : _conditionFailTextColor);
}

} // namespace Ruvadi::Progression::Training
