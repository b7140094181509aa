#pragma once
// The operations every combat cutscene shares: casting the fight's characters into the cutscene's roles (their
// models handed to the cutscene's CombatCutsceneInstanceContext, their own animation stopped), releasing them
// afterwards to their actors and resting placements, and the role a character takes from its board position or
// from its place among the characters an ability affects. Stateless; main thread only.
//
//     std::vector<CombatCharacter*> cast;
//     CombatCutsceneHelper::SetupEntityForCutscene(attacker, ActorRole::User, cast, *context, s_log);
//     ...                                              // the cutscene plays with the context
//     CombatCutsceneHelper::UnloadCutscene(cutsceneId, cast);

#include "combat/presentation/board/ActorRole.h"
#include "combat/presentation/board/BoardPosition.h"
#include "combat/presentation/states/CombatCutsceneCastEvents.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;
class CombatCutsceneInstanceContext;

class CombatCutsceneHelper
{
public:
    using CastList = std::vector<CombatCharacter*>;
    // (role, character) pairs, cast in this order.
    using Substitutions = std::vector<std::pair<ActorRole, CombatCharacter*>>;

    CombatCutsceneHelper() = delete;

    // Appends the character to the cast (a character cast twice is warned about and listed twice); one with
    // visuals and an animation component stops its own animation and root motion and stands in the role.
    static void SetupEntityForCutscene(CombatCharacter& character, ActorRole role, CastList& characters,
                                       CombatCutsceneInstanceContext& context, const Ruvadi::Core::LogGroup& logGroup);
    static void SetEntitySubstitutions(const Substitutions& entities, CastList& characters,
                                       CombatCutsceneInstanceContext& context, const Ruvadi::Core::LogGroup& logGroup);
    // A spawned prop model in a role: a new inactive instance of the template under meshParent (made, inactive, as
    // "Cutscene meshes" when none is given), appended to spawnedMeshes and handed to the context.
    static void SetupMeshForCutscene(Avatar::Mesh::IMeshAssembler& mesh, ActorRole role,
                                     Engine::GameObject*& meshParent,
                                     std::vector<std::shared_ptr<Avatar::Mesh::IMeshInstance>>& spawnedMeshes,
                                     CombatCutsceneInstanceContext& context, const Ruvadi::Core::LogGroup& logGroup);

    // Releases every cast character, empties the cast and announces the end of the combat cutscene.
    static void UnloadCutscene(std::string_view cutsceneId, CastList& characters);
    // The model goes back under its actor's visuals root (keeping its world placement), its animation runs again
    // and it stands at its resting placement facing its target. Nothing for a character without visuals.
    static void CleanupCharacter(CombatCharacter& character);

    // The front row centred on lane 0, alternating right, left outwards; Prop1 outside the table.
    [[nodiscard]] static ActorRole GetEnemyRoleFromBoardPosition(BoardPosition position);
    [[nodiscard]] static ActorRole GetFriendlyRoleFromBoardPosition(BoardPosition position);
    // The role of an enemy seen from the user's lane (the outros cast the enemies with it).
    [[nodiscard]] static ActorRole GetEnemyRoleInCutscene(const CombatCharacter& user, const CombatCharacter& defender);
    [[nodiscard]] static ActorRole GetFriendlyRoleInCutscene(const CombatCharacter& support);
    // Index 2 to 24 is Target<index> (UserSupport<index>); any other index is Target1 (UserSupport1).
    [[nodiscard]] static ActorRole GetEnemyRoleInCutsceneFromResult(int index);
    [[nodiscard]] static ActorRole GetFriendlyRoleInCutsceneFromResult(int index);
};

// Casts characters into one cutscene and keeps who took which role, in order, for the cast's announcement.
class CutsceneCastRecorder
{
public:
    CutsceneCastRecorder(CombatCutsceneHelper::CastList& characters, CombatCutsceneInstanceContext& context,
                         const Ruvadi::Core::LogGroup& logGroup)
        : m_characters(characters), m_context(context), m_logGroup(logGroup)
    {
    }

    void Cast(CombatCharacter& character, ActorRole role);
    [[nodiscard]] const CutsceneCast& Roles() const { return m_roles; }
    [[nodiscard]] CutsceneCast TakeRoles() { return std::move(m_roles); }

private:
    CombatCutsceneHelper::CastList& m_characters;
    CombatCutsceneInstanceContext& m_context;
    const Ruvadi::Core::LogGroup& m_logGroup;
    CutsceneCast m_roles;
};

} // namespace Ruvadi::Combat::Presentation
