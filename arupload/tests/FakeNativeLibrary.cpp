/*
 * Fills a table of entry points with functions that record their calls, and installs it for the
 * running test. The functions carry no state, so each that needs the fake finds it through one
 * static pointer, and a fake must be alive while they run. Handles given to the application are
 * FakeObject records behind cast pointers, with a reference count that the new, as and release
 * entries move. Scripted failures go out through the reporter the application has set. In the
 * other direction, the Call methods invoke the callbacks stored on a bridge by its connect entry.
 */
#include "arupload/tests/FakeNativeLibrary.h"

#include "arupload/ChaffwindLibrary.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Chaffwind::Testing
{

namespace
{

FakeNativeLibrary* g_current = nullptr; // the one fake of the running test
// Set through the setFailureReporter entry; while it is null, failures are dropped without a
// report.
ChaffwindFailureReporter g_reporter = nullptr;

FakeNativeLibrary& F()
{
    return FakeNativeLibrary::Current();
}

// The native handle types are just other names for a FakeObject's address, so the pointer must
// come back through Of unchanged. Null stays null.
template <typename T> T* As(FakeObject* object)
{
    return reinterpret_cast<T*>(object);
}

FakeObject* Of(void* native)
{
    return static_cast<FakeObject*>(native);
}

// Keeps the address, size and flag but not the bytes, so a test may read through Address just as
// long as the caller's buffer lives.
void Lend(ChaffwindFBIntermediateBuffer buffer)
{
    F().Lent.push_back({buffer.ptr, buffer.size, buffer.hasSize});
}

// Copies 16 bytes, so guid must point to at least that many. A later call replaces the value.
void KeepGuid(const std::uint8_t* guid)
{
    std::array<std::uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), guid, bytes.size());
    F().LastGuid = bytes;
}

// A claim: a new ticket reference when tickets are granted.
ChaffwindRateTicket* Claim(const char* call, ChaffwindFBIntermediateBuffer request)
{
    Lend(request);
    // While tickets are refused Make is not reached: the claim is then not logged by name, and a
    // scripted null stays waiting for a later call.
    auto* ticket = F().GrantTickets ? F().Make(call, "RateTicket") : nullptr;
    F().ReportScripted();
    return As<ChaffwindRateTicket>(ticket);
}

// Stores the callbacks on the bridge's record, which must not be null. The invoke types differ
// from bridge to bridge, so the pointer is kept untyped, and the Call method used later must be
// the one that casts it back to the same type.
template <typename Native>
void Connect(const char* call, Native* bridge, void* context, void* invoke, ChaffwindReleaseCallback release)
{
    F().Record(call);
    auto* object = Of(bridge);
    object->Context = context;
    object->Invoke = invoke;
    object->Release = release;
}

template <typename Native> Native* NewBridge(const char* call, const char* kind)
{
    auto* bridge = F().Make(call, kind);
    // Bridges are listed in order of creation. A scripted null is listed too, so positions still
    // match the calls.
    F().Bridges.push_back(bridge);
    return As<Native>(bridge);
}

} // namespace

FakeNativeLibrary::FakeNativeLibrary()
{
    g_current = this;
    auto& e = m_entries;
    // The plus turns a lambda without captures into the plain function pointer the table holds.
    e.setFailureReporter = +[](ChaffwindFailureReporter reporter)
    {
        g_reporter = reporter;
    };

    e.UploadServiceInfo_Ret_new = +[]
    {
        return As<ChaffwindUploadServiceInfo_Ret>(F().Make("UploadServiceInfo_Ret_new", "holder"));
    };
    e.UploadServiceInfo_Ret_release = +[](ChaffwindUploadServiceInfo_Ret* h)
    {
        F().Release("UploadServiceInfo_Ret_release", h);
    };
    // The holder itself is left untouched: what was returned through it shows up in Lent, in call
    // order.
    e.UploadServiceInfo_Ret_ret = +[](ChaffwindUploadServiceInfo_Ret*, ChaffwindFBIntermediateBuffer b)
    {
        F().Record("UploadServiceInfo_Ret_ret");
        Lend(b);
        F().ReportScripted();
    };
    e.UploadAuth_Ret_new = +[]
    {
        return As<ChaffwindUploadAuth_Ret>(F().Make("UploadAuth_Ret_new", "holder"));
    };
    e.UploadAuth_Ret_release = +[](ChaffwindUploadAuth_Ret* h)
    {
        F().Release("UploadAuth_Ret_release", h);
    };
    e.UploadAuth_Ret_ret = +[](ChaffwindUploadAuth_Ret*, ChaffwindFBIntermediateBuffer b)
    {
        F().Record("UploadAuth_Ret_ret");
        Lend(b);
        F().ReportScripted();
    };
    e.UploadChunkBody_Ret_new = +[]
    {
        return As<ChaffwindUploadChunkBody_Ret>(F().Make("UploadChunkBody_Ret_new", "holder"));
    };
    e.UploadChunkBody_Ret_release = +[](ChaffwindUploadChunkBody_Ret* h)
    {
        F().Release("UploadChunkBody_Ret_release", h);
    };
    e.UploadChunkBody_Ret_ret = +[](ChaffwindUploadChunkBody_Ret*, ChaffwindFBIntermediateBuffer b)
    {
        F().Record("UploadChunkBody_Ret_ret");
        Lend(b);
        F().ReportScripted();
    };

    e.Rate_process = +[](ChaffwindRate*)
    {
        F().Record("Rate_process");
        F().ReportScripted();
    };
    e.Rate_claimTicket = +[](ChaffwindRate*, ChaffwindFBIntermediateBuffer r)
    {
        return Claim("Rate_claimTicket", r);
    };
    e.Rate_tryClaimTicket = +[](ChaffwindRate*, ChaffwindFBIntermediateBuffer r)
    {
        return Claim("Rate_tryClaimTicket", r);
    };
    // Makes no ticket and reports nothing, so a failure scripted before this call waits for the
    // next entry that reports.
    e.Rate_areFreeTickets = +[](ChaffwindRate*) -> std::uint8_t
    {
        F().Record("Rate_areFreeTickets");
        return F().GrantTickets ? 1 : 0;
    };
    e.Rate_release = +[](ChaffwindRate* r)
    {
        F().Release("Rate_release", r);
    };

    e.RateTicket_new = +[]
    {
        return As<ChaffwindRateTicket>(F().Make("RateTicket_new", "RateTicket"));
    };
    e.RateTicket_release = +[](ChaffwindRateTicket* t)
    {
        F().Release("RateTicket_release", t);
    };
    e.RateTicketReturn_new = +[]
    {
        return As<ChaffwindRateTicketReturn>(F().Make("RateTicketReturn_new", "ticket holder"));
    };
    // The holder takes a reference of its own, and the caller keeps the one it had. The name is
    // logged more than once per call: twice for a first ticket (the call and the added reference),
    // three times when an earlier ticket is given back as well.
    e.RateTicketReturn_ret = +[](ChaffwindRateTicketReturn* h, ChaffwindRateTicket* t)
    {
        F().Record("RateTicketReturn_ret");
        if (Of(h)->Ticket != nullptr)
            F().Release("RateTicketReturn_ret", Of(h)->Ticket);
        Of(h)->Ticket = Of(F().AddReference("RateTicketReturn_ret", t));
    };
    e.RateTicketReturn_release = +[](ChaffwindRateTicketReturn* h)
    {
        // Done before the holder's own release, which may delete the record this reads. The ticket
        // goes back just with the holder's last reference, and is logged under RateTicket_release
        // like a release by the application.
        if (Of(h)->Ticket != nullptr && Of(h)->References == 1)
            F().Release("RateTicket_release", Of(h)->Ticket);
        F().Release("RateTicketReturn_release", h);
    };
    e.FuncRateTicket_create = +[](ChaffwindFuncRateTicketCallbackBridge* b) -> ChaffwindFuncRateTicket*
    {
        F().Record("FuncRateTicket_create");
        // The scripted null is taken first, so it is used up even when the bridge is null, and
        // Make below cannot return null for it. A success logs the name twice, a refusal once.
        if (F().TakeReturnNull() || b == nullptr)
            return nullptr;
        return As<ChaffwindFuncRateTicket>(F().Make("FuncRateTicket_create", "FuncRateTicket"));
    };
    // Gives the same record under another type with one more reference. Count goes from 1 to 2
    // while LiveObjects stays the same, and both handles must be released before the record goes.
    e.FuncRateTicket_asRateTicket = +[](ChaffwindFuncRateTicket* t)
    {
        return static_cast<ChaffwindRateTicket*>(F().AddReference("FuncRateTicket_asRateTicket", t));
    };
    e.FuncRateTicket_release = +[](ChaffwindFuncRateTicket* t)
    {
        F().Release("FuncRateTicket_release", t);
    };
    e.FuncRateTicketCallbackBridge_new = +[]
    {
        return NewBridge<ChaffwindFuncRateTicketCallbackBridge>("FuncRateTicketCallbackBridge_new", "bridge");
    };
    e.FuncRateTicketCallbackBridge_connect =
        +[](ChaffwindFuncRateTicketCallbackBridge* b, void* c, ChaffwindFunctionInvoke i, ChaffwindReleaseCallback r)
    {
        Connect("FuncRateTicketCallbackBridge_connect", b, c, reinterpret_cast<void*>(i), r);
    };
    e.FuncRateTicketCallbackBridge_release = +[](ChaffwindFuncRateTicketCallbackBridge* b)
    {
        F().ReleaseBridge("FuncRateTicketCallbackBridge_release", b);
    };

    e.StageNamedInstance_new = +[](const std::uint8_t* stage, const char* name)
    {
        KeepGuid(stage);
        // A null name leaves no value, while an empty one leaves a single zero byte; "ab" is kept
        // as three bytes.
        if (name == nullptr)
            F().LastName.reset();
        else
            F().LastName = std::vector<std::uint8_t>(name, name + std::strlen(name) + 1);
        // Made before the failure is reported, so a scripted failure alone still returns an
        // instance that has to be released.
        auto* instance = F().Make("StageNamedInstance_new", "stage instance");
        F().ReportScripted();
        return As<ChaffwindStageNamedInstance>(instance);
    };
    e.StageNamedInstance_release = +[](ChaffwindStageNamedInstance* s)
    {
        F().Release("StageNamedInstance_release", s);
    };

    e.LocalUploadSessionDBAccessor_new = +[]
    {
        auto* database = F().Make("LocalUploadSessionDBAccessor_new", "database");
        F().ReportScripted();
        return As<ChaffwindLocalUploadSessionDBAccessor>(database);
    };
    e.LocalUploadSessionDBAccessor_asUploadSessionDBAccessor = +[](ChaffwindLocalUploadSessionDBAccessor* d)
    {
        return static_cast<ChaffwindUploadSessionDBAccessor*>(
            F().AddReference("LocalUploadSessionDBAccessor_asUploadSessionDBAccessor", d));
    };
    e.LocalUploadSessionDBAccessor_release = +[](ChaffwindLocalUploadSessionDBAccessor* d)
    {
        F().Release("LocalUploadSessionDBAccessor_release", d);
    };
    // Gives back the reference that the conversion above added; the database lives until its other
    // handles are released too.
    e.UploadSessionDBAccessor_release = +[](ChaffwindUploadSessionDBAccessor* d)
    {
        F().Release("UploadSessionDBAccessor_release", d);
    };

    e.Session_new =
        +[](const std::uint8_t* client, ChaffwindFBIntermediateBuffer info, ChaffwindDriver*, ChaffwindRate*,
            ChaffwindApplicationChunkFetcherBridge* fetcher, ChaffwindFinishedCallbackBridge* finished,
            ChaffwindResponseCallbackBridge* response) -> ChaffwindSession*
    {
        KeepGuid(client);
        Lend(info);
        // The GUID and the table are already kept here, so a refused session can still be checked
        // for what it was given. A scripted failure is reported on this path alone; when a session
        // is made it waits for a later entry.
        if (F().TakeReturnNull())
        {
            F().Record("Session_new");
            F().ReportScripted();
            return nullptr;
        }
        auto* session = F().Make("Session_new", "session");
        // The session holds a reference to each bridge until its own last release. The three
        // bridges must not be null, as Release reads every held record. Each reference logs the
        // name again, so one successful call counts as four.
        for (void* bridge : {static_cast<void*>(fetcher), static_cast<void*>(finished), static_cast<void*>(response)})
            session->Held.push_back(Of(F().AddReference("Session_new", bridge)));
        F().Sessions.push_back(session);
        return As<ChaffwindSession>(session);
    };
    e.Session_processBounded = +[](ChaffwindSession*, std::uint32_t)
    {
        F().Record("Session_processBounded");
        F().ReportScripted();
    };
    e.Session_process = +[](ChaffwindSession*)
    {
        F().Record("Session_process");
        F().ReportScripted();
    };
    // Answers from the test's flag; processing the session does not change it.
    e.Session_isFinished = +[](ChaffwindSession*) -> std::uint8_t
    {
        F().Record("Session_isFinished");
        return F().Finished ? 1 : 0;
    };
    // Returns at once, whatever Finished says, so a test cannot hang here.
    e.Session_waitTillFinished = +[](ChaffwindSession*)
    {
        F().Record("Session_waitTillFinished");
    };
    e.Session_release = +[](ChaffwindSession* s)
    {
        F().Release("Session_release", s);
    };

    e.ChunkFetcherParams_index = +[](ChaffwindChunkFetcherParams* p)
    {
        return Of(p)->Index;
    };
    // Hands out the holder without adding a reference and without logging; CallFetcher owns the
    // three holders and deletes them after the callback.
    e.ChunkFetcherParams_bodyReturn = +[](ChaffwindChunkFetcherParams* p)
    {
        return As<ChaffwindUploadChunkBody_Ret>(Of(p)->Body);
    };
    e.ChunkFetcherParams_authReturn = +[](ChaffwindChunkFetcherParams* p)
    {
        return As<ChaffwindUploadAuth_Ret>(Of(p)->Auth);
    };
    e.ChunkFetcherParams_serviceInfoReturn = +[](ChaffwindChunkFetcherParams* p)
    {
        return As<ChaffwindUploadServiceInfo_Ret>(Of(p)->ServiceInfo);
    };
    e.ChunkFetcherParams_release = +[](ChaffwindChunkFetcherParams* p)
    {
        F().Release("ChunkFetcherParams_release", p);
    };

    e.ApplicationChunkFetcherBridge_new = +[]
    {
        return NewBridge<ChaffwindApplicationChunkFetcherBridge>("ApplicationChunkFetcherBridge_new", "bridge");
    };
    // The invoke type here takes the fetch parameters, so this bridge is to be driven with
    // CallFetcher.
    e.ApplicationChunkFetcherBridge_connect = +[](ChaffwindApplicationChunkFetcherBridge* b, void* c,
                                                  ChaffwindChunkFetcherInvoke i, ChaffwindReleaseCallback r)
    {
        Connect("ApplicationChunkFetcherBridge_connect", b, c, reinterpret_cast<void*>(i), r);
    };
    e.ApplicationChunkFetcherBridge_release = +[](ChaffwindApplicationChunkFetcherBridge* b)
    {
        F().ReleaseBridge("ApplicationChunkFetcherBridge_release", b);
    };
    e.FinishedCallbackBridge_new = +[]
    {
        return NewBridge<ChaffwindFinishedCallbackBridge>("FinishedCallbackBridge_new", "bridge");
    };
    e.FinishedCallbackBridge_connect =
        +[](ChaffwindFinishedCallbackBridge* b, void* c, ChaffwindFinishedInvoke i, ChaffwindReleaseCallback r)
    {
        Connect("FinishedCallbackBridge_connect", b, c, reinterpret_cast<void*>(i), r);
    };
    e.FinishedCallbackBridge_release = +[](ChaffwindFinishedCallbackBridge* b)
    {
        F().ReleaseBridge("FinishedCallbackBridge_release", b);
    };
    e.ResponseCallbackBridge_new = +[]
    {
        return NewBridge<ChaffwindResponseCallbackBridge>("ResponseCallbackBridge_new", "bridge");
    };
    e.ResponseCallbackBridge_connect =
        +[](ChaffwindResponseCallbackBridge* b, void* c, ChaffwindBufferInvoke i, ChaffwindReleaseCallback r)
    {
        Connect("ResponseCallbackBridge_connect", b, c, reinterpret_cast<void*>(i), r);
    };
    e.ResponseCallbackBridge_release = +[](ChaffwindResponseCallbackBridge* b)
    {
        F().ReleaseBridge("ResponseCallbackBridge_release", b);
    };
    e.RequestCallbackBridge_new = +[]
    {
        return NewBridge<ChaffwindRequestCallbackBridge>("RequestCallbackBridge_new", "bridge");
    };
    e.RequestCallbackBridge_connect =
        +[](ChaffwindRequestCallbackBridge* b, void* c, ChaffwindBufferInvoke i, ChaffwindReleaseCallback r)
    {
        Connect("RequestCallbackBridge_connect", b, c, reinterpret_cast<void*>(i), r);
    };
    e.RequestCallbackBridge_release = +[](ChaffwindRequestCallbackBridge* b)
    {
        F().ReleaseBridge("RequestCallbackBridge_release", b);
    };

    e.ChaffwindBackendTopology_createDefaultGCSTopology = +[](const std::uint8_t* stage) -> ChaffwindTopology*
    {
        KeepGuid(stage);
        F().Record("ChaffwindBackendTopology_createDefaultGCSTopology");
        F().ReportScripted();
        // Tested after the report, so a test can script a failure and a null for the same call.
        // Returning a topology logs the name twice, returning null once.
        if (F().TakeReturnNull())
            return nullptr;
        return As<ChaffwindTopology>(F().Make("ChaffwindBackendTopology_createDefaultGCSTopology", "topology"));
    };
    e.Topology_release = +[](ChaffwindTopology* t)
    {
        F().Release("Topology_release", t);
    };

    e.InterprocDriver_new = +[](const std::uint8_t* stage, ChaffwindUploadSessionDBAccessor* database)
    {
        KeepGuid(stage);
        auto* driver = F().Make("InterprocDriver_new", "driver");
        if (database != nullptr)
            F().AddReference("InterprocDriver_new", database); // a driver keeps its database
        // The database sits in the record's Ticket field; the release entries below give it back
        // from there.
        driver->Ticket = Of(database);
        F().ReportScripted();
        return As<ChaffwindInterprocDriver>(driver);
    };
    e.InterprocDriver_asDriver = +[](ChaffwindInterprocDriver* d)
    {
        return static_cast<ChaffwindDriver*>(F().AddReference("InterprocDriver_asDriver", d));
    };
    e.InterprocDriver_process = +[](ChaffwindInterprocDriver*)
    {
        F().Record("InterprocDriver_process");
    };
    // The request bridge is neither referenced nor called here: a test reaches it through Bridges
    // and calls it itself.
    e.InterprocDriver_sendChunk = +[](ChaffwindInterprocDriver*, const std::uint8_t* client,
                                      ChaffwindFBIntermediateBuffer chunk, ChaffwindRequestCallbackBridge*)
    {
        F().Record("InterprocDriver_sendChunk");
        KeepGuid(client);
        Lend(chunk);
        F().ReportScripted();
    };
    e.InterprocDriver_release = +[](ChaffwindInterprocDriver* d)
    {
        // Either this entry or Driver_release may drop the driver's last reference, so both make
        // the same test and the database is given back once. It comes before Release, which
        // deletes the driver's record at a count of 0.
        if (Of(d)->References == 1 && Of(d)->Ticket != nullptr)
            F().Release("UploadSessionDBAccessor_release", Of(d)->Ticket);
        F().Release("InterprocDriver_release", d);
    };
    e.Driver_release = +[](ChaffwindDriver* d)
    {
        if (Of(d)->References == 1 && Of(d)->Ticket != nullptr)
            F().Release("UploadSessionDBAccessor_release", Of(d)->Ticket);
        F().Release("Driver_release", d);
    };
    e.Driver_sendChunk = +[](ChaffwindDriver*, const std::uint8_t* client, ChaffwindFBIntermediateBuffer chunk,
                             ChaffwindRequestCallbackBridge*)
    {
        F().Record("Driver_sendChunk");
        KeepGuid(client);
        Lend(chunk);
        F().ReportScripted();
    };
    e.Driver_process = +[](ChaffwindDriver*)
    {
        F().Record("Driver_process");
    };

    // Done last, when every entry above has been filled in.
    ChaffwindLibrary::Install(m_entries);
}

FakeNativeLibrary::~FakeNativeLibrary()
{
    // From here on an entry that looks up the fake throws instead of reaching a destroyed one.
    g_current = nullptr;
}

FakeNativeLibrary& FakeNativeLibrary::Current()
{
    if (g_current == nullptr)
        throw std::logic_error("no fake native library in this test");
    return *g_current;
}

// Counts exact names in the log, including the repeats that an entry adds when it both records
// itself and goes through Make, Release or AddReference.
int FakeNativeLibrary::Count(const std::string& call) const
{
    return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}

// Logs the call before looking at the scripted null, so a refused constructor is still counted as
// called. A new record starts with one reference, owned by the caller.
FakeObject* FakeNativeLibrary::Make(const char* call, const char* kind)
{
    Record(call);
    if (TakeReturnNull())
        return nullptr;
    ++m_live;
    auto* object = new FakeObject;
    object->Kind = kind;
    return object;
}

void FakeNativeLibrary::Release(const char* call, void* object)
{
    Record(call);
    // A null release is logged and reported as a NullReference failure, with no count touched.
    if (object == nullptr)
    {
        if (g_reporter != nullptr)
            g_reporter(static_cast<std::int32_t>(FailureKind::NullReference), "released nothing", nullptr);
        return;
    }
    auto* record = Of(object);
    // The last reference to a session is going: its bridges are given back while the record still
    // exists.
    if (record->References == 1)
    {
        for (auto* bridge : record->Held)
        {
            // Empty when the application has released the bridge already, since ReleaseBridge
            // clears it; the callback then does not run. It has to come before the release below,
            // which may delete the bridge. Example: with references from application and session,
            // the application's release leaves 1 and clears the links, and the session's end
            // brings 0 without a callback.
            if (bridge->Release != nullptr)
                bridge->Release(bridge->Context);
            Release("hold given back", bridge);
        }
        record->Held.clear();
    }
    if (--record->References == 0)
    {
        // Ticket is not deleted with the record, as it is counted on its own and given back by the
        // release entries that use it.
        --m_live;
        delete record->Body;
        delete record->Auth;
        delete record->ServiceInfo;
        delete record;
    }
}

void FakeNativeLibrary::ReleaseBridge(const char* call, void* object)
{
    // The record may outlive this call when a session still holds it, so its links are cleared
    // before the count drops. Null is passed on for Release to report.
    if (object != nullptr)
    {
        Of(object)->Context = nullptr;
        Of(object)->Invoke = nullptr;
        Of(object)->Release = nullptr;
    }
    Release(call, object);
}

// Adds to the count of an existing record and leaves LiveObjects alone. Null is logged and comes
// back as null.
void* FakeNativeLibrary::AddReference(const char* call, void* object)
{
    Record(call);
    if (object != nullptr)
        ++Of(object)->References;
    return object;
}

void FakeNativeLibrary::ReportScripted()
{
    if (!m_failure)
        return;
    // Taken out before the reporter runs, so a reporter that calls into the table again does not
    // report the same failure twice. The copy also keeps the message's characters alive during the
    // call.
    const auto failure = *m_failure;
    m_failure.reset();
    if (g_reporter != nullptr)
        g_reporter(static_cast<std::int32_t>(failure.first), failure.second.c_str(), "chunk");
}

bool FakeNativeLibrary::TakeReturnNull()
{
    // Reading the flag clears it, so one request yields one null.
    return std::exchange(m_returnNull, false);
}

// The parameters live on the stack and the holders are made directly, so none of them appears in
// LiveObjects or in the log. The bridge must be connected and not yet released.
void FakeNativeLibrary::CallFetcher(FakeObject* bridge, std::uint64_t index)
{
    FakeObject params;
    params.Index = index;
    params.Body = new FakeObject{.Kind = "holder"};
    params.Auth = new FakeObject{.Kind = "holder"};
    params.ServiceInfo = new FakeObject{.Kind = "holder"};
    reinterpret_cast<ChaffwindChunkFetcherInvoke>(bridge->Invoke)(
        bridge->Context, reinterpret_cast<ChaffwindChunkFetcherParams*>(&params));
    // The holders end with the call, so the callback must not keep the handles it was given.
    delete params.Body;
    delete params.Auth;
    delete params.ServiceInfo;
}

void FakeNativeLibrary::CallResponse(FakeObject* bridge, const std::vector<std::uint8_t>& buffer)
{
    // The library's own copy, gone after the call: the bridge must have copied it.
    std::vector<std::uint8_t> transient = buffer;
    reinterpret_cast<ChaffwindBufferInvoke>(bridge->Invoke)(
        bridge->Context,
        ChaffwindFBIntermediateBuffer{.ptr = transient.data(), .size = transient.size(), .hasSize = 1});
    std::fill(transient.begin(), transient.end(), 0xEE);
}

void FakeNativeLibrary::CallFinished(FakeObject* bridge, bool success)
{
    reinterpret_cast<ChaffwindFinishedInvoke>(bridge->Invoke)(bridge->Context, success ? 1 : 0);
}

// Runs the callback alone: the bridge's count and links stay as they are, and nothing is logged.
// The callback must still be set, so not after ReleaseBridge.
void FakeNativeLibrary::CallRelease(FakeObject* bridge)
{
    bridge->Release(bridge->Context);
}

void FakeNativeLibrary::CallFunction(FakeObject* bridge)
{
    reinterpret_cast<ChaffwindFunctionInvoke>(bridge->Invoke)(bridge->Context);
}

} // namespace Chaffwind::Testing
