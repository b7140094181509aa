/*
 * Handlers are kept in a map under rising ids, so an update reaches them in the order they
 * subscribed. The setters store their argument in public fields for a test to read, except the
 * mesh handler pair, which does nothing.
 */
#pragma once
// An IMeshManager for the sequence's tests: meshes the test sets, the switches recorded, the update event raised
// by hand. Test-only.

#include "map/api/IMeshManager.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::PackOpening::Testing
{

class FakeMeshManager final : public Map::IMeshManager
{
public:
    HandlerId AddEventMeshesUpdated(Handler handler) override
    {
        m_handlers.emplace(m_next, std::move(handler));
        return m_next++;
    }
    void RemoveEventMeshesUpdated(HandlerId id) override { m_handlers.erase(id); }
    // Null until a test sets Scanned; an empty list still gives a valid pointer. The pointer leads
    // into the optional, so resetting Scanned invalidates it.
    [[nodiscard]] const std::vector<Map::TMesh>* Meshes() const override { return Scanned ? &*Scanned : nullptr; }
    [[nodiscard]] bool ScanningEnabled() const override { return Scanning; }
    void SetScanningEnabled(bool enabled) override { Scanning = enabled; }
    void SetMeshHandler(Map::AR::Meshing&) override {}
    void UnsetMeshHandler() override {}
    [[nodiscard]] const Map::AR::Meshing* MeshHandler() const override { return nullptr; }
    void SetVisualisationMode(Map::VisualisationMode mode) override { Mode = mode; }
    void SetCollisionEnabled(bool enabled) override { Collision = enabled; }

    void RaiseUpdated()
    {
        // Iterates over a copy, so a handler may add or remove handlers during the round; one
        // removed midway is still called in it.
        const auto handlers = m_handlers;
        for (const auto& [id, handler] : handlers)
            handler();
    }
    [[nodiscard]] std::size_t Subscribers() const { return m_handlers.size(); }

    std::optional<std::vector<Map::TMesh>> Scanned;
    bool Scanning = false;
    bool Collision = false;
    std::optional<Map::VisualisationMode> Mode;

private:
    std::map<HandlerId, Handler> m_handlers;
    HandlerId m_next = 1;
};

} // namespace Ruvadi::Economy::PackOpening::Testing
