#pragma once
// A native backend topology (the stages an upload runs through), and the module class that makes the default
// cloud-storage topology for a stage GUID. Shared native objects: the handle owns one reference. Any thread.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"
#include "core/Guid.h"

#include <memory>

namespace Chaffwind
{

class Topology
{
public:
    Topology(ChaffwindTopology* cPtr, bool cMemoryOwn);
    virtual ~Topology() = default;
    Topology(const Topology&) = delete;
    Topology& operator=(const Topology&) = delete;

    [[nodiscard]] static ChaffwindTopology* getCPtr(const Topology* topology)
    {
        return topology == nullptr ? nullptr : topology->m_topology.Get();
    }
    virtual void Dispose() { m_topology.Dispose(); }

private:
    NativeHandle<ChaffwindTopology> m_topology;
};

class ChaffwindBackendTopology
{
public:
    // The stage's 16 bytes are lent for the call. No topology when the library makes none; it raises nothing (a
    // failure the library reports meanwhile is logged and cleared).
    [[nodiscard]] static std::unique_ptr<Topology> createDefaultGCSTopology(const Ruvadi::Core::Guid& stage);
};

} // namespace Chaffwind
