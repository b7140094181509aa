// ruvadi-tilegen: writes the maps kit stand-in's tile set.
//
//     ruvadi-tilegen --out DIR [--seed N]
//
// The checked-in set in mapskit/tiles/ is this program's output with the default seed; regenerate it into an empty
// folder and replace the set with that folder's contents. Exit status 0 on success, 1 when a file could not be
// written, 2 on bad arguments.

#include "mapskit/tilegen/TileSetGenerator.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    Ruvadi::MapsKit::TileGen::TileSetSettings settings;
    std::string_view out;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--seed" && i + 1 < argc)
        {
            const std::string_view text = argv[++i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), settings.Seed);
            if (error != std::errc() || end != text.data() + text.size())
            {
                std::fprintf(stderr, "ruvadi-tilegen: --seed wants a whole number, not \"%.*s\"\n",
                             static_cast<int>(text.size()), text.data());
                return 2;
            }
        }
        else
        {
            std::fprintf(stderr,
                         "ruvadi-tilegen: unknown argument \"%s\"\nusage: ruvadi-tilegen --out DIR [--seed N]\n",
                         argv[i]);
            return 2;
        }
    }
    if (out.empty())
    {
        std::fprintf(stderr, "usage: ruvadi-tilegen --out DIR [--seed N]\n");
        return 2;
    }
    const auto written = Ruvadi::MapsKit::TileGen::WriteTileSet(std::string(out), settings);
    if (!written)
    {
        std::fprintf(stderr, "ruvadi-tilegen: %s\n", written.Error().Message.c_str());
        return 1;
    }
    return 0;
}
