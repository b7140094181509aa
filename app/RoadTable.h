#pragma once
// The optional roads of a run, as data: for each, the option that asks for it, the step it adds to the run's
// RoadSteps and how it attaches to the runtime with what the composition root hands it (the scenario's server, the
// login platform's fakes). A road is a component on a persistent object; the run
// attaches the rows in order once the boot methods ran, and each row decides from the options whether it has work.
// Main thread only.
//
//     for (const auto& road : RoadTable())
//         road.Attach(services.Runtime(), options, services);

#include <functional>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

struct AppOptions;
class IRoadHost;

struct RoadRow
{
    std::string_view Name;   // the road, as its component's file names it
    std::string_view Option; // the option that asks for its work; empty: it works on every run
    std::string_view Step; // the road's kStep in the run's RoadSteps while its work is pending; empty: it only watches
    std::function<void(Engine::Runtime&, const AppOptions&, IRoadHost&)> Attach;
};

// In the order the roads attach, which is the order their components run in a frame.
[[nodiscard]] std::vector<RoadRow> RoadTable();

} // namespace Ruvadi::App
