/*
 * Keeps the casting of one combat cutscene and hides the characters it leaves out. Roles are
 * filled first, then asked for, and each request is recorded; HideUnusedMeshes compares the table
 * with those records, so it must run after the requests, or characters with a part would be hidden
 * too. What it hides is remembered weakly until Dispose or the destructor shows it again.
 */
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"

#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCutsceneActionSupport.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{

std::string ModelName(const Avatar::Mesh::IMeshInstance& instance)
{
    const Engine::GameObject* model = instance.Mesh();
    return model != nullptr ? model->Name() : std::string("(no model)");
}

std::shared_ptr<CharacterVisuals> VisualsOf(const Avatar::Mesh::IMeshInstance& instance)
{
    const Engine::GameObject* model = instance.Mesh();
    return model != nullptr ? CharacterVisualsOf(*model) : nullptr;
}

} // namespace

const Ruvadi::Core::LogGroup& CombatCutsceneInstanceContext::Log()
{
    static Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.cutscene_instance", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

CombatCutsceneInstanceContext::~CombatCutsceneInstanceContext()
{
    // A context dropped without Dispose still gives the hidden characters back.
    UnhideMeshes();
}

void CombatCutsceneInstanceContext::AddReplacement(ActorRole role, MeshInstancePtr meshInstance)
{
    if (meshInstance == nullptr)
        return;
    // try_emplace leaves an existing entry alone, so on a taken role the iterator points at the
    // first filler, which the warning names.
    const auto [it, added] = _replacementTable.try_emplace(role, std::move(meshInstance));
    if (!added)
        Log().Warning("Role {0} already filled by {1}", ActorRoleName(role),
                      it->second != nullptr ? ModelName(*it->second) : std::string("(none)"));
}

CombatCutsceneInstanceContext::MeshInstancePtr CombatCutsceneInstanceContext::GetRoleReplacement(ActorRole role)
{
    // Recorded before the lookup, so an unfilled role counts as asked for as well. Repeated
    // entries do no harm, since the list is only searched.
    _usedMeshes.push_back(role);
    const auto it = _replacementTable.find(role);
    return it != _replacementTable.end() ? it->second : nullptr;
}

void CombatCutsceneInstanceContext::HideUnusedMeshes()
{
    // A copy of the roles: hiding a character must not disturb the walk.
    std::vector<std::pair<ActorRole, MeshInstancePtr>> roles(_replacementTable.begin(), _replacementTable.end());
    for (const auto& [role, instance] : roles)
    {
        if (std::find(_usedMeshes.begin(), _usedMeshes.end(), role) != _usedMeshes.end())
            continue;
        auto visuals = instance != nullptr ? VisualsOf(*instance) : nullptr;
        if (visuals == nullptr)
        {
            Log().Error("Actor role {0} is no longer a valid mesh", ActorRoleName(role));
            continue;
        }
        // One already hidden (a hero swapped out, cast as a support) stays so after the cutscene: only what this
        // hid is shown again.
        if (!visuals->AreVisualsShown())
            continue;
        // Hiding comes before remembering; a second call skips this character because its visuals
        // are no longer shown, so it is listed once.
        visuals->ToggleVisuals(false);
        _hiddenMeshes.push_back(visuals);
    }
}

void CombatCutsceneInstanceContext::UnhideMeshes()
{
    // The list stays filled here; Dispose empties it, which leaves the destructor nothing to show
    // afterwards.
    for (const auto& hidden : _hiddenMeshes)
        if (auto visuals = hidden.lock())
            visuals->ToggleVisuals(true);
}

void CombatCutsceneInstanceContext::Dispose()
{
    // Must come before the clear, which drops the only record of who was hidden.
    UnhideMeshes();
    _hiddenMeshes.clear();
    _usedMeshes.clear();
    _replacementTable.clear();
}

} // namespace Ruvadi::Combat::Presentation
