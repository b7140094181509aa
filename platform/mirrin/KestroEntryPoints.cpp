#include "platform/mirrin/KestroEntryPoints.h"

#include "platform/NativeLibrary.h"
#include "platform/mirrin/LogApi.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace Corvane::Platform::Mirrin
{
namespace
{
using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

// The table is process-wide and written once, before any plug-in thread exists (the library calls nothing back
// until SetCallbacks); readers only test the flag.
struct Receiver
{
    ProcessResponseDelegate Call;
    bool Event = false; // an event receiver: kept for the whole run, a release request leaves it alone
};

struct LoadedLibrary
{
    std::mutex Lock;
    std::optional<Result<void>> Outcome;
    std::string Folder; // the folder the first call named (empty: the default places)
    Native::KestroNativeBindings Table{};
    void* Handle = nullptr;
    std::atomic<bool> Ready{false};
    std::atomic<std::int64_t> LiveHandles{0};
    // Handles are numbers, never reused, so a release that comes twice (the client at stop, the plug-in later) or a
    // call on a released handle finds nothing instead of freed memory. A call holds its receiver while it runs.
    std::mutex HandleLock;
    std::unordered_map<std::uintptr_t, std::shared_ptr<const Receiver>> Handles;
    std::uintptr_t NextHandle = 1;
};

LoadedLibrary& Library()
{
    static LoadedLibrary library; // the plug-in boundary exists once per process, like the library itself
    return library;
}

std::uintptr_t AddHandle(ProcessResponseDelegate receiver, bool event)
{
    auto& library = Library();
    std::lock_guard lock(library.HandleLock);
    const auto handle = library.NextHandle++;
    library.Handles.emplace(handle, std::make_shared<const Receiver>(Receiver{std::move(receiver), event}));
    return handle;
}

Result<void> Open(LoadedLibrary& library, const std::string& folder)
{
    std::vector<std::filesystem::path> candidates;
    candidates.emplace_back(std::filesystem::path(folder.empty() ? KestroEntryPoints::ExecutableFolder() : folder) /
                            KestroEntryPoints::kLibraryFile);
#ifdef RUVADI_PLUGIN_BUILD_DIR
    if (folder.empty())
        candidates.emplace_back(std::filesystem::path(RUVADI_PLUGIN_BUILD_DIR) / KestroEntryPoints::kLibraryFile);
#endif
    auto opened = OpenFirstLibrary(candidates, "the plug-in library");
    if (!opened)
        return opened.Error();
    void* handle = opened->Handle;
    auto* getApi = reinterpret_cast<Native::GetKestroApiFn>(dlsym(handle, Native::kGetKestroApiName));
    if (getApi == nullptr)
    {
        dlclose(handle);
        return Result<void>::Fail(ErrorCode::NotFound,
                                  std::string(Native::kGetKestroApiName) + " not exported by " + opened->File.string());
    }
    const auto result = getApi(&library.Table);
    if (result != 0)
    {
        // Keep the library open: slots it did fill stay usable, the empty ones report PluginNotReady.
        KestroEntryPoints::CheckResult("KestroEntryPoints", "GetKestroApi", result);
    }
    library.Handle = handle;
    library.Ready.store(true, std::memory_order_release);
    return Result<void>::Ok();
}
} // namespace

Result<void> KestroEntryPoints::LoadApiBindings(const std::string& folder)
{
    auto& library = Library();
    std::lock_guard lock(library.Lock);
    // An open that failed loaded nothing: a later request, from this folder or another, tries again.
    if (!library.Outcome || !*library.Outcome)
    {
        library.Outcome = Open(library, folder);
        library.Folder = folder;
    }
    else if (folder != library.Folder)
    {
        // One library per process: a request for another folder must not be told that its library is loaded.
        return Result<void>::Fail(ErrorCode::Unsupported,
                                  "the plug-in library was already opened from another folder ('" + library.Folder +
                                      "'); one library per process");
    }
    return *library.Outcome;
}

bool KestroEntryPoints::IsLoaded()
{
    return Library().Ready.load(std::memory_order_acquire);
}

void* KestroEntryPoints::LibraryHandle()
{
    return IsLoaded() ? Library().Handle : nullptr;
}

std::string KestroEntryPoints::ExecutableFolder()
{
    return Platform::ExecutableFolder();
}

const Native::KestroNativeBindings* KestroEntryPoints::Table()
{
    return IsLoaded() ? &Library().Table : nullptr;
}

const char* KestroEntryPoints::ToString(ApiError error)
{
    switch (error)
    {
    case ApiError::Success:
        return "Success";
    case ApiError::PluginNotReady:
        return "PluginNotReady";
    case ApiError::NotSupported:
        return "NotSupported";
    case ApiError::NotImplementedYet:
        return "NotImplementedYet";
    case ApiError::InternalError:
        return "InternalError";
    case ApiError::InvalidParameters:
        return "InvalidParameters";
    }
    return nullptr;
}

KestroEntryPoints::ApiError KestroEntryPoints::CheckResult(std::string_view binding, std::string_view operation,
                                                           std::int32_t result)
{
    const auto error = static_cast<ApiError>(result);
    if (error == ApiError::Success)
        return error;
    const char* name = ToString(error);
    LogApi::LogError("Plugin API {0}.{1} failed with {2}", binding, operation,
                     name != nullptr ? std::string(name) : std::to_string(result));
    return error;
}

std::uintptr_t KestroEntryPoints::MakeHandle(ProcessResponseDelegate receiver)
{
    const auto handle = AddHandle(std::move(receiver), false);
    Library().LiveHandles.fetch_add(1, std::memory_order_relaxed);
    return handle;
}

std::uintptr_t KestroEntryPoints::MakeEventHandle(ProcessResponseDelegate receiver)
{
    return AddHandle(std::move(receiver), true);
}

void KestroEntryPoints::CallCallbackImpl(std::uintptr_t handle, const std::uint8_t* buffer) noexcept
{
    if (handle == 0)
        return;
    try
    {
        std::shared_ptr<const Receiver> receiver;
        {
            auto& library = Library();
            std::lock_guard lock(library.HandleLock);
            const auto found = library.Handles.find(handle);
            if (found == library.Handles.end())
                return; // released already: a late reply has nowhere to go
            receiver = found->second;
        }
        if (receiver->Call)
            receiver->Call(buffer);
    }
    catch (const std::exception& e)
    {
        LogApi::LogError(e);
    }
    catch (...)
    {
        LogApi::LogError("A plug-in callback failed with an unknown exception");
    }
}

void KestroEntryPoints::DeleteCallbackImpl(std::uintptr_t handle) noexcept
{
    if (handle == 0)
        return;
    std::shared_ptr<const Receiver> released; // destroyed outside the lock
    auto& library = Library();
    {
        std::lock_guard lock(library.HandleLock);
        const auto found = library.Handles.find(handle);
        if (found == library.Handles.end() || found->second->Event)
            return;
        released = std::move(found->second);
        library.Handles.erase(found);
    }
    library.LiveHandles.fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t KestroEntryPoints::LiveHandleCount()
{
    return Library().LiveHandles.load(std::memory_order_relaxed);
}

} // namespace Corvane::Platform::Mirrin
