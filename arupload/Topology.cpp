/*
 * Wraps native topologies in a handle that releases them only when it owns them, and makes the
 * default one for a stage.
 */
#include "arupload/Topology.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

// A borrowed pointer gets no release function, so disposing of the wrapper leaves the native
// object to its owner.
Topology::Topology(ChaffwindTopology* cPtr, bool cMemoryOwn)
    : m_topology(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().Topology_release : nullptr,
                 "Topology.Dispose")
{
}

std::unique_ptr<Topology> ChaffwindBackendTopology::createDefaultGCSTopology(const Ruvadi::Core::Guid& stage)
{
    // A named local keeps the bytes alive until the native call has returned.
    const auto bytes = stage.ToByteArray();
    auto* topology = Logged<&ChaffwindEntryPoints::ChaffwindBackendTopology_createDefaultGCSTopology>(
        "createDefaultGCSTopology", bytes.data());
    return topology == nullptr ? nullptr : std::make_unique<Topology>(topology, true);
}

} // namespace Chaffwind
