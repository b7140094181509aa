/*
 * Holds one typed function pointer per native function, so that the library can be opened at run
 * time instead of linked. A slot starts null and is filled by ResolveAll, which looks up the
 * slot's name with "Chaffwind_" in front; callers name a slot by pointer to member, as in
 * Checked<&ChaffwindEntryPoints::ApplicationRate_new>. A new function needs a slot here and a
 * Resolve line there. The slot types follow the native header at compile time, but a symbol lookup
 * carries no types, so the loaded library has to match that same header.
 */
#pragma once
// The native upload library's entry points as resolved by name from the loaded "libspatik_client_platform.so"
// (ChaffwindLibrary): one pointer per function of platform/native/ChaffwindNative.h, each of exactly that function's
// type. Filled once, all or nothing, before any handle reaches the library.

#include "platform/native/ChaffwindNative.h"

namespace Chaffwind
{

// Plain data that is copied whole: Open fills a local table and copies it over the shared one only
// when no name is missing. A null slot therefore means a table not yet filled, or a partial one
// given to ChaffwindLibrary::Install.
struct ChaffwindEntryPoints
{
    // The one entry the loader itself calls: it hands PendingFailure::Report to the library before
    // the table is announced as ready, so that the reporter is in place for the first call of a
    // handle.
    decltype(&::Chaffwind_setFailureReporter) setFailureReporter = nullptr;
    // The four Ret groups share one shape: new makes a holder, ret answers through it, release
    // ends it. RateTicketReturn below has the same three.
    decltype(&::Chaffwind_UploadServiceInfo_Ret_new) UploadServiceInfo_Ret_new = nullptr;
    decltype(&::Chaffwind_UploadServiceInfo_Ret_release) UploadServiceInfo_Ret_release = nullptr;
    decltype(&::Chaffwind_UploadServiceInfo_Ret_ret) UploadServiceInfo_Ret_ret = nullptr;
    decltype(&::Chaffwind_UploadAuth_Ret_new) UploadAuth_Ret_new = nullptr;
    decltype(&::Chaffwind_UploadAuth_Ret_release) UploadAuth_Ret_release = nullptr;
    decltype(&::Chaffwind_UploadAuth_Ret_ret) UploadAuth_Ret_ret = nullptr;
    decltype(&::Chaffwind_UploadChunkBody_Ret_new) UploadChunkBody_Ret_new = nullptr;
    decltype(&::Chaffwind_UploadChunkBody_Ret_release) UploadChunkBody_Ret_release = nullptr;
    decltype(&::Chaffwind_UploadChunkBody_Ret_ret) UploadChunkBody_Ret_ret = nullptr;
    decltype(&::Chaffwind_UploadChunkRequest_Ret_new) UploadChunkRequest_Ret_new = nullptr;
    decltype(&::Chaffwind_UploadChunkRequest_Ret_release) UploadChunkRequest_Ret_release = nullptr;
    decltype(&::Chaffwind_UploadChunkRequest_Ret_ret) UploadChunkRequest_Ret_ret = nullptr;
    // Rate has no new of its own in this table; a Rate handle comes from the asRate entry of a
    // concrete rate. An ApplicationRate leaves claimTicket and tryClaimTicket to the Rate part,
    // and the library answers them through the connected callbacks.
    decltype(&::Chaffwind_Rate_process) Rate_process = nullptr;
    decltype(&::Chaffwind_Rate_claimTicket) Rate_claimTicket = nullptr;
    decltype(&::Chaffwind_Rate_tryClaimTicket) Rate_tryClaimTicket = nullptr;
    decltype(&::Chaffwind_Rate_areFreeTickets) Rate_areFreeTickets = nullptr;
    // Ends the reference of the Rate part only. A concrete rate also has its own release, and an
    // ApplicationRate disposes both handles.
    decltype(&::Chaffwind_Rate_release) Rate_release = nullptr;
    decltype(&::Chaffwind_RateTicket_new) RateTicket_new = nullptr;
    decltype(&::Chaffwind_RateTicket_release) RateTicket_release = nullptr;
    decltype(&::Chaffwind_RateTicketReturn_new) RateTicketReturn_new = nullptr;
    // The way a claim grants a ticket: a claim callback that returns without calling it has
    // granted none.
    decltype(&::Chaffwind_RateTicketReturn_ret) RateTicketReturn_ret = nullptr;
    decltype(&::Chaffwind_RateTicketReturn_release) RateTicketReturn_release = nullptr;
    decltype(&::Chaffwind_FuncRateTicket_create) FuncRateTicket_create = nullptr;
    // Gives the RateTicket view of a FuncRateTicket, as asRate does for the rates; the two handle
    // types have separate release entries.
    decltype(&::Chaffwind_FuncRateTicket_asRateTicket) FuncRateTicket_asRateTicket = nullptr;
    decltype(&::Chaffwind_FuncRateTicket_release) FuncRateTicket_release = nullptr;
    decltype(&::Chaffwind_FuncRateTicketCallbackBridge_new) FuncRateTicketCallbackBridge_new = nullptr;
    // The callback bridges all come as new, connect and release. ApplicationRate_connect shows the
    // pattern in use: a context pointer and function pointers go in, and nulls in their place take
    // the links away.
    decltype(&::Chaffwind_FuncRateTicketCallbackBridge_connect) FuncRateTicketCallbackBridge_connect = nullptr;
    decltype(&::Chaffwind_FuncRateTicketCallbackBridge_release) FuncRateTicketCallbackBridge_release = nullptr;
    decltype(&::Chaffwind_StageNamedInstance_new) StageNamedInstance_new = nullptr;
    decltype(&::Chaffwind_StageNamedInstance_release) StageNamedInstance_release = nullptr;
    decltype(&::Chaffwind_LocalUploadSessionDBAccessor_new) LocalUploadSessionDBAccessor_new = nullptr;
    decltype(&::Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor)
        LocalUploadSessionDBAccessor_asUploadSessionDBAccessor = nullptr;
    decltype(&::Chaffwind_LocalUploadSessionDBAccessor_release) LocalUploadSessionDBAccessor_release = nullptr;
    // The general accessor has only a release here; its handle comes from the local accessor's
    // conversion above.
    decltype(&::Chaffwind_UploadSessionDBAccessor_release) UploadSessionDBAccessor_release = nullptr;
    // C names carry no parameter types, so the bounded and the plain process need a name and a
    // slot each.
    decltype(&::Chaffwind_Session_new) Session_new = nullptr;
    decltype(&::Chaffwind_Session_processBounded) Session_processBounded = nullptr;
    decltype(&::Chaffwind_Session_process) Session_process = nullptr;
    decltype(&::Chaffwind_Session_isFinished) Session_isFinished = nullptr;
    decltype(&::Chaffwind_Session_waitTillFinished) Session_waitTillFinished = nullptr;
    decltype(&::Chaffwind_Session_release) Session_release = nullptr;
    decltype(&::Chaffwind_ChunkFetcherParams_new) ChunkFetcherParams_new = nullptr;
    decltype(&::Chaffwind_ChunkFetcherParams_index) ChunkFetcherParams_index = nullptr;
    decltype(&::Chaffwind_ChunkFetcherParams_bodyReturn) ChunkFetcherParams_bodyReturn = nullptr;
    decltype(&::Chaffwind_ChunkFetcherParams_authReturn) ChunkFetcherParams_authReturn = nullptr;
    decltype(&::Chaffwind_ChunkFetcherParams_serviceInfoReturn) ChunkFetcherParams_serviceInfoReturn = nullptr;
    // Only the service info holder can be replaced through this table; the body and auth holders
    // can be read but have no setter.
    decltype(&::Chaffwind_ChunkFetcherParams_setServiceInfoReturn) ChunkFetcherParams_setServiceInfoReturn = nullptr;
    decltype(&::Chaffwind_ChunkFetcherParams_release) ChunkFetcherParams_release = nullptr;
    decltype(&::Chaffwind_ApplicationChunkFetcherBridge_new) ApplicationChunkFetcherBridge_new = nullptr;
    decltype(&::Chaffwind_ApplicationChunkFetcherBridge_connect) ApplicationChunkFetcherBridge_connect = nullptr;
    decltype(&::Chaffwind_ApplicationChunkFetcherBridge_release) ApplicationChunkFetcherBridge_release = nullptr;
    decltype(&::Chaffwind_FinishedCallbackBridge_new) FinishedCallbackBridge_new = nullptr;
    decltype(&::Chaffwind_FinishedCallbackBridge_connect) FinishedCallbackBridge_connect = nullptr;
    decltype(&::Chaffwind_FinishedCallbackBridge_release) FinishedCallbackBridge_release = nullptr;
    decltype(&::Chaffwind_ResponseCallbackBridge_new) ResponseCallbackBridge_new = nullptr;
    decltype(&::Chaffwind_ResponseCallbackBridge_connect) ResponseCallbackBridge_connect = nullptr;
    decltype(&::Chaffwind_ResponseCallbackBridge_release) ResponseCallbackBridge_release = nullptr;
    decltype(&::Chaffwind_RequestCallbackBridge_new) RequestCallbackBridge_new = nullptr;
    decltype(&::Chaffwind_RequestCallbackBridge_connect) RequestCallbackBridge_connect = nullptr;
    decltype(&::Chaffwind_RequestCallbackBridge_release) RequestCallbackBridge_release = nullptr;
    // Called by BackendTopology's constructor with its stage GUID. Topology has no other maker in
    // this table, only the release below.
    decltype(&::Chaffwind_ChaffwindBackendTopology_createDefaultGCSTopology)
        ChaffwindBackendTopology_createDefaultGCSTopology = nullptr;
    decltype(&::Chaffwind_Topology_release) Topology_release = nullptr;
    decltype(&::Chaffwind_InterprocDriver_new) InterprocDriver_new = nullptr;
    decltype(&::Chaffwind_InterprocDriver_asDriver) InterprocDriver_asDriver = nullptr;
    decltype(&::Chaffwind_InterprocDriver_process) InterprocDriver_process = nullptr;
    decltype(&::Chaffwind_InterprocDriver_sendChunk) InterprocDriver_sendChunk = nullptr;
    decltype(&::Chaffwind_InterprocDriver_release) InterprocDriver_release = nullptr;
    // The same operations as InterprocDriver's, for a handle seen through asDriver; the type of
    // the handle decides which set fits.
    decltype(&::Chaffwind_Driver_process) Driver_process = nullptr;
    decltype(&::Chaffwind_Driver_sendChunk) Driver_sendChunk = nullptr;
    decltype(&::Chaffwind_Driver_release) Driver_release = nullptr;
    // Three names for what C++ would write as overloaded constructors: empty, copied from another
    // vector, and with a capacity given up front.
    decltype(&::Chaffwind_RateVector_new) RateVector_new = nullptr;
    decltype(&::Chaffwind_RateVector_newCopy) RateVector_newCopy = nullptr;
    decltype(&::Chaffwind_RateVector_newCapacity) RateVector_newCapacity = nullptr;
    decltype(&::Chaffwind_RateVector_count) RateVector_count = nullptr;
    decltype(&::Chaffwind_RateVector_capacity) RateVector_capacity = nullptr;
    decltype(&::Chaffwind_RateVector_reserve) RateVector_reserve = nullptr;
    decltype(&::Chaffwind_RateVector_getitem) RateVector_getitem = nullptr;
    decltype(&::Chaffwind_RateVector_setitem) RateVector_setitem = nullptr;
    decltype(&::Chaffwind_RateVector_add) RateVector_add = nullptr;
    decltype(&::Chaffwind_RateVector_addRange) RateVector_addRange = nullptr;
    decltype(&::Chaffwind_RateVector_insert) RateVector_insert = nullptr;
    decltype(&::Chaffwind_RateVector_insertRange) RateVector_insertRange = nullptr;
    decltype(&::Chaffwind_RateVector_removeAt) RateVector_removeAt = nullptr;
    decltype(&::Chaffwind_RateVector_removeRange) RateVector_removeRange = nullptr;
    decltype(&::Chaffwind_RateVector_getRange) RateVector_getRange = nullptr;
    decltype(&::Chaffwind_RateVector_repeat) RateVector_repeat = nullptr;
    decltype(&::Chaffwind_RateVector_reverse) RateVector_reverse = nullptr;
    decltype(&::Chaffwind_RateVector_reverseRange) RateVector_reverseRange = nullptr;
    decltype(&::Chaffwind_RateVector_setRange) RateVector_setRange = nullptr;
    decltype(&::Chaffwind_RateVector_clear) RateVector_clear = nullptr;
    decltype(&::Chaffwind_RateVector_release) RateVector_release = nullptr;
    // Unlike UnlimitedRate and PendingBytesRate, this group has no process slot of its own.
    decltype(&::Chaffwind_MultiRate_create) MultiRate_create = nullptr;
    decltype(&::Chaffwind_MultiRate_asRate) MultiRate_asRate = nullptr;
    decltype(&::Chaffwind_MultiRate_claimTicket) MultiRate_claimTicket = nullptr;
    decltype(&::Chaffwind_MultiRate_tryClaimTicket) MultiRate_tryClaimTicket = nullptr;
    decltype(&::Chaffwind_MultiRate_areFreeTickets) MultiRate_areFreeTickets = nullptr;
    decltype(&::Chaffwind_MultiRate_release) MultiRate_release = nullptr;
    decltype(&::Chaffwind_ApplicationRate_new) ApplicationRate_new = nullptr;
    // Reached through ApplicationRateTraits::AsRate, which stores the pointer to member, so a
    // rename here has to be made there too.
    decltype(&::Chaffwind_ApplicationRate_asRate) ApplicationRate_asRate = nullptr;
    // Takes the handle, the context and four callbacks in the order process, areFreeTickets,
    // claim, tryClaim. A null callback leaves that operation to the library's default, and Dispose
    // passes null for the context and all four.
    decltype(&::Chaffwind_ApplicationRate_connect) ApplicationRate_connect = nullptr;
    // The Default entries run the library's own behaviour directly. The base virtuals of
    // ApplicationRate call them, so an override can fall back on them.
    decltype(&::Chaffwind_ApplicationRate_processDefault) ApplicationRate_processDefault = nullptr;
    decltype(&::Chaffwind_ApplicationRate_areFreeTicketsDefault) ApplicationRate_areFreeTicketsDefault = nullptr;
    decltype(&::Chaffwind_ApplicationRate_applicationClaimTicketDefault) ApplicationRate_applicationClaimTicketDefault =
        nullptr;
    decltype(&::Chaffwind_ApplicationRate_applicationTryClaimTicketDefault)
        ApplicationRate_applicationTryClaimTicketDefault = nullptr;
    // Read from the table when an ApplicationRate is constructed and kept in its handle, so the
    // table has to be ready by then.
    decltype(&::Chaffwind_ApplicationRate_release) ApplicationRate_release = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_new) UnlimitedRate_new = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_asRate) UnlimitedRate_asRate = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_process) UnlimitedRate_process = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_claimTicket) UnlimitedRate_claimTicket = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_tryClaimTicket) UnlimitedRate_tryClaimTicket = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_areFreeTickets) UnlimitedRate_areFreeTickets = nullptr;
    decltype(&::Chaffwind_UnlimitedRate_release) UnlimitedRate_release = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_new) PendingBytesRate_new = nullptr;
    // A separate name for construction without the caller's settings, since C has neither
    // overloads nor default arguments.
    decltype(&::Chaffwind_PendingBytesRate_newDefault) PendingBytesRate_newDefault = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_asRate) PendingBytesRate_asRate = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_process) PendingBytesRate_process = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_claimTicket) PendingBytesRate_claimTicket = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_tryClaimTicket) PendingBytesRate_tryClaimTicket = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_areFreeTickets) PendingBytesRate_areFreeTickets = nullptr;
    decltype(&::Chaffwind_PendingBytesRate_release) PendingBytesRate_release = nullptr;
};

} // namespace Chaffwind
