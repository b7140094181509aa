#pragma once
// Upload drivers of the native upload library: Driver, the kind a session takes, and InterprocDriver, bound to a
// stage GUID and an upload session database. sendChunk lends the request (in place, its bytes included) and the
// client GUID for the call and takes one hold on the request bridge, which the library gives back after delivering
// the chunk's response to it. Shared native objects: a session keeps its own reference to its driver. Any thread.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/FunctionApplicationBridge.h"
#include "arupload/NativeHandle.h"
#include "arupload/UploadSessionDBAccessor.h"
#include "arupload/schema/UploadTables.h"
#include "core/Guid.h"

#include <memory>

namespace Chaffwind
{

class Driver
{
public:
    virtual ~Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    [[nodiscard]] static ChaffwindDriver* getCPtr(const Driver* driver)
    {
        return driver == nullptr ? nullptr : driver->m_driver.Get();
    }

    virtual void Dispose() { m_driver.Dispose(); }
    virtual void process();
    virtual void sendChunk(const Ruvadi::Core::Guid& clientIdentifier,
                           const Tulm::Schema::Upload::UploadChunkRequest& chunk,
                           const std::shared_ptr<RequestCallback_FunctionApplicationBridgeBase>& callback);

protected:
    Driver(ChaffwindDriver* cPtr, bool cMemoryOwn);

private:
    NativeHandle<ChaffwindDriver> m_driver;
};

class InterprocDriver final : public Driver
{
public:
    // Creating raises nothing: a failure the library reports meanwhile is logged and cleared.
    InterprocDriver(const Ruvadi::Core::Guid& stage, const UploadSessionDBAccessor& uploadSessionDB);
    // Its own reference first, then the Driver part's.
    void Dispose() override;
    void process() override;
    void sendChunk(const Ruvadi::Core::Guid& clientIdentifier, const Tulm::Schema::Upload::UploadChunkRequest& chunk,
                   const std::shared_ptr<RequestCallback_FunctionApplicationBridgeBase>& callback) override;

private:
    explicit InterprocDriver(ChaffwindInterprocDriver* driver);

    NativeHandle<ChaffwindInterprocDriver> m_interproc;
};

} // namespace Chaffwind
