// ruvadi-fight: runs the combat engine from the command line. First form: "--draws SEED N" prints the first N
// draws of Get(0, 100) from a generator with that seed, on one line.

#include "combat/core/CombatRNG.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace
{

template <typename T> bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

int Usage()
{
    std::fputs("usage: ruvadi-fight --draws SEED N\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::string_view(argv[1]) != "--draws")
        return Usage();
    std::uint32_t seed = 0;
    std::uint32_t count = 0;
    if (!ParseNumber(argv[2], seed) || !ParseNumber(argv[3], count))
        return Usage();
    Ruvadi::Combat::Core::CombatRNG rng(seed);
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
