#pragma once
// The fake servers that engine-alone samples run against, without the client's services: the fake web side that
// serves pictures, the AR upload's object store with the native upload library's stand-in, and the fake's template
// download. The composition root fills the makers (the fake backend has its one door there) and hands them to the
// samples table's rows. Main thread only.
//
//     auto web = servers.StartSampleWebSide(folder, clock);

#include "core/Result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ManualClock;
}

namespace Ruvadi::App
{

// The fake web side alone, for an engine-alone sample that downloads pictures without the client's services: the
// host to address it by, the CA file that trusts its certificate, and the request lines it has answered. Made by
// SampleServers::StartSampleWebSide.
class SampleWebSide
{
public:
    virtual ~SampleWebSide() = default;
    [[nodiscard]] virtual std::string Host() const = 0;
    [[nodiscard]] virtual std::string CaFile() const = 0;
    [[nodiscard]] virtual std::size_t RequestsInFlight() const = 0;
    // "fake web: METHOD PATH -> STATUS", one per request answered since the last call; main thread.
    [[nodiscard]] virtual std::vector<std::string> TakeRequestLines() = 0;
};

// The AR upload road's stand-ins: the fake web side with its object store, and our stand-in of the native upload
// library pointed at that store. Made by SampleServers::StartArUploadStandIns; main thread.
class ArUploadStandIns
{
public:
    virtual ~ArUploadStandIns() = default;
    // "https://127.0.0.1:PORT": the store's routes are under "/storage/".
    [[nodiscard]] virtual std::string BaseUrl() const = 0;
    [[nodiscard]] virtual std::string CaFile() const = 0;
    [[nodiscard]] virtual std::vector<std::string> TakeRequestLines() = 0;
    // The store's next write of chunk k of the last description is rejected, once.
    virtual void RejectChunkOnce(std::int64_t chunkIndex) = 0;
    // Holds the library took on bridges and has not given back.
    [[nodiscard]] virtual std::int64_t OutstandingHolds() const = 0;
};

struct SampleServers
{
    // Starts the fake web side (a certificate of its own in the folder), loads the native upload library's stand-in
    // and points its storage transfers at the store.
    std::function<Core::Result<std::unique_ptr<ArUploadStandIns>>(const std::string& folder,
                                                                  Engine::ManualClock& clock)>
        StartArUploadStandIns;
    // Starts the fake web side with a certificate of its own in the folder and no accounts, on the clock.
    std::function<Core::Result<std::unique_ptr<SampleWebSide>>(const std::string& folder, Engine::ManualClock& clock)>
        StartSampleWebSide;
    // The fake's template download as encoded template envelopes.
    std::function<Core::Result<std::vector<std::string>>()> SampleTemplates;
};

} // namespace Ruvadi::App
