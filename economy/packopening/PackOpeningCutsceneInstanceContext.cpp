/*
 * Keeps at most one mesh instance per role for one playback, which the swappable actors then look
 * up by their own role.
 */
#include "economy/packopening/PackOpeningCutsceneInstanceContext.h"

#include "avatar/mesh/IMeshInstance.h"

#include <utility>

namespace Ruvadi::Economy::PackOpening
{

bool PackOpeningCutsceneInstanceContext::AddReplacement(ActorRole role,
                                                        std::shared_ptr<Avatar::Mesh::IMeshInstance> mesh)
{
    // The first mesh of a role stays: a second one is refused and the call returns false.
    return _replacementTable.emplace(role, std::move(mesh)).second;
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
PackOpeningCutsceneInstanceContext::GetRoleReplacement(ActorRole role) const
{
    const auto found = _replacementTable.find(role);
    return found != _replacementTable.end() ? found->second : nullptr;
}

} // namespace Ruvadi::Economy::PackOpening
