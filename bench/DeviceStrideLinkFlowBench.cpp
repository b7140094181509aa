// The switch-on flow for fitness and awareness, from Enable to its outcome, over the stand-ins as the app has them
// (the tracker library's stand-in, the native dialogs, the permission manager, the device permission table): the
// player grants what the OS asks and turns background location on in the settings page. One iteration is one flow on
// a fresh host; setting the host up and tearing it down are not timed.

#include "device/stridelink/tests/FlowOnTheStandIns.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace
{
namespace StrideLink = Corvane::Platform::StrideLink;
using Ruvadi::Engine::DevicePermissionTable;

class EnableFlow final : public StrideLink::Testing::FlowOnTheStandIns
{
public:
    void Open()
    {
        SetUp();
        Device().SetSettingsPageChange(DevicePermissionTable::kBackgroundLocation, true);
    }
    void Close() { TearDown(); }

    // The frames the flow took to its outcome.
    int Run()
    {
        auto enabled = StrideLink::Testing::Watch(Manager->Enable(StrideLink::Testing::kFitnessAndAwareness));
        const double started = Clock->MonotonicSeconds();
        RunUntil(*enabled);
        if (!enabled->Value.value_or(false))
            throw std::runtime_error(std::string("the flow did not switch the services on: ")
                                         .append(enabled->Failure.value_or(enabled->Value ? "false" : "no outcome")));
        return static_cast<int>((Clock->MonotonicSeconds() - started) * 30.0 + 0.5);
    }

private:
    void TestBody() override {}
};

void StrideLinkEnableFlow(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        EnableFlow flow;
        flow.Open();
        state.ResumeTiming();
        frames = flow.Run();
        state.PauseTiming();
        flow.Close();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(StrideLinkEnableFlow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
