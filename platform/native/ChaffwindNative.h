#pragma once
/* The C entry points of the native upload library "libspatik_client_platform.so": every operation that the handle
 * classes of namespace Chaffwind (arupload/) make on the library, one function each, with the exact names that the
 * client resolves with dlsym. C only: no C++ type or exception crosses. The library implements all of them; the
 * client treats a missing one as a library it cannot use.
 *
 * Objects. Every pointer type below is opaque. Shared objects (sessions, topologies, drivers, rates, tickets,
 * session databases, rate lists' elements) are reference counted: a `_new`, `create`, claim, `getitem` or `as...`
 * result is one new reference that the caller gives back with the type's `_release`; the library keeps references of
 * its own for as long as it needs an object (a session keeps its driver and rate, a driver its database, a combined
 * rate its members, a return holder its ticket). Objects owned by one side alone (bridge counterparts, return
 * holders, chunk-fetch parameters, rate lists, stage instances) are deleted by that `_release`. An `as...` up-cast
 * gives a new reference to the same object seen as its base type. Passing a null object to any entry point is a
 * null-reference failure (below), never a crash.
 *
 * Lent data. Toward the library a flat-buffer table travels as a ChaffwindFBIntermediateBuffer holding the address
 * of the table's first byte inside the caller's buffer, size 0 and hasSize 0; a GUID as the address of its 16 bytes
 * (first field 32-bit little-endian, then two 16-bit little-endian fields, then 8 bytes as written); a name as a
 * NUL-terminated UTF-8 string or null. All of it is valid only for the call: the library copies what it keeps.
 * From the library (response and request bridges, application rates' claims) a buffer is a whole finished flat
 * buffer, root offset first, with its size and hasSize 1, valid only for the callback: the receiver copies it.
 *
 * Failures. The library reports a failed operation, on the calling thread and before the entry point returns,
 * through the reporter set with Chaffwind_setFailureReporter (one call per failure; a null message or parameter
 * name is an empty one). The client keeps it as that thread's pending failure and raises it once the entry point
 * has returned. A failed constructor or create returns null.
 *
 * Callbacks. A bridge counterpart or application rate calls back only the operations connected to it (null
 * pointers for the others), with the context given at connect, on threads of the library's choosing. The client
 * takes one hold on a bridge before each call that hands the bridge over (Session_new: chunk fetcher, finished,
 * response; InterprocDriver_sendChunk and Driver_sendChunk: the request bridge; FuncRateTicket_create: the function
 * bridge), and the library gives each back once through the bridge's release callback, by a session's end at the
 * latest. When such a call fails (returns null, or reports a failure for a send) the library keeps no hold and the
 * client gives it back itself. The release callback of the last hold may release the bridge's counterpart from
 * within the callback. After an object's `_release` has returned, the library calls none of its callbacks again.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    /* A flat buffer crossing the boundary (see above). */
    typedef struct ChaffwindFBIntermediateBuffer
    {
        const uint8_t* ptr;
        uint64_t size;
        uint8_t hasSize;
    } ChaffwindFBIntermediateBuffer;

    /* The kinds of a reported failure. The last three name the argument (paramName). */
    typedef enum ChaffwindFailureKind
    {
        ChaffwindFailureApplication = 0,
        ChaffwindFailureArithmetic = 1,
        ChaffwindFailureDivideByZero = 2,
        ChaffwindFailureIndexOutOfRange = 3,
        ChaffwindFailureInvalidCast = 4,
        ChaffwindFailureInvalidOperation = 5,
        ChaffwindFailureIO = 6,
        ChaffwindFailureNullReference = 7,
        ChaffwindFailureOutOfMemory = 8,
        ChaffwindFailureOverflow = 9,
        ChaffwindFailureSystem = 10,
        ChaffwindFailureArgument = 11,
        ChaffwindFailureArgumentNull = 12,
        ChaffwindFailureArgumentOutOfRange = 13
    } ChaffwindFailureKind;

    typedef void (*ChaffwindFailureReporter)(int32_t kind, const char* message, const char* paramName);

    /* Opaque native objects. */
    typedef struct ChaffwindUploadServiceInfo_Ret ChaffwindUploadServiceInfo_Ret;
    typedef struct ChaffwindUploadAuth_Ret ChaffwindUploadAuth_Ret;
    typedef struct ChaffwindUploadChunkBody_Ret ChaffwindUploadChunkBody_Ret;
    typedef struct ChaffwindUploadChunkRequest_Ret ChaffwindUploadChunkRequest_Ret;
    typedef struct ChaffwindRate ChaffwindRate;
    typedef struct ChaffwindRateTicket ChaffwindRateTicket;
    typedef struct ChaffwindRateTicketReturn ChaffwindRateTicketReturn;
    typedef struct ChaffwindFuncRateTicket ChaffwindFuncRateTicket;
    typedef struct ChaffwindFuncRateTicketCallbackBridge ChaffwindFuncRateTicketCallbackBridge;
    typedef struct ChaffwindStageNamedInstance ChaffwindStageNamedInstance;
    typedef struct ChaffwindUploadSessionDBAccessor ChaffwindUploadSessionDBAccessor;
    typedef struct ChaffwindLocalUploadSessionDBAccessor ChaffwindLocalUploadSessionDBAccessor;
    typedef struct ChaffwindSession ChaffwindSession;
    typedef struct ChaffwindChunkFetcherParams ChaffwindChunkFetcherParams;
    typedef struct ChaffwindApplicationChunkFetcherBridge ChaffwindApplicationChunkFetcherBridge;
    typedef struct ChaffwindFinishedCallbackBridge ChaffwindFinishedCallbackBridge;
    typedef struct ChaffwindResponseCallbackBridge ChaffwindResponseCallbackBridge;
    typedef struct ChaffwindRequestCallbackBridge ChaffwindRequestCallbackBridge;
    typedef struct ChaffwindTopology ChaffwindTopology;
    typedef struct ChaffwindDriver ChaffwindDriver;
    typedef struct ChaffwindInterprocDriver ChaffwindInterprocDriver;
    typedef struct ChaffwindRateVector ChaffwindRateVector;
    typedef struct ChaffwindMultiRate ChaffwindMultiRate;
    typedef struct ChaffwindApplicationRate ChaffwindApplicationRate;
    typedef struct ChaffwindUnlimitedRate ChaffwindUnlimitedRate;
    typedef struct ChaffwindPendingBytesRate ChaffwindPendingBytesRate;

    /* Callbacks into the application (context as given at connect). */
    typedef void (*ChaffwindReleaseCallback)(void* context);
    typedef void (*ChaffwindFunctionInvoke)(void* context);
    typedef void (*ChaffwindChunkFetcherInvoke)(void* context, ChaffwindChunkFetcherParams* params);
    typedef void (*ChaffwindFinishedInvoke)(void* context, uint8_t success);
    typedef void (*ChaffwindBufferInvoke)(void* context, ChaffwindFBIntermediateBuffer buffer);
    typedef void (*ChaffwindRateProcessCallback)(void* context);
    typedef uint8_t (*ChaffwindRateAreFreeTicketsCallback)(void* context);
    typedef void (*ChaffwindRateClaimCallback)(void* context, ChaffwindFBIntermediateBuffer chunkRequest,
                                               ChaffwindRateTicketReturn* rateTicketReturn);

    /* Failures: the reporter for every thread (null stops reporting). */
    void Chaffwind_setFailureReporter(ChaffwindFailureReporter reporter);

    /* Flat-buffer return holders: make an empty holder, delete it, take a table into it (the table is read during the
     * call only; a holder keeps what it needs). One family per table kind. */
    ChaffwindUploadServiceInfo_Ret* Chaffwind_UploadServiceInfo_Ret_new(void);
    void Chaffwind_UploadServiceInfo_Ret_release(ChaffwindUploadServiceInfo_Ret* holder);
    void Chaffwind_UploadServiceInfo_Ret_ret(ChaffwindUploadServiceInfo_Ret* holder,
                                             ChaffwindFBIntermediateBuffer table);
    ChaffwindUploadAuth_Ret* Chaffwind_UploadAuth_Ret_new(void);
    void Chaffwind_UploadAuth_Ret_release(ChaffwindUploadAuth_Ret* holder);
    void Chaffwind_UploadAuth_Ret_ret(ChaffwindUploadAuth_Ret* holder, ChaffwindFBIntermediateBuffer table);
    ChaffwindUploadChunkBody_Ret* Chaffwind_UploadChunkBody_Ret_new(void);
    void Chaffwind_UploadChunkBody_Ret_release(ChaffwindUploadChunkBody_Ret* holder);
    void Chaffwind_UploadChunkBody_Ret_ret(ChaffwindUploadChunkBody_Ret* holder, ChaffwindFBIntermediateBuffer table);
    ChaffwindUploadChunkRequest_Ret* Chaffwind_UploadChunkRequest_Ret_new(void);
    void Chaffwind_UploadChunkRequest_Ret_release(ChaffwindUploadChunkRequest_Ret* holder);
    void Chaffwind_UploadChunkRequest_Ret_ret(ChaffwindUploadChunkRequest_Ret* holder,
                                              ChaffwindFBIntermediateBuffer table);

    /* Rates: the operations every rate offers, on its Rate reference. A claim returns a new ticket reference, or null
     * when no ticket was granted; the request is lent for the call. */
    void Chaffwind_Rate_process(ChaffwindRate* rate);
    ChaffwindRateTicket* Chaffwind_Rate_claimTicket(ChaffwindRate* rate, ChaffwindFBIntermediateBuffer chunkRequest);
    ChaffwindRateTicket* Chaffwind_Rate_tryClaimTicket(ChaffwindRate* rate, ChaffwindFBIntermediateBuffer chunkRequest);
    uint8_t Chaffwind_Rate_areFreeTickets(ChaffwindRate* rate);
    void Chaffwind_Rate_release(ChaffwindRate* rate);

    /* Tickets: a plain ticket; a holder through which an application rate answers a claim (it takes its own
     * reference to the ticket); a function ticket over a bridge (it keeps the bridge's counterpart). */
    ChaffwindRateTicket* Chaffwind_RateTicket_new(void);
    void Chaffwind_RateTicket_release(ChaffwindRateTicket* ticket);
    ChaffwindRateTicketReturn* Chaffwind_RateTicketReturn_new(void);
    void Chaffwind_RateTicketReturn_ret(ChaffwindRateTicketReturn* holder, ChaffwindRateTicket* ticket);
    void Chaffwind_RateTicketReturn_release(ChaffwindRateTicketReturn* holder);
    ChaffwindFuncRateTicket* Chaffwind_FuncRateTicket_create(ChaffwindFuncRateTicketCallbackBridge* callback);
    ChaffwindRateTicket* Chaffwind_FuncRateTicket_asRateTicket(ChaffwindFuncRateTicket* ticket);
    void Chaffwind_FuncRateTicket_release(ChaffwindFuncRateTicket* ticket);
    ChaffwindFuncRateTicketCallbackBridge* Chaffwind_FuncRateTicketCallbackBridge_new(void);
    void Chaffwind_FuncRateTicketCallbackBridge_connect(ChaffwindFuncRateTicketCallbackBridge* bridge, void* context,
                                                        ChaffwindFunctionInvoke invoke,
                                                        ChaffwindReleaseCallback release);
    void Chaffwind_FuncRateTicketCallbackBridge_release(ChaffwindFuncRateTicketCallbackBridge* bridge);

    /* Stages: a named instance of a stage (stage GUID, name). */
    ChaffwindStageNamedInstance* Chaffwind_StageNamedInstance_new(const uint8_t* stage, const char* name);
    void Chaffwind_StageNamedInstance_release(ChaffwindStageNamedInstance* instance);

    /* Upload session databases. */
    ChaffwindLocalUploadSessionDBAccessor* Chaffwind_LocalUploadSessionDBAccessor_new(void);
    ChaffwindUploadSessionDBAccessor*
    Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor(ChaffwindLocalUploadSessionDBAccessor* database);
    void Chaffwind_LocalUploadSessionDBAccessor_release(ChaffwindLocalUploadSessionDBAccessor* database);
    void Chaffwind_UploadSessionDBAccessor_release(ChaffwindUploadSessionDBAccessor* database);

    /* Sessions: create (client GUID, session information, driver, rate and the three bridges; the session takes its
     * own references and uses the bridges' holds that the application took), process with a bound of chunks, process,
     * finished test, wait till finished, release. */
    ChaffwindSession* Chaffwind_Session_new(const uint8_t* clientIdentifier, ChaffwindFBIntermediateBuffer sessionInfo,
                                            ChaffwindDriver* driver, ChaffwindRate* rate,
                                            ChaffwindApplicationChunkFetcherBridge* applicationChunkFetcher,
                                            ChaffwindFinishedCallbackBridge* finishedCallback,
                                            ChaffwindResponseCallbackBridge* responseCallback);
    void Chaffwind_Session_processBounded(ChaffwindSession* session, uint32_t maxChunks);
    void Chaffwind_Session_process(ChaffwindSession* session);
    uint8_t Chaffwind_Session_isFinished(ChaffwindSession* session);
    void Chaffwind_Session_waitTillFinished(ChaffwindSession* session);
    void Chaffwind_Session_release(ChaffwindSession* session);

    /* One request for a chunk: its index and its three holders (borrowed; null for none). */
    ChaffwindChunkFetcherParams* Chaffwind_ChunkFetcherParams_new(void);
    uint64_t Chaffwind_ChunkFetcherParams_index(ChaffwindChunkFetcherParams* params);
    ChaffwindUploadChunkBody_Ret* Chaffwind_ChunkFetcherParams_bodyReturn(ChaffwindChunkFetcherParams* params);
    ChaffwindUploadAuth_Ret* Chaffwind_ChunkFetcherParams_authReturn(ChaffwindChunkFetcherParams* params);
    ChaffwindUploadServiceInfo_Ret* Chaffwind_ChunkFetcherParams_serviceInfoReturn(ChaffwindChunkFetcherParams* params);
    void Chaffwind_ChunkFetcherParams_setServiceInfoReturn(ChaffwindChunkFetcherParams* params,
                                                           ChaffwindUploadServiceInfo_Ret* holder);
    void Chaffwind_ChunkFetcherParams_release(ChaffwindChunkFetcherParams* params);

    /* The session's bridges and the driver's request bridge: make the counterpart, connect the overridden operations,
     * release. */
    ChaffwindApplicationChunkFetcherBridge* Chaffwind_ApplicationChunkFetcherBridge_new(void);
    void Chaffwind_ApplicationChunkFetcherBridge_connect(ChaffwindApplicationChunkFetcherBridge* bridge, void* context,
                                                         ChaffwindChunkFetcherInvoke invoke,
                                                         ChaffwindReleaseCallback release);
    void Chaffwind_ApplicationChunkFetcherBridge_release(ChaffwindApplicationChunkFetcherBridge* bridge);
    ChaffwindFinishedCallbackBridge* Chaffwind_FinishedCallbackBridge_new(void);
    void Chaffwind_FinishedCallbackBridge_connect(ChaffwindFinishedCallbackBridge* bridge, void* context,
                                                  ChaffwindFinishedInvoke invoke, ChaffwindReleaseCallback release);
    void Chaffwind_FinishedCallbackBridge_release(ChaffwindFinishedCallbackBridge* bridge);
    ChaffwindResponseCallbackBridge* Chaffwind_ResponseCallbackBridge_new(void);
    void Chaffwind_ResponseCallbackBridge_connect(ChaffwindResponseCallbackBridge* bridge, void* context,
                                                  ChaffwindBufferInvoke invoke, ChaffwindReleaseCallback release);
    void Chaffwind_ResponseCallbackBridge_release(ChaffwindResponseCallbackBridge* bridge);
    ChaffwindRequestCallbackBridge* Chaffwind_RequestCallbackBridge_new(void);
    void Chaffwind_RequestCallbackBridge_connect(ChaffwindRequestCallbackBridge* bridge, void* context,
                                                 ChaffwindBufferInvoke invoke, ChaffwindReleaseCallback release);
    void Chaffwind_RequestCallbackBridge_release(ChaffwindRequestCallbackBridge* bridge);

    /* Topologies: the default cloud-storage topology for a stage GUID (null when none can be made). */
    ChaffwindTopology* Chaffwind_ChaffwindBackendTopology_createDefaultGCSTopology(const uint8_t* stage);
    void Chaffwind_Topology_release(ChaffwindTopology* topology);

    /* Drivers: an interprocess driver bound to a stage and a session database (it keeps its own reference to the
     * database). sendChunk lends the request and uses a hold on the callback that the application took; the library
     * gives it back after delivering the response. */
    ChaffwindInterprocDriver* Chaffwind_InterprocDriver_new(const uint8_t* stage,
                                                            ChaffwindUploadSessionDBAccessor* uploadSessionDB);
    ChaffwindDriver* Chaffwind_InterprocDriver_asDriver(ChaffwindInterprocDriver* driver);
    void Chaffwind_InterprocDriver_process(ChaffwindInterprocDriver* driver);
    void Chaffwind_InterprocDriver_sendChunk(ChaffwindInterprocDriver* driver, const uint8_t* clientIdentifier,
                                             ChaffwindFBIntermediateBuffer chunk,
                                             ChaffwindRequestCallbackBridge* callback);
    void Chaffwind_InterprocDriver_release(ChaffwindInterprocDriver* driver);
    void Chaffwind_Driver_process(ChaffwindDriver* driver);
    void Chaffwind_Driver_sendChunk(ChaffwindDriver* driver, const uint8_t* clientIdentifier,
                                    ChaffwindFBIntermediateBuffer chunk, ChaffwindRequestCallbackBridge* callback);
    void Chaffwind_Driver_release(ChaffwindDriver* driver);

    /* Rate lists: an ordered list of rate references (indices 0-based and signed 32-bit; the list's bounds checks are
     * the library's and fail as argument-out-of-range naming the argument). getitem returns a new reference (null for
     * an empty element); getRange and repeat a new list. */
    ChaffwindRateVector* Chaffwind_RateVector_new(void);
    ChaffwindRateVector* Chaffwind_RateVector_newCopy(ChaffwindRateVector* other);
    ChaffwindRateVector* Chaffwind_RateVector_newCapacity(int32_t capacity);
    uint32_t Chaffwind_RateVector_count(ChaffwindRateVector* vector);
    uint32_t Chaffwind_RateVector_capacity(ChaffwindRateVector* vector);
    void Chaffwind_RateVector_reserve(ChaffwindRateVector* vector, uint32_t capacity);
    ChaffwindRate* Chaffwind_RateVector_getitem(ChaffwindRateVector* vector, int32_t index);
    void Chaffwind_RateVector_setitem(ChaffwindRateVector* vector, int32_t index, ChaffwindRate* rate);
    void Chaffwind_RateVector_add(ChaffwindRateVector* vector, ChaffwindRate* rate);
    void Chaffwind_RateVector_addRange(ChaffwindRateVector* vector, ChaffwindRateVector* rates);
    void Chaffwind_RateVector_insert(ChaffwindRateVector* vector, int32_t index, ChaffwindRate* rate);
    void Chaffwind_RateVector_insertRange(ChaffwindRateVector* vector, int32_t index, ChaffwindRateVector* rates);
    void Chaffwind_RateVector_removeAt(ChaffwindRateVector* vector, int32_t index);
    void Chaffwind_RateVector_removeRange(ChaffwindRateVector* vector, int32_t index, int32_t count);
    ChaffwindRateVector* Chaffwind_RateVector_getRange(ChaffwindRateVector* vector, int32_t index, int32_t count);
    ChaffwindRateVector* Chaffwind_RateVector_repeat(ChaffwindRate* value, int32_t count);
    void Chaffwind_RateVector_reverse(ChaffwindRateVector* vector);
    void Chaffwind_RateVector_reverseRange(ChaffwindRateVector* vector, int32_t index, int32_t count);
    void Chaffwind_RateVector_setRange(ChaffwindRateVector* vector, int32_t index, ChaffwindRateVector* rates);
    void Chaffwind_RateVector_clear(ChaffwindRateVector* vector);
    void Chaffwind_RateVector_release(ChaffwindRateVector* vector);

    /* The combined rate over a list's current members (it keeps its own references; null when none can be made). */
    ChaffwindMultiRate* Chaffwind_MultiRate_create(ChaffwindRateVector* innerRates);
    ChaffwindRate* Chaffwind_MultiRate_asRate(ChaffwindMultiRate* rate);
    ChaffwindRateTicket* Chaffwind_MultiRate_claimTicket(ChaffwindMultiRate* rate,
                                                         ChaffwindFBIntermediateBuffer chunkRequest);
    ChaffwindRateTicket* Chaffwind_MultiRate_tryClaimTicket(ChaffwindMultiRate* rate,
                                                            ChaffwindFBIntermediateBuffer chunkRequest);
    uint8_t Chaffwind_MultiRate_areFreeTickets(ChaffwindMultiRate* rate);
    void Chaffwind_MultiRate_release(ChaffwindMultiRate* rate);

    /* Application rates: the library asks the connected callbacks (null ones get the library's defaults, which the
     * `...Default` entry points run directly). A claim callback answers by handing a ticket to the holder it is given,
     * or nothing for no ticket. A connect (all null: the links end) and the release return once the callbacks running
     * through the old links on other threads have returned. */
    ChaffwindApplicationRate* Chaffwind_ApplicationRate_new(void);
    ChaffwindRate* Chaffwind_ApplicationRate_asRate(ChaffwindApplicationRate* rate);
    void Chaffwind_ApplicationRate_connect(ChaffwindApplicationRate* rate, void* context,
                                           ChaffwindRateProcessCallback process,
                                           ChaffwindRateAreFreeTicketsCallback areFreeTickets,
                                           ChaffwindRateClaimCallback applicationClaimTicket,
                                           ChaffwindRateClaimCallback applicationTryClaimTicket);
    void Chaffwind_ApplicationRate_processDefault(ChaffwindApplicationRate* rate);
    uint8_t Chaffwind_ApplicationRate_areFreeTicketsDefault(ChaffwindApplicationRate* rate);
    void Chaffwind_ApplicationRate_applicationClaimTicketDefault(ChaffwindApplicationRate* rate,
                                                                 ChaffwindFBIntermediateBuffer chunkRequest,
                                                                 ChaffwindRateTicketReturn* rateTicketReturn);
    void Chaffwind_ApplicationRate_applicationTryClaimTicketDefault(ChaffwindApplicationRate* rate,
                                                                    ChaffwindFBIntermediateBuffer chunkRequest,
                                                                    ChaffwindRateTicketReturn* rateTicketReturn);
    void Chaffwind_ApplicationRate_release(ChaffwindApplicationRate* rate);

    /* Rates that the library decides: without limit; bounded by the bytes pending at one named stage instance (the
     * library copies the instance's stage and name; the second form applies the library's default maximum). */
    ChaffwindUnlimitedRate* Chaffwind_UnlimitedRate_new(void);
    ChaffwindRate* Chaffwind_UnlimitedRate_asRate(ChaffwindUnlimitedRate* rate);
    void Chaffwind_UnlimitedRate_process(ChaffwindUnlimitedRate* rate);
    ChaffwindRateTicket* Chaffwind_UnlimitedRate_claimTicket(ChaffwindUnlimitedRate* rate,
                                                             ChaffwindFBIntermediateBuffer chunkRequest);
    ChaffwindRateTicket* Chaffwind_UnlimitedRate_tryClaimTicket(ChaffwindUnlimitedRate* rate,
                                                                ChaffwindFBIntermediateBuffer chunkRequest);
    uint8_t Chaffwind_UnlimitedRate_areFreeTickets(ChaffwindUnlimitedRate* rate);
    void Chaffwind_UnlimitedRate_release(ChaffwindUnlimitedRate* rate);
    ChaffwindPendingBytesRate* Chaffwind_PendingBytesRate_new(ChaffwindStageNamedInstance* stageNamedInstance,
                                                              int64_t maxAllowedPending);
    ChaffwindPendingBytesRate* Chaffwind_PendingBytesRate_newDefault(ChaffwindStageNamedInstance* stageNamedInstance);
    ChaffwindRate* Chaffwind_PendingBytesRate_asRate(ChaffwindPendingBytesRate* rate);
    void Chaffwind_PendingBytesRate_process(ChaffwindPendingBytesRate* rate);
    ChaffwindRateTicket* Chaffwind_PendingBytesRate_claimTicket(ChaffwindPendingBytesRate* rate,
                                                                ChaffwindFBIntermediateBuffer chunkRequest);
    ChaffwindRateTicket* Chaffwind_PendingBytesRate_tryClaimTicket(ChaffwindPendingBytesRate* rate,
                                                                   ChaffwindFBIntermediateBuffer chunkRequest);
    uint8_t Chaffwind_PendingBytesRate_areFreeTickets(ChaffwindPendingBytesRate* rate);
    void Chaffwind_PendingBytesRate_release(ChaffwindPendingBytesRate* rate);

#ifdef __cplusplus
} /* extern "C" */

static_assert(sizeof(void*) == 8, "the crossing records are laid out for 64-bit processes");
static_assert(offsetof(ChaffwindFBIntermediateBuffer, ptr) == 0);
static_assert(offsetof(ChaffwindFBIntermediateBuffer, size) == 8);
static_assert(offsetof(ChaffwindFBIntermediateBuffer, hasSize) == 16);
static_assert(sizeof(ChaffwindFBIntermediateBuffer) == 24);
static_assert(sizeof(ChaffwindFailureKind) == 4);
#endif
