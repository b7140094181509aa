#pragma once
// The boundary to the native upload library: opens "libspatik_client_platform.so" with dlopen, resolves every entry
// point of platform/native/ChaffwindNative.h by name, sets the library's failure reporter to the pending failure of the
// calling thread (PendingFailure), and keeps the table for the process. The handle classes of this folder are its
// only callers; the library is opened once per process and never closed (its objects may outlive any one owner).

#include "arupload/ChaffwindEntryPoints.h"
#include "core/Result.h"

#include <string>

namespace Chaffwind
{

class ChaffwindLibrary
{
public:
    static constexpr const char* kLibraryFile = "libspatik_client_platform.so";

    // Opens the library in the folder (the executable's folder when empty, then the folder this build puts the
    // stand-in in) and resolves every entry point. Once per process: after a success, later calls naming the same
    // folder succeed and a call naming another folder fails. A failed load keeps nothing open and may be tried
    // again. A library missing any entry point is not used, and the failure names the missing ones.
    static Ruvadi::Core::Result<void> Load(const std::string& folder = {});
    [[nodiscard]] static bool IsLoaded();
    // The dlopen handle (tests resolve the stand-in's control export through it); null before a load.
    [[nodiscard]] static void* LibraryHandle();
    // The resolved table. Before a successful load every handle operation fails with a null-reference failure
    // ("the native upload library is not loaded") before anything is called.
    [[nodiscard]] static const ChaffwindEntryPoints& Entries();
    // Uses a table resolved elsewhere instead (a library linked into the process, or a recording table of a test);
    // sets the failure reporter through it. Before any handle is made, never while the library's threads run.
    static void Install(const ChaffwindEntryPoints& entries);
};

} // namespace Chaffwind
