#pragma once
// What the fuzz targets share: a check whose failure is a finding, and a scratch folder of the fuzzing process.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Fuzz
{

// Stops the run, so the fuzzer reports the input that broke the condition.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder of this process alone under the system's temporary folder: "<name>_<process id>".
inline std::filesystem::path ScratchFolder(std::string_view name)
{
    return std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
}

// Removes the folder and what it holds; a folder that is not there is no error.
inline void RemoveScratchFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace Ruvadi::Fuzz
