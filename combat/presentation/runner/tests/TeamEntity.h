/*
 * Answers the questions that presentation code asks of an entity with fixed values, so no
 * simulation has to run. The team owns its heroes and hands them out as plain pointers, and each
 * hero refers back to the team that made it. Names, ids and multipliers are set on construction;
 * the action points are the one value a test may change afterwards.
 */
#pragma once
// The player's side as the simulation has it, for the runner's tests and benchmark: a team-A entity of named heroes
// whose versions list combo multipliers. Test-only; no test framework needed.

#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// The player's side as the simulation has it: heroes whose version lists combo multipliers (a combo reaches one
// more than their count), 3 action points.
class TeamEntity final : public Core::IEntity
{
public:
    // One character of the team. It keeps a reference to its owner, so it must not outlive the
    // team, and the team has to stay at the address where it was built.
    class Hero final : public Core::ICharacterEntity
    {
    public:
        Hero(std::string name, Core::IEntity& owner, int index, int comboMultipliers)
            : m_name(std::move(name)), m_owner(owner), m_index(index)
        {
            // The multipliers start at 100 and rise by 10: a count of 2 gives 100 and 110, and so
            // a combo of up to 3. A count of 0 leaves the list empty.
            for (int i = 0; i < comboMultipliers; ++i)
                m_version.ComboMultipler.push_back(100 + 10 * i);
        }
        [[nodiscard]] const std::string& Name() const override { return m_name; }
        [[nodiscard]] int GetCharacterStat(Protos::Gmt::Combat::CCOCharacterStats) const override { return 0; }
        [[nodiscard]] Core::IEntity& OwnerEntity() const override { return m_owner; }
        [[nodiscard]] int CharacterLevel() const override { return 1; }
        // Neither ability has a task, so code under test that asks for one gets null and has to
        // handle it.
        [[nodiscard]] const Protos::Gmt::Combat::ActionTask* Ability_01_Ref() const override { return nullptr; }
        [[nodiscard]] const Protos::Gmt::Combat::ActionTask* Ability_02_Ref() const override { return nullptr; }
        [[nodiscard]] const Protos::Gmt::Combat::CharacterProtoWrapper& DataProto() const override { return m_proto; }
        [[nodiscard]] const Protos::Gmt::Combat::CombatCoreCharacterVersion* VersionData() const override
        {
            // Points into the hero itself, so the result is valid only as long as the hero is.
            return &m_version;
        }
        [[nodiscard]] int Index() const override { return m_index; }

    private:
        std::string m_name;
        Core::IEntity& m_owner;
        int m_index;
        Protos::Gmt::Combat::CharacterProtoWrapper m_proto;
        Protos::Gmt::Combat::CombatCoreCharacterVersion m_version;
    };

    // A side of the team and id given (the player's side by default; an enemy actor for the benchmark's board).
    TeamEntity(std::vector<std::string> heroes, int comboMultipliers, int id = 0,
               Protos::Gmt::Combat::CombatTeam team = Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA)
        : m_id(id), m_team(team)
    {
        // A hero's index is its place in the list of names: {"PlayerAvatar", "Hero_Vex"} gives 0
        // and 1. The constructor of a hero only stores the reference to this team, which is not
        // fully built yet, and calls nothing on it.
        for (std::size_t i = 0; i < heroes.size(); ++i)
            m_owned.push_back(std::make_unique<Hero>(heroes[i], *this, static_cast<int>(i), comboMultipliers));
        // Characters() returns a reference to a vector of interface pointers, so that vector is
        // kept beside the owning one. The heroes live on the heap, and their addresses do not
        // change when m_owned grows.
        for (const auto& hero : m_owned)
            m_characters.push_back(hero.get());
    }

    // Public, so a test can change what ActionPoints() reports in the middle of a fight.
    int ActionPointsValue = 3;

    [[nodiscard]] int Id() const override { return m_id; }
    [[nodiscard]] Protos::Gmt::Combat::CombatTeam Team() const override { return m_team; }
    [[nodiscard]] Core::Position GetPosition() const override { return {}; }
    [[nodiscard]] bool IsDead() const override { return false; }
    [[nodiscard]] int TurnNumber() const override { return 0; }
    [[nodiscard]] bool DestroyedOnClient() const override { return false; }
    // Health and shield equal their maximums below, so the side always reads as unhurt.
    [[nodiscard]] int Health() const override { return 100; }
    [[nodiscard]] int Shield() const override { return 50; }
    [[nodiscard]] int MaxHealth() const override { return 100; }
    [[nodiscard]] int MaxShield() const override { return 50; }
    [[nodiscard]] int Attack() const override { return 0; }
    [[nodiscard]] int RangedAttack() const override { return 0; }
    [[nodiscard]] int Defense() const override { return 0; }
    [[nodiscard]] const std::string& Name() const override { return m_name; }
    [[nodiscard]] const std::vector<Core::ICharacterEntity*>& Characters() const override { return m_characters; }
    // The first hero is the selected one for good, even for a team built without heroes, where
    // index 0 names nobody.
    [[nodiscard]] int GetSelectedCharacter() const override { return 0; }
    [[nodiscard]] int ActionPoints() const override { return ActionPointsValue; }
    [[nodiscard]] int GetCharAbilityEnergy(int) const override { return 0; }
    [[nodiscard]] int GetOBEnergy(int) const override { return 0; }
    [[nodiscard]] std::string ToString() const override { return m_name; }

private:
    int m_id = 0;
    Protos::Gmt::Combat::CombatTeam m_team = Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA;
    std::string m_name = "PlayerTeam";
    // Owns the heroes; m_characters only points at them and must keep the same order, so that a
    // position there matches the hero's Index().
    std::vector<std::unique_ptr<Hero>> m_owned;
    std::vector<Core::ICharacterEntity*> m_characters;
};

} // namespace Ruvadi::Combat::Presentation::Testing
