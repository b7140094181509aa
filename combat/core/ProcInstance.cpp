/*
 * Builds, prints and copies a timed proc, with or without a template: the name falls back to empty
 * and the type to undefined.
 */
#include "combat/core/ProcInstance.h"

#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Combat::Core
{

ProcInstance::ProcInstance(const Gmt::ProcProto* data, int level, int numTurns)
    : m_data(data), m_name(data != nullptr ? data->Name : std::string()), m_level(level), m_initialTurns(numTurns),
      m_turnsLeft(numTurns)
{
}

std::string ProcInstance::ToString() const
{
    const auto type = m_data != nullptr ? m_data->Type : Gmt::CCOProcType::CCO_PT_UNDEFINED;
    return std::string(Protocol::EnumName(type)) + ":" + std::to_string(m_turnsLeft) + "/" +
           std::to_string(m_initialTurns);
}

std::shared_ptr<ProcInstance> ProcInstance::Clone() const
{
    // Undo is not copied, so the clone holds no modifiers to take back. Cloning at 2/3 turns gives
    // 2/2.
    auto copy = std::make_shared<ProcInstance>(m_data, m_level, m_turnsLeft);
    copy->TempNumTurns = TempNumTurns;
    copy->Amount = Amount;
    return copy;
}

} // namespace Ruvadi::Combat::Core
