// ruvadi-fight: runs the combat engine from the command line.
//   --draws SEED N                  the first N draws of Get(0, 100) from a generator with that seed, on one line
//   --fixture NAME|FILE [--seed N] [--mode test|driver] [--trace OUT] [--hash]
//                                   one fight; prints its trace ending in the summary line (or the hash alone)
//   --templates NAME|FILE --fight NAME [--heroes A,B,C] [--seed N] [--mode test|driver] [--trace OUT] [--hash]
//                                   builds the fight from a template fixture (the avatar "PlayerAvatar", then the
//                                   heroes) and plays it as above; a build error exits non-zero with its text
//   --replay TRACE                  re-issues a trace's calls (rebuilding a built fight); non-zero at the first
//                                   line that differs
// Fixture names resolve to the encoded fixtures in "fixtures/" beside the executable.

#include "combat/core/CombatRNG.h"
#include "combat/core/FightDriver.h"
#include "combat/core/TemplateFightFixture.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;

template <typename T> bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

int Usage()
{
    std::fputs(
        "usage: ruvadi-fight --draws SEED N\n"
        "       ruvadi-fight --fixture NAME|FILE [--seed N] [--mode test|driver] [--trace OUT] [--hash]\n"
        "       ruvadi-fight --templates NAME|FILE --fight NAME [--heroes A,B,C] [--seed N] [--mode test|driver]\n"
        "                    [--trace OUT] [--hash]\n"
        "       ruvadi-fight --replay TRACE\n",
        stderr);
    return 2;
}

std::string FixtureDir(const char* argv0)
{
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    const auto base = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    return (base / "fixtures").string();
}

int Draws(std::string_view seedText, std::string_view countText)
{
    std::uint32_t seed = 0;
    std::uint32_t count = 0;
    if (!ParseNumber(seedText, seed) || !ParseNumber(countText, count))
        return Usage();
    CombatRNG rng(seed);
    std::string line;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            line += ' ';
        line += std::to_string(rng.Get(0, 100));
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--draws")
        return Draws(args[1], args[2]);
    const std::string dir = FixtureDir(argv[0]);
    if (args.size() == 2 && args[0] == "--replay")
    {
        std::ifstream in{std::string(args[1])};
        if (!in)
        {
            std::fprintf(stderr, "ruvadi-fight: cannot open %s\n", std::string(args[1]).c_str());
            return 1;
        }
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        auto replay = FightDriver::Replay(lines, dir);
        if (!replay)
        {
            std::fprintf(stderr, "ruvadi-fight: replay failed: %s\n", replay.Error().Message.c_str());
            return 1;
        }
        std::printf("replay ok: %zu lines, %s\n", lines.size(), replay->Summary().c_str());
        return 0;
    }
    std::optional<std::string> fixture;
    std::optional<std::string> templates;
    std::optional<std::string> fight;
    std::optional<std::string> heroes;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> traceOut;
    FightMode mode = FightMode::Test;
    bool hashOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const auto next = [&]() -> std::optional<std::string_view>
        {
            return i + 1 < args.size() ? std::optional(args[++i]) : std::nullopt;
        };
        if (args[i] == "--fixture")
        {
            const auto v = next();
            if (!v)
                return Usage();
            fixture = std::string(*v);
        }
        else if (args[i] == "--templates" || args[i] == "--fight" || args[i] == "--heroes")
        {
            auto& slot = args[i] == "--templates" ? templates : (args[i] == "--fight" ? fight : heroes);
            const auto v = next();
            if (!v)
                return Usage();
            slot = std::string(*v);
        }
        else if (args[i] == "--seed")
        {
            const auto v = next();
            std::uint32_t s = 0;
            if (!v || !ParseNumber(*v, s))
                return Usage();
            seed = s;
        }
        else if (args[i] == "--mode")
        {
            const auto v = next();
            if (!v || (*v != "test" && *v != "driver"))
                return Usage();
            mode = *v == "test" ? FightMode::Test : FightMode::Driver;
        }
        else if (args[i] == "--trace")
        {
            const auto v = next();
            if (!v)
                return Usage();
            traceOut = std::string(*v);
        }
        else if (args[i] == "--hash")
            hashOnly = true;
        else
            return Usage();
    }
    if (fixture.has_value() == templates.has_value() || templates.has_value() != fight.has_value() ||
        (heroes && !templates))
        return Usage();
    Ruvadi::Core::Result<FightFixture> loaded =
        Ruvadi::Core::Result<FightFixture>::Fail(Ruvadi::Core::ErrorCode::Internal, "");
    if (templates)
    {
        TemplateFightFixture::Parts parts{*templates, *fight, {}};
        if (heroes)
        {
            // The list as the trace header spells it: names split at commas, no spaces.
            const auto withHeroes = TemplateFightFixture::ParseName(TemplateFightFixture::FixtureName(parts) + *heroes);
            if (!withHeroes)
                return Usage();
            parts = *withHeroes;
        }
        loaded = TemplateFightFixture::Load(parts, dir);
    }
    else
    {
        // A file given as NAME.record.bin (or .constants.bin) names its pair.
        std::string name = *fixture;
        for (const std::string_view suffix : {".record.bin", ".constants.bin"})
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.resize(name.size() - suffix.size());
        loaded = FightDriver::LoadFixture(name, dir);
    }
    if (!loaded)
    {
        std::fprintf(stderr, "ruvadi-fight: %s\n", loaded.Error().Message.c_str());
        return 1;
    }
    const FightOutcome outcome = FightDriver::Run(*loaded, seed, mode, true);
    if (traceOut)
    {
        std::ofstream out(*traceOut);
        for (const auto& line : outcome.Trace)
            out << line << '\n';
        if (!out)
        {
            std::fprintf(stderr, "ruvadi-fight: cannot write %s\n", traceOut->c_str());
            return 1;
        }
    }
    if (hashOnly)
    {
        std::printf("%s\n", FightDriver::Hex(outcome.Hash).c_str());
        return 0;
    }
    for (const auto& line : outcome.Trace)
        std::printf("%s\n", line.c_str());
    return 0;
}
