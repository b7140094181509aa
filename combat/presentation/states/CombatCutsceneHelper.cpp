/*
 * Lends the fight's characters to a cutscene and takes them back. Casting lists a character, stops
 * its own animation and registers its mesh instance in the context under a role; unloading walks
 * the same list, puts each model back under its actor and then sends the end event. The list is
 * therefore the record of what must be restored, and the caller has to keep it from the first cast
 * until the unload. Roles come from lookup tables indexed by board cell or by result index, or
 * from arithmetic relative to the user's lane.
 */
#include "combat/presentation/states/CombatCutsceneHelper.h"

#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/geometry/Xform.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using R = ActorRole;

// Target<n> and UserSupport<n> by n (index 0 unused): the enumerators' values are not contiguous.
constexpr std::array<ActorRole, 25> kTargets = {
    R::NONE,     R::Target1,  R::Target2,  R::Target3,  R::Target4,  R::Target5,  R::Target6,  R::Target7,  R::Target8,
    R::Target9,  R::Target10, R::Target11, R::Target12, R::Target13, R::Target14, R::Target15, R::Target16, R::Target17,
    R::Target18, R::Target19, R::Target20, R::Target21, R::Target22, R::Target23, R::Target24};
// Kept in the same index order as kTargets, so one number picks the matching role from either
// table.
constexpr std::array<ActorRole, 25> kSupports = {
    R::NONE,          R::UserSupport1,  R::UserSupport2,  R::UserSupport3,  R::UserSupport4,
    R::UserSupport5,  R::UserSupport6,  R::UserSupport7,  R::UserSupport8,  R::UserSupport9,
    R::UserSupport10, R::UserSupport11, R::UserSupport12, R::UserSupport13, R::UserSupport14,
    R::UserSupport15, R::UserSupport16, R::UserSupport17, R::UserSupport18, R::UserSupport19,
    R::UserSupport20, R::UserSupport21, R::UserSupport22, R::UserSupport23, R::UserSupport24};

// The number of the role at a board cell, 0 where the table has none. Rows 0 to 2, lanes −3 to 3; the front row is
// centred on lane 0 and alternates right, left outwards; the rows behind start at 10 and 20.
constexpr int kNoRole = 0;
// The first index is the row and the second is the lane plus 3. Lane −2 in row 1 reads [1][1],
// which is 14, and lane 1 in row 0 reads [0][4], which is 2. Each non-zero number must stay within
// 1 to 24, because it indexes the role tables.
constexpr std::array<std::array<int, 7>, 3> kBoardRoles = {{
    {7, 5, 3, 1, 2, 4, 6},
    {kNoRole, 14, 12, 10, 11, 13, 15},
    {kNoRole, 24, 22, 20, 21, 23, kNoRole},
}};

// The caller's table decides the side: row 1, lane −2 gives Target14 with kTargets and
// UserSupport14 with kSupports.
ActorRole RoleFromBoard(BoardPosition position, const std::array<ActorRole, 25>& roles)
{
    // The bounds are tested before the casts to size_t, which would turn a negative row or lane
    // into a huge index.
    if (position.row < 0 || position.row > 2 || position.col < -3 || position.col > 3)
        return ActorRole::Prop1;
    const int number = kBoardRoles[static_cast<std::size_t>(position.row)][static_cast<std::size_t>(position.col + 3)];
    // A cell inside the grid can still be without a role, such as row 1, lane −3. It gets Prop1 as
    // well, not the NONE stored at index 0.
    return number == kNoRole ? ActorRole::Prop1 : roles[static_cast<std::size_t>(number)];
}

ActorRole RoleFromResult(int index, const std::array<ActorRole, 25>& roles)
{
    // Indexes 0, 1, 25 and negative ones all end at roles[1], so several characters can receive
    // the same role.
    return index >= 2 && index <= 24 ? roles[static_cast<std::size_t>(index)] : roles[1];
}

BoardPosition ActorPosition(const CombatCharacter& character)
{
    // Without an owner actor the character counts as standing at the value-initialised position,
    // and the role is computed from that.
    return character.OwnerActor != nullptr ? character.OwnerActor->Position() : BoardPosition{};
}

} // namespace

void CombatCutsceneHelper::SetupEntityForCutscene(CombatCharacter& character, ActorRole role, CastList& characters,
                                                  CombatCutsceneInstanceContext& context,
                                                  const Ruvadi::Core::LogGroup& logGroup)
{
    // The search compares pointers, so two different characters with the same name are not
    // reported. A repeat is only logged and the casting goes on.
    if (std::find(characters.begin(), characters.end(), &character) != characters.end())
        logGroup.Warning("Character {0} already exists in this cutscene", character.Name);
    // Listed before the checks below, so a character whose setup stops early is still visited by
    // UnloadCutscene.
    characters.push_back(&character);

    CharacterVisuals* visuals = character.Visuals();
    if (visuals == nullptr)
    {
        logGroup.Warning("Character {0}'s Visuals are null", character.Name);
        return;
    }
    auto* animation = visuals->AnimationComponent();
    if (animation == nullptr)
    {
        logGroup.Warning("Character {0}'s Visuals Animation Component is null", character.Name);
        return;
    }
    // The cutscene drives the model from here on.
    animation->CancelRootMotion();
    // This stays off until CleanupCharacter enables it again, so a cast character must go through
    // the unload.
    animation->SetEnabled(false);
    // Reached only when both visuals and an animation component exist; otherwise the context gets
    // no replacement for this role from this call.
    context.AddReplacement(role, character.SharedMeshInstance());
}

void CombatCutsceneHelper::SetEntitySubstitutions(const Substitutions& entities, CastList& characters,
                                                  CombatCutsceneInstanceContext& context,
                                                  const Ruvadi::Core::LogGroup& logGroup)
{
    for (const auto& [role, character] : entities)
        if (character != nullptr)
            SetupEntityForCutscene(*character, role, characters, context, logGroup);
}

void CombatCutsceneHelper::SetupMeshForCutscene(
    Avatar::Mesh::IMeshAssembler& mesh, ActorRole role, Engine::GameObject*& meshParent,
    std::vector<std::shared_ptr<Avatar::Mesh::IMeshInstance>>& spawnedMeshes, CombatCutsceneInstanceContext& context,
    const Ruvadi::Core::LogGroup& logGroup)
{
    // meshParent is a reference to the caller's pointer, so the object made on the first call is
    // reused by later calls that pass the same variable.
    if (meshParent == nullptr)
    {
        auto* runtime = Ruvadi::Core::Singleton<Engine::Runtime>::Get(); // Get: a boot without an engine spawns none
        if (runtime == nullptr)
        {
            logGroup.Error("No engine to spawn the model of role {0}", ActorRoleName(role));
            return;
        }
        meshParent = &runtime->CreateObject("Cutscene meshes");
        // The parent is switched off before any instance is created under it.
        meshParent->SetActive(false);
    }
    auto instance = mesh.CreateInstance(
        Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), &meshParent->GetTransform()),
        std::nullopt);
    // On failure neither spawnedMeshes nor the context is touched, but a parent created above
    // stays in meshParent for the next call.
    if (instance == nullptr || instance->Mesh() == nullptr)
    {
        logGroup.Error("The model of role {0} could not be made", ActorRoleName(role));
        return;
    }
    instance->Mesh()->SetActive(false);
    // The list takes a shared reference of its own first, because the next line moves the local
    // one into the context.
    spawnedMeshes.push_back(instance);
    context.AddReplacement(role, std::move(instance));
}

void CombatCutsceneHelper::UnloadCutscene(std::string_view cutsceneId, CastList& characters)
{
    // Characters are restored and the list emptied before the event goes out, so its receivers
    // find them already back with their actors. A character listed twice is cleaned up twice.
    for (CombatCharacter* character : characters)
        if (character != nullptr)
            CleanupCharacter(*character);
    characters.clear();
    Ruvadi::Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Send(Cinematics::EvtOnCinematicEnd{
        .Id = std::string(cutsceneId), .Type = Cinematics::CinematicType::CombatCutscene});
}

void CombatCutsceneHelper::CleanupCharacter(CombatCharacter& character)
{
    CharacterVisuals* visuals = character.Visuals();
    if (visuals == nullptr)
        return;
    // The mesh instance may be absent, which leaves model null. Only the reparenting is then
    // skipped; the animation and the resting placement are still restored.
    Engine::GameObject* model = visuals->MeshInstance() != nullptr ? visuals->MeshInstance()->Mesh() : nullptr;
    if (ActorVisuals* root = character.GetActorVisuals(); model != nullptr && root != nullptr)
    {
        Engine::Transform& transform = model->GetTransform();
        // The world placement is read before the parent changes and written back after it, so the
        // model does not end up displaced by the new parent's transform. Reading it after
        // SetParent could capture an already shifted placement.
        const auto placement = Ruvadi::Core::Geometry::Xform::FromWorldTransform(transform);
        transform.SetParent(&root->Owner().GetTransform());
        placement.ToWorldTransform(transform);
    }
    if (auto* animation = visuals->AnimationComponent())
        animation->SetEnabled(true);
    // Done last, so the resting placement replaces the world placement kept during the
    // reparenting.
    visuals->SetTransform(visuals->GetRestingXform());
}

void CutsceneCastRecorder::Cast(CombatCharacter& character, ActorRole role)
{
    CombatCutsceneHelper::SetupEntityForCutscene(character, role, m_characters, m_context, m_logGroup);
    // The role is recorded even when the setup above stopped early for missing visuals, so the
    // announced cast can name a character whose model was not handed to the context.
    m_roles.emplace_back(role, character.Name);
}

ActorRole CombatCutsceneHelper::GetEnemyRoleFromBoardPosition(BoardPosition position)
{
    return RoleFromBoard(position, kTargets);
}

ActorRole CombatCutsceneHelper::GetFriendlyRoleFromBoardPosition(BoardPosition position)
{
    return RoleFromBoard(position, kSupports);
}

// The choice depends on the user's lane. From lane 0 the full board table applies; a defender in
// the user's own lane takes a centre role; the remaining cases are computed from the row and k.
ActorRole CombatCutsceneHelper::GetEnemyRoleInCutscene(const CombatCharacter& user, const CombatCharacter& defender)
{
    const int u = ActorPosition(user).col;
    const BoardPosition position = ActorPosition(defender);
    const int r = position.row;
    const int c = position.col;
    if (u == 0)
        return GetEnemyRoleFromBoardPosition(position);
    // Treats the user's lane as the centre: rows 0, 1 and 2 give Target1, Target10 and Target20,
    // the numbers kBoardRoles holds for lane 0. Row 0 needs its own case because 0 * 10 would
    // select NONE. The row test keeps the index inside kTargets.
    if (u == c && r >= 0 && r <= 2)
        return kTargets[static_cast<std::size_t>(r == 0 ? 1 : r * 10)];
    // k stays 2 for a user outside lanes −1 to 1. For a user in lane −1, a defender in lane 0
    // gives 3 and one in another lane gives 4; for lane 1 the two are swapped. With the user in
    // lane −1 and the defender in lane 0, row 1, the value is 3 * 1 + 3 = 6, which is Target5.
    int k = 2;
    if (u == -1)
        k = c == 0 ? 3 : 4;
    else if (u == 1)
        k = c == 0 ? 4 : 3;
    // Row 0 gives Target1 to Target3, row 1 Target4, Target5 or Prop1, row 2 Prop2 to Prop4: the authored numbers.
    return static_cast<ActorRole>(3 * r + k);
}

ActorRole CombatCutsceneHelper::GetFriendlyRoleInCutscene(const CombatCharacter& support)
{
    return GetFriendlyRoleFromBoardPosition(ActorPosition(support));
}

ActorRole CombatCutsceneHelper::GetEnemyRoleInCutsceneFromResult(int index)
{
    return RoleFromResult(index, kTargets);
}

ActorRole CombatCutsceneHelper::GetFriendlyRoleInCutsceneFromResult(int index)
{
    return RoleFromResult(index, kSupports);
}

} // namespace Ruvadi::Combat::Presentation
