#pragma once
// A developer hook: the app's road hears what the combat screen shows and what the player presses on it, to print
// it ("hud: ..." lines). Every hook has an empty default. Set class-wide with CombatHudRoad::SetObserver (null for
// none, the default; not owned). The scene controller, the floating bars' placement and the HUD's buttons call it.
// Main thread only.
//
//     if (ICombatHudObserver* road = CombatHudRoad::Observer())
//         road->OnButtonPressed("melee_button");

#include <cstdint>
#include <string_view>

namespace Ruvadi::Combat::Presentation
{

class ICombatHudObserver
{
public:
    virtual ~ICombatHudObserver() = default;

    // The turn banner started (the scene controller).
    virtual void OnTurnBanner(bool isFriendlyTurn) { (void)isFriendlyTurn; }
    // The wave banner started with "current/total" (the scene controller).
    virtual void OnWaveBanner(std::int32_t current, std::int32_t total)
    {
        (void)current;
        (void)total;
    }
    // A floating copy of the bars was placed over that actor (the world-space interface).
    virtual void OnBarsPlaced(std::string_view actorName, std::int32_t actorId)
    {
        (void)actorName;
        (void)actorId;
    }
    // A HUD button's press action ran; the button's sub-controller or element id ("melee_button", "ab01_button_0").
    virtual void OnButtonPressed(std::string_view button) { (void)button; }
    // An ability button's fill reached 1: the hero on it and the button's id ("ab01_button_0").
    virtual void OnAbilityReady(std::string_view character, std::string_view button)
    {
        (void)character;
        (void)button;
    }
};

class CombatHudRoad
{
public:
    static void SetObserver(ICombatHudObserver* observer) { s_observer = observer; }
    [[nodiscard]] static ICombatHudObserver* Observer() { return s_observer; }

private:
    static inline ICombatHudObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
