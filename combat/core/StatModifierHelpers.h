#pragma once
// The helpers that apply the templates' temporary stat changes and record them as undo records: simple
// modifiers (passive stats, proc modifiers), role-bound modifiers, stat locks, and disposing a list of records.
// An undo list is optional: "absent" differs from "empty" for the checks, and a helper creates the list on the
// first record it adds. Stateless; main thread only.

#include "combat/core/StatUndo.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <optional>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class Character;
class IActorState;

using UndoList = std::optional<std::vector<StatUndo>>;

// The condition of a template: a wrapper without an inline filter passes (a name left unresolved counts as
// absent); an inline filter is judged by the runner's rules, and fails while none are installed.
[[nodiscard]] bool FilterPasses(const Protocol::MessageField<Gmt::FilterWrapper>& wrapper, const Actor* owner,
                                const Actor* target, const Character* character);

struct SimpleStatModifierHelper
{
    // A change record on target (applied even for a value of 0), or none when the filter fails.
    static std::optional<StatUndo> Apply(const Gmt::SimpleStatModifier& data, const Actor* ownerActor,
                                         const Actor* targetActor, IActorState& target, int level, int combo,
                                         int characterIdx);
};

struct StatModHelper
{
    // The list form: each modifier with the records that existed before the first.
    static void Apply(const std::vector<Gmt::StatModifier>* data, UndoList& undo, IActorState& owner,
                      IActorState& target, int targetRoleLevel, bool isApplyingUsingBase);
    // startingActors: the actors of the records that existed before the list began; none when there was no list.
    static std::optional<StatUndo> Apply(const Gmt::StatModifier& data, const std::vector<const Actor*>* startingActors,
                                         IActorState& owner, IActorState& target, int targetRoleLevel,
                                         bool isApplyingUsingBase);
};

struct StatLockHelper
{
    static void Apply(const std::vector<Gmt::StatLock>* data, IActorState& owner, UndoList& undo, IActorState& target,
                      int targetRoleLevel, int combo, bool onlyOnce);
    static std::optional<StatUndo> Apply(const Gmt::StatLock& data, IActorState& owner, IActorState& target,
                                         int targetRoleLevel, int combo);
    [[nodiscard]] static bool HasEntryFor(const UndoList& undo, const Actor* a, const std::vector<Gmt::StatLock>* data);
};

struct GeneralHelper
{
    static void Apply(const std::vector<Gmt::SimpleStatModifier>* data, UndoList& undo, const Actor* filterOwner,
                      const Actor* filterTarget, IActorState& target, int level, int combo, int characterIdx);
    // Takes back every record in list order, then empties the list.
    static void Dispose(UndoList& undo);
};

} // namespace Ruvadi::Combat::Core
