#pragma once
// The bridges through which the native upload library calls application functions: the chunk fetcher, the
// finished and response callbacks of a session, the request callback of a driver's sendChunk and the function of a
// function ticket. Each bridge owns its native counterpart and is connected to it, from its constructor, for the
// operations the class overrides; the library calls them on threads of its choosing.
//
// Holds: the library's holds on a bridge are counted in _refCount under the bridge's lock, and while any is held the
// bridge keeps a strong reference to itself (_handle), so it lives until the library gives the last one back, even
// when the application has dropped it. Bridges are therefore always owned by a std::shared_ptr (Create).
//
//   auto onResponse = ResponseCallback_FunctionApplicationBridge::Create(
//       [](const UploadChunkResponse& response) { /* a copy: may be kept */ });
//
// The final bridges catch and drop (with a log line) whatever the application function raises: the library always
// sees a normal return, and the bridge stays usable.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"
#include "arupload/schema/UploadTables.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Chaffwind
{

class ChunkFetcherParams;

// Which operations a derived bridge overrides; the library calls back only those.
struct BridgeOverrides
{
    bool InvokeApplicationLogic = true;
    bool ReleaseApplicationCallback = true;
};

class ApplicationBridge : public std::enable_shared_from_this<ApplicationBridge>
{
public:
    virtual ~ApplicationBridge() = default;
    ApplicationBridge(const ApplicationBridge&) = delete;
    ApplicationBridge& operator=(const ApplicationBridge&) = delete;

    // Takes one hold: the first one takes the self-reference.
    void allocApplicationCallback();
    // Gives one hold back (the library calls it); the last one drops the self-reference, which may end the bridge.
    // With no hold it changes nothing.
    virtual void releaseApplicationCallback();
    virtual void Dispose() = 0;

    [[nodiscard]] std::uint64_t RefCount() const;
    [[nodiscard]] bool HoldsItself() const;

protected:
    ApplicationBridge() = default;
    void GiveBackHold();
    // The context handed to the library, cast back by the callbacks.
    [[nodiscard]] void* Context() { return static_cast<ApplicationBridge*>(this); }
    static void ReleaseThunk(void* context) noexcept;

private:
    mutable std::mutex m_holdLock;
    std::uint64_t _refCount = 0;
    std::shared_ptr<ApplicationBridge> _handle;
};

template <typename Traits, typename Signature = typename Traits::Signature> class FunctionApplicationBridgeBase;

template <typename Traits, typename... Args>
class FunctionApplicationBridgeBase<Traits, void(Args...)> : public ApplicationBridge
{
public:
    using Native = typename Traits::Native;

    [[nodiscard]] static Native* getCPtr(const FunctionApplicationBridgeBase* bridge)
    {
        return bridge == nullptr ? nullptr : bridge->m_native.Get();
    }

    // The base version is never reached from the library (it calls only what a class overrides).
    virtual void invokeApplicationLogic(Args... /*args*/)
    {
        throw std::logic_error(std::string(Traits::kName) + ".invokeApplicationLogic is not implemented");
    }
    // Releases the native counterpart and with it the callback links; the self-reference is left alone.
    void Dispose() override { m_native.Dispose(); }

protected:
    explicit FunctionApplicationBridgeBase(BridgeOverrides overrides)
        : m_native(Traits::MakeCounterpart(), true, Traits::ReleaseFunction(), Traits::kName)
    {
        Traits::Connect(m_native.Get(), Context(), overrides.InvokeApplicationLogic,
                        overrides.ReleaseApplicationCallback ? &ApplicationBridge::ReleaseThunk : nullptr);
    }

private:
    NativeHandle<Native> m_native;
};

template <typename Traits, typename Signature = typename Traits::Signature> class FunctionApplicationBridge;

template <typename Traits, typename... Args>
class FunctionApplicationBridge<Traits, void(Args...)> final : public FunctionApplicationBridgeBase<Traits>
{
    struct PassKey
    {
    };

public:
    using Delegate = std::function<void(Args...)>;

    [[nodiscard]] static std::shared_ptr<FunctionApplicationBridge> Create(Delegate d)
    {
        return std::make_shared<FunctionApplicationBridge>(PassKey{}, std::move(d));
    }
    FunctionApplicationBridge(PassKey /*key*/, Delegate d)
        : FunctionApplicationBridgeBase<Traits>(BridgeOverrides{}), _delegate(std::move(d))
    {
    }

    // Calls the function; a missing one does nothing, and whatever it raises is logged and dropped.
    void invokeApplicationLogic(Args... args) override
    {
        if (!_delegate)
            return;
        try
        {
            _delegate(args...);
        }
        catch (const std::exception& error)
        {
            Traits::LogDropped(error.what());
        }
        catch (...)
        {
            Traits::LogDropped("unknown exception");
        }
    }

private:
    Delegate _delegate;
};

// The five kinds: native counterpart type, the function's argument, and the callbacks that turn the library's
// arguments into it (UploadChunkResponse tables are copies, verified before anything reads them).
struct BridgeTraitsCommon
{
    static void LogDropped(const char* what);
};

struct FuncRateTicketCallbackTraits : BridgeTraitsCommon
{
    using Native = ChaffwindFuncRateTicketCallbackBridge;
    using Signature = void();
    static constexpr const char* kName = "FuncRateTicketCallback_FunctionApplicationBridge";
    static Native* MakeCounterpart();
    static void (*ReleaseFunction())(Native*);
    static void Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release);
};

struct ApplicationChunkFetcherTraits : BridgeTraitsCommon
{
    using Native = ChaffwindApplicationChunkFetcherBridge;
    using Signature = void(ChunkFetcherParams&);
    static constexpr const char* kName = "ApplicationChunkFetcher_FunctionApplicationBridge";
    static Native* MakeCounterpart();
    static void (*ReleaseFunction())(Native*);
    static void Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release);
};

struct FinishedCallbackTraits : BridgeTraitsCommon
{
    using Native = ChaffwindFinishedCallbackBridge;
    using Signature = void(bool);
    static constexpr const char* kName = "FinishedCallback_FunctionApplicationBridge";
    static Native* MakeCounterpart();
    static void (*ReleaseFunction())(Native*);
    static void Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release);
};

struct ResponseCallbackTraits : BridgeTraitsCommon
{
    using Native = ChaffwindResponseCallbackBridge;
    using Signature = void(const Tulm::Schema::Upload::UploadChunkResponse&);
    static constexpr const char* kName = "ResponseCallback_FunctionApplicationBridge";
    static Native* MakeCounterpart();
    static void (*ReleaseFunction())(Native*);
    static void Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release);
};

struct RequestCallbackTraits : BridgeTraitsCommon
{
    using Native = ChaffwindRequestCallbackBridge;
    using Signature = void(const Tulm::Schema::Upload::UploadChunkResponse&);
    static constexpr const char* kName = "RequestCallback_FunctionApplicationBridge";
    static Native* MakeCounterpart();
    static void (*ReleaseFunction())(Native*);
    static void Connect(Native* native, void* context, bool invoke, ChaffwindReleaseCallback release);
};

using FuncRateTicketCallback_FunctionApplicationBridgeBase =
    FunctionApplicationBridgeBase<FuncRateTicketCallbackTraits>;
using FuncRateTicketCallback_FunctionApplicationBridge = FunctionApplicationBridge<FuncRateTicketCallbackTraits>;
using ApplicationChunkFetcher_FunctionApplicationBridgeBase =
    FunctionApplicationBridgeBase<ApplicationChunkFetcherTraits>;
using ApplicationChunkFetcher_FunctionApplicationBridge = FunctionApplicationBridge<ApplicationChunkFetcherTraits>;
using FinishedCallback_FunctionApplicationBridgeBase = FunctionApplicationBridgeBase<FinishedCallbackTraits>;
using FinishedCallback_FunctionApplicationBridge = FunctionApplicationBridge<FinishedCallbackTraits>;
using ResponseCallback_FunctionApplicationBridgeBase = FunctionApplicationBridgeBase<ResponseCallbackTraits>;
using ResponseCallback_FunctionApplicationBridge = FunctionApplicationBridge<ResponseCallbackTraits>;
using RequestCallback_FunctionApplicationBridgeBase = FunctionApplicationBridgeBase<RequestCallbackTraits>;
using RequestCallback_FunctionApplicationBridge = FunctionApplicationBridge<RequestCallbackTraits>;

} // namespace Chaffwind
