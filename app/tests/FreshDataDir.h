#pragma once
// A data folder of this test process alone, removed before use: ctest runs the cases of one suite in parallel
// processes, and each run of the client holds its folder with a lock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Ruvadi::App::Testing
{

inline std::filesystem::path FreshDataDir(const std::string& name)
{
    const auto dir = std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace Ruvadi::App::Testing
