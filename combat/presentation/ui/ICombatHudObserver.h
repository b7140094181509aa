#pragma once
// A developer hook: the app's road hears the banners the combat screen starts and the floating bars it places, to
// print them ("hud: turn ...", "hud: wave ...", "hud: bars over ..."); the buttons announce their presses and ready
// fills on channels (CombatHudEvents.h). Every hook has an empty default. Set
// class-wide with CombatHudRoad::SetObserver (null for none, the default; not owned). Main thread only.
//
//     if (ICombatHudObserver* road = CombatHudRoad::Observer())
//         road->OnTurnBanner(true);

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
    // A floating copy of the bars was placed over that actor (the screen's floating-bars control).
    virtual void OnBarsPlaced(std::string_view actorName, std::int32_t actorId)
    {
        (void)actorName;
        (void)actorId;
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
