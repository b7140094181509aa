#pragma once
// The aiming step before an ability is used: the characters the aimed ability can reach get a target effect, the
// numbered tags ("Target1", "Target2", ...; the player alone gets "Target1") and the highlight, and the combat
// camera frames them. Exit takes all of it away again, in the numbering it was given. Main thread only.

#include "combat/presentation/states/CombatVisualState.h"
#include "engine/ObjectRef.h"

#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class AbilityTargetingState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;

    // The actor ids the aimed ability can reach (the runner's set for the ability and character).
    void SetTargets(std::set<int> targets) { _currentTargets = std::move(targets); }
    [[nodiscard]] const std::set<int>& Targets() const { return _currentTargets; }

    void Enter() override;
    void Exit() override;

    [[nodiscard]] bool OnlyPlayer() const { return _onlyPlayer; }
    [[nodiscard]] bool OnlyEnemies() const { return _onlyEnemies; }
    [[nodiscard]] const std::vector<std::string>& ObjectIds() const { return _objectIds; }
    [[nodiscard]] std::size_t EffectCount() const { return _vfx.size(); }

private:
    void FocusTargets();
    void UnfocusTargets();
    // The characters of the targets in the set's order (none for an id that names no character).
    [[nodiscard]] std::vector<CombatCharacter*> TargetCharacters() const;

    std::set<int> _currentTargets;
    std::vector<Engine::ObjectRef> _vfx;
    bool _onlyPlayer = false;
    bool _onlyEnemies = false;
    // The targets' unique tags (name, "_" and actor id), which is what the highlight finds them by.
    std::vector<std::string> _objectIds;
    // The numbered tags given, so that Exit removes exactly those.
    std::vector<std::pair<CombatCharacter*, std::string>> m_tagged;
};

} // namespace Ruvadi::Combat::Presentation
