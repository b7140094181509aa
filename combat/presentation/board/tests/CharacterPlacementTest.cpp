/*
 * Checks where a character's visuals place it on a two-sided board: at rest, attacking, put away
 * while inactive, and through a hero swap. The fixture builds the board, then both actors, then
 * the visuals of each actor's first character. No load is scripted to fail or hang here, so the
 * tests read places straight after construction without running a frame. Expected resting,
 * attacking and inactive places are worked out from the two board points, so they hold wherever
 * the grid puts its cells.
 */
#include "animation/events/AnimationPrioritySetList.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "combat/presentation/encounters/CombatWeaponData.h"
#include "core/ComponentReference.h"
#include "engine/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using S = CombatAnimationStateId;
using Testing::Near;
using Testing::Path;
using Testing::SameRotation;

// An enemy Grunt whose melee weapon moves it 1.5 from its target, and the player's hero, on a board of two views
// facing each other six apart (the friendly one at the origin facing +z).
class CharacterPlacement : public Testing::CharacterStage
{
protected:
    CharacterPlacement()
        : m_friendlyView(Runtime().CreateObject("FriendlyBoardView")),
          m_enemyView(Runtime().CreateObject("OpponentBoardView")), m_kit(Runtime().CreateObject("Kit_Melee"))
    {
        m_enemyView.GetTransform().LocalPosition = {0, 0, 6};
        // Half a turn about y makes this side's forward -z, towards the friendly view.
        m_enemyView.GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 180, 0});
        auto& friendlyView = m_friendlyView.AddComponent<CombatBoardView>();
        auto& enemyView = m_enemyView.AddComponent<CombatBoardView>();
        friendlyView.InitializeBoardGrid();
        enemyView.InitializeBoardGrid();
        m_board = std::make_unique<CombatBoard>(friendlyView, enemyView);
        // The stage only borrows the board; m_board owns it. With no board here, characters would
        // stand at their actor's visuals root, which Hero and Enemy share.
        Stage.TheBoard = m_board.get();

        m_kit.AddComponent<Animation::Events::AnimationPrioritySetList>();
        auto& weapon = m_kit.AddComponent<CombatWeaponData>();
        weapon.BasicAttackRange = 1.5f;
        weapon.BasicAttackMovementMode = AttackMovement::MoveToAttackRange;
        // A loaded list looks objects up by address and returns null for an unknown one, so this
        // key must match the one given to AnimKits.
        Content.Objects["Kit_Melee"] = &m_kit;
        // One data object serves "Grunt" and "Second" on both sides, so the hero carries this kit
        // too. It has to be in place before the visuals are built from it.
        Data().AnimKits.emplace_back(Runtime().Content(), "Kit_Melee");

        // DressModels copies the clip map, so a clip added after it would be missing from the
        // models made below.
        AddStateClip(S::RestingIdle, "Idle", 2.0f);
        DressModels();
        Hero = Make(Path::Model, true);
        Enemy = Make(Path::Model, false);
        m_board->AddFriendlyElement(*Hero.Actor, Hero.Actor->Position());
        m_board->AddEnemyElement(*Enemy.Actor, Enemy.Actor->Position());
        Hero.At(0).InitCharacterVisuals(*Root);
        Enemy.At(0).InitCharacterVisuals(*Root);
    }

    // Valid only once InitCharacterVisuals has succeeded for the enemy's first character, since it
    // dereferences the visuals.
    [[nodiscard]] CharacterVisuals& Grunt() { return *Enemy.At(0).Visuals(); }
    [[nodiscard]] CombatCharacter& HeroCharacter() { return Hero.At(0); }
    [[nodiscard]] Engine::Vector3 HeroPoint() const { return m_board->GetPosition(*Hero.Actor); }
    [[nodiscard]] Engine::Vector3 EnemyPoint() const { return m_board->GetPosition(*Enemy.Actor); }

    Built Hero;
    Built Enemy;

private:
    Engine::GameObject& m_friendlyView;
    Engine::GameObject& m_enemyView;
    Engine::GameObject& m_kit;
    std::unique_ptr<CombatBoard> m_board;
};

TEST_F(CharacterPlacement, RestingStandsOnTheOwnPointFacingTheTarget)
{
    ASSERT_NE(HeroCharacter().Visuals(), nullptr);
    const auto resting = Grunt().GetRestingXform(&HeroCharacter());
    EXPECT_TRUE(Near(resting.Position, EnemyPoint()));
    EXPECT_TRUE(SameRotation(resting.Rotation, Engine::Quaternion::LookRotation(HeroPoint() - EnemyPoint())));
    EXPECT_FLOAT_EQ(resting.Scale, 1.0f);
}

TEST_F(CharacterPlacement, APrimaryAttackStopsTheWeaponsRangeShortOfTheTarget)
{
    EXPECT_FLOAT_EQ(Grunt().AttackDistance, 1.5f);
    const auto attacking = Grunt().GetAttackingXform(&HeroCharacter(), true);
    // Unit vector from the target back to the attacker. With points at z 0 and z 6 it is (0, 0,
    // 1), so the grunt would stop at z 1.5, on its own side of the hero.
    const Engine::Vector3 away = (EnemyPoint() - HeroPoint()).Normalized();
    EXPECT_TRUE(Near(attacking.Position, HeroPoint() + away * 1.5f));
    EXPECT_TRUE(SameRotation(attacking.Rotation, Engine::Quaternion::LookRotation(HeroPoint() - EnemyPoint())));
}

TEST_F(CharacterPlacement, ASecondaryAttackIsMadeFromTheRestingPlace)
{
    EXPECT_EQ(Grunt().GetMovementType(true), AttackMovement::MoveToAttackRange);
    // The weapon's movement mode governs the primary attack only; the secondary one stays in place
    // although the weapon says to move.
    EXPECT_EQ(Grunt().GetMovementType(false), AttackMovement::StayInPlace);
    EXPECT_TRUE(Near(Grunt().GetAttackingXform(&HeroCharacter(), false).Position, EnemyPoint()));
}

TEST_F(CharacterPlacement, TheInactivePlaceIsThreeBehindTheRestingPoint)
{
    // Placed explicitly, so the check does not depend on where set-up left the grunt.
    Grunt().SetTransform(Grunt().GetRestingXform(&HeroCharacter()));
    EXPECT_TRUE(Grunt().IsAtRestingPosition());
    const auto inactive = Grunt().GetInactiveXform();
    const Engine::Vector3 forward = (HeroPoint() - EnemyPoint()).Normalized();
    EXPECT_TRUE(Near(inactive.Position, EnemyPoint() - forward * 3.0f));
    // GetInactiveXform only computes the place; the grunt does not move until SetTransform applies
    // it.
    EXPECT_FALSE(Grunt().IsAtInactivePosition());
    Grunt().SetTransform(inactive);
    EXPECT_TRUE(Grunt().IsAtInactivePosition());
    EXPECT_FALSE(Grunt().IsAtRestingPosition());
}

TEST_F(CharacterPlacement, TheRestingDistanceCountsOnlyTheDepthAxis)
{
    struct Case
    {
        const char* Name;
        Engine::Vector3 Offset; // from the resting point
        bool AtRestingDistance;
        bool AtRestingPosition;
    };
    // Depth runs along z in this layout, and the target lies towards -z. An offset of 0.005 still
    // counts as the resting distance while 0.02 does not, whereas the position check looks at all
    // axes and already rejects 0.005.
    const Case cases[] = {
        {"OnThePoint", {0.0f, 0.0f, 0.0f}, true, true},
        {"SidewaysOnItsRow", {3.0f, 0.0f, 0.0f}, true, false},
        {"RaisedOnItsRow", {0.0f, 1.0f, 0.0f}, true, false},
        {"WithinTheThreshold", {0.0f, 0.0f, 0.005f}, true, false},
        {"ForwardTowardsTheTarget", {0.0f, 0.0f, -1.5f}, false, false},
        {"JustBeyondTheThreshold", {0.0f, 0.0f, 0.02f}, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each offset is taken from the resting point, not from the previous case's place, so the
        // cases do not depend on their order.
        Grunt().MoveToPosition(EnemyPoint() + c.Offset);
        EXPECT_EQ(Grunt().IsAtRestingDistance(), c.AtRestingDistance);
        EXPECT_EQ(Grunt().IsAtRestingPosition(), c.AtRestingPosition);
    }
}

// Make selects the first character, so the second is the one left waiting.
TEST_F(CharacterPlacement, AFriendlyHeroNotSelectedWaitsAtItsInactivePlace)
{
    Hero.At(1).InitCharacterVisuals(*Root);
    CharacterVisuals* second = Hero.At(1).Visuals();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAtInactivePosition());
    EXPECT_FALSE(second->IsAtRestingPosition());
}

TEST_F(CharacterPlacement, ABoardCellTheSideLacksIsTakenAsTheOrigin)
{
    // The enemy view stands at z 6, so a zero position means the world's origin, not the view's
    // own place.
    const auto cell = Grunt().GetBoardXForm(BoardPosition(4, 4), false);
    EXPECT_TRUE(Near(cell.Position, {0.0f, 0.0f, 0.0f}));
}

TEST_F(CharacterPlacement, ASwapSendsTheOldHeroToItsInactivePlaceAndTheNewOneEntersFromThere)
{
    Hero.At(1).InitCharacterVisuals(*Root);
    CharacterVisuals& first = *Hero.At(0).Visuals();
    CharacterVisuals& second = *Hero.At(1).Visuals();
    first.SetTransform(first.GetRestingXform());
    // Taken before the swap, while the first hero still stands at rest, to compare with where the
    // second one enters.
    const auto firstInactive = first.GetInactiveXform();
    CombatCharacter* told = nullptr;
    Hero.Actor->OnNewCharacterSelect = [&](CombatCharacter* character)
    {
        told = character;
    };

    // The new character's entity goes first, the old one's second. The checks follow without a
    // frame in between, so selection, callback and placement must all be done when this returns.
    Hero.Actor->SetActiveCharacter(Hero.At(1).CoreCharacterEntity, Hero.At(0).CoreCharacterEntity);

    EXPECT_EQ(Hero.Actor->SelectedCharacter(), &Hero.At(1));
    EXPECT_EQ(told, &Hero.At(1));
    EXPECT_TRUE(Near(second.GetCurrentPosition(), firstInactive.Position));
    // No swap-out clip: the old hero is put away at once, its renderers off.
    EXPECT_TRUE(first.IsAtInactivePosition());
    // Inactive objects are included, so renderers are still found if the old hero's objects are
    // switched off.
    for (auto* renderer :
         first.Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
        EXPECT_FALSE(renderer->Enabled());
    for (auto* renderer :
         second.Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
        EXPECT_TRUE(renderer->Enabled());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
