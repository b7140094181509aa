/*
 * Builds a badge from three elements under one parent controller and fills it from a combat trait:
 * the trait selects the portrait through a table, and its enumeration name, stripped of the shared
 * prefix, becomes the label.
 */
#include "combat/presentation/FactionBonusSubController.h"

#include "protocol/runtime/EnumNames.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <string_view>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::Combat::CombatTraits;

struct TraitImage
{
    CombatTraits Trait;
    std::string_view Path;
};

constexpr TraitImage kFactionToImagePath[] = {
    {CombatTraits::CCO_CT_GROLLAX, "UI_Portrait_Grollax"},
};

} // namespace

FactionBonusSubController::FactionBonusSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id))
{
    _parentRect = F::MakeElement<F::RectElement>(ElementId("rect_faction_bonus_parent"), parentControllerId, true);
    _factionName = F::MakeElement<F::TextElement>(ElementId("txt_faction_bonus_name"), parentControllerId);
    _factionPortrait = F::MakeElement<F::ImageElement>(ElementId("img_faction_bonus_portrait"), parentControllerId,
                                                       std::string(), 1.0F);
}

FactionBonusSubController::FactionBonusSubController(std::string id, const std::string& parentControllerId,
                                                     CombatTraits trait)
    : FactionBonusSubController(std::move(id), parentControllerId)
{
    // The delegated constructor has already made the elements, which SetFaction dereferences
    // without a null check.
    SetFaction(trait);
}

FactionBonusSubController::~FactionBonusSubController() = default;

std::string FactionBonusSubController::ImagePathOf(CombatTraits trait)
{
    for (const auto& row : kFactionToImagePath)
        if (row.Trait == trait)
            return std::string(row.Path);
    return {};
}

void FactionBonusSubController::SetFaction(CombatTraits trait)
{
    _factionPortrait->SetImagePath(ImagePathOf(trait), {});
    std::string name = Protocol::EnumNameOrNumber(trait);
    // Must not be empty: an empty prefix matches at every index and erases nothing, so the loop
    // below would never end.
    const std::string_view prefix = COMBAT_TRAITS_STRING_REPLACEMENT;
    // The search resumes at the same index because erasing shifts the rest of the text there.
    // "CCO_CT_GROLLAX" matches at 0, loses seven characters and leaves "GROLLAX"; a name without
    // the prefix stays whole.
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
        name.erase(at, prefix.size());
    _factionName->SetText(std::move(name), {});
}

// Touches only the rect, so the name and portrait last set are kept while the badge is inactive.
void FactionBonusSubController::SetActive(bool active)
{
    _parentRect->SetActive(active, false);
}

} // namespace Ruvadi::Combat::Presentation
