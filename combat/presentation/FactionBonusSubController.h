#pragma once
// A faction bonus badge of an enemy card: a rect that shows or hides it, the trait's name (its enumeration name
// without "CCO_CT_") and its portrait (from a table of one row today: GROLLAX). Elements under the parent
// controller, ids "<id>.rect_faction_bonus_parent", "<id>.txt_faction_bonus_name", "<id>.img_faction_bonus_portrait".
// Main thread only.
//
//     FactionBonusSubController badge("card.faction1", "Faction_Base_Attacking_Room_Controller");
//     badge.SetFaction(CombatTraits::CCO_CT_GROLLAX);
//     badge.SetActive(true);

#include "protocol/combat/CombatcoreTraits.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class FactionBonusSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* COMBAT_TRAITS_STRING_REPLACEMENT = "CCO_CT_";

    FactionBonusSubController(std::string id, const std::string& parentControllerId);
    FactionBonusSubController(std::string id, const std::string& parentControllerId,
                              Protos::Gmt::Combat::CombatTraits trait);
    ~FactionBonusSubController() override;

    void SetFaction(Protos::Gmt::Combat::CombatTraits trait);
    void SetActive(bool active);
    void Dispose() override {}

    // The portrait of a trait; empty for a trait without one.
    [[nodiscard]] static std::string ImagePathOf(Protos::Gmt::Combat::CombatTraits trait);

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::TextElement& FactionName() const { return *_factionName; }
    [[nodiscard]] UI::Framework::ImageElement& FactionPortrait() const { return *_factionPortrait; }

private:
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::TextElement> _factionName;
    std::shared_ptr<UI::Framework::ImageElement> _factionPortrait;
};

} // namespace Ruvadi::Combat::Presentation
