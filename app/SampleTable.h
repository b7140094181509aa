#pragma once
// The standalone samples of the executable, as data: for each, the option that asks for it and how it runs. A
// sample runs instead of the client (no boot, or the engine alone) and its exit code is the process's; the first row
// whose option was given runs. The road table's rows, by contrast, attach to a client run. Main thread only.
//
//     for (const auto& sample : SampleTable())
//         if (sample.Asked(options))
//             return sample.Run(options, Services::ForSamples());

#include <functional>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

struct AppOptions;
struct SampleServers;

struct SampleRow
{
    std::string_view Name;   // the sample, as its file names it
    std::string_view Option; // the option that asks for it
    std::function<bool(const AppOptions&)> Asked;
    std::function<int(const AppOptions&, const SampleServers&)> Run;
};

// In the order main tries them.
[[nodiscard]] std::vector<SampleRow> SampleTable();

} // namespace Ruvadi::App
