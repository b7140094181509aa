#pragma once
// The stage GUID that names where an upload's chunks go, with the native library's default cloud-storage topology
// for it: a fresh random GUID per topology. The caller keeps it while its uploads run and disposes it after; the
// stage stays readable. Main thread.

#include "arupload/Topology.h"
#include "core/Guid.h"

#include <memory>
#include <random>

namespace Spatik::Chaffwind
{

class IBackendTopology
{
public:
    virtual ~IBackendTopology() = default;
    [[nodiscard]] virtual Ruvadi::Core::Guid Stage() const = 0;
    virtual void Dispose() = 0;
};

class BackendTopology final : public IBackendTopology
{
public:
    // Draws the stage from the caller's generator, then has the library make its default topology.
    explicit BackendTopology(std::mt19937_64& random);
    ~BackendTopology() override { Dispose(); }
    BackendTopology(const BackendTopology&) = delete;
    BackendTopology& operator=(const BackendTopology&) = delete;

    [[nodiscard]] Ruvadi::Core::Guid Stage() const override { return _stage; }
    // Whether the library made the topology (none once disposed).
    [[nodiscard]] bool HasTopology() const { return _backendTopology != nullptr; }
    void Dispose() override;

private:
    Ruvadi::Core::Guid _stage; // first: the topology is made for it
    std::unique_ptr<::Chaffwind::Topology> _backendTopology;
};

// A topology whose stage nothing sets (all zero); its Dispose is not implemented.
class MockBackendTopology final : public IBackendTopology
{
public:
    [[nodiscard]] Ruvadi::Core::Guid Stage() const override { return {}; }
    void Dispose() override;
};

} // namespace Spatik::Chaffwind
