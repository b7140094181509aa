/*
 * Writes a log line for each cutscene cast that combat announces. Awake subscribes one handler to
 * each of the two cast channels, and each handler formats its event with a static line builder;
 * both builders share CastList for the role list.
 */
#include "roads/combat/CombatCastRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::App
{

std::string CombatCastRoadLines::CastList(const Combat::Presentation::CutsceneCast& cast)
{
    std::string text = "[";
    for (const auto& [role, name] : cast)
    {
        // The text starts as the single character "[", so a size above 1 means an entry is already
        // in. An empty cast gives "[]".
        if (text.size() > 1)
            text += ", ";
        text += Combat::Presentation::ActorRoleName(role);
        text += '=';
        text += name;
    }
    text += ']';
    return text;
}

std::string CombatCastRoadLines::AbilityLine(const Combat::Presentation::EvtCombatAbilityCast& cast)
{
    return Core::Format("combat ability {0} {1}: cutscene {2}, roles {3}", cast.Character,
                        Protocol::EnumNameOrNumber(cast.TaskType), cast.CutsceneId, CastList(cast.Roles));
}

std::string CombatCastRoadLines::OutroLine(const Combat::Presentation::EvtCombatOutroCast& cast)
{
    return Core::Format("combat outro {0}: cast {1}", cast.Cinematic, CastList(cast.Cast));
}

void CombatCastRoadLines::Awake()
{
    // The handlers capture nothing, so they never touch the component itself.
    m_subscriptions = Core::StaticCh<Combat::Presentation::EvtCombatAbilityCast>::Subscribe(
        [](const Combat::Presentation::EvtCombatAbilityCast& e) { AppLog().Info("{0}", AbilityLine(e)); });
    m_subscriptions.Move(Core::StaticCh<Combat::Presentation::EvtCombatOutroCast>::Subscribe(
        [](const Combat::Presentation::EvtCombatOutroCast& e) { AppLog().Info("{0}", OutroLine(e)); }));
}

} // namespace Ruvadi::App
