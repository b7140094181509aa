#pragma once
// What the board's tests share: comparisons of scene points and rotations within single-precision noise, the
// simulation's entities and characters as plain records, and a fight stage with its two board views that the
// actors and sides ask for their board. Test-only.

#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Vector3.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// Each axis is compared on its own, with the tolerance included: at the default, 2.00005 matches 2
// and 2.0002 does not. A NaN fails, since no comparison with it holds.
inline testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation: q and -q turn alike.
inline testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected)
{
    // For unit quaternions this is the cosine of half the angle between them, so equal rotations
    // give 1 or -1. A half turn against identity gives 0 and fails. The tolerance lets through a
    // difference of about 1.6 degrees. Inputs that are not of unit length make the result
    // meaningless.
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    if (std::fabs(std::fabs(dot) - 1.0f) <= 1e-4f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                       << ") is not the rotation (" << expected.x << ", " << expected.y << ", "
                                       << expected.z << ", " << expected.w << ")";
}

namespace G = Protos::Gmt::Combat;

// A simulation character: a name, an owner and, when given, its two ability tasks.
class FakeCharacter final : public Core::ICharacterEntity
{
public:
    // The owner is kept by reference and must outlive the character, which holds when a FakeEntity
    // creates it.
    FakeCharacter(std::string name, Core::IEntity& owner, int index)
        : m_name(std::move(name)), m_owner(owner), m_index(index)
    {
    }

    // Empty until a test fills it, and the matching getter returns null until then. The getter
    // points into this field, so clearing it invalidates a pointer handed out earlier.
    std::optional<G::ActionTask> Ability01;
    std::optional<G::ActionTask> Ability02;

    [[nodiscard]] const std::string& Name() const override { return m_name; }
    // Every stat reads 0, whichever is asked for.
    [[nodiscard]] int GetCharacterStat(G::CCOCharacterStats) const override { return 0; }
    [[nodiscard]] Core::IEntity& OwnerEntity() const override { return m_owner; }
    [[nodiscard]] int CharacterLevel() const override { return 1; }
    [[nodiscard]] const G::ActionTask* Ability_01_Ref() const override { return Ability01 ? &*Ability01 : nullptr; }
    [[nodiscard]] const G::ActionTask* Ability_02_Ref() const override { return Ability02 ? &*Ability02 : nullptr; }
    [[nodiscard]] const G::CharacterProtoWrapper& DataProto() const override { return m_proto; }
    // The kind of character it is (avatar, bot, model ...), set by a test.
    [[nodiscard]] G::CharacterProtoWrapper& MutableProto() { return m_proto; }
    [[nodiscard]] const G::CombatCoreCharacterVersion* VersionData() const override { return nullptr; }
    [[nodiscard]] int Index() const override { return m_index; }

private:
    std::string m_name;
    Core::IEntity& m_owner;
    int m_index;
    G::CharacterProtoWrapper m_proto;
};

// A simulation entity on a cell (x the lane, y the row) with bars and named characters.
class FakeEntity final : public Core::IEntity
{
public:
    // Characters get indices in the order of their names, from 0, and an empty list gives an
    // entity without characters. The team defaults to the enemy side.
    FakeEntity(int id, std::string name, Core::Position position, std::vector<std::string> characterNames,
               G::CombatTeam team = G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
        : m_id(id), m_name(std::move(name)), m_position(position), m_team(team)
    {
        for (std::size_t i = 0; i < characterNames.size(); ++i)
            m_owned.push_back(std::make_unique<FakeCharacter>(characterNames[i], *this, static_cast<int>(i)));
        // The interface returns a reference to a vector of plain pointers, so that list is built
        // once here in the same order. The pointers stay good because each character has its own
        // allocation.
        for (const auto& c : m_owned)
            m_characters.push_back(c.get());
    }

    // Tests may change these at any time and the getters return them as they are, with no
    // clamping: a HealthValue of 150 reads as 150 against a maximum of 100.
    int HealthValue = 100, ShieldValue = 50, MaxHealthValue = 100, MaxShieldValue = 50, ActionPointsValue = 3;

    // An index past the last character throws std::out_of_range.
    [[nodiscard]] FakeCharacter& Character(std::size_t i) { return *m_owned.at(i); }

    [[nodiscard]] int Id() const override { return m_id; }
    [[nodiscard]] G::CombatTeam Team() const override { return m_team; }
    [[nodiscard]] Core::Position GetPosition() const override { return m_position; }
    // Stays false even when a test sets HealthValue to 0, as nothing here derives death from
    // health.
    [[nodiscard]] bool IsDead() const override { return false; }
    [[nodiscard]] int TurnNumber() const override { return 0; }
    [[nodiscard]] bool DestroyedOnClient() const override { return false; }
    [[nodiscard]] int Health() const override { return HealthValue; }
    [[nodiscard]] int Shield() const override { return ShieldValue; }
    [[nodiscard]] int MaxHealth() const override { return MaxHealthValue; }
    [[nodiscard]] int MaxShield() const override { return MaxShieldValue; }
    [[nodiscard]] int Attack() const override { return 0; }
    [[nodiscard]] int RangedAttack() const override { return 0; }
    [[nodiscard]] int Defense() const override { return 0; }
    [[nodiscard]] const std::string& Name() const override { return m_name; }
    [[nodiscard]] const std::vector<Core::ICharacterEntity*>& Characters() const override { return m_characters; }
    [[nodiscard]] int GetSelectedCharacter() const override { return 0; }
    [[nodiscard]] int ActionPoints() const override { return ActionPointsValue; }
    [[nodiscard]] int GetCharAbilityEnergy(int) const override { return 0; }
    [[nodiscard]] int GetOBEnergy(int) const override { return 0; }
    [[nodiscard]] std::string ToString() const override { return m_name; }

private:
    int m_id;
    std::string m_name;
    Core::Position m_position;
    G::CombatTeam m_team;
    std::vector<std::unique_ptr<FakeCharacter>> m_owned;
    std::vector<Core::ICharacterEntity*> m_characters;
};

// A fight staged on two board views at the origin facing +z (spacings 3): the friendly view at z 0 and the enemy
// view at z 6 turned to face it. Lent to the locator for its life, as a runner is.
class TestStage final : public ICombatBoardRunner
{
public:
    explicit TestStage(Engine::Runtime& runtime)
    {
        auto& friendlyObject = runtime.CreateObject("FriendlyBoardView");
        auto& enemyObject = runtime.CreateObject("OpponentBoardView");
        // The view is placed and turned before its grid is initialised. Its lanes then run along
        // -x and its rows along +z: enemy cell (1, 0) lies at x -3, z 6, opposite the friendly one
        // at x 3, z 0.
        enemyObject.GetTransform().LocalPosition = {0, 0, 6};
        enemyObject.GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 180, 0});
        FriendlyView = &friendlyObject.AddComponent<CombatBoardView>();
        EnemyView = &enemyObject.AddComponent<CombatBoardView>();
        FriendlyView->InitializeBoardGrid();
        EnemyView->InitializeBoardGrid();
        // Built last, as it takes both views by reference. They belong to objects of the runtime,
        // so the runtime has to outlive the use of this stage.
        TheBoard = std::make_unique<CombatBoard>(*FriendlyView, *EnemyView);
    }

    CombatBoardView* FriendlyView = nullptr;
    CombatBoardView* EnemyView = nullptr;
    std::unique_ptr<CombatBoard> TheBoard;
    // Null until a test sets it. The stage does not own the player.
    CombatFriendlyPlayer* Friendly = nullptr;
    // Ids are kept in the order of the calls, repeats included, so a test can check both order and
    // count.
    std::vector<int> VisualEnemyInits;

    [[nodiscard]] CombatBoard* Board() override { return TheBoard.get(); }
    [[nodiscard]] CombatFriendlyPlayer* FriendlyPlayer() override { return Friendly; }
    [[nodiscard]] G::CombatTeam TeamOf(const CombatActor& actor) const override
    {
        // Compares identity, not anything the actor says of itself, so while Friendly is null
        // every actor counts as an enemy.
        return &actor == Friendly ? G::CombatTeam::CCO_T_TEAMA : G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB;
    }
    [[nodiscard]] const CombatBlendTimes* BlendTimes() const override { return nullptr; }
    void CheckAndRunCachedEvent() override {}
    void OnVisualEnemyInit(int enemyId) override { VisualEnemyInits.push_back(enemyId); }

private:
    // Declared last, so it is destroyed first and the locator lets go of the stage before the
    // board and the other members are gone. It is also initialised before the constructor's body
    // runs, when Board() still returns null.
    Ruvadi::Core::Singleton<ICombatBoardRunner>::Lease m_lease =
        Ruvadi::Core::Singleton<ICombatBoardRunner>::Lend(*this);
};

} // namespace Ruvadi::Combat::Presentation::Testing
