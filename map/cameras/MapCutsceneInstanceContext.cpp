/*
 * Fills and reads the table of role models, where the first valid model for a role wins. Refusals
 * are logged as errors and reported by a false return, leaving the table unchanged.
 */
#include "map/cameras/MapCutsceneInstanceContext.h"

#include "engine/GameObject.h"

namespace Ruvadi::Map::Cameras
{

const Core::LogGroup& MapCutsceneInstanceContext::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

bool MapCutsceneInstanceContext::AddReplacement(ActorRole role, Engine::GameObject* mesh)
{
    if (mesh == nullptr)
    {
        Log().Error("No model given for actor role {0}", static_cast<int>(role));
        return false;
    }
    // Leaves an existing entry untouched, even when its model is gone: the role stays taken until
    // Dispose clears the table.
    const auto [entry, added] = _replacementTable.try_emplace(role, mesh);
    if (!added)
        Log().Error("Actor role {0} already has model {1}; {2} is not used", static_cast<int>(role),
                    entry->second.Get() != nullptr ? entry->second.Get()->Name() : "(gone)", mesh->Name());
    return added;
}

Engine::GameObject* MapCutsceneInstanceContext::GetRoleReplacement(ActorRole role) const
{
    const auto found = _replacementTable.find(role);
    return found != _replacementTable.end() ? found->second.Get() : nullptr;
}

} // namespace Ruvadi::Map::Cameras
