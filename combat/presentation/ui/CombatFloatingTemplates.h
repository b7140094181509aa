#pragma once
// The floating bars' templates that CombatVisualsUIControl copies over each combatant: the enemy and the player
// document (world-space canvases of the app's content, "ui/combat/EnemyFloatingUI.layout" and
// "ui/combat/PlayerFloatingUI.layout"), each built with a view control on every node named after an element suffix
// of CharacterHealthSubController ("img_health_fill" carries the control of ".img_health_fill"), the control's id
// being that suffix alone until the placement renames it per actor, and the proc list a list of the proc icon rows
// it is given. Fills are horizontal from the left; the health fill is drawn in kHealthFill. Main thread only.
//
//     std::string error;
//     auto enemy = CombatFloatingTemplates::Make(runtime, CombatFloatingTemplates::kEnemyDocument, &error);
//     if (enemy == nullptr) log.Error("{0}", error);   // the scene then places no enemy bars
//     floating.SetTemplates(enemy, player);

#include "engine/Color.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Combat::Presentation
{

class CombatFloatingTemplates
{
public:
    static constexpr const char* kEnemyDocument = "ui/combat/EnemyFloatingUI.layout";
    static constexpr const char* kPlayerDocument = "ui/combat/PlayerFloatingUI.layout";
    static constexpr Engine::Color kHealthFill{220.0f / 255.0f, 70.0f / 255.0f, 60.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kShieldFill{90.0f / 255.0f, 170.0f / 255.0f, 230.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kBarBackground{30.0f / 255.0f, 30.0f / 255.0f, 36.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kAbilityFill{240.0f / 255.0f, 200.0f / 255.0f, 80.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kIcon{1.0f, 1.0f, 1.0f, 1.0f};
    // The ability indicator's base icon, dim under its fill (kAbilityFill) that rises with the charge.
    static constexpr Engine::Color kAbilityBase{75.0f / 255.0f, 82.0f / 255.0f, 112.0f / 255.0f, 1.0f};
    // The tween controls' popup time: how long a damage number or an attribute word stays up, in game seconds.
    static constexpr float kPopupSeconds = 0.8f;

    // The proc list's node and the prefix of its rows.
    static constexpr const char* kProcList = "proc_list";
    static constexpr const char* kProcRowPrefix = "proc_";

    // The template over the document of the key; null, with the loader's error, when it does not load. procRow is
    // the row of the proc list's icons (the screen's proc icon); without one the copy's proc list draws no icons.
    [[nodiscard]] static std::shared_ptr<const Engine::ObjectTemplate>
    Make(Engine::Runtime& runtime, std::string_view documentKey, std::string* error,
         std::shared_ptr<const Engine::ObjectTemplate> procRow = nullptr);
    // Puts the bars' view controls on the built document's nodes; a node the document lacks is left out.
    static void AddControls(Engine::GameObject& document,
                            std::shared_ptr<const Engine::ObjectTemplate> procRow = nullptr);
};

} // namespace Ruvadi::Combat::Presentation
