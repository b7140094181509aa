// The engine's sources must not reach for a clock, the C library's generator or <random>: every number a fight
// uses comes from its record, its constants, its seed and its calls. Nor may one fight hold state that another
// sees: no mutable static. And its float steps must be evaluated one rounding at a time, as the golden traces were
// made.

#include "combat/core/Actions/ActionAttackHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Every header and source of the engine, in every sub-folder, apart from its tests (which name the forbidden
// words to look for them).
std::vector<fs::path> EngineSources()
{
    const fs::path root = RUVADI_COMBAT_CORE_SOURCE_DIR;
    std::vector<fs::path> files;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry)
    {
        if (entry->is_directory() && entry->path().filename() == "tests")
        {
            entry.disable_recursion_pending();
            continue;
        }
        const auto ext = entry->path().extension();
        if (entry->is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(fs::relative(entry->path(), root));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(fs::path(RUVADI_COMBAT_CORE_SOURCE_DIR) / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CombatDeterminism, ScansEverySubFolderOfTheEngine)
{
    const auto files = EngineSources();
    // The attack formula and the status effects live in sub-folders; a scan that skipped them would pass blind.
    for (const fs::path expected : {"Session.cpp", "Actions/ActionAttackHelper.cpp",
                                    "StatusEffects/StatusEffectFamily.cpp", "tool/FightMain.cpp"})
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected << " is not scanned";
    EXPECT_EQ(std::find_if(files.begin(), files.end(), [](const fs::path& file) { return *file.begin() == "tests"; }),
              files.end());
}

TEST(CombatDeterminism, EngineSourcesUseNoClockOrOutsideRandomness)
{
    const std::vector<std::string> forbidden = {"<random>",    "<chrono>",           "<ctime>",       "std::rand",
                                                "srand(",      "std::random_device", "time(nullptr)", "clock()",
                                                "std::round(", "std::lround(",       "unordered_map", "unordered_set"};
    for (const auto& file : EngineSources())
    {
        const std::string text = ReadText(file);
        ASSERT_FALSE(text.empty()) << file << " could not be read";
        for (const auto& word : forbidden)
            EXPECT_EQ(text.find(word), std::string::npos) << file << " uses " << word;
        EXPECT_EQ(text.find("std::pow("), std::string::npos) << file << " bypasses CombatMath::Pow";
    }
}

// A static that is neither const nor constexpr, in a function or a class, is state every fight of the process
// shares (and fights run on threads of their own). Log groups are the one kind allowed.
TEST(CombatDeterminism, EngineSourcesKeepNoMutableStatic)
{
    // "static" (maybe "inline" or "thread_local") opening a declaration that reaches its "=", ";" or "{" before
    // any "(": a variable, not a function.
    const std::regex mutableStatic(
        R"(^\s*static\s+(?!((inline|thread_local)\s+)*(const|constexpr|constinit\s+const)\b)[^=(;{]*[=;{])");
    for (const auto& file : EngineSources())
    {
        std::istringstream text(ReadText(file));
        int number = 0;
        for (std::string line; std::getline(text, line);)
        {
            ++number;
            if (line.find("LogGroup") == std::string::npos)
            {
                EXPECT_FALSE(std::regex_search(line, mutableStatic)) << file << ":" << number << ": " << line;
            }
        }
    }
}

// The base damage's numerator, multiplier x attack + defense, is chosen so that rounding the product before the
// sum gives exactly 0 (a zero damage), while a fused multiply-add or wider intermediate precision keeps the
// product's lost bit, 1 - 2^-23, and gives a damage of -100. A build that contracts or widens the engine's float
// steps fails here before it fails a golden trace.
TEST(CombatDeterminism, FloatStepsAreRoundedOneAtATime)
{
    Ruvadi::Protos::Gmt::Combat::CombatConstantsProto constants;
    constants.DamageMultiplier = 1.0f + 0x1p-23f;
    constants.BaseMaxHPExponent = 1.0f;
    constants.MaxHPPerLevel = 0;
    constants.BaseMaxHP = 300;
    constants.TargetRounds = 1.0f;
    constants.TargetActionsPerRound = 1.0f;
    const int attack = (1 << 24) - 1;
    const int defense = -(1 << 24);
    EXPECT_EQ(Ruvadi::Combat::Core::Actions::ActionAttackHelper::BaseDamage(constants, 0, attack, defense), 0);
}

} // namespace
