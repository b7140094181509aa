#pragma once
// The per-playback context of a combat cutscene: which model stands in each actor role (a combat character's own
// model, or a prop model spawned for the cutscene), which roles the cutscene has asked for, and the characters it
// hid because they have no part in it. A visual state fills it before the cutscene plays and disposes it after;
// disposal shows the hidden characters again and forgets every role. Logs on "combat.cutscene_instance". Main
// thread only.
//
//     auto context = std::make_shared<CombatCutsceneInstanceContext>();
//     context->AddReplacement(ActorRole::User, attacker.Visuals->MeshInstance);
//     cutscene.InstanceContext = context;        // actors ask GetRoleReplacement(role) as they are created
//     ...
//     context->Dispose();

#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "combat/presentation/board/ActorRole.h"

#include <map>
#include <memory>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;

class CombatCutsceneInstanceContext final : public Cinematics::CutsceneInstanceContext
{
public:
    // The model standing in a role; the character keeps owning it.
    using MeshInstancePtr = std::shared_ptr<Avatar::Mesh::IMeshInstance>;

    CombatCutsceneInstanceContext() = default;
    ~CombatCutsceneInstanceContext() override;

    // A free role takes the instance; a taken one keeps its first filler, with the warning "Role {0} already filled
    // by {1}". A null instance fills nothing.
    void AddReplacement(ActorRole role, MeshInstancePtr meshInstance);
    // The instance in the role, or none; either way the role is recorded as asked for (once per call).
    [[nodiscard]] MeshInstancePtr GetRoleReplacement(ActorRole role);

    // Hides the characters of every role nobody has asked for (error "Actor role {0} is no longer a valid mesh" for
    // a role whose instance has no model or no character visuals any more); the others are still processed.
    void HideUnusedMeshes();
    // Shows every character HideUnusedMeshes hid (those still there).
    void UnhideMeshes();
    // UnhideMeshes, then forgets the hidden characters, the asked roles and the table.
    void Dispose() override;

    [[nodiscard]] const std::map<ActorRole, MeshInstancePtr>& ReplacementTable() const { return _replacementTable; }
    [[nodiscard]] const std::vector<ActorRole>& UsedMeshes() const { return _usedMeshes; }
    [[nodiscard]] std::size_t HiddenCount() const { return _hiddenMeshes.size(); }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    std::map<ActorRole, MeshInstancePtr> _replacementTable;
    std::vector<ActorRole> _usedMeshes;
    // Not kept alive: a character that goes while hidden is simply not shown again.
    std::vector<std::weak_ptr<CharacterVisuals>> _hiddenMeshes;
};

} // namespace Ruvadi::Combat::Presentation
