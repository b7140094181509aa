#pragma once
// The per-playback context of a pack-opening cutscene: the runtime models that its swappable actors show, one per
// role. The context does not own the models; the reveal that made them disposes them after the playback. Main
// thread only.
//
//     auto context = std::make_shared<PackOpeningCutsceneInstanceContext>();
//     context->AddReplacement(ActorRole::HeroActor, heroInstance);
//     cutscene.InstanceContext = context;

#include "cinematics/api/CutsceneInstanceContext.h"
#include "economy/packopening/ActorRole.h"

#include <map>
#include <memory>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningCutsceneInstanceContext final : public Cinematics::CutsceneInstanceContext
{
public:
    // A role takes one model per context: a second one for the same role is refused (false) and the first stays.
    bool AddReplacement(ActorRole role, std::shared_ptr<Avatar::Mesh::IMeshInstance> mesh);
    // The role's model, or null when it has none.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance> GetRoleReplacement(ActorRole role) const;
    // Forgets every model (they stay alive with their owner).
    void Dispose() { _replacementTable.clear(); }

private:
    std::map<ActorRole, std::shared_ptr<Avatar::Mesh::IMeshInstance>> _replacementTable;
};

} // namespace Ruvadi::Economy::PackOpening
