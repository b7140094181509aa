#include "platform/mirrin/KestroEntryPoints.h"

#include "platform/mirrin/LogApi.h"

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <unistd.h>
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
};

struct LoadedLibrary
{
    std::mutex Lock;
    std::optional<Result<void>> Outcome;
    Native::KestroNativeBindings Table{};
    void* Handle = nullptr;
    std::atomic<bool> Ready{false};
    std::atomic<std::int64_t> LiveHandles{0};
    std::mutex EventLock;
    std::vector<std::unique_ptr<Receiver>> EventReceivers; // for the whole run, as the plug-in may call them any time
};

LoadedLibrary& Library()
{
    static LoadedLibrary library; // the plug-in boundary exists once per process, like the library itself
    return library;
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
    std::string failures;
    for (const auto& candidate : candidates)
    {
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            const char* reason = dlerror();
            failures += (failures.empty() ? "" : "; ") + std::string(reason != nullptr ? reason : candidate.string());
            continue;
        }
        auto* getApi = reinterpret_cast<Native::GetKestroApiFn>(dlsym(handle, Native::kGetKestroApiName));
        if (getApi == nullptr)
        {
            dlclose(handle);
            return Result<void>::Fail(ErrorCode::NotFound, std::string(Native::kGetKestroApiName) +
                                                               " not exported by " + candidate.string());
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
    return Result<void>::Fail(ErrorCode::NotFound, "cannot open the plug-in library: " + failures);
}
} // namespace

Result<void> KestroEntryPoints::LoadApiBindings(const std::string& folder)
{
    auto& library = Library();
    std::lock_guard lock(library.Lock);
    if (!library.Outcome)
        library.Outcome = Open(library, folder);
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
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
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
    Library().LiveHandles.fetch_add(1, std::memory_order_relaxed);
    return reinterpret_cast<std::uintptr_t>(std::make_unique<Receiver>(Receiver{std::move(receiver)}).release());
}

std::uintptr_t KestroEntryPoints::MakeEventHandle(ProcessResponseDelegate receiver)
{
    auto& library = Library();
    std::lock_guard lock(library.EventLock);
    library.EventReceivers.push_back(std::make_unique<Receiver>(Receiver{std::move(receiver)}));
    return reinterpret_cast<std::uintptr_t>(library.EventReceivers.back().get());
}

void KestroEntryPoints::CallCallbackImpl(std::uintptr_t handle, const std::uint8_t* buffer) noexcept
{
    if (handle == 0)
        return;
    try
    {
        const auto& receiver = *reinterpret_cast<const Receiver*>(handle);
        if (receiver.Call)
            receiver.Call(buffer);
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
    std::unique_ptr<Receiver> released(reinterpret_cast<Receiver*>(handle));
    Library().LiveHandles.fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t KestroEntryPoints::LiveHandleCount()
{
    return Library().LiveHandles.load(std::memory_order_relaxed);
}

} // namespace Corvane::Platform::Mirrin
