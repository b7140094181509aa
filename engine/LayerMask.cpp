/*
 * Extends the fixed layer table with names kept per runtime, in the LayerNames of its PhysicsWorld
 * extension. Each lookup asks the table first and the runtime's names second, so a name of the
 * table cannot be shadowed. Defining a layer goes through Extension; the lookups use FindExtension
 * and treat a runtime without a PhysicsWorld as one that has named nothing.
 */
#include "engine/LayerMask.h"

#include "engine/EngineLog.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"

#include <string>

namespace Ruvadi::Engine
{

int LayerMask::DefineLayer(Runtime& runtime, std::string_view name)
{
    if (name.empty())
    {
        EngineLog::Write(LogType::Error, "layers: a layer needs a name");
        return -1;
    }
    // Defining a name again is harmless: "Water" gives 4 from the table, and a name defined
    // earlier gives its own layer.
    if (const int known = NameToLayer(runtime, name); known >= 0)
        return known;
    auto& names = runtime.Extension<PhysicsWorld>().LayerNames;
    constexpr int kSceneLayerLast = kCutsceneLayerFirst - 1;
    for (int layer = kSceneLayerFirst; layer <= kSceneLayerLast; ++layer)
    {
        auto& slot = names[static_cast<std::size_t>(layer)];
        // Both tests are needed: the table's names are not copied into the slots. With no names
        // defined yet, 8, 9 and 10 are passed over and the first new name gets 11.
        if (slot.empty() && LayerToName(layer).empty())
        {
            slot = std::string(name);
            return layer;
        }
    }
    EngineLog::Write(LogType::Error, "layers: every scene layer is named; '" + std::string(name) + "' has none");
    return -1;
}

int LayerMask::NameToLayer(const Runtime& runtime, std::string_view name)
{
    if (const int layer = NameToLayer(name); layer >= 0)
        return layer;
    // Slots not yet named hold empty strings, so an empty name would otherwise match the first of
    // them.
    if (name.empty())
        return -1;
    if (const auto* world = runtime.FindExtension<PhysicsWorld>())
        for (std::size_t layer = 0; layer < world->LayerNames.size(); ++layer)
            if (world->LayerNames[layer] == name)
                return static_cast<int>(layer);
    return -1;
}

std::string_view LayerMask::LayerToName(const Runtime& runtime, int layer)
{
    if (const auto named = LayerToName(layer); !named.empty())
        return named;
    const auto* world = runtime.FindExtension<PhysicsWorld>();
    if (world == nullptr || layer < 0 || layer > 31)
        return {};
    return world->LayerNames[static_cast<std::size_t>(layer)];
}

std::int32_t LayerMask::GetMask(const Runtime& runtime, std::initializer_list<std::string_view> names)
{
    // Unsigned so that layer 31 can set the top bit; "Water" and "Character" together give 0x110.
    std::uint32_t mask = 0;
    for (const auto name : names)
        if (const int layer = NameToLayer(runtime, name); layer >= 0)
            mask |= 1u << static_cast<unsigned>(layer);
    return static_cast<std::int32_t>(mask);
}

} // namespace Ruvadi::Engine
