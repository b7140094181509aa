#include "app/CombatCharacterSelectView.h"

#include <array>

namespace Ruvadi::App
{
namespace
{

// One row per panel of the loadout controllers, each into its placeholder of the template.
constexpr std::array<CharacterSelectPanel, 0> kPanels{};

} // namespace

std::span<const CharacterSelectPanel> CombatLoadoutPanels()
{
    return kPanels;
}

} // namespace Ruvadi::App
