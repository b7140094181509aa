#pragma once
// A fight on the app's road: with --fight NAME (a fight template's name, or its template id "CCOD_NAME"), once the
// signed-in game has landed (the templates and the inventory are in), builds the fight from the client's own
// template store (the player's avatar at the player's level in the player's place, the ally places the template
// leaves to the line-up left empty, as the line-up screen leaves them; the profile's damage history, the gear
// attribute points and the in-combat consumables the inventory holds), plays it with the fight driver as the
// presentation would and prints "fight NAME: level L, gear points G, in-combat consumables C, damage taken D: " and
// the summary line ("winner 1 events ... hash ..."), then the fight for a player: "fight NAME: won in N turns" (or
// "lost in N turns", "undecided after N turns"; N the turns of the player's side). A fight it could not build is
// printed and fails the step, a name the templates do not hold naming the fights they do. A component on a
// persistent object, a step of the run's RoadSteps until the fight is done. Main thread only.
//
//     FightRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "combat/core/FightAssembly.h"
#include "core/Result.h"
#include "roads/base/Road.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Ruvadi::State
{
class IGmtManager;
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

    // A fight played: the summary line's text after "fight NAME: ", and how it ended for the player.
    struct Played
    {
        std::string Summary;
        std::string Outcome; // "won in 12 turns", "lost in 7 turns", "undecided after 300 turns"
    };
    // Builds and plays the fight on the installed managers, or says why it was not built ("not built: ...").
    [[nodiscard]] static Core::Result<Played> PlayFight(const std::string& name);
    // The name the templates hold the fight under: the name itself, or the template id's name ("CCOD_Street" ->
    // "Street") when only that is a fight; none when neither is.
    [[nodiscard]] static std::optional<std::string> TemplateName(const State::IGmtManager& templates,
                                                                 std::string_view asked);
    // Builds fight NAME (a name TemplateName found) from the installed managers as PlayFight does: the record and
    // constants to play, or why it was not built ("not built: ..."). The player's actor keeps only the places the
    // road's characters fill (the avatar alone, as the line-up screen leaves the ally places it is given none for).
    [[nodiscard]] static Core::Result<Combat::Core::BuiltFight> BuildFight(const std::string& name);

private:
    std::string m_fight;
};

} // namespace Ruvadi::App
