#include "device/stridelink/NativeLibrary.h"

#include "device/stridelink/SlLog.h"

#include <dlfcn.h>

namespace Corvane::Platform::StrideLink
{

std::shared_ptr<NativeLibrary> NativeLibrary::Open(const std::filesystem::path& file)
{
    // RTLD_LOCAL: the library's symbols stay its own; they are reached through dlsym on this handle only.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        SlLog::Error("Loading native library {0} failed: {1}", file.string(), reason != nullptr ? reason : "unknown");
        return Missing(file.filename().string());
    }
    return std::make_shared<NativeLibrary>(
        file.filename().string(), [handle](const char* symbol) { return dlsym(handle, symbol); }, true);
}

std::shared_ptr<NativeLibrary> NativeLibrary::Loaded(std::string soname)
{
    auto handle = std::make_shared<void*>(nullptr);
    return std::make_shared<NativeLibrary>(
        soname,
        [handle, soname](const char* symbol) -> void*
        {
            // RTLD_NOLOAD: only a library the loader already holds; this never loads one itself.
            if (*handle == nullptr)
                *handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_NOLOAD);
            return *handle != nullptr ? dlsym(*handle, symbol) : nullptr;
        },
        true);
}

std::shared_ptr<NativeLibrary> NativeLibrary::FromResolver(std::string name, Resolver resolver)
{
    return std::make_shared<NativeLibrary>(std::move(name), std::move(resolver), true);
}

std::shared_ptr<NativeLibrary> NativeLibrary::Missing(std::string name)
{
    return std::make_shared<NativeLibrary>(std::move(name), Resolver{}, false);
}

} // namespace Corvane::Platform::StrideLink
