/*
 * Creates a native upload session and drives it, either directly or one bounded step at a time
 * through SessionRoutine. The constructor takes a hold on each of the three callback bridges
 * before the library sees them, and gives the holds back itself if no session results. Later
 * operations act on the address in the session's handle and raise a reported failure after the
 * call.
 */
#include "arupload/Session.h"

#include "arupload/NativeCall.h"

#include <stdexcept>

namespace Chaffwind
{

bool SessionRoutine::MoveNext()
{
    if (m_done)
        return false;
    // Tested before processing, so a finished session is given no further work. A step that
    // finishes the session still returns true; the next call sees the end and sets m_done, after
    // which the session is not asked again.
    if (m_session->isFinished())
    {
        m_done = true;
        return false;
    }
    m_session->process(m_maxChunkCount);
    return true;
}

void SessionRoutine::Reset()
{
    throw std::logic_error("the session's routine cannot be restarted (not supported)");
}

Session::Session(const Ruvadi::Core::Guid& clientIdentifier, const Tulm::Schema::Upload::UploadSessionInfo& sessionInfo,
                 const Driver& driver, const Rate& rate,
                 const std::shared_ptr<ApplicationChunkFetcher_FunctionApplicationBridgeBase>& applicationChunkFetcher,
                 const std::shared_ptr<FinishedCallback_FunctionApplicationBridgeBase>& finishedCallback,
                 const std::shared_ptr<ResponseCallback_FunctionApplicationBridgeBase>& responseCallback)
{
    // Checked before any hold is taken, so this failure leaves nothing to undo.
    if (applicationChunkFetcher == nullptr || finishedCallback == nullptr || responseCallback == nullptr)
        throw NativeFailure(FailureKind::NullReference, "a session needs its three bridges");
    const auto& entries = ChaffwindLibrary::Entries();
    const auto bytes = clientIdentifier.ToByteArray();
    const auto info = Lend(sessionInfo);
    applicationChunkFetcher->allocApplicationCallback();
    finishedCallback->allocApplicationCallback();
    responseCallback->allocApplicationCallback();
    auto* session = entries.Session_new(
        bytes.data(), info, Driver::getCPtr(&driver), Rate::getCPtr(&rate),
        ApplicationChunkFetcher_FunctionApplicationBridgeBase::getCPtr(applicationChunkFetcher.get()),
        FinishedCallback_FunctionApplicationBridgeBase::getCPtr(finishedCallback.get()),
        ResponseCallback_FunctionApplicationBridgeBase::getCPtr(responseCallback.get()));
    // Adopted before the pending failure is raised: m_session is already a complete member, so if
    // the constructor throws, its destructor still releases the session.
    m_session.Adopt(session, true, entries.Session_release, "Session.Dispose");
    if (session == nullptr)
    {
        // No session keeps the bridges, so nothing would give these holds back.
        applicationChunkFetcher->releaseApplicationCallback();
        finishedCallback->releaseApplicationCallback();
        responseCallback->releaseApplicationCallback();
    }
    PendingFailure::RaiseIfPending();
}

void Session::process(std::uint32_t maxChunks)
{
    Checked<&ChaffwindEntryPoints::Session_processBounded>(m_session.Get(), maxChunks);
}

void Session::process()
{
    Checked<&ChaffwindEntryPoints::Session_process>(m_session.Get());
}

bool Session::isFinished()
{
    return Checked<&ChaffwindEntryPoints::Session_isFinished>(m_session.Get()) != 0;
}

void Session::waitTillFinished()
{
    Checked<&ChaffwindEntryPoints::Session_waitTillFinished>(m_session.Get());
}

} // namespace Chaffwind
