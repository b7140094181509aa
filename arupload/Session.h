#pragma once
// One upload session of the native upload library. The constructor lends the client GUID and the session
// information for the call, takes one hold on each bridge (chunk fetcher, finished, response, in that order) and
// hands the library the driver, the rate and the bridges; the library keeps its own references and gives the holds
// back when it no longer needs the bridges. process, isFinished and waitTillFinished are one native call each; a
// failure the library reports is raised once the call has returned. Any thread; waitTillFinished blocks.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/Driver.h"
#include "arupload/FunctionApplicationBridge.h"
#include "arupload/NativeHandle.h"
#include "arupload/Rate.h"
#include "arupload/schema/UploadTables.h"
#include "core/Guid.h"

#include <cstdint>
#include <memory>

namespace Chaffwind
{

class Session;

// The per-frame routine of waitTillFinishedRoutine: each MoveNext (one per frame) ends the routine when the
// session has finished, and otherwise runs one bounded process step and asks for the next frame. It cannot be
// restarted. The session must outlive it.
class SessionRoutine
{
public:
    SessionRoutine(Session& session, std::uint32_t maxChunkCount) : m_session(&session), m_maxChunkCount(maxChunkCount)
    {
    }
    // True while the routine wants another frame.
    bool MoveNext();
    // Fails: the routine cannot be restarted.
    [[noreturn]] void Reset();

private:
    Session* m_session;
    std::uint32_t m_maxChunkCount;
    bool m_done = false;
};

class Session
{
public:
    Session(const Ruvadi::Core::Guid& clientIdentifier, const Tulm::Schema::Upload::UploadSessionInfo& sessionInfo,
            const Driver& driver, const Rate& rate,
            const std::shared_ptr<ApplicationChunkFetcher_FunctionApplicationBridgeBase>& applicationChunkFetcher,
            const std::shared_ptr<FinishedCallback_FunctionApplicationBridgeBase>& finishedCallback,
            const std::shared_ptr<ResponseCallback_FunctionApplicationBridgeBase>& responseCallback);
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    [[nodiscard]] static ChaffwindSession* getCPtr(const Session* session)
    {
        return session == nullptr ? nullptr : session->m_session.Get();
    }

    void process(std::uint32_t maxChunks);
    void process();
    [[nodiscard]] bool isFinished();
    void waitTillFinished();
    [[nodiscard]] SessionRoutine waitTillFinishedRoutine(std::uint32_t maxChunkCount = 1)
    {
        return SessionRoutine(*this, maxChunkCount);
    }
    virtual void Dispose() { m_session.Dispose(); }

private:
    NativeHandle<ChaffwindSession> m_session;
};

} // namespace Chaffwind
