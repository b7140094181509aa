#pragma once
// A fight on the app's road: with --fight NAME, once the signed-in game has landed (the templates and the
// inventory are in), builds fight NAME from the client's own template store (the player's avatar at the player's
// level, the profile's damage history, the gear attribute points and the in-combat consumables the inventory
// holds), plays it with the fight driver as the presentation would and prints "fight NAME: level L, gear points
// G, in-combat consumables C, damage taken D: " and the summary line ("winner 1 events ... hash ..."), or why it
// could not be built (the step then fails). A component on a persistent object, a step of the run's RoadSteps
// until the fight is done. Main thread only.
//
//     FightRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "combat/core/FightAssembly.h"
#include "core/Result.h"
#include "roads/base/Road.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class FightRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "fight";
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    FightRoad() : Road(kStep) {}

    void LateUpdate() override;

    // Builds and plays the fight on the installed managers: the line to print, or why it was not built
    // ("not built: ...").
    [[nodiscard]] static Core::Result<std::string> PlayFight(const std::string& name);
    // Whose places the player's actor keeps: every slot of the template (a slot nobody fills refuses the fight), or
    // only those the road's characters fill (the avatar alone, as the line-up screen leaves the ally slots).
    enum class LineUp
    {
        AsTemplate,
        ChosenOnly,
    };
    // Builds fight NAME from the installed managers as PlayFight does: the record and constants to play, or why it
    // was not built ("not built: ...").
    [[nodiscard]] static Core::Result<Combat::Core::BuiltFight> BuildFight(const std::string& name,
                                                                           LineUp lineUp = LineUp::AsTemplate);

private:
    std::string m_fight;
};

} // namespace Ruvadi::App
