#pragma once
// A timed proc on an actor: its template, level and remaining turns as the main state and as a temp state see
// them. Shared by reference between a main state and its temp state; owned by the states that hold it.

#include "combat/core/IProcInstance.h"
#include "combat/core/StatUndo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
class ProcProto;
}

namespace Ruvadi::Combat::Core
{

class ProcInstance final : public IProcInstance
{
public:
    // data: the template in the fight's proc database (session-owned), or none when the fight has none.
    ProcInstance(const Gmt::ProcProto* data, int level, int numTurns);

    [[nodiscard]] int TurnsLeft() const override { return m_turnsLeft; }
    void SetTurnsLeft(int value) { m_turnsLeft = value; }
    [[nodiscard]] const std::string& Name() const override { return m_name; }
    [[nodiscard]] bool Expired() const override { return m_expired; }
    void SetExpired(bool value) { m_expired = value; }
    [[nodiscard]] bool Removed() const override { return m_removed; }
    void SetRemoved(bool value) { m_removed = value; }
    [[nodiscard]] bool OnUse() const override { return m_onUse; }
    [[nodiscard]] std::string ToString() const override;

    [[nodiscard]] const Gmt::ProcProto* Data() const { return m_data; }
    [[nodiscard]] int Level() const { return m_level; }
    [[nodiscard]] int InitialTurns() const { return m_initialTurns; }
    int TempNumTurns = 0;
    int Amount = 0;
    // The proc's own stat modifiers while it is on (applied and taken back by the proc effects).
    std::optional<std::vector<StatUndo>> Undo;

    // A new proc with the same data, level and turns left (which become its initial turns), the same
    // TempNumTurns and Amount; the flags start false.
    [[nodiscard]] std::shared_ptr<ProcInstance> Clone() const;

private:
    const Gmt::ProcProto* m_data;
    std::string m_name;
    int m_level;
    int m_initialTurns;
    int m_turnsLeft;
    bool m_expired = false;
    bool m_removed = false;
    bool m_onUse = false;
};

} // namespace Ruvadi::Combat::Core
