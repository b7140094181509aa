#include "arupload/Driver.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

namespace
{

using Tulm::Schema::Upload::UploadChunkRequest;

ChaffwindInterprocDriver* NewInterprocDriver(const Ruvadi::Core::Guid& stage, const UploadSessionDBAccessor& database)
{
    const auto bytes = stage.ToByteArray();
    return Logged<&ChaffwindEntryPoints::InterprocDriver_new>("InterprocDriver constructor", bytes.data(),
                                                              UploadSessionDBAccessor::getCPtr(&database));
}

ChaffwindDriver* DriverPart(ChaffwindInterprocDriver* driver)
{
    if (driver == nullptr)
        return nullptr;
    return Logged<&ChaffwindEntryPoints::InterprocDriver_asDriver>("InterprocDriver.asDriver", driver);
}

// One send, with the hold on the callback taken first. When the library reports a failure it has kept no hold
// (nothing would ever give it back), so the hold is given back here before the failure is raised.
template <typename Native, typename Send>
void SendWithHold(Native* driver, const Ruvadi::Core::Guid& clientIdentifier, const UploadChunkRequest& chunk,
                  const std::shared_ptr<RequestCallback_FunctionApplicationBridgeBase>& callback, Send send)
{
    if (callback == nullptr)
        throw NativeFailure(FailureKind::NullReference, "sendChunk needs a request callback");
    const auto bytes = clientIdentifier.ToByteArray();
    const auto request = Lend(chunk);
    callback->allocApplicationCallback();
    send(driver, bytes.data(), request, RequestCallback_FunctionApplicationBridgeBase::getCPtr(callback.get()));
    if (PendingFailure::IsPending())
    {
        callback->releaseApplicationCallback();
        PendingFailure::RaiseIfPending();
    }
}

} // namespace

Driver::Driver(ChaffwindDriver* cPtr, bool cMemoryOwn)
    : m_driver(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().Driver_release : nullptr, "Driver.Dispose")
{
}

void Driver::process()
{
    Checked<&ChaffwindEntryPoints::Driver_process>(m_driver.Get());
}

void Driver::sendChunk(const Ruvadi::Core::Guid& clientIdentifier, const UploadChunkRequest& chunk,
                       const std::shared_ptr<RequestCallback_FunctionApplicationBridgeBase>& callback)
{
    SendWithHold(m_driver.Get(), clientIdentifier, chunk, callback, ChaffwindLibrary::Entries().Driver_sendChunk);
}

InterprocDriver::InterprocDriver(const Ruvadi::Core::Guid& stage, const UploadSessionDBAccessor& uploadSessionDB)
    : InterprocDriver(NewInterprocDriver(stage, uploadSessionDB))
{
}

InterprocDriver::InterprocDriver(ChaffwindInterprocDriver* driver)
    : Driver(DriverPart(driver), true),
      m_interproc(driver, true, ChaffwindLibrary::Entries().InterprocDriver_release, "InterprocDriver.Dispose")
{
}

void InterprocDriver::Dispose()
{
    m_interproc.Dispose();
    Driver::Dispose();
}

void InterprocDriver::process()
{
    Checked<&ChaffwindEntryPoints::InterprocDriver_process>(m_interproc.Get());
}

void InterprocDriver::sendChunk(const Ruvadi::Core::Guid& clientIdentifier, const UploadChunkRequest& chunk,
                                const std::shared_ptr<RequestCallback_FunctionApplicationBridgeBase>& callback)
{
    SendWithHold(m_interproc.Get(), clientIdentifier, chunk, callback,
                 ChaffwindLibrary::Entries().InterprocDriver_sendChunk);
}

} // namespace Chaffwind
