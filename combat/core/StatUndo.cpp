/*
 * Applies a stat change or lock through the actor state on construction and reverses it on Dispose
 * from the values kept in the record.
 */
#include "combat/core/StatUndo.h"

#include "combat/core/IActorState.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "state/rules/CombatMath.h"

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.stat_undo", Ruvadi::Core::LogLevel::Warning);
}

StatUndo::StatUndo(IActorState& state, Gmt::CCOCharacterStats stat, int value, bool isLock, bool isApplyingWithBase,
                   int characterIdx)
    : m_state(&state), m_keepAlive(state.KeepAlive()), m_actor(&state.GetActor()), m_stat(stat), m_value(value),
      m_isLock(isLock), m_useBase(isApplyingWithBase), m_characterIdx(characterIdx)
{
    if (m_isLock)
        m_state->Lock(m_stat, m_value);
    else
        m_state->Change(m_stat, m_value, m_useBase, m_characterIdx);
}

void StatUndo::Dispose()
{
    if (!Ruvadi::Core::Dbg::Check(s_log, m_state != nullptr, "stat undo record disposed twice"))
        return;
    // A change is reversed by the opposite amount with the same base flag and character index: 20
    // is taken back by -20.
    if (m_isLock)
        m_state->UnLock(m_stat);
    else
        m_state->Change(m_stat, State::Rules::CombatMath::WrapNeg(m_value), m_useBase, m_characterIdx);
    // The null state marks the record as disposed; the shared reference is dropped only after the
    // state's last use.
    m_state = nullptr;
    m_keepAlive.reset();
}

} // namespace Ruvadi::Combat::Core
