#include "arupload/FunctionApplicationBridge.h"

#include "arupload/ChunkFetcherParams.h"
#include "arupload/NativeCall.h"
#include "core/LogGroup.h"

namespace Chaffwind
{

namespace
{

using Tulm::Schema::Upload::UploadChunkResponse;

const Ruvadi::Core::LogGroup& Log()
{
    static const auto& log = Ruvadi::Core::LogGroup::Create("arupload.bridges", Ruvadi::Core::LogLevel::Info);
    return log;
}

template <typename Traits> auto* BridgeOf(void* context)
{
    return static_cast<FunctionApplicationBridgeBase<Traits>*>(static_cast<ApplicationBridge*>(context));
}

// Nothing may unwind into the library: each callback stops what its bridge raises.
template <typename Fn> void Guarded(const char* bridge, Fn&& call) noexcept
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        Log().Error("{0}: a callback failed: {1}", bridge, error.what());
    }
    catch (...)
    {
        Log().Error("{0}: a callback failed: unknown exception", bridge);
    }
}

void InvokeFunction(void* context) noexcept
{
    Guarded(FuncRateTicketCallbackTraits::kName,
            [&] { BridgeOf<FuncRateTicketCallbackTraits>(context)->invokeApplicationLogic(); });
}

void InvokeChunkFetcher(void* context, ChaffwindChunkFetcherParams* params) noexcept
{
    Guarded(ApplicationChunkFetcherTraits::kName,
            [&]
            {
                ChunkFetcherParams borrowed(params, false);
                BridgeOf<ApplicationChunkFetcherTraits>(context)->invokeApplicationLogic(borrowed);
            });
}

void InvokeFinished(void* context, std::uint8_t success) noexcept
{
    Guarded(FinishedCallbackTraits::kName,
            [&] { BridgeOf<FinishedCallbackTraits>(context)->invokeApplicationLogic(success != 0); });
}

// The response is copied and verified first: a buffer that is no finished UploadChunkResponse is the out-of-range
// failure, logged here, and the application function does not see it.
template <typename Traits> void InvokeWithResponse(void* context, ChaffwindFBIntermediateBuffer buffer) noexcept
{
    Guarded(Traits::kName,
            [&]
            {
                const auto response = ResponseFromLibrary(buffer);
                if (!response)
                {
                    Log().Error(
                        "{0}: a response of {1} bytes is out of range (not a finished UploadChunkResponse); dropped",
                        Traits::kName, buffer.size);
                    return;
                }
                BridgeOf<Traits>(context)->invokeApplicationLogic(*response);
            });
}

} // namespace

void ApplicationBridge::allocApplicationCallback()
{
    std::lock_guard lock(m_holdLock);
    if (_refCount == 0)
        _handle = weak_from_this().lock(); // a bridge not owned by a shared_ptr has no self-reference to take
    ++_refCount;
}

void ApplicationBridge::releaseApplicationCallback()
{
    GiveBackHold();
}

void ApplicationBridge::GiveBackHold()
{
    std::shared_ptr<ApplicationBridge> last;
    {
        std::lock_guard lock(m_holdLock);
        if (_refCount == 0)
            return;
        if (--_refCount == 0)
            last = std::move(_handle);
    }
    // `last` may be the final reference: the bridge ends here, after its lock was let go.
}

std::uint64_t ApplicationBridge::RefCount() const
{
    std::lock_guard lock(m_holdLock);
    return _refCount;
}

bool ApplicationBridge::HoldsItself() const
{
    std::lock_guard lock(m_holdLock);
    return _handle != nullptr;
}

void ApplicationBridge::ReleaseThunk(void* context) noexcept
{
    Guarded("bridge", [&] { static_cast<ApplicationBridge*>(context)->releaseApplicationCallback(); });
}

void BridgeTraitsCommon::LogDropped(const char* what)
{
    Log().Warning("an application function failed and was dropped: {0}", what);
}

// FuncRateTicketCallback

auto FuncRateTicketCallbackTraits::MakeCounterpart() -> Native*
{
    return Logged<&ChaffwindEntryPoints::FuncRateTicketCallbackBridge_new>(kName);
}

auto FuncRateTicketCallbackTraits::ReleaseFunction() -> void (*)(Native*)
{
    return ChaffwindLibrary::Entries().FuncRateTicketCallbackBridge_release;
}

void FuncRateTicketCallbackTraits::Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release)
{
    Logged<&ChaffwindEntryPoints::FuncRateTicketCallbackBridge_connect>(kName, native, context,
                                                                        invoke ? &InvokeFunction : nullptr, release);
}

// ApplicationChunkFetcher

auto ApplicationChunkFetcherTraits::MakeCounterpart() -> Native*
{
    return Logged<&ChaffwindEntryPoints::ApplicationChunkFetcherBridge_new>(kName);
}

auto ApplicationChunkFetcherTraits::ReleaseFunction() -> void (*)(Native*)
{
    return ChaffwindLibrary::Entries().ApplicationChunkFetcherBridge_release;
}

void ApplicationChunkFetcherTraits::Connect(Native* native, void* context, bool invoke,
                                            ChaffwindReleaseCallback release)
{
    Logged<&ChaffwindEntryPoints::ApplicationChunkFetcherBridge_connect>(
        kName, native, context, invoke ? &InvokeChunkFetcher : nullptr, release);
}

// FinishedCallback

auto FinishedCallbackTraits::MakeCounterpart() -> Native*
{
    return Logged<&ChaffwindEntryPoints::FinishedCallbackBridge_new>(kName);
}

auto FinishedCallbackTraits::ReleaseFunction() -> void (*)(Native*)
{
    return ChaffwindLibrary::Entries().FinishedCallbackBridge_release;
}

void FinishedCallbackTraits::Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release)
{
    Logged<&ChaffwindEntryPoints::FinishedCallbackBridge_connect>(kName, native, context,
                                                                  invoke ? &InvokeFinished : nullptr, release);
}

// ResponseCallback

auto ResponseCallbackTraits::MakeCounterpart() -> Native*
{
    return Logged<&ChaffwindEntryPoints::ResponseCallbackBridge_new>(kName);
}

auto ResponseCallbackTraits::ReleaseFunction() -> void (*)(Native*)
{
    return ChaffwindLibrary::Entries().ResponseCallbackBridge_release;
}

void ResponseCallbackTraits::Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release)
{
    Logged<&ChaffwindEntryPoints::ResponseCallbackBridge_connect>(
        kName, native, context, invoke ? &InvokeWithResponse<ResponseCallbackTraits> : nullptr, release);
}

// RequestCallback

auto RequestCallbackTraits::MakeCounterpart() -> Native*
{
    return Logged<&ChaffwindEntryPoints::RequestCallbackBridge_new>(kName);
}

auto RequestCallbackTraits::ReleaseFunction() -> void (*)(Native*)
{
    return ChaffwindLibrary::Entries().RequestCallbackBridge_release;
}

void RequestCallbackTraits::Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release)
{
    Logged<&ChaffwindEntryPoints::RequestCallbackBridge_connect>(
        kName, native, context, invoke ? &InvokeWithResponse<RequestCallbackTraits> : nullptr, release);
}

} // namespace Chaffwind
