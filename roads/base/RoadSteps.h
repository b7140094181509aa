#pragma once
// The steps a run plays after the landing, and the landing itself. Each option that acts once the signed-in game is
// up (a quest, a fight, a download, a panel dump) adds a step here with a test of whether it still has work; the run
// goes on while any step is pending and ends once none is. The landing (the first player experience run once the
// signed-in game is ready: templates, inventory and every system up after a login) marks itself here; a step waits
// for Landings() to reach the login it belongs to. A step that ends without doing the work its option asked for
// says so with Fail: the run then exits 1 and its last lines name each failed step. A runtime extension: one per
// runtime, main thread only.
//
//     auto& steps = runtime.Extension<RoadSteps>();
//     steps.Add("quest", [this] { return m_step != Step::Done; });
//     if (steps.Landings() > 0) StartQuest();
//     steps.Fail("quest", "add failed");

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class RoadSteps
{
public:
    explicit RoadSteps(Engine::Runtime& runtime) : m_runtime(runtime) {}

    // A step the run waits for while pending() answers true. Steps are never removed: a finished step answers false.
    void Add(std::string name, std::function<bool()> pending);
    // Whether any step still has work, and which ones (for the run's last lines when it gives up).
    [[nodiscard]] bool AnyPending() const;
    [[nodiscard]] std::vector<std::string> PendingNames() const;
    [[nodiscard]] bool IsPending(std::string_view name) const;
    // The run's frames are over: each step's pending state is taken now and kept, so that the systems stopping
    // afterwards do not make a finished step look pending again. Failures still count after it.
    void Freeze();

    // A step that ended without doing its work, and why (the road's own line, without the step's name).
    struct Failure
    {
        std::string Name;
        std::string Reason;
    };
    void Fail(std::string_view name, std::string reason);
    // Whether a failure of the step of that name was recorded.
    [[nodiscard]] bool HasFailed(std::string_view name) const;
    [[nodiscard]] const std::vector<Failure>& Failures() const { return m_failures; }

    // What became of one step, as the run's report gives it: done, failed (the reasons of its failures, joined by
    // "; "), or still pending. One result per step added, in the order they were added, then one for each name that
    // failed without a step of its own (the screenshot).
    enum class Outcome
    {
        Done,
        Failed,
        Pending,
    };
    struct Result
    {
        std::string Name;
        Outcome State = Outcome::Pending;
        std::string Reason; // empty unless failed
    };
    [[nodiscard]] std::vector<Result> Results() const;

    // The landing marks itself (with the frame and the game time it ran at); steps read how many there were.
    void MarkLanded();
    [[nodiscard]] int Landings() const { return m_landings; }
    // The frame and the game seconds of the last landing (0 before the first).
    [[nodiscard]] std::int64_t LandedAtFrame() const { return m_landedAtFrame; }
    [[nodiscard]] double LandedAtSeconds() const { return m_landedAtSeconds; }

private:
    struct Step
    {
        std::string Name;
        std::function<bool()> Pending;
        // Set by Freeze: the pending state when the run's frames ended.
        std::optional<bool> Frozen;
        [[nodiscard]] bool IsPending() const { return Frozen ? *Frozen : Pending(); }
    };
    Engine::Runtime& m_runtime;
    std::vector<Step> m_steps;
    std::vector<Failure> m_failures;
    int m_landings = 0;
    std::int64_t m_landedAtFrame = 0;
    double m_landedAtSeconds = 0;
};

// Whether the system of that name is up; false before the system manager exists (a failed boot) and for a name no
// system registered. Steps that wait for a service ask this.
[[nodiscard]] bool SystemIsUp(std::string_view name);

} // namespace Ruvadi::App
