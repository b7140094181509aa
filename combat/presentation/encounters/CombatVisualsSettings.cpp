/*
 * Publishes the component on a static channel when it is enabled and disposes its channel list
 * when it is disabled; the event carries a raw pointer to this component, not a copy.
 */
#include "combat/presentation/encounters/CombatVisualsSettings.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"

namespace Ruvadi::Combat::Presentation
{

const Ruvadi::Core::LogGroup& CombatVisualsSettings::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.visuals_settings", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

void CombatVisualsSettings::OnEnable()
{
    Ruvadi::Core::StaticCh<EvtCombatVisualsSettings>::Send({this});
}

void CombatVisualsSettings::OnDisable()
{
    _chList.Dispose();
}

} // namespace Ruvadi::Combat::Presentation
