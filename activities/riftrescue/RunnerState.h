#pragma once
// The states of a rift rescue run, in the order a run passes them; their names are the runner's road lines.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Activities::RiftRescue
{

enum class RunnerState : std::int32_t
{
    Idle = 0,
    Initialize = 1,
    Loading = 2,
    LoadScenes = 3,
    Running = 4,
    GiveRewards = 5,
    ExitWithoutRewards = 6,
    Cancelled = 7,
};

[[nodiscard]] constexpr std::string_view ToString(RunnerState state)
{
    switch (state)
    {
    case RunnerState::Idle:
        return "Idle";
    case RunnerState::Initialize:
        return "Initialize";
    case RunnerState::Loading:
        return "Loading";
    case RunnerState::LoadScenes:
        return "LoadScenes";
    case RunnerState::Running:
        return "Running";
    case RunnerState::GiveRewards:
        return "GiveRewards";
    case RunnerState::ExitWithoutRewards:
        return "ExitWithoutRewards";
    case RunnerState::Cancelled:
        return "Cancelled";
    }
    return "Unknown";
}

} // namespace Ruvadi::Activities::RiftRescue
