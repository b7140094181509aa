#pragma once
// A cutscene's per-playback context that lends run-time models to its swappable actors, one per role (the hero won
// in a reveal, the hero of a rift rescue): the feature that plays the cutscene adds them, each actor asks for its
// role's model as it is instanced (RoleSwappableMeshActor). The context does not own the models; their maker
// disposes them after the playback. Each feature derives its own context from this with its own role enumeration.
// Main thread only.
//
//     auto context = std::make_shared<RiftRescueCutsceneInstanceContext>();
//     context->AddReplacement(ActorRole::HeroActor, heroInstance);
//     cutscene.InstanceContext = context;

#include "cinematics/api/CutsceneInstanceContext.h"

#include <map>
#include <memory>
#include <utility>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Cinematics
{

template <typename Role> class RoleReplacementContext : public CutsceneInstanceContext
{
public:
    // A role takes one model per context: a second one for the same role is refused (false) and the first stays.
    bool AddReplacement(Role role, std::shared_ptr<Avatar::Mesh::IMeshInstance> mesh)
    {
        return _replacementTable.emplace(role, std::move(mesh)).second;
    }
    // The role's model, or null when it has none.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance> GetRoleReplacement(Role role) const
    {
        const auto found = _replacementTable.find(role);
        return found != _replacementTable.end() ? found->second : nullptr;
    }
    // Forgets every model (they stay alive with their owner).
    void Dispose() override { _replacementTable.clear(); }

private:
    std::map<Role, std::shared_ptr<Avatar::Mesh::IMeshInstance>> _replacementTable;
};

} // namespace Ruvadi::Cinematics
