#pragma once
// The caller's handle of one running chunked upload: one native upload session, driven by Process (one native step)
// until IsFinished, then disposed. It makes the session's three bridges (chunk fetcher, finished, response), each
// passing its argument on to the caller's function of that kind, or doing nothing without one; the library's holds
// keep the bridges alive, so nothing here does. The caller's functions run on the library's callback threads. A
// disposed session is finished, and its Process is a null-reference failure of the service.

#include "arupload/ChunkFetcherParams.h"
#include "arupload/Driver.h"
#include "arupload/Rate.h"
#include "arupload/Session.h"
#include "arupload/schema/UploadTables.h"
#include "core/Guid.h"

#include <functional>
#include <memory>

namespace Spatik::Chaffwind
{

class IChaffwindSession
{
public:
    virtual ~IChaffwindSession() = default;
    [[nodiscard]] virtual bool IsFinished() = 0;
    virtual void Process() = 0;
    virtual void Dispose() = 0;
};

class ChaffwindSession final : public IChaffwindSession
{
public:
    using ChunkFetcherCallback = std::function<void(::Chaffwind::ChunkFetcherParams&)>;
    using SuccessCallback = std::function<void(bool)>;
    using ResponseCallback = std::function<void(const Tulm::Schema::Upload::UploadChunkResponse&)>;

    ChaffwindSession(const Ruvadi::Core::Guid& guid, const Tulm::Schema::Upload::UploadSessionInfo& uploadSessionInfo,
                     const ::Chaffwind::Driver& driver, const ::Chaffwind::Rate& rates,
                     ChunkFetcherCallback chunkFetcherCallback, SuccessCallback uploadSuccessCallback,
                     ResponseCallback uploadChunkResponseCallback);
    ~ChaffwindSession() override { Dispose(); }
    ChaffwindSession(const ChaffwindSession&) = delete;
    ChaffwindSession& operator=(const ChaffwindSession&) = delete;

    [[nodiscard]] bool IsFinished() override;
    void Process() override;
    // Clears the session, then releases the native session handle; a second call does nothing.
    void Dispose() override;

private:
    std::unique_ptr<::Chaffwind::Session> _session;
};

// A session that nothing drives: never finished, and its Process and Dispose are not implemented.
class MockSession final : public IChaffwindSession
{
public:
    [[nodiscard]] bool IsFinished() override { return IsSessionFinished; }
    void Process() override;
    void Dispose() override;

    bool IsSessionFinished = false;
};

} // namespace Spatik::Chaffwind
