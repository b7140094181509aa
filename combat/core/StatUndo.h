#pragma once
// One applied stat change or lock that can be taken back. Constructing it applies the change at once; Dispose()
// takes it back and forgets the state, so a record is disposed at most once. Records are kept in the list that
// created them (a proc's, a passive's, the session's stat-lock list) until that list is disposed.
//
//     std::vector<StatUndo> undo;
//     undo.emplace_back(state, CCOCharacterStats::CCO_CS_ATTACK_PCT, 20, false, true, -1);
//     GeneralHelper::Dispose(undo);   // the attack is back where it was

#include "combat/core/CombatTypes.h"

#include <memory>

namespace Ruvadi::Protos::Gmt::Combat
{
enum class CCOCharacterStats : std::int32_t;
}

namespace Ruvadi::Combat::Core
{

class Actor;
class IActorState;

class StatUndo
{
public:
    StatUndo(IActorState& state, Gmt::CCOCharacterStats stat, int value, bool isLock, bool isApplyingWithBase,
             int characterIdx);
    StatUndo(const StatUndo&) = delete;
    StatUndo& operator=(const StatUndo&) = delete;
    StatUndo(StatUndo&&) noexcept = default;
    StatUndo& operator=(StatUndo&&) noexcept = default;
    ~StatUndo() = default; // taking a change back is an explicit rule step, never a side effect of destruction

    void Dispose();

    // The state's actor; none once disposed.
    [[nodiscard]] Actor* GetActor() const { return m_actor; }
    [[nodiscard]] Gmt::CCOCharacterStats CharacterStat() const { return m_stat; }
    [[nodiscard]] int Value() const { return m_value; }
    [[nodiscard]] bool IsLock() const { return m_isLock; }
    [[nodiscard]] bool IsDisposed() const { return m_state == nullptr; }

private:
    IActorState* m_state;
    std::shared_ptr<IActorState> m_keepAlive;
    Actor* m_actor;
    Gmt::CCOCharacterStats m_stat;
    int m_value;
    bool m_isLock;
    bool m_useBase;
    int m_characterIdx;
};

} // namespace Ruvadi::Combat::Core
