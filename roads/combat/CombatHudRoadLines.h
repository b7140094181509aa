#pragma once
// What the app's road prints of the combat screen (the HUD observer): "hud: turn {Player|Enemy}" when the turn banner
// starts, "hud: wave {current}/{total}", "hud: bars over {name} ({id})" for each floating copy placed, "hud: pressed
// {button}" for each HUD button press taken, "hud: ability {character} {slot} ready" when an ability button's fill
// reaches 1, and, at the first IdleState of a fight, "hud: {element id} at screen ({X}, {Y})" for
// "CombatVisuals_Controller.friendly_health_fill" and each actor's "enemy_controller.{id}.img_health_fill": a point a
// tenth into the fill from its start, in screen pixels with y up. Owned by the fight road; installs itself as the
// HUD hook for its life. Main thread only.
//
//     CombatHudRoadLines lines([](const std::string& line) { AppLog().Info("{0}", line); });
//     lines.PrintFillPoints(runtime);   // at the first idle state

#include "combat/presentation/ui/ICombatHudObserver.h"
#include "core/ChList.h"
#include "engine/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CombatHudRoadLines final : public Combat::Presentation::ICombatHudObserver
{
public:
    explicit CombatHudRoadLines(std::function<void(const std::string&)> print);
    ~CombatHudRoadLines() override;
    CombatHudRoadLines(const CombatHudRoadLines&) = delete;
    CombatHudRoadLines& operator=(const CombatHudRoadLines&) = delete;

    void OnTurnBanner(bool isFriendlyTurn) override;
    void OnWaveBanner(std::int32_t current, std::int32_t total) override;
    void OnBarsPlaced(std::string_view actorName, std::int32_t actorId) override;

    // The fill points' lines of the friendly bar and of every floating copy on screen.
    void PrintFillPoints(Engine::Runtime& runtime) const;

    // The screen point (pixels, y up) at a fraction of the width and half the height of the shown control bound to
    // that full element id ("CombatVisuals_Controller.melee_button.btn_ability1_portrait"); none when no control of
    // that id is active or it has no rectangle.
    [[nodiscard]] static std::optional<Engine::Vector2> ControlPoint(Engine::Runtime& runtime, std::string_view fullId,
                                                                     float widthFraction);

private:
    std::function<void(const std::string&)> m_print;
    Ruvadi::Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
