/*
 * Adapts three caller functions to bridges, hands them to one native session and forwards each
 * step to it. The session pointer is the only state: the constructor fills it, Dispose empties it,
 * and the other methods take null to mean disposed. No lock guards that pointer, so calls on one
 * object must not overlap.
 */
#include "arupload/ChaffwindSession.h"

#include "arupload/FunctionApplicationBridge.h"
#include "arupload/NativeFailure.h"

#include <stdexcept>

namespace Spatik::Chaffwind
{

ChaffwindSession::ChaffwindSession(const Ruvadi::Core::Guid& guid,
                                   const Tulm::Schema::Upload::UploadSessionInfo& uploadSessionInfo,
                                   const ::Chaffwind::Driver& driver, const ::Chaffwind::Rate& rates,
                                   ChunkFetcherCallback chunkFetcherCallback, SuccessCallback uploadSuccessCallback,
                                   ResponseCallback uploadChunkResponseCallback)
{
    using namespace ::Chaffwind; // NOLINT: the bridges' long names
    // Each closure owns its function by move and captures neither this object nor a constructor
    // parameter, so it stays valid after the constructor returns.
    const auto fetcher = ApplicationChunkFetcher_FunctionApplicationBridge::Create(
        [callback = std::move(chunkFetcherCallback)](ChunkFetcherParams& params)
        {
            if (callback)
                callback(params);
        });
    const auto finished = FinishedCallback_FunctionApplicationBridge::Create(
        [callback = std::move(uploadSuccessCallback)](bool success)
        {
            if (callback)
                callback(success);
        });
    const auto response = ResponseCallback_FunctionApplicationBridge::Create(
        [callback = std::move(uploadChunkResponseCallback)](const Tulm::Schema::Upload::UploadChunkResponse& table)
        {
            if (callback)
                callback(table);
        });
    _session = std::make_unique<Session>(guid, uploadSessionInfo, driver, rates, fetcher, finished, response);
}

bool ChaffwindSession::IsFinished()
{
    // Null counts as finished, so a loop that tests this before Process ends after a Dispose
    // instead of throwing.
    return _session == nullptr || _session->isFinished();
}

void ChaffwindSession::Process()
{
    if (_session == nullptr)
        throw ::Chaffwind::NativeFailure(::Chaffwind::FailureKind::NullReference,
                                         "Process of an upload session that was disposed");
    _session->process();
}

void ChaffwindSession::Dispose()
{
    // The member is emptied before the native release, so a Dispose reached again during it finds
    // null and returns.
    const auto session = std::move(_session);
    _session = nullptr;
    if (session != nullptr)
        session->Dispose();
}

void MockSession::Process()
{
    throw std::logic_error("MockSession.Process is not implemented");
}

// Unlike ChaffwindSession, the mock's destructor does not call this, so destroying one does not
// throw.
void MockSession::Dispose()
{
    throw std::logic_error("MockSession.Dispose is not implemented");
}

} // namespace Spatik::Chaffwind
