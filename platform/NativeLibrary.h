#pragma once
// Opening a native library as the app finds it on a device: the first of a list of candidate files that the
// dynamic loader accepts (RTLD_NOW | RTLD_LOCAL, so every symbol resolves at once and none leaks into the process),
// and the running program's folder, beside which a packaged library sits. Any thread.
//
//     auto opened = OpenFirstLibrary({folder / "libexample.so"}, "the example library");
//     if (!opened) return opened.Error(); // NotFound, with each candidate's refusal

#include "core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform
{

struct OpenedLibrary
{
    void* Handle = nullptr;     // dlopen's handle; the caller closes it
    std::filesystem::path File; // the candidate that opened
};

// The first candidate that opens. None: NotFound "cannot open {what}: " and the loader's reason for each candidate,
// "; " apart.
[[nodiscard]] Ruvadi::Core::Result<OpenedLibrary> OpenFirstLibrary(const std::vector<std::filesystem::path>& candidates,
                                                                   std::string_view what);

// The folder of the running program ("." when /proc/self/exe cannot be read).
[[nodiscard]] std::string ExecutableFolder();

} // namespace Corvane::Platform
