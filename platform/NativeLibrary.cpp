/*
 * Tries the candidates in list order with dlopen, stops at the first success and gathers the
 * refusals for the error text; the program's folder comes from a Linux symlink.
 */
#include "platform/NativeLibrary.h"

#include <dlfcn.h>
#include <system_error>

namespace Corvane::Platform
{

Ruvadi::Core::Result<OpenedLibrary> OpenFirstLibrary(const std::vector<std::filesystem::path>& candidates,
                                                     std::string_view what)
{
    std::string failures;
    for (const auto& candidate : candidates)
    {
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL); handle != nullptr)
            return OpenedLibrary{.Handle = handle, .File = candidate};
        // Read right after the failed dlopen, since dlerror reports the latest failure and then
        // clears it. Without a text, the candidate's path stands in.
        const char* reason = dlerror();
        if (!failures.empty())
            failures += "; ";
        failures += reason != nullptr ? std::string(reason) : candidate.string();
    }
    // An empty candidate list also ends here, with nothing after the colon.
    return Ruvadi::Core::Result<OpenedLibrary>::Fail(Ruvadi::Core::ErrorCode::NotFound,
                                                     "cannot open " + std::string(what) + ": " + failures);
}

std::string ExecutableFolder()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

} // namespace Corvane::Platform
