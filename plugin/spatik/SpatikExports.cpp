// The C entry points of our stand-in of the native upload library, exactly as platform/native/ChaffwindNative.h
// declares them, over the objects of SpatikObject.h, SpatikRates.h and SpatikSession.h, and its control export
// (SpatikControl.h). Every entry point catches everything: a failure reaches the application through the failure
// reporter on the calling thread, never as an exception. No message carries an authorisation.

#include "Upload_generated.h"
#include "platform/native/ChaffwindNative.h"
#include "plugin/spatik/SpatikControl.h"
#include "plugin/spatik/SpatikLibrary.h"
#include "plugin/spatik/SpatikObject.h"
#include "plugin/spatik/SpatikRates.h"
#include "plugin/spatik/SpatikSession.h"
#include "plugin/spatik/SpatikStage.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <flatbuffers/flatbuffers.h>
#include <string>

namespace Spatik::Chaffwind::Fake
{
namespace
{

namespace Schema = tulm::schema::upload;

std::atomic<ChaffwindFailureReporter> s_reporter{nullptr};

void Report(ChaffwindFailureKind kind, const std::string& message, const char* paramName = "")
{
    if (const ChaffwindFailureReporter reporter = s_reporter.load())
        reporter(static_cast<std::int32_t>(kind), message.c_str(), paramName);
}

// Runs an entry point's work, reporting what escapes it; fallback is the result of a failed call.
template <typename R, typename Work> R Guarded(const char* operation, R fallback, Work&& work) noexcept
{
    try
    {
        return work();
    }
    catch (const std::bad_alloc&)
    {
        Report(ChaffwindFailureOutOfMemory, std::string(operation) + ": out of memory");
    }
    catch (const std::exception& e)
    {
        Report(ChaffwindFailureSystem, std::string(operation) + ": " + e.what());
    }
    catch (...)
    {
        Report(ChaffwindFailureSystem, std::string(operation) + ": unknown failure");
    }
    return fallback;
}

template <typename Work> void GuardedVoid(const char* operation, Work&& work) noexcept
{
    Guarded(operation, 0,
            [&]
            {
                work();
                return 0;
            });
}

// A null object is a null-reference failure of the operation.
template <typename T> bool Present(const T* object, const char* operation, const char* argument)
{
    if (object != nullptr)
        return true;
    Report(ChaffwindFailureNullReference, std::string(operation) + ": " + argument + " is null", argument);
    return false;
}

// The opaque types of the header name these objects; a pointer crosses as the object of the opaque type's own class.
template <typename Native, typename Opaque> Native* In(Opaque* opaque)
{
    return reinterpret_cast<Native*>(opaque);
}
template <typename Opaque, typename Native> Opaque* Out(Native* native)
{
    return reinterpret_cast<Opaque*>(native);
}
// A new reference handed to the caller.
template <typename Opaque, typename Native> Opaque* Hand(Ref<Native> ref)
{
    return Out<Opaque>(ref.Detach());
}

Guid GuidOf(const std::uint8_t* bytes)
{
    Guid guid{};
    std::memcpy(guid.data(), bytes, guid.size());
    return guid;
}

template <typename Offset> Bytes Finish(flatbuffers::FlatBufferBuilder& builder, Offset root)
{
    builder.Finish(root);
    return Bytes(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}

// A chunk request lent toward the library (its table's first byte, no size) as a whole finished buffer of the
// library's own; a whole buffer with its size is verified and copied. None for a buffer that is not a request.
std::optional<Bytes> RequestOf(ChaffwindFBIntermediateBuffer buffer)
{
    if (buffer.ptr == nullptr)
        return std::nullopt;
    if (buffer.hasSize != 0)
    {
        flatbuffers::Verifier verifier(buffer.ptr, static_cast<std::size_t>(buffer.size));
        if (!verifier.VerifyBuffer<Schema::UploadChunkRequest>(nullptr))
            return std::nullopt;
        return Bytes(buffer.ptr, buffer.ptr + buffer.size);
    }
    const std::unique_ptr<Schema::UploadChunkRequestT> request(
        reinterpret_cast<const Schema::UploadChunkRequest*>(buffer.ptr)->UnPack());
    flatbuffers::FlatBufferBuilder builder(1024 + (request->body ? request->body->data.size() : 0));
    return Finish(builder, Schema::UploadChunkRequest::Pack(builder, request.get()));
}

std::optional<Bytes> RequestOrReport(ChaffwindFBIntermediateBuffer buffer, const char* operation)
{
    auto request = RequestOf(buffer);
    if (!request)
        Report(ChaffwindFailureArgument, std::string(operation) + ": the chunk request is not a request",
               "chunkRequest");
    return request;
}

ChaffwindFBIntermediateBuffer Whole(const Bytes& bytes)
{
    return ChaffwindFBIntermediateBuffer{bytes.data(), bytes.size(), 1};
}

ChaffwindRateTicket* Claim(Rate* rate, ChaffwindFBIntermediateBuffer chunkRequest, const char* operation)
{
    if (!Present(rate, operation, "rate"))
        return nullptr;
    const auto request = RequestOrReport(chunkRequest, operation);
    if (!request)
        return nullptr;
    auto claim = Make<TicketReturn>();
    return Hand<ChaffwindRateTicket>(rate->Claim(*request, *claim));
}

ChaffwindRateTicket* TryClaim(Rate* rate, ChaffwindFBIntermediateBuffer chunkRequest, const char* operation)
{
    if (!Present(rate, operation, "rate"))
        return nullptr;
    const auto request = RequestOrReport(chunkRequest, operation);
    if (!request)
        return nullptr;
    return Hand<ChaffwindRateTicket>(rate->TryClaim(*request));
}

template <typename Native, typename Opaque> void ReleaseObject(Opaque* opaque)
{
    if (opaque != nullptr)
        In<Native>(opaque)->Release();
}

// An up-cast: a new reference to the same object as its base.
template <typename BaseOpaque, typename Base, typename Native, typename Opaque>
BaseOpaque* UpCast(Opaque* opaque, const char* operation)
{
    if (!Present(opaque, operation, "object"))
        return nullptr;
    Native* native = In<Native>(opaque);
    native->Retain();
    return Out<BaseOpaque>(static_cast<Base*>(native));
}

template <typename B, typename Opaque, typename Connect>
void ConnectBridge(Opaque* opaque, const char* operation, Connect&& connect)
{
    if (!Present(opaque, operation, "bridge"))
        return;
    connect(*In<B>(opaque));
}

// The application's release of a bridge counterpart: the links end before the reference goes.
template <typename B, typename Opaque> void ReleaseBridge(Opaque* opaque)
{
    if (opaque == nullptr)
        return;
    B* bridge = In<B>(opaque);
    bridge->Disconnect();
    bridge->Release();
}

template <typename Holder, typename Opaque, typename Take>
void TakeInto(Opaque* opaque, ChaffwindFBIntermediateBuffer table, const char* operation, Take&& take)
{
    if (!Present(opaque, operation, "holder") || !Present(table.ptr, operation, "table"))
        return;
    take(*In<Holder>(opaque), table.ptr);
}

RateVector* Vector(ChaffwindRateVector* vector)
{
    return In<RateVector>(vector);
}

bool InRange(std::int64_t index, std::int64_t count, std::int64_t size, const char* operation, const char* argument)
{
    if (index >= 0 && count >= 0 && index + count <= size)
        return true;
    Report(ChaffwindFailureArgumentOutOfRange, std::string(operation) + ": index and count lie outside the list",
           argument);
    return false;
}

} // namespace
} // namespace Spatik::Chaffwind::Fake

using namespace Spatik::Chaffwind::Fake; // NOLINT: the C entry points below are this file's only content

extern "C"
{

    [[gnu::visibility("default")]] void Chaffwind_setFailureReporter(ChaffwindFailureReporter reporter)
    {
        s_reporter.store(reporter);
    }

    // Return holders.
    [[gnu::visibility("default")]] ChaffwindUploadServiceInfo_Ret* Chaffwind_UploadServiceInfo_Ret_new(void)
    {
        return Guarded("UploadServiceInfo_Ret_new", static_cast<ChaffwindUploadServiceInfo_Ret*>(nullptr),
                       [] { return Hand<ChaffwindUploadServiceInfo_Ret>(Make<ServiceInfoHolder>()); });
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadServiceInfo_Ret_release(ChaffwindUploadServiceInfo_Ret* holder)
    {
        ReleaseObject<ServiceInfoHolder>(holder);
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadServiceInfo_Ret_ret(ChaffwindUploadServiceInfo_Ret* holder,
                                                                            ChaffwindFBIntermediateBuffer table)
    {
        GuardedVoid("UploadServiceInfo_Ret_ret",
                    [&] { TakeInto<ServiceInfoHolder>(holder, table, "UploadServiceInfo_Ret_ret", &TakeServiceInfo); });
    }
    [[gnu::visibility("default")]] ChaffwindUploadAuth_Ret* Chaffwind_UploadAuth_Ret_new(void)
    {
        return Guarded("UploadAuth_Ret_new", static_cast<ChaffwindUploadAuth_Ret*>(nullptr),
                       [] { return Hand<ChaffwindUploadAuth_Ret>(Make<AuthHolder>()); });
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadAuth_Ret_release(ChaffwindUploadAuth_Ret* holder)
    {
        ReleaseObject<AuthHolder>(holder);
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadAuth_Ret_ret(ChaffwindUploadAuth_Ret* holder,
                                                                     ChaffwindFBIntermediateBuffer table)
    {
        GuardedVoid("UploadAuth_Ret_ret",
                    [&] { TakeInto<AuthHolder>(holder, table, "UploadAuth_Ret_ret", &TakeAuth); });
    }
    [[gnu::visibility("default")]] ChaffwindUploadChunkBody_Ret* Chaffwind_UploadChunkBody_Ret_new(void)
    {
        return Guarded("UploadChunkBody_Ret_new", static_cast<ChaffwindUploadChunkBody_Ret*>(nullptr),
                       [] { return Hand<ChaffwindUploadChunkBody_Ret>(Make<BodyHolder>()); });
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadChunkBody_Ret_release(ChaffwindUploadChunkBody_Ret* holder)
    {
        ReleaseObject<BodyHolder>(holder);
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadChunkBody_Ret_ret(ChaffwindUploadChunkBody_Ret* holder,
                                                                          ChaffwindFBIntermediateBuffer table)
    {
        GuardedVoid("UploadChunkBody_Ret_ret",
                    [&] { TakeInto<BodyHolder>(holder, table, "UploadChunkBody_Ret_ret", &TakeBody); });
    }
    [[gnu::visibility("default")]] ChaffwindUploadChunkRequest_Ret* Chaffwind_UploadChunkRequest_Ret_new(void)
    {
        return Guarded("UploadChunkRequest_Ret_new", static_cast<ChaffwindUploadChunkRequest_Ret*>(nullptr),
                       [] { return Hand<ChaffwindUploadChunkRequest_Ret>(Make<RequestHolder>()); });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_UploadChunkRequest_Ret_release(ChaffwindUploadChunkRequest_Ret* holder)
    {
        ReleaseObject<RequestHolder>(holder);
    }
    [[gnu::visibility("default")]] void Chaffwind_UploadChunkRequest_Ret_ret(ChaffwindUploadChunkRequest_Ret* holder,
                                                                             ChaffwindFBIntermediateBuffer table)
    {
        GuardedVoid("UploadChunkRequest_Ret_ret",
                    [&] { TakeInto<RequestHolder>(holder, table, "UploadChunkRequest_Ret_ret", &TakeRequest); });
    }

    // Rates through their Rate reference.
    [[gnu::visibility("default")]] void Chaffwind_Rate_process(ChaffwindRate* rate)
    {
        GuardedVoid("Rate_process",
                    [&]
                    {
                        if (Present(rate, "Rate_process", "rate"))
                            In<Rate>(rate)->Process();
                    });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_Rate_claimTicket(ChaffwindRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("Rate_claimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return Claim(In<Rate>(rate), chunkRequest, "Rate_claimTicket"); });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_Rate_tryClaimTicket(ChaffwindRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("Rate_tryClaimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return TryClaim(In<Rate>(rate), chunkRequest, "Rate_tryClaimTicket"); });
    }
    [[gnu::visibility("default")]] uint8_t Chaffwind_Rate_areFreeTickets(ChaffwindRate* rate)
    {
        return Guarded("Rate_areFreeTickets", std::uint8_t{0},
                       [&]() -> std::uint8_t
                       {
                           if (!Present(rate, "Rate_areFreeTickets", "rate"))
                               return 0;
                           return In<Rate>(rate)->AreFreeTickets() ? 1 : 0;
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_Rate_release(ChaffwindRate* rate)
    {
        ReleaseObject<Rate>(rate);
    }

    // Tickets.
    [[gnu::visibility("default")]] ChaffwindRateTicket* Chaffwind_RateTicket_new(void)
    {
        return Guarded("RateTicket_new", static_cast<ChaffwindRateTicket*>(nullptr),
                       [] { return Hand<ChaffwindRateTicket>(Make<Ticket>()); });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateTicket_release(ChaffwindRateTicket* ticket)
    {
        ReleaseObject<Ticket>(ticket);
    }
    [[gnu::visibility("default")]] ChaffwindRateTicketReturn* Chaffwind_RateTicketReturn_new(void)
    {
        return Guarded("RateTicketReturn_new", static_cast<ChaffwindRateTicketReturn*>(nullptr),
                       [] { return Hand<ChaffwindRateTicketReturn>(Make<TicketReturn>()); });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateTicketReturn_ret(ChaffwindRateTicketReturn* holder,
                                                                       ChaffwindRateTicket* ticket)
    {
        GuardedVoid("RateTicketReturn_ret",
                    [&]
                    {
                        if (Present(holder, "RateTicketReturn_ret", "holder") &&
                            Present(ticket, "RateTicketReturn_ret", "ticket"))
                            In<TicketReturn>(holder)->Put(Ref<Ticket>::Share(In<Ticket>(ticket)));
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateTicketReturn_release(ChaffwindRateTicketReturn* holder)
    {
        ReleaseObject<TicketReturn>(holder);
    }
    [[gnu::visibility("default")]] ChaffwindFuncRateTicket*
    Chaffwind_FuncRateTicket_create(ChaffwindFuncRateTicketCallbackBridge* callback)
    {
        return Guarded("FuncRateTicket_create", static_cast<ChaffwindFuncRateTicket*>(nullptr),
                       [&]() -> ChaffwindFuncRateTicket*
                       {
                           if (!Present(callback, "FuncRateTicket_create", "callback"))
                               return nullptr;
                           return Hand<ChaffwindFuncRateTicket>(
                               Make<FunctionTicket>(BridgeHold<FunctionBridge>(In<FunctionBridge>(callback))));
                       });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_FuncRateTicket_asRateTicket(ChaffwindFuncRateTicket* ticket)
    {
        return Guarded(
            "FuncRateTicket_asRateTicket", static_cast<ChaffwindRateTicket*>(nullptr),
            [&] { return UpCast<ChaffwindRateTicket, Ticket, FunctionTicket>(ticket, "FuncRateTicket_asRateTicket"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_FuncRateTicket_release(ChaffwindFuncRateTicket* ticket)
    {
        ReleaseObject<FunctionTicket>(ticket);
    }
    [[gnu::visibility("default")]] ChaffwindFuncRateTicketCallbackBridge*
    Chaffwind_FuncRateTicketCallbackBridge_new(void)
    {
        return Guarded("FuncRateTicketCallbackBridge_new", static_cast<ChaffwindFuncRateTicketCallbackBridge*>(nullptr),
                       [] { return Hand<ChaffwindFuncRateTicketCallbackBridge>(Make<FunctionBridge>()); });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_FuncRateTicketCallbackBridge_connect(ChaffwindFuncRateTicketCallbackBridge* bridge, void* context,
                                                   ChaffwindFunctionInvoke invoke, ChaffwindReleaseCallback release)
    {
        GuardedVoid("FuncRateTicketCallbackBridge_connect",
                    [&]
                    {
                        ConnectBridge<FunctionBridge>(
                            bridge, "FuncRateTicketCallbackBridge_connect",
                            [&](FunctionBridge& native)
                            {
                                native.Connect(invoke ? FunctionBridge::Invoke([=] { invoke(context); }) : nullptr,
                                               release ? FunctionBridge::GiveBack([=] { release(context); }) : nullptr);
                            });
                    });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_FuncRateTicketCallbackBridge_release(ChaffwindFuncRateTicketCallbackBridge* bridge)
    {
        ReleaseBridge<FunctionBridge>(bridge);
    }

    // Stages.
    [[gnu::visibility("default")]] ChaffwindStageNamedInstance* Chaffwind_StageNamedInstance_new(const uint8_t* stage,
                                                                                                 const char* name)
    {
        return Guarded("StageNamedInstance_new", static_cast<ChaffwindStageNamedInstance*>(nullptr),
                       [&]() -> ChaffwindStageNamedInstance*
                       {
                           if (!Present(stage, "StageNamedInstance_new", "stage"))
                               return nullptr;
                           return Hand<ChaffwindStageNamedInstance>(
                               Make<StageInstance>(GuidOf(stage), name != nullptr ? std::string(name) : std::string()));
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_StageNamedInstance_release(ChaffwindStageNamedInstance* instance)
    {
        ReleaseObject<StageInstance>(instance);
    }

    // Session databases: one object seen as either type.
    [[gnu::visibility("default")]] ChaffwindLocalUploadSessionDBAccessor*
    Chaffwind_LocalUploadSessionDBAccessor_new(void)
    {
        return Guarded("LocalUploadSessionDBAccessor_new", static_cast<ChaffwindLocalUploadSessionDBAccessor*>(nullptr),
                       [] { return Hand<ChaffwindLocalUploadSessionDBAccessor>(Make<SessionDatabase>()); });
    }
    [[gnu::visibility("default")]] ChaffwindUploadSessionDBAccessor*
    Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor(ChaffwindLocalUploadSessionDBAccessor* database)
    {
        return Guarded("LocalUploadSessionDBAccessor_asUploadSessionDBAccessor",
                       static_cast<ChaffwindUploadSessionDBAccessor*>(nullptr),
                       [&]
                       {
                           return UpCast<ChaffwindUploadSessionDBAccessor, SessionDatabase, SessionDatabase>(
                               database, "LocalUploadSessionDBAccessor_asUploadSessionDBAccessor");
                       });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_LocalUploadSessionDBAccessor_release(ChaffwindLocalUploadSessionDBAccessor* database)
    {
        ReleaseObject<SessionDatabase>(database);
    }
    [[gnu::visibility("default")]] void
    Chaffwind_UploadSessionDBAccessor_release(ChaffwindUploadSessionDBAccessor* database)
    {
        ReleaseObject<SessionDatabase>(database);
    }

    // Sessions.
    [[gnu::visibility("default")]] ChaffwindSession* Chaffwind_Session_new(
        const uint8_t* clientIdentifier, ChaffwindFBIntermediateBuffer sessionInfo, ChaffwindDriver* driver,
        ChaffwindRate* rate, ChaffwindApplicationChunkFetcherBridge* applicationChunkFetcher,
        ChaffwindFinishedCallbackBridge* finishedCallback, ChaffwindResponseCallbackBridge* responseCallback)
    {
        return Guarded("Session_new", static_cast<ChaffwindSession*>(nullptr),
                       [&]() -> ChaffwindSession*
                       {
                           // A refused session takes no hold: the application gives back the holds it took itself.
                           constexpr const char* kOperation = "Session_new";
                           if (!Present(clientIdentifier, kOperation, "clientIdentifier") ||
                               !Present(sessionInfo.ptr, kOperation, "sessionInfo") ||
                               !Present(driver, kOperation, "driver") || !Present(rate, kOperation, "rate") ||
                               !Present(applicationChunkFetcher, kOperation, "applicationChunkFetcher") ||
                               !Present(finishedCallback, kOperation, "finishedCallback") ||
                               !Present(responseCallback, kOperation, "responseCallback"))
                               return nullptr;
                           const std::unique_ptr<Schema::UploadSessionInfoT> info(
                               reinterpret_cast<const Schema::UploadSessionInfo*>(sessionInfo.ptr)->UnPack());
                           flatbuffers::FlatBufferBuilder builder(1024);
                           Bytes infoBytes = Finish(builder, Schema::UploadSessionInfo::Pack(builder, info.get()));
                           return Hand<ChaffwindSession>(
                               Make<Session>(GuidOf(clientIdentifier), std::move(infoBytes),
                                             Ref<Driver>::Share(In<Driver>(driver)), Ref<Rate>::Share(In<Rate>(rate)),
                                             BridgeHold<FetcherBridge>(In<FetcherBridge>(applicationChunkFetcher)),
                                             BridgeHold<FinishedBridge>(In<FinishedBridge>(finishedCallback)),
                                             BridgeHold<ResponseBridge>(In<ResponseBridge>(responseCallback))));
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_Session_processBounded(ChaffwindSession* session, uint32_t maxChunks)
    {
        GuardedVoid("Session_processBounded",
                    [&]
                    {
                        if (Present(session, "Session_processBounded", "session"))
                            Ref<Session>::Share(In<Session>(session))->Process(maxChunks);
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_Session_process(ChaffwindSession* session)
    {
        GuardedVoid("Session_process",
                    [&]
                    {
                        if (Present(session, "Session_process", "session"))
                            Ref<Session>::Share(In<Session>(session))->Process(0);
                    });
    }
    [[gnu::visibility("default")]] uint8_t Chaffwind_Session_isFinished(ChaffwindSession* session)
    {
        return Guarded("Session_isFinished", std::uint8_t{0},
                       [&]() -> std::uint8_t
                       {
                           if (!Present(session, "Session_isFinished", "session"))
                               return 0;
                           return In<Session>(session)->IsFinished() ? 1 : 0;
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_Session_waitTillFinished(ChaffwindSession* session)
    {
        GuardedVoid("Session_waitTillFinished",
                    [&]
                    {
                        if (Present(session, "Session_waitTillFinished", "session"))
                            Ref<Session>::Share(In<Session>(session))->WaitTillFinished();
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_Session_release(ChaffwindSession* session)
    {
        GuardedVoid("Session_release",
                    [&]
                    {
                        if (session == nullptr)
                            return;
                        // The application is done with the session: a claim it waits on is withdrawn and the holds go
                        // back now, even while another thread's call still keeps the object.
                        In<Session>(session)->End();
                        In<Session>(session)->Release();
                    });
    }

    // Chunk requests.
    [[gnu::visibility("default")]] ChaffwindChunkFetcherParams* Chaffwind_ChunkFetcherParams_new(void)
    {
        return Guarded("ChunkFetcherParams_new", static_cast<ChaffwindChunkFetcherParams*>(nullptr),
                       [] { return Hand<ChaffwindChunkFetcherParams>(Make<FetchRequest>()); });
    }
    [[gnu::visibility("default")]] uint64_t Chaffwind_ChunkFetcherParams_index(ChaffwindChunkFetcherParams* params)
    {
        return Guarded(
            "ChunkFetcherParams_index", std::uint64_t{0},
            [&]() -> std::uint64_t
            { return Present(params, "ChunkFetcherParams_index", "params") ? In<FetchRequest>(params)->Index : 0; });
    }
    [[gnu::visibility("default")]] ChaffwindUploadChunkBody_Ret*
    Chaffwind_ChunkFetcherParams_bodyReturn(ChaffwindChunkFetcherParams* params)
    {
        return Guarded("ChunkFetcherParams_bodyReturn", static_cast<ChaffwindUploadChunkBody_Ret*>(nullptr),
                       [&]() -> ChaffwindUploadChunkBody_Ret*
                       {
                           if (!Present(params, "ChunkFetcherParams_bodyReturn", "params"))
                               return nullptr;
                           return Out<ChaffwindUploadChunkBody_Ret>(In<FetchRequest>(params)->Body.Get());
                       });
    }
    [[gnu::visibility("default")]] ChaffwindUploadAuth_Ret*
    Chaffwind_ChunkFetcherParams_authReturn(ChaffwindChunkFetcherParams* params)
    {
        return Guarded("ChunkFetcherParams_authReturn", static_cast<ChaffwindUploadAuth_Ret*>(nullptr),
                       [&]() -> ChaffwindUploadAuth_Ret*
                       {
                           if (!Present(params, "ChunkFetcherParams_authReturn", "params"))
                               return nullptr;
                           return Out<ChaffwindUploadAuth_Ret>(In<FetchRequest>(params)->Auth.Get());
                       });
    }
    [[gnu::visibility("default")]] ChaffwindUploadServiceInfo_Ret*
    Chaffwind_ChunkFetcherParams_serviceInfoReturn(ChaffwindChunkFetcherParams* params)
    {
        return Guarded("ChunkFetcherParams_serviceInfoReturn", static_cast<ChaffwindUploadServiceInfo_Ret*>(nullptr),
                       [&]() -> ChaffwindUploadServiceInfo_Ret*
                       {
                           if (!Present(params, "ChunkFetcherParams_serviceInfoReturn", "params"))
                               return nullptr;
                           return Out<ChaffwindUploadServiceInfo_Ret>(In<FetchRequest>(params)->ServiceInfo.Get());
                       });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ChunkFetcherParams_setServiceInfoReturn(ChaffwindChunkFetcherParams* params,
                                                      ChaffwindUploadServiceInfo_Ret* holder)
    {
        GuardedVoid("ChunkFetcherParams_setServiceInfoReturn",
                    [&]
                    {
                        if (Present(params, "ChunkFetcherParams_setServiceInfoReturn", "params"))
                            In<FetchRequest>(params)->ServiceInfo =
                                Ref<ServiceInfoHolder>::Share(In<ServiceInfoHolder>(holder));
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_ChunkFetcherParams_release(ChaffwindChunkFetcherParams* params)
    {
        ReleaseObject<FetchRequest>(params);
    }

    // Bridges.
    [[gnu::visibility("default")]] ChaffwindApplicationChunkFetcherBridge*
    Chaffwind_ApplicationChunkFetcherBridge_new(void)
    {
        return Guarded("ApplicationChunkFetcherBridge_new",
                       static_cast<ChaffwindApplicationChunkFetcherBridge*>(nullptr),
                       [] { return Hand<ChaffwindApplicationChunkFetcherBridge>(Make<FetcherBridge>()); });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ApplicationChunkFetcherBridge_connect(ChaffwindApplicationChunkFetcherBridge* bridge, void* context,
                                                    ChaffwindChunkFetcherInvoke invoke,
                                                    ChaffwindReleaseCallback release)
    {
        GuardedVoid("ApplicationChunkFetcherBridge_connect",
                    [&]
                    {
                        ConnectBridge<FetcherBridge>(
                            bridge, "ApplicationChunkFetcherBridge_connect",
                            [&](FetcherBridge& native)
                            {
                                native.Connect(invoke
                                                   ? FetcherBridge::Invoke(
                                                         [=](FetchRequest* params)
                                                         { invoke(context, Out<ChaffwindChunkFetcherParams>(params)); })
                                                   : nullptr,
                                               release ? FetcherBridge::GiveBack([=] { release(context); }) : nullptr);
                            });
                    });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ApplicationChunkFetcherBridge_release(ChaffwindApplicationChunkFetcherBridge* bridge)
    {
        ReleaseBridge<FetcherBridge>(bridge);
    }
    [[gnu::visibility("default")]] ChaffwindFinishedCallbackBridge* Chaffwind_FinishedCallbackBridge_new(void)
    {
        return Guarded("FinishedCallbackBridge_new", static_cast<ChaffwindFinishedCallbackBridge*>(nullptr),
                       [] { return Hand<ChaffwindFinishedCallbackBridge>(Make<FinishedBridge>()); });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_FinishedCallbackBridge_connect(ChaffwindFinishedCallbackBridge* bridge, void* context,
                                             ChaffwindFinishedInvoke invoke, ChaffwindReleaseCallback release)
    {
        GuardedVoid("FinishedCallbackBridge_connect",
                    [&]
                    {
                        ConnectBridge<FinishedBridge>(
                            bridge, "FinishedCallbackBridge_connect",
                            [&](FinishedBridge& native)
                            {
                                native.Connect(invoke ? FinishedBridge::Invoke([=](bool success)
                                                                               { invoke(context, success ? 1 : 0); })
                                                      : nullptr,
                                               release ? FinishedBridge::GiveBack([=] { release(context); }) : nullptr);
                            });
                    });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_FinishedCallbackBridge_release(ChaffwindFinishedCallbackBridge* bridge)
    {
        ReleaseBridge<FinishedBridge>(bridge);
    }

    namespace
    {
    void ConnectBufferBridge(ResponseBridge& native, void* context, ChaffwindBufferInvoke invoke,
                             ChaffwindReleaseCallback release)
    {
        native.Connect(invoke ? ResponseBridge::Invoke([=](const Bytes& bytes) { invoke(context, Whole(bytes)); })
                              : nullptr,
                       release ? ResponseBridge::GiveBack([=] { release(context); }) : nullptr);
    }
    } // namespace

    [[gnu::visibility("default")]] ChaffwindResponseCallbackBridge* Chaffwind_ResponseCallbackBridge_new(void)
    {
        return Guarded("ResponseCallbackBridge_new", static_cast<ChaffwindResponseCallbackBridge*>(nullptr),
                       [] { return Hand<ChaffwindResponseCallbackBridge>(Make<ResponseBridge>()); });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ResponseCallbackBridge_connect(ChaffwindResponseCallbackBridge* bridge, void* context,
                                             ChaffwindBufferInvoke invoke, ChaffwindReleaseCallback release)
    {
        GuardedVoid("ResponseCallbackBridge_connect",
                    [&]
                    {
                        ConnectBridge<ResponseBridge>(bridge, "ResponseCallbackBridge_connect",
                                                      [&](ResponseBridge& native)
                                                      { ConnectBufferBridge(native, context, invoke, release); });
                    });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ResponseCallbackBridge_release(ChaffwindResponseCallbackBridge* bridge)
    {
        ReleaseBridge<ResponseBridge>(bridge);
    }
    [[gnu::visibility("default")]] ChaffwindRequestCallbackBridge* Chaffwind_RequestCallbackBridge_new(void)
    {
        return Guarded("RequestCallbackBridge_new", static_cast<ChaffwindRequestCallbackBridge*>(nullptr),
                       [] { return Hand<ChaffwindRequestCallbackBridge>(Make<ResponseBridge>()); });
    }
    [[gnu::visibility("default")]] void Chaffwind_RequestCallbackBridge_connect(ChaffwindRequestCallbackBridge* bridge,
                                                                                void* context,
                                                                                ChaffwindBufferInvoke invoke,
                                                                                ChaffwindReleaseCallback release)
    {
        GuardedVoid("RequestCallbackBridge_connect",
                    [&]
                    {
                        ConnectBridge<ResponseBridge>(bridge, "RequestCallbackBridge_connect",
                                                      [&](ResponseBridge& native)
                                                      { ConnectBufferBridge(native, context, invoke, release); });
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RequestCallbackBridge_release(ChaffwindRequestCallbackBridge* bridge)
    {
        ReleaseBridge<ResponseBridge>(bridge);
    }

    // Topologies.
    [[gnu::visibility("default")]] ChaffwindTopology*
    Chaffwind_ChaffwindBackendTopology_createDefaultGCSTopology(const uint8_t* stage)
    {
        return Guarded("ChaffwindBackendTopology_createDefaultGCSTopology", static_cast<ChaffwindTopology*>(nullptr),
                       [&]() -> ChaffwindTopology*
                       {
                           if (stage == nullptr)
                               return nullptr;
                           return Hand<ChaffwindTopology>(Make<Topology>(GuidOf(stage)));
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_Topology_release(ChaffwindTopology* topology)
    {
        ReleaseObject<Topology>(topology);
    }

    // Drivers: one object seen as either type.
    namespace
    {
    void SendChunk(Driver* driver, const uint8_t* clientIdentifier, ChaffwindFBIntermediateBuffer chunk,
                   ChaffwindRequestCallbackBridge* callback, const char* operation)
    {
        BridgeHold<ResponseBridge> hold(In<ResponseBridge>(callback));
        if (!Present(driver, operation, "driver") || !Present(clientIdentifier, operation, "clientIdentifier") ||
            !Present(callback, operation, "callback"))
            return;
        const auto request = RequestOrReport(chunk, operation);
        if (!request)
            return;
        const Bytes response = driver->Send(GuidOf(clientIdentifier), *request);
        if (const Ref<ResponseBridge> bridge = hold.Share())
            bridge->Call(response);
    }
    } // namespace

    [[gnu::visibility("default")]] ChaffwindInterprocDriver*
    Chaffwind_InterprocDriver_new(const uint8_t* stage, ChaffwindUploadSessionDBAccessor* uploadSessionDB)
    {
        return Guarded("InterprocDriver_new", static_cast<ChaffwindInterprocDriver*>(nullptr),
                       [&]() -> ChaffwindInterprocDriver*
                       {
                           if (!Present(stage, "InterprocDriver_new", "stage") ||
                               !Present(uploadSessionDB, "InterprocDriver_new", "uploadSessionDB"))
                               return nullptr;
                           return Hand<ChaffwindInterprocDriver>(Make<Driver>(
                               GuidOf(stage), Ref<SessionDatabase>::Share(In<SessionDatabase>(uploadSessionDB))));
                       });
    }
    [[gnu::visibility("default")]] ChaffwindDriver* Chaffwind_InterprocDriver_asDriver(ChaffwindInterprocDriver* driver)
    {
        return Guarded("InterprocDriver_asDriver", static_cast<ChaffwindDriver*>(nullptr),
                       [&] { return UpCast<ChaffwindDriver, Driver, Driver>(driver, "InterprocDriver_asDriver"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_InterprocDriver_process(ChaffwindInterprocDriver* driver)
    {
        GuardedVoid("InterprocDriver_process",
                    [&]
                    {
                        if (Present(driver, "InterprocDriver_process", "driver"))
                            In<Driver>(driver)->Process();
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_InterprocDriver_sendChunk(ChaffwindInterprocDriver* driver,
                                                                            const uint8_t* clientIdentifier,
                                                                            ChaffwindFBIntermediateBuffer chunk,
                                                                            ChaffwindRequestCallbackBridge* callback)
    {
        GuardedVoid("InterprocDriver_sendChunk", [&]
                    { SendChunk(In<Driver>(driver), clientIdentifier, chunk, callback, "InterprocDriver_sendChunk"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_InterprocDriver_release(ChaffwindInterprocDriver* driver)
    {
        ReleaseObject<Driver>(driver);
    }
    [[gnu::visibility("default")]] void Chaffwind_Driver_process(ChaffwindDriver* driver)
    {
        GuardedVoid("Driver_process",
                    [&]
                    {
                        if (Present(driver, "Driver_process", "driver"))
                            In<Driver>(driver)->Process();
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_Driver_sendChunk(ChaffwindDriver* driver,
                                                                   const uint8_t* clientIdentifier,
                                                                   ChaffwindFBIntermediateBuffer chunk,
                                                                   ChaffwindRequestCallbackBridge* callback)
    {
        GuardedVoid("Driver_sendChunk",
                    [&] { SendChunk(In<Driver>(driver), clientIdentifier, chunk, callback, "Driver_sendChunk"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_Driver_release(ChaffwindDriver* driver)
    {
        ReleaseObject<Driver>(driver);
    }

    // Rate lists.
    [[gnu::visibility("default")]] ChaffwindRateVector* Chaffwind_RateVector_new(void)
    {
        return Guarded("RateVector_new", static_cast<ChaffwindRateVector*>(nullptr),
                       [] { return Hand<ChaffwindRateVector>(Make<RateVector>()); });
    }
    [[gnu::visibility("default")]] ChaffwindRateVector* Chaffwind_RateVector_newCopy(ChaffwindRateVector* other)
    {
        return Guarded("RateVector_newCopy", static_cast<ChaffwindRateVector*>(nullptr),
                       [&]() -> ChaffwindRateVector*
                       {
                           if (!Present(other, "RateVector_newCopy", "other"))
                               return nullptr;
                           auto copy = Make<RateVector>();
                           copy->Items = Vector(other)->Items;
                           return Hand<ChaffwindRateVector>(std::move(copy));
                       });
    }
    [[gnu::visibility("default")]] ChaffwindRateVector* Chaffwind_RateVector_newCapacity(int32_t capacity)
    {
        return Guarded("RateVector_newCapacity", static_cast<ChaffwindRateVector*>(nullptr),
                       [&]() -> ChaffwindRateVector*
                       {
                           if (capacity < 0)
                           {
                               Report(ChaffwindFailureArgumentOutOfRange,
                                      "RateVector_newCapacity: capacity is negative", "capacity");
                               return nullptr;
                           }
                           auto vector = Make<RateVector>();
                           vector->Items.reserve(static_cast<std::size_t>(capacity));
                           return Hand<ChaffwindRateVector>(std::move(vector));
                       });
    }
    [[gnu::visibility("default")]] uint32_t Chaffwind_RateVector_count(ChaffwindRateVector* vector)
    {
        return vector == nullptr ? 0 : static_cast<std::uint32_t>(Vector(vector)->Items.size());
    }
    [[gnu::visibility("default")]] uint32_t Chaffwind_RateVector_capacity(ChaffwindRateVector* vector)
    {
        return vector == nullptr ? 0 : static_cast<std::uint32_t>(Vector(vector)->Items.capacity());
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_reserve(ChaffwindRateVector* vector, uint32_t capacity)
    {
        GuardedVoid("RateVector_reserve",
                    [&]
                    {
                        if (vector != nullptr)
                            Vector(vector)->Items.reserve(capacity);
                    });
    }
    [[gnu::visibility("default")]] ChaffwindRate* Chaffwind_RateVector_getitem(ChaffwindRateVector* vector,
                                                                               int32_t index)
    {
        return Guarded("RateVector_getitem", static_cast<ChaffwindRate*>(nullptr),
                       [&]() -> ChaffwindRate*
                       {
                           if (!Present(vector, "RateVector_getitem", "vector") ||
                               !InRange(index, 1, static_cast<std::int64_t>(Vector(vector)->Items.size()),
                                        "RateVector_getitem", "index"))
                               return nullptr;
                           return Hand<ChaffwindRate>(Vector(vector)->Items[static_cast<std::size_t>(index)]);
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_setitem(ChaffwindRateVector* vector, int32_t index,
                                                                     ChaffwindRate* rate)
    {
        GuardedVoid("RateVector_setitem",
                    [&]
                    {
                        if (Present(vector, "RateVector_setitem", "vector") &&
                            InRange(index, 1, static_cast<std::int64_t>(Vector(vector)->Items.size()),
                                    "RateVector_setitem", "index"))
                            Vector(vector)->Items[static_cast<std::size_t>(index)] = Ref<Rate>::Share(In<Rate>(rate));
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_add(ChaffwindRateVector* vector, ChaffwindRate* rate)
    {
        GuardedVoid("RateVector_add",
                    [&]
                    {
                        if (Present(vector, "RateVector_add", "vector"))
                            Vector(vector)->Items.push_back(Ref<Rate>::Share(In<Rate>(rate)));
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_addRange(ChaffwindRateVector* vector,
                                                                      ChaffwindRateVector* rates)
    {
        GuardedVoid("RateVector_addRange",
                    [&]
                    {
                        if (!Present(vector, "RateVector_addRange", "vector") ||
                            !Present(rates, "RateVector_addRange", "rates"))
                            return;
                        const auto added = Vector(rates)->Items; // a list may be added to itself
                        auto& items = Vector(vector)->Items;
                        items.insert(items.end(), added.begin(), added.end());
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_insert(ChaffwindRateVector* vector, int32_t index,
                                                                    ChaffwindRate* rate)
    {
        GuardedVoid("RateVector_insert",
                    [&]
                    {
                        if (!Present(vector, "RateVector_insert", "vector"))
                            return;
                        auto& items = Vector(vector)->Items;
                        if (InRange(index, 0, static_cast<std::int64_t>(items.size()), "RateVector_insert", "index"))
                            items.insert(items.begin() + index, Ref<Rate>::Share(In<Rate>(rate)));
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_insertRange(ChaffwindRateVector* vector, int32_t index,
                                                                         ChaffwindRateVector* rates)
    {
        GuardedVoid(
            "RateVector_insertRange",
            [&]
            {
                if (!Present(vector, "RateVector_insertRange", "vector") ||
                    !Present(rates, "RateVector_insertRange", "rates"))
                    return;
                auto& items = Vector(vector)->Items;
                const auto added = Vector(rates)->Items;
                if (InRange(index, 0, static_cast<std::int64_t>(items.size()), "RateVector_insertRange", "index"))
                    items.insert(items.begin() + index, added.begin(), added.end());
            });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_removeAt(ChaffwindRateVector* vector, int32_t index)
    {
        GuardedVoid("RateVector_removeAt",
                    [&]
                    {
                        if (!Present(vector, "RateVector_removeAt", "vector"))
                            return;
                        auto& items = Vector(vector)->Items;
                        if (InRange(index, 1, static_cast<std::int64_t>(items.size()), "RateVector_removeAt", "index"))
                            items.erase(items.begin() + index);
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_removeRange(ChaffwindRateVector* vector, int32_t index,
                                                                         int32_t count)
    {
        GuardedVoid("RateVector_removeRange",
                    [&]
                    {
                        if (!Present(vector, "RateVector_removeRange", "vector"))
                            return;
                        auto& items = Vector(vector)->Items;
                        if (InRange(index, count, static_cast<std::int64_t>(items.size()), "RateVector_removeRange",
                                    index < 0 ? "index" : "count"))
                            items.erase(items.begin() + index, items.begin() + index + count);
                    });
    }
    [[gnu::visibility("default")]] ChaffwindRateVector* Chaffwind_RateVector_getRange(ChaffwindRateVector* vector,
                                                                                      int32_t index, int32_t count)
    {
        return Guarded("RateVector_getRange", static_cast<ChaffwindRateVector*>(nullptr),
                       [&]() -> ChaffwindRateVector*
                       {
                           if (!Present(vector, "RateVector_getRange", "vector"))
                               return nullptr;
                           const auto& items = Vector(vector)->Items;
                           if (!InRange(index, count, static_cast<std::int64_t>(items.size()), "RateVector_getRange",
                                        index < 0 ? "index" : "count"))
                               return nullptr;
                           auto range = Make<RateVector>();
                           range->Items.assign(items.begin() + index, items.begin() + index + count);
                           return Hand<ChaffwindRateVector>(std::move(range));
                       });
    }
    [[gnu::visibility("default")]] ChaffwindRateVector* Chaffwind_RateVector_repeat(ChaffwindRate* value, int32_t count)
    {
        return Guarded("RateVector_repeat", static_cast<ChaffwindRateVector*>(nullptr),
                       [&]() -> ChaffwindRateVector*
                       {
                           if (count < 0)
                           {
                               Report(ChaffwindFailureArgumentOutOfRange, "RateVector_repeat: count is negative",
                                      "count");
                               return nullptr;
                           }
                           auto repeated = Make<RateVector>();
                           repeated->Items.assign(static_cast<std::size_t>(count), Ref<Rate>::Share(In<Rate>(value)));
                           return Hand<ChaffwindRateVector>(std::move(repeated));
                       });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_reverse(ChaffwindRateVector* vector)
    {
        if (vector != nullptr)
            std::reverse(Vector(vector)->Items.begin(), Vector(vector)->Items.end());
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_reverseRange(ChaffwindRateVector* vector, int32_t index,
                                                                          int32_t count)
    {
        GuardedVoid("RateVector_reverseRange",
                    [&]
                    {
                        if (!Present(vector, "RateVector_reverseRange", "vector"))
                            return;
                        auto& items = Vector(vector)->Items;
                        if (InRange(index, count, static_cast<std::int64_t>(items.size()), "RateVector_reverseRange",
                                    index < 0 ? "index" : "count"))
                            std::reverse(items.begin() + index, items.begin() + index + count);
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_setRange(ChaffwindRateVector* vector, int32_t index,
                                                                      ChaffwindRateVector* rates)
    {
        GuardedVoid("RateVector_setRange",
                    [&]
                    {
                        if (!Present(vector, "RateVector_setRange", "vector") ||
                            !Present(rates, "RateVector_setRange", "rates"))
                            return;
                        auto& items = Vector(vector)->Items;
                        const auto values = Vector(rates)->Items;
                        if (InRange(index, static_cast<std::int64_t>(values.size()),
                                    static_cast<std::int64_t>(items.size()), "RateVector_setRange", "index"))
                            std::copy(values.begin(), values.end(), items.begin() + index);
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_clear(ChaffwindRateVector* vector)
    {
        if (vector != nullptr)
            Vector(vector)->Items.clear();
    }
    [[gnu::visibility("default")]] void Chaffwind_RateVector_release(ChaffwindRateVector* vector)
    {
        ReleaseObject<RateVector>(vector);
    }

    // The combined rate.
    [[gnu::visibility("default")]] ChaffwindMultiRate* Chaffwind_MultiRate_create(ChaffwindRateVector* innerRates)
    {
        return Guarded("MultiRate_create", static_cast<ChaffwindMultiRate*>(nullptr),
                       [&]() -> ChaffwindMultiRate*
                       {
                           if (!Present(innerRates, "MultiRate_create", "innerRates"))
                               return nullptr;
                           for (const auto& member : Vector(innerRates)->Items)
                               if (!member)
                               {
                                   Report(ChaffwindFailureArgumentNull,
                                          "MultiRate_create: the list holds an empty element", "innerRates");
                                   return nullptr;
                               }
                           return Hand<ChaffwindMultiRate>(Make<MultiRate>(Vector(innerRates)->Items));
                       });
    }
    [[gnu::visibility("default")]] ChaffwindRate* Chaffwind_MultiRate_asRate(ChaffwindMultiRate* rate)
    {
        return Guarded("MultiRate_asRate", static_cast<ChaffwindRate*>(nullptr),
                       [&] { return UpCast<ChaffwindRate, Rate, MultiRate>(rate, "MultiRate_asRate"); });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_MultiRate_claimTicket(ChaffwindMultiRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("MultiRate_claimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return Claim(In<MultiRate>(rate), chunkRequest, "MultiRate_claimTicket"); });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_MultiRate_tryClaimTicket(ChaffwindMultiRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("MultiRate_tryClaimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return TryClaim(In<MultiRate>(rate), chunkRequest, "MultiRate_tryClaimTicket"); });
    }
    [[gnu::visibility("default")]] uint8_t Chaffwind_MultiRate_areFreeTickets(ChaffwindMultiRate* rate)
    {
        return Chaffwind_Rate_areFreeTickets(Out<ChaffwindRate>(static_cast<Rate*>(In<MultiRate>(rate))));
    }
    [[gnu::visibility("default")]] void Chaffwind_MultiRate_release(ChaffwindMultiRate* rate)
    {
        ReleaseObject<MultiRate>(rate);
    }

    // Application rates.
    [[gnu::visibility("default")]] ChaffwindApplicationRate* Chaffwind_ApplicationRate_new(void)
    {
        return Guarded("ApplicationRate_new", static_cast<ChaffwindApplicationRate*>(nullptr),
                       [] { return Hand<ChaffwindApplicationRate>(Make<ApplicationRate>()); });
    }
    [[gnu::visibility("default")]] ChaffwindRate* Chaffwind_ApplicationRate_asRate(ChaffwindApplicationRate* rate)
    {
        return Guarded("ApplicationRate_asRate", static_cast<ChaffwindRate*>(nullptr),
                       [&] { return UpCast<ChaffwindRate, Rate, ApplicationRate>(rate, "ApplicationRate_asRate"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_ApplicationRate_connect(
        ChaffwindApplicationRate* rate, void* context, ChaffwindRateProcessCallback process,
        ChaffwindRateAreFreeTicketsCallback areFreeTickets, ChaffwindRateClaimCallback applicationClaimTicket,
        ChaffwindRateClaimCallback applicationTryClaimTicket)
    {
        GuardedVoid("ApplicationRate_connect",
                    [&]
                    {
                        if (!Present(rate, "ApplicationRate_connect", "rate"))
                            return;
                        const auto claimBy = [context](ChaffwindRateClaimCallback callback)
                        {
                            return callback == nullptr ? std::function<void(RequestBytes, TicketReturn&)>()
                                                       : [context, callback](RequestBytes request, TicketReturn& claim)
                            {
                                callback(context, ChaffwindFBIntermediateBuffer{request.data(), request.size(), 1},
                                         Out<ChaffwindRateTicketReturn>(&claim));
                            };
                        };
                        ApplicationRate::Overrides overrides;
                        if (process != nullptr)
                            overrides.Process = [context, process]
                            {
                                process(context);
                            };
                        if (areFreeTickets != nullptr)
                            overrides.AreFreeTickets = [context, areFreeTickets]
                            {
                                return areFreeTickets(context) != 0;
                            };
                        overrides.Claim = claimBy(applicationClaimTicket);
                        overrides.TryClaim = claimBy(applicationTryClaimTicket);
                        In<ApplicationRate>(rate)->Connect(std::move(overrides));
                    });
    }
    [[gnu::visibility("default")]] void Chaffwind_ApplicationRate_processDefault(ChaffwindApplicationRate* /*rate*/)
    {
        // The library's default periodic work of an application rate: none.
    }
    [[gnu::visibility("default")]] uint8_t
    Chaffwind_ApplicationRate_areFreeTicketsDefault(ChaffwindApplicationRate* rate)
    {
        return rate != nullptr && In<ApplicationRate>(rate)->DefaultAreFreeTickets() ? 1 : 0;
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ApplicationRate_applicationClaimTicketDefault(ChaffwindApplicationRate* rate,
                                                            ChaffwindFBIntermediateBuffer /*chunkRequest*/,
                                                            ChaffwindRateTicketReturn* rateTicketReturn)
    {
        GuardedVoid(
            "ApplicationRate_applicationClaimTicketDefault",
            [&]
            {
                if (Present(rate, "ApplicationRate_applicationClaimTicketDefault", "rate") &&
                    Present(rateTicketReturn, "ApplicationRate_applicationClaimTicketDefault", "rateTicketReturn"))
                    In<TicketReturn>(rateTicketReturn)->Put(In<ApplicationRate>(rate)->DefaultClaim());
            });
    }
    [[gnu::visibility("default")]] void
    Chaffwind_ApplicationRate_applicationTryClaimTicketDefault(ChaffwindApplicationRate* rate,
                                                               ChaffwindFBIntermediateBuffer chunkRequest,
                                                               ChaffwindRateTicketReturn* rateTicketReturn)
    {
        Chaffwind_ApplicationRate_applicationClaimTicketDefault(rate, chunkRequest, rateTicketReturn);
    }
    [[gnu::visibility("default")]] void Chaffwind_ApplicationRate_release(ChaffwindApplicationRate* rate)
    {
        if (rate == nullptr)
            return;
        In<ApplicationRate>(rate)->Disconnect();
        ReleaseObject<ApplicationRate>(rate);
    }

    // Rates the library decides.
    [[gnu::visibility("default")]] ChaffwindUnlimitedRate* Chaffwind_UnlimitedRate_new(void)
    {
        return Guarded("UnlimitedRate_new", static_cast<ChaffwindUnlimitedRate*>(nullptr),
                       [] { return Hand<ChaffwindUnlimitedRate>(Make<UnlimitedRate>()); });
    }
    [[gnu::visibility("default")]] ChaffwindRate* Chaffwind_UnlimitedRate_asRate(ChaffwindUnlimitedRate* rate)
    {
        return Guarded("UnlimitedRate_asRate", static_cast<ChaffwindRate*>(nullptr),
                       [&] { return UpCast<ChaffwindRate, Rate, UnlimitedRate>(rate, "UnlimitedRate_asRate"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_UnlimitedRate_process(ChaffwindUnlimitedRate* rate)
    {
        Chaffwind_Rate_process(rate == nullptr ? nullptr
                                               : Out<ChaffwindRate>(static_cast<Rate*>(In<UnlimitedRate>(rate))));
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_UnlimitedRate_claimTicket(ChaffwindUnlimitedRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("UnlimitedRate_claimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return Claim(In<UnlimitedRate>(rate), chunkRequest, "UnlimitedRate_claimTicket"); });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_UnlimitedRate_tryClaimTicket(ChaffwindUnlimitedRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("UnlimitedRate_tryClaimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return TryClaim(In<UnlimitedRate>(rate), chunkRequest, "UnlimitedRate_tryClaimTicket"); });
    }
    [[gnu::visibility("default")]] uint8_t Chaffwind_UnlimitedRate_areFreeTickets(ChaffwindUnlimitedRate* rate)
    {
        return Chaffwind_Rate_areFreeTickets(
            rate == nullptr ? nullptr : Out<ChaffwindRate>(static_cast<Rate*>(In<UnlimitedRate>(rate))));
    }
    [[gnu::visibility("default")]] void Chaffwind_UnlimitedRate_release(ChaffwindUnlimitedRate* rate)
    {
        ReleaseObject<UnlimitedRate>(rate);
    }
    [[gnu::visibility("default")]] ChaffwindPendingBytesRate*
    Chaffwind_PendingBytesRate_new(ChaffwindStageNamedInstance* stageNamedInstance, int64_t maxAllowedPending)
    {
        return Guarded("PendingBytesRate_new", static_cast<ChaffwindPendingBytesRate*>(nullptr),
                       [&]() -> ChaffwindPendingBytesRate*
                       {
                           if (!Present(stageNamedInstance, "PendingBytesRate_new", "stageNamedInstance"))
                               return nullptr;
                           if (maxAllowedPending < 1)
                           {
                               Report(ChaffwindFailureArgumentOutOfRange,
                                      "PendingBytesRate_new: the maximum must be above 0", "maxAllowedPending");
                               return nullptr;
                           }
                           const auto* instance = In<StageInstance>(stageNamedInstance);
                           const std::string stage(reinterpret_cast<const char*>(instance->Stage.data()),
                                                   instance->Stage.size());
                           return Hand<ChaffwindPendingBytesRate>(
                               Make<PendingBytesRate>(stage, instance->Name, maxAllowedPending));
                       });
    }
    [[gnu::visibility("default")]] ChaffwindPendingBytesRate*
    Chaffwind_PendingBytesRate_newDefault(ChaffwindStageNamedInstance* stageNamedInstance)
    {
        return Chaffwind_PendingBytesRate_new(stageNamedInstance, PendingBytesRate::kDefaultMaxPending);
    }
    [[gnu::visibility("default")]] ChaffwindRate* Chaffwind_PendingBytesRate_asRate(ChaffwindPendingBytesRate* rate)
    {
        return Guarded("PendingBytesRate_asRate", static_cast<ChaffwindRate*>(nullptr),
                       [&] { return UpCast<ChaffwindRate, Rate, PendingBytesRate>(rate, "PendingBytesRate_asRate"); });
    }
    [[gnu::visibility("default")]] void Chaffwind_PendingBytesRate_process(ChaffwindPendingBytesRate* rate)
    {
        Chaffwind_Rate_process(rate == nullptr ? nullptr
                                               : Out<ChaffwindRate>(static_cast<Rate*>(In<PendingBytesRate>(rate))));
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_PendingBytesRate_claimTicket(ChaffwindPendingBytesRate* rate, ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded("PendingBytesRate_claimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
                       [&] { return Claim(In<PendingBytesRate>(rate), chunkRequest, "PendingBytesRate_claimTicket"); });
    }
    [[gnu::visibility("default")]] ChaffwindRateTicket*
    Chaffwind_PendingBytesRate_tryClaimTicket(ChaffwindPendingBytesRate* rate,
                                              ChaffwindFBIntermediateBuffer chunkRequest)
    {
        return Guarded(
            "PendingBytesRate_tryClaimTicket", static_cast<ChaffwindRateTicket*>(nullptr),
            [&] { return TryClaim(In<PendingBytesRate>(rate), chunkRequest, "PendingBytesRate_tryClaimTicket"); });
    }
    [[gnu::visibility("default")]] uint8_t Chaffwind_PendingBytesRate_areFreeTickets(ChaffwindPendingBytesRate* rate)
    {
        return Chaffwind_Rate_areFreeTickets(
            rate == nullptr ? nullptr : Out<ChaffwindRate>(static_cast<Rate*>(In<PendingBytesRate>(rate))));
    }
    [[gnu::visibility("default")]] void Chaffwind_PendingBytesRate_release(ChaffwindPendingBytesRate* rate)
    {
        ReleaseObject<PendingBytesRate>(rate);
    }

    // The stand-in's own extension: a claim's holder that the library withdrew (its session ended) wakes whoever
    // waits on it. The upload client resolves it when present; the real library has no such entry.
    [[gnu::visibility("default")]] uint8_t Chaffwind_RateTicketReturn_waitWithdrawn(ChaffwindRateTicketReturn* holder,
                                                                                    int32_t milliseconds)
    {
        return Guarded("RateTicketReturn_waitWithdrawn", std::uint8_t{0},
                       [&]() -> std::uint8_t
                       {
                           if (holder == nullptr)
                               return 0;
                           return In<TicketReturn>(holder)->WaitWithdrawn(milliseconds) ? 1 : 0;
                       });
    }

    // The control export.
    [[gnu::visibility("default")]] void SpatikGetControl(SpatikControl* control)
    {
        if (control == nullptr)
            return;
        control->SetStorage = [](const char* address, const char* caFile, std::int32_t timeoutMs)
        {
            StorageEndpoint endpoint;
            endpoint.Address = address != nullptr ? address : "";
            endpoint.CaFile = caFile != nullptr ? caFile : "";
            if (timeoutMs > 0)
                endpoint.TimeoutMs = timeoutMs;
            Library::Get().SetEndpoint(std::move(endpoint));
        };
        control->SetWorkerThreads = [](std::int32_t on)
        {
            Library::Get().SetWorkerThreads(on != 0);
        };
        control->LiveObjects = []
        {
            return Counts().Objects.load();
        };
        control->OutstandingHolds = []
        {
            return Counts().Holds.load();
        };
    }

} // extern "C"
