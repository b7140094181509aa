#pragma once
// A developer hook: the app's road hears what the character-select screen decides before a fight (the line-up it
// shows, the enemy waves, the enemy information popup and the difficulty grade, each committed slot, the start-combat
// checks, the avatar's fighting style), to print it. Every hook has an empty default; the road overrides what it
// prints. Set class-wide with LoadoutRoad::SetObserver (null for none, the default; not owned). Main thread only.
//
//     if (auto* road = LoadoutRoad::Observer())
//         road->OnStartCombatChecks({.CostItems = {}, .AlliesOk = true, .HealthOk = true, .GoEnabled = true});

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class ILoadoutRoadObserver
{
public:
    virtual ~ILoadoutRoadObserver() = default;

    // The line-up the screen shows once it has opened: the recommended pair while recommendations are on, else the
    // saved loadout (an empty slot is an empty id).
    virtual void OnLoadoutShown(const std::vector<std::string>& heroes, bool recommended)
    {
        (void)heroes;
        (void)recommended;
    }
    // The enemy overview has drawn the fight's waves.
    virtual void OnEnemyOverview(std::int32_t waves, std::int32_t enemies)
    {
        (void)waves;
        (void)enemies;
    }
    // The enemy information popup opened on a tapped enemy (the name and level its preview shows, and how many faction
    // bonuses it shows), or closed (empty name and level, no bonuses).
    virtual void OnEnemyPreview(bool shown, std::string_view name, std::string_view level, std::int32_t bonuses)
    {
        (void)shown;
        (void)name;
        (void)level;
        (void)bonuses;
    }
    // The difficulty slider shows that grade (its name, e.g. "EASY").
    virtual void OnDifficulty(std::string_view grade) { (void)grade; }
    // A hero picked for a slot came back from the server: "SUCCESS", the refusal's status name, or "failed: ..."
    // for a transport failure.
    virtual void OnLoadoutSlotConfirmed(std::int32_t slot, std::string_view hero, std::string_view status)
    {
        (void)slot;
        (void)hero;
        (void)status;
    }

    // What the start-combat screen has decided after a check ran.
    struct StartCombatChecks
    {
        // The cost box's items as "{amount} {item}"; empty when the fight is free.
        std::vector<std::string> CostItems;
        bool AlliesOk = true;
        bool HealthOk = true;
        bool GoEnabled = true;
    };
    virtual void OnStartCombatChecks(const StartCombatChecks& checks) { (void)checks; }
    // The player picked the avatar's fighting style on the kit popup (its name, e.g. "Brawler").
    virtual void OnAnimKitPicked(std::string_view style) { (void)style; }
    // A fight starts with the avatar in that fighting style.
    virtual void OnAvatarFightingStyle(std::string_view combatProtoId, std::string_view style)
    {
        (void)combatProtoId;
        (void)style;
    }
};

class LoadoutRoad
{
public:
    static void SetObserver(ILoadoutRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static ILoadoutRoadObserver* Observer() { return s_observer; }

private:
    static inline ILoadoutRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
