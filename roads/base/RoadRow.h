#pragma once
// One optional road of a run, as data: the option that asks for it, the step it adds to the run's RoadSteps and how
// it attaches to the runtime with what the composition root hands it (the scenario's server, the login platform's
// fakes). A road is a component on a persistent object; each area gives its rows (roads/<area>/<Area>Roads.h), the
// root's road table (app/RoadTable.h) attaches all of them in the order of their places once the boot methods ran,
// and each row decides from the options whether it has work. Main thread only.

#include <functional>
#include <string_view>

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
    // Where the road attaches among every area's rows, which is where its component runs in a frame: the road
    // table sorts all rows by it. Tens apart, so that a road can come between two others.
    int Place = 0;
    std::string_view Name;   // the road, as its component's file names it
    std::string_view Option; // the option that asks for its work; empty: it works on every run
    std::string_view Step; // the road's kStep in the run's RoadSteps while its work is pending; empty: it only watches
    std::function<void(Engine::Runtime&, const AppOptions&, IRoadHost&)> Attach;
};

} // namespace Ruvadi::App
