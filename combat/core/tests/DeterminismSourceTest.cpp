// The engine's sources must not reach for a clock, the C library's generator or <random>: every number a fight
// uses comes from its record, its constants, its seed and its calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::filesystem::path> EngineSources()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(RUVADI_COMBAT_CORE_SOURCE_DIR))
    {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    return files;
}

TEST(CombatDeterminism, EngineSourcesUseNoClockOrOutsideRandomness)
{
    const std::vector<std::string> forbidden = {"<random>",    "<chrono>",           "<ctime>",       "std::rand",
                                                "srand(",      "std::random_device", "time(nullptr)", "clock()",
                                                "std::round(", "std::lround(",       "unordered_map", "unordered_set"};
    const auto files = EngineSources();
    ASSERT_GT(files.size(), 10u);
    for (const auto& file : files)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& word : forbidden)
        {
            EXPECT_EQ(text.str().find(word), std::string::npos) << file.filename() << " uses " << word;
        }
        if (file.filename() != "CombatMath.cpp")
        {
            EXPECT_EQ(text.str().find("std::pow("), std::string::npos)
                << file.filename() << " bypasses CombatMath::Pow";
        }
    }
}

TEST(CombatDeterminism, BuiltWithSseArithmetic)
{
    EXPECT_EQ(FLT_EVAL_METHOD, 0);
}

} // namespace
