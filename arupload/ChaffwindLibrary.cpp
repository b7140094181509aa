/*
 * Opens the native upload library once per process and publishes its table of function pointers.
 * Load takes the lock, lets Open find the file, resolve every name and register the failure
 * reporter, and remembers the result only when that worked. Ready is the gate for everyone else:
 * it is stored last, with release order, and Entries, IsLoaded and LibraryHandle read it with
 * acquire order, so they need no lock. Install fills the same table from a caller's pointers
 * instead of a file. Entries throws until one of the two has succeeded.
 */
#include "arupload/ChaffwindLibrary.h"

#include "arupload/PendingFailure.h"
#include "platform/NativeLibrary.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace Chaffwind
{

namespace
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

struct LoadedLibrary
{
    // Held by Load and Install, the two writers. Readers do not take it; they rely on Ready.
    std::mutex Lock;
    // Empty until a Load succeeds, and a success from then on. Failures are not kept, so a later
    // Load may try again, with another folder too.
    std::optional<Result<void>> Outcome;
    // The folder text of the successful Load, exactly as passed, for comparison with later calls.
    std::string Folder;
    // Written before Ready is set; read it only after Ready was seen true.
    ChaffwindEntryPoints Entries{};
    // The handle of the opened file. It stays null when the table came from Install alone.
    void* Handle = nullptr;
    // Goes from false to true and is not reset here, so a table once seen as ready stays usable.
    std::atomic<bool> Ready{false};
};

LoadedLibrary& Library()
{
    // Built on first use, which the language makes thread-safe, and returned by reference, as the
    // mutex and the atomic cannot be copied.
    static LoadedLibrary library; // the library exists once per process, and so does its table
    return library;
}

template <typename Fn> void Resolve(void* library, const char* name, Fn& slot, std::vector<std::string>& missing)
{
    // Fn is deduced from the slot, so the untyped address becomes exactly the slot's type. Name
    // and slot are passed separately, and the compiler cannot tell whether they belong together: a
    // name paired with another function's slot would still compile.
    slot = reinterpret_cast<Fn>(dlsym(library, name));
    if (slot == nullptr)
        missing.emplace_back(name);
}

// Goes through all names even after a miss, so that one error can list everything the library
// lacks. Each slot of the table needs its line here: a slot left out would stay null and not be
// counted as missing, and the load would still succeed.
std::vector<std::string> ResolveAll(void* library, ChaffwindEntryPoints& entries)
{
    std::vector<std::string> missing;
    Resolve(library, "Chaffwind_setFailureReporter", entries.setFailureReporter, missing);
    Resolve(library, "Chaffwind_UploadServiceInfo_Ret_new", entries.UploadServiceInfo_Ret_new, missing);
    Resolve(library, "Chaffwind_UploadServiceInfo_Ret_release", entries.UploadServiceInfo_Ret_release, missing);
    Resolve(library, "Chaffwind_UploadServiceInfo_Ret_ret", entries.UploadServiceInfo_Ret_ret, missing);
    Resolve(library, "Chaffwind_UploadAuth_Ret_new", entries.UploadAuth_Ret_new, missing);
    Resolve(library, "Chaffwind_UploadAuth_Ret_release", entries.UploadAuth_Ret_release, missing);
    Resolve(library, "Chaffwind_UploadAuth_Ret_ret", entries.UploadAuth_Ret_ret, missing);
    Resolve(library, "Chaffwind_UploadChunkBody_Ret_new", entries.UploadChunkBody_Ret_new, missing);
    Resolve(library, "Chaffwind_UploadChunkBody_Ret_release", entries.UploadChunkBody_Ret_release, missing);
    Resolve(library, "Chaffwind_UploadChunkBody_Ret_ret", entries.UploadChunkBody_Ret_ret, missing);
    Resolve(library, "Chaffwind_UploadChunkRequest_Ret_new", entries.UploadChunkRequest_Ret_new, missing);
    Resolve(library, "Chaffwind_UploadChunkRequest_Ret_release", entries.UploadChunkRequest_Ret_release, missing);
    Resolve(library, "Chaffwind_UploadChunkRequest_Ret_ret", entries.UploadChunkRequest_Ret_ret, missing);
    // The general Rate entries are resolved besides those of each concrete rate, because a
    // concrete object is also used through its Rate part, with a handle and a release of its own.
    Resolve(library, "Chaffwind_Rate_process", entries.Rate_process, missing);
    Resolve(library, "Chaffwind_Rate_claimTicket", entries.Rate_claimTicket, missing);
    Resolve(library, "Chaffwind_Rate_tryClaimTicket", entries.Rate_tryClaimTicket, missing);
    Resolve(library, "Chaffwind_Rate_areFreeTickets", entries.Rate_areFreeTickets, missing);
    Resolve(library, "Chaffwind_Rate_release", entries.Rate_release, missing);
    Resolve(library, "Chaffwind_RateTicket_new", entries.RateTicket_new, missing);
    Resolve(library, "Chaffwind_RateTicket_release", entries.RateTicket_release, missing);
    Resolve(library, "Chaffwind_RateTicketReturn_new", entries.RateTicketReturn_new, missing);
    Resolve(library, "Chaffwind_RateTicketReturn_ret", entries.RateTicketReturn_ret, missing);
    Resolve(library, "Chaffwind_RateTicketReturn_release", entries.RateTicketReturn_release, missing);
    Resolve(library, "Chaffwind_FuncRateTicket_create", entries.FuncRateTicket_create, missing);
    Resolve(library, "Chaffwind_FuncRateTicket_asRateTicket", entries.FuncRateTicket_asRateTicket, missing);
    Resolve(library, "Chaffwind_FuncRateTicket_release", entries.FuncRateTicket_release, missing);
    Resolve(library, "Chaffwind_FuncRateTicketCallbackBridge_new", entries.FuncRateTicketCallbackBridge_new, missing);
    Resolve(library, "Chaffwind_FuncRateTicketCallbackBridge_connect", entries.FuncRateTicketCallbackBridge_connect,
            missing);
    Resolve(library, "Chaffwind_FuncRateTicketCallbackBridge_release", entries.FuncRateTicketCallbackBridge_release,
            missing);
    Resolve(library, "Chaffwind_StageNamedInstance_new", entries.StageNamedInstance_new, missing);
    Resolve(library, "Chaffwind_StageNamedInstance_release", entries.StageNamedInstance_release, missing);
    Resolve(library, "Chaffwind_LocalUploadSessionDBAccessor_new", entries.LocalUploadSessionDBAccessor_new, missing);
    // The string has to be the exported symbol letter for letter; a misspelled one compiles and
    // then makes every load fail with that name in the list.
    Resolve(library, "Chaffwind_LocalUploadSessionDBAccessor_asUploadSessionDBAccessor",
            entries.LocalUploadSessionDBAccessor_asUploadSessionDBAccessor, missing);
    Resolve(library, "Chaffwind_LocalUploadSessionDBAccessor_release", entries.LocalUploadSessionDBAccessor_release,
            missing);
    Resolve(library, "Chaffwind_UploadSessionDBAccessor_release", entries.UploadSessionDBAccessor_release, missing);
    Resolve(library, "Chaffwind_Session_new", entries.Session_new, missing);
    Resolve(library, "Chaffwind_Session_processBounded", entries.Session_processBounded, missing);
    Resolve(library, "Chaffwind_Session_process", entries.Session_process, missing);
    Resolve(library, "Chaffwind_Session_isFinished", entries.Session_isFinished, missing);
    Resolve(library, "Chaffwind_Session_waitTillFinished", entries.Session_waitTillFinished, missing);
    Resolve(library, "Chaffwind_Session_release", entries.Session_release, missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_new", entries.ChunkFetcherParams_new, missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_index", entries.ChunkFetcherParams_index, missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_bodyReturn", entries.ChunkFetcherParams_bodyReturn, missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_authReturn", entries.ChunkFetcherParams_authReturn, missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_serviceInfoReturn", entries.ChunkFetcherParams_serviceInfoReturn,
            missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_setServiceInfoReturn",
            entries.ChunkFetcherParams_setServiceInfoReturn, missing);
    Resolve(library, "Chaffwind_ChunkFetcherParams_release", entries.ChunkFetcherParams_release, missing);
    Resolve(library, "Chaffwind_ApplicationChunkFetcherBridge_new", entries.ApplicationChunkFetcherBridge_new, missing);
    Resolve(library, "Chaffwind_ApplicationChunkFetcherBridge_connect", entries.ApplicationChunkFetcherBridge_connect,
            missing);
    Resolve(library, "Chaffwind_ApplicationChunkFetcherBridge_release", entries.ApplicationChunkFetcherBridge_release,
            missing);
    Resolve(library, "Chaffwind_FinishedCallbackBridge_new", entries.FinishedCallbackBridge_new, missing);
    Resolve(library, "Chaffwind_FinishedCallbackBridge_connect", entries.FinishedCallbackBridge_connect, missing);
    Resolve(library, "Chaffwind_FinishedCallbackBridge_release", entries.FinishedCallbackBridge_release, missing);
    Resolve(library, "Chaffwind_ResponseCallbackBridge_new", entries.ResponseCallbackBridge_new, missing);
    Resolve(library, "Chaffwind_ResponseCallbackBridge_connect", entries.ResponseCallbackBridge_connect, missing);
    Resolve(library, "Chaffwind_ResponseCallbackBridge_release", entries.ResponseCallbackBridge_release, missing);
    Resolve(library, "Chaffwind_RequestCallbackBridge_new", entries.RequestCallbackBridge_new, missing);
    Resolve(library, "Chaffwind_RequestCallbackBridge_connect", entries.RequestCallbackBridge_connect, missing);
    Resolve(library, "Chaffwind_RequestCallbackBridge_release", entries.RequestCallbackBridge_release, missing);
    // The doubled word is no slip: the class name itself begins with Chaffwind, and the common
    // prefix comes before it.
    Resolve(library, "Chaffwind_ChaffwindBackendTopology_createDefaultGCSTopology",
            entries.ChaffwindBackendTopology_createDefaultGCSTopology, missing);
    Resolve(library, "Chaffwind_Topology_release", entries.Topology_release, missing);
    Resolve(library, "Chaffwind_InterprocDriver_new", entries.InterprocDriver_new, missing);
    Resolve(library, "Chaffwind_InterprocDriver_asDriver", entries.InterprocDriver_asDriver, missing);
    Resolve(library, "Chaffwind_InterprocDriver_process", entries.InterprocDriver_process, missing);
    Resolve(library, "Chaffwind_InterprocDriver_sendChunk", entries.InterprocDriver_sendChunk, missing);
    Resolve(library, "Chaffwind_InterprocDriver_release", entries.InterprocDriver_release, missing);
    Resolve(library, "Chaffwind_Driver_process", entries.Driver_process, missing);
    Resolve(library, "Chaffwind_Driver_sendChunk", entries.Driver_sendChunk, missing);
    Resolve(library, "Chaffwind_Driver_release", entries.Driver_release, missing);
    Resolve(library, "Chaffwind_RateVector_new", entries.RateVector_new, missing);
    Resolve(library, "Chaffwind_RateVector_newCopy", entries.RateVector_newCopy, missing);
    Resolve(library, "Chaffwind_RateVector_newCapacity", entries.RateVector_newCapacity, missing);
    Resolve(library, "Chaffwind_RateVector_count", entries.RateVector_count, missing);
    Resolve(library, "Chaffwind_RateVector_capacity", entries.RateVector_capacity, missing);
    Resolve(library, "Chaffwind_RateVector_reserve", entries.RateVector_reserve, missing);
    Resolve(library, "Chaffwind_RateVector_getitem", entries.RateVector_getitem, missing);
    Resolve(library, "Chaffwind_RateVector_setitem", entries.RateVector_setitem, missing);
    Resolve(library, "Chaffwind_RateVector_add", entries.RateVector_add, missing);
    Resolve(library, "Chaffwind_RateVector_addRange", entries.RateVector_addRange, missing);
    Resolve(library, "Chaffwind_RateVector_insert", entries.RateVector_insert, missing);
    Resolve(library, "Chaffwind_RateVector_insertRange", entries.RateVector_insertRange, missing);
    Resolve(library, "Chaffwind_RateVector_removeAt", entries.RateVector_removeAt, missing);
    Resolve(library, "Chaffwind_RateVector_removeRange", entries.RateVector_removeRange, missing);
    Resolve(library, "Chaffwind_RateVector_getRange", entries.RateVector_getRange, missing);
    Resolve(library, "Chaffwind_RateVector_repeat", entries.RateVector_repeat, missing);
    Resolve(library, "Chaffwind_RateVector_reverse", entries.RateVector_reverse, missing);
    Resolve(library, "Chaffwind_RateVector_reverseRange", entries.RateVector_reverseRange, missing);
    Resolve(library, "Chaffwind_RateVector_setRange", entries.RateVector_setRange, missing);
    Resolve(library, "Chaffwind_RateVector_clear", entries.RateVector_clear, missing);
    Resolve(library, "Chaffwind_RateVector_release", entries.RateVector_release, missing);
    Resolve(library, "Chaffwind_MultiRate_create", entries.MultiRate_create, missing);
    Resolve(library, "Chaffwind_MultiRate_asRate", entries.MultiRate_asRate, missing);
    Resolve(library, "Chaffwind_MultiRate_claimTicket", entries.MultiRate_claimTicket, missing);
    Resolve(library, "Chaffwind_MultiRate_tryClaimTicket", entries.MultiRate_tryClaimTicket, missing);
    Resolve(library, "Chaffwind_MultiRate_areFreeTickets", entries.MultiRate_areFreeTickets, missing);
    Resolve(library, "Chaffwind_MultiRate_release", entries.MultiRate_release, missing);
    // All of ApplicationRate's entries are required, even if no subclass is ever made: a library
    // without them is refused as a whole.
    Resolve(library, "Chaffwind_ApplicationRate_new", entries.ApplicationRate_new, missing);
    Resolve(library, "Chaffwind_ApplicationRate_asRate", entries.ApplicationRate_asRate, missing);
    Resolve(library, "Chaffwind_ApplicationRate_connect", entries.ApplicationRate_connect, missing);
    Resolve(library, "Chaffwind_ApplicationRate_processDefault", entries.ApplicationRate_processDefault, missing);
    Resolve(library, "Chaffwind_ApplicationRate_areFreeTicketsDefault", entries.ApplicationRate_areFreeTicketsDefault,
            missing);
    Resolve(library, "Chaffwind_ApplicationRate_applicationClaimTicketDefault",
            entries.ApplicationRate_applicationClaimTicketDefault, missing);
    Resolve(library, "Chaffwind_ApplicationRate_applicationTryClaimTicketDefault",
            entries.ApplicationRate_applicationTryClaimTicketDefault, missing);
    Resolve(library, "Chaffwind_ApplicationRate_release", entries.ApplicationRate_release, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_new", entries.UnlimitedRate_new, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_asRate", entries.UnlimitedRate_asRate, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_process", entries.UnlimitedRate_process, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_claimTicket", entries.UnlimitedRate_claimTicket, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_tryClaimTicket", entries.UnlimitedRate_tryClaimTicket, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_areFreeTickets", entries.UnlimitedRate_areFreeTickets, missing);
    Resolve(library, "Chaffwind_UnlimitedRate_release", entries.UnlimitedRate_release, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_new", entries.PendingBytesRate_new, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_newDefault", entries.PendingBytesRate_newDefault, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_asRate", entries.PendingBytesRate_asRate, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_process", entries.PendingBytesRate_process, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_claimTicket", entries.PendingBytesRate_claimTicket, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_tryClaimTicket", entries.PendingBytesRate_tryClaimTicket, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_areFreeTickets", entries.PendingBytesRate_areFreeTickets, missing);
    Resolve(library, "Chaffwind_PendingBytesRate_release", entries.PendingBytesRate_release, missing);
    // Empty means that every name above was found.
    return missing;
}

// Runs under Load's lock. The shared state is written only after the last step that can return an
// error, so a failed attempt leaves it as it was.
Result<void> Open(LoadedLibrary& library, const std::string& folder)
{
    std::vector<std::filesystem::path> candidates;
    // An empty folder means the folder of the running executable. A folder given by the caller is
    // the only place looked in, since the build folder below is added for the empty case alone.
    candidates.emplace_back(std::filesystem::path(folder.empty() ? Corvane::Platform::ExecutableFolder() : folder) /
                            ChaffwindLibrary::kLibraryFile);
#ifdef RUVADI_SPATIK_BUILD_DIR
    if (folder.empty())
        candidates.emplace_back(std::filesystem::path(RUVADI_SPATIK_BUILD_DIR) / ChaffwindLibrary::kLibraryFile);
#endif
    auto opened = Corvane::Platform::OpenFirstLibrary(candidates, "the native upload library");
    // The error goes to the caller unchanged; there is no handle to close yet.
    if (!opened)
        return opened.Error();
    void* handle = opened->Handle;
    // Resolved into a local table, so that a library with gaps does not leave half of its pointers
    // in the shared one.
    ChaffwindEntryPoints entries{};
    const auto missing = ResolveAll(handle, entries);
    if (!missing.empty())
    {
        // The pointers found so far lose their meaning with this call; they sit only in the local
        // table, which is dropped on return.
        dlclose(handle);
        std::string names;
        // Joins with a comma before each name but the first. With Rate_process and Rate_release
        // absent, the message ends "lacks 2 entry points: Chaffwind_Rate_process,
        // Chaffwind_Rate_release".
        for (const auto& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        return Result<void>::Fail(ErrorCode::Unsupported, opened->File.string() + " lacks " +
                                                              std::to_string(missing.size()) +
                                                              " entry points: " + names);
    }
    library.Entries = entries;
    library.Handle = handle;
    // Needs no null check, since an absent name has already ended the function. It comes before
    // Ready is set, so no caller of Entries gets in ahead of the reporter.
    library.Entries.setFailureReporter(&PendingFailure::Report);
    // Must stay last: the release store makes the table and handle written above visible to a
    // thread that reads Ready as true without the lock.
    library.Ready.store(true, std::memory_order_release);
    return Result<void>::Ok();
}

} // namespace

Result<void> ChaffwindLibrary::Load(const std::string& folder)
{
    auto& library = Library();
    // Held while the file is opened, so a second thread calling Load waits and then gets the first
    // one's outcome instead of opening the file again.
    std::lock_guard lock(library.Lock);
    if (!library.Outcome)
    {
        auto outcome = Open(library, folder);
        // Returned without being stored: after a Load of "/a" that fails, a Load of "/b" still
        // starts from the beginning.
        if (!outcome.HasValue())
            return outcome;
        library.Outcome = std::move(outcome);
        library.Folder = folder;
    }
    else if (folder != library.Folder)
    {
        // Compares the text, not the place it leads to: after Load("/opt/up"), a call with
        // "/opt/up/" is refused although both name one folder. The library already loaded stays in
        // use.
        return Result<void>::Fail(ErrorCode::Unsupported, "the native upload library was already opened from '" +
                                                              library.Folder + "'; one library per process");
    }
    // Reached by the first successful Load and by repeated calls with the same folder, which open
    // nothing.
    return *library.Outcome;
}

// True after Install as well as after Load. Takes no lock, so it does not wait for a Load in
// progress and answers false until that one is done.
bool ChaffwindLibrary::IsLoaded()
{
    return Library().Ready.load(std::memory_order_acquire);
}

void* ChaffwindLibrary::LibraryHandle()
{
    // The acquire read in IsLoaded comes first and makes the plain read of Handle valid without
    // the lock.
    return IsLoaded() ? Library().Handle : nullptr;
}

// The reference is to the one static table, so callers may keep it. The exception before loading
// takes the place of a call through a null pointer.
const ChaffwindEntryPoints& ChaffwindLibrary::Entries()
{
    auto& library = Library();
    if (!library.Ready.load(std::memory_order_acquire))
        throw NativeFailure(FailureKind::NullReference, "the native upload library is not loaded");
    return library.Entries;
}

// Takes the table as it is: no names are looked up and null slots are accepted, so the caller must
// fill what it will use. Install it before other threads call Entries, because they read the table
// without the lock. Outcome, Folder and Handle are left alone.
void ChaffwindLibrary::Install(const ChaffwindEntryPoints& entries)
{
    auto& library = Library();
    std::lock_guard lock(library.Lock);
    library.Entries = entries;
    // Checked here, unlike in Open, because an installed table may lack this entry.
    if (library.Entries.setFailureReporter != nullptr)
        library.Entries.setFailureReporter(&PendingFailure::Report);
    library.Ready.store(true, std::memory_order_release);
}

} // namespace Chaffwind
