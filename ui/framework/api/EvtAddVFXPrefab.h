#pragma once
// Asks the effect spawner with that id to add `count` effect objects from the template address `prefab`;
// loadCallback, when set, is called with an address as the spawner's loads finish. Sent on its StaticCh; main thread
// only.

#include <cstdint>
#include <functional>
#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtAddVFXPrefab
{
    std::string spawnerID;
    std::string prefab;
    std::int32_t count = 0;
    std::function<void(const std::string&)> loadCallback;
};

} // namespace Ruvadi::UI::Framework
