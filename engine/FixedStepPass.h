#pragma once
// The engine's fixed-step pass: steps of fixed length (0.02 s of game time unless set otherwise), as many in a frame
// as the game time that has passed allows (none in a frame shorter than a step, several after a long one; the rest
// is carried), run after Start and before the frame's UI events and Update (docs/EngineUI.md). One frame catches up
// at most kMaxCatchUpSeconds (or one step, when a step is longer): after a pause the game time beyond it is dropped,
// not stepped, so a frame after a long stall does not run hundreds of steps. Each step runs, in this order:
//   1. the receivers, once each with the step's length, in the order they were added;
//   2. the fixed-step components (FixedStepBehaviour) that are started, active and enabled, in the order they were
//      created;
//   3. the physics simulation: every enabled rigid body on an active object that is not kinematic moves
//   (engine/Rigidbody.h);
//   4. the routines waiting for the next fixed step (RoutineWait::NextFixedStep), in the order they were started.
// A receiver or component added during a step first runs in the next step. The runtime's extension, made on
// first use; game time before it was made is not stepped. Main thread only.
//
//     auto registration = FixedStepPass::Of(runtime).Add([this](float step) { m_elapsed += step; });
//     FixedStepPass::Of(runtime).SetStepSeconds(1.0 / 60);

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class FixedStepBehaviour;
class Runtime;

class FixedStepPass
{
public:
    // The step length a new pass starts with.
    static constexpr double kStepSeconds = 0.02;
    // The bounds a step length may be set within.
    static constexpr double kMinStepSeconds = 0.0001;
    static constexpr double kMaxStepSeconds = 1.0;
    // The most game time one frame's pass steps (a third of a second, as a game engine's maximum time step):
    // frames of up to a quarter second, the longest a scripted run takes, still step all of their time.
    static constexpr double kMaxCatchUpSeconds = 1.0 / 3;
    using Receiver = std::function<void(float stepSeconds)>;

    // Undoes its Add when it goes (or at Reset). Undone while its receiver runs (from inside the receiver, or by
    // the destruction of its owner there), the receiver is called no more and its function goes once the call ends.
    class Registration
    {
    public:
        Registration() = default;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        Registration(Registration&& other) noexcept : m_slot(std::move(other.m_slot)) {}
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { Reset(); }
        void Reset();
        [[nodiscard]] bool IsActive() const { return m_slot != nullptr && !m_slot->Removed && m_slot->Call; }

    private:
        friend class FixedStepPass;
        struct Slot
        {
            Receiver Call;
            bool Removed = false; // undone: never called again, dropped after the frame's pass
            bool Calling = false; // its call is running: the function must outlive it
        };
        explicit Registration(std::shared_ptr<Slot> slot) : m_slot(std::move(slot)) {}
        std::shared_ptr<Slot> m_slot;
    };

    explicit FixedStepPass(Runtime& runtime);
    FixedStepPass(const FixedStepPass&) = delete;
    FixedStepPass& operator=(const FixedStepPass&) = delete;

    [[nodiscard]] static FixedStepPass& Of(Runtime& runtime);

    [[nodiscard]] Registration Add(Receiver receiver);
    // The frame's pass (Runtime::Tick calls it): adds the frame's game time and runs the whole steps it holds.
    void Run(double gameSeconds);

    // The length of one step in game seconds.
    [[nodiscard]] double StepSeconds() const { return m_stepSeconds; }
    // From the next step on; a length outside [kMinStepSeconds, kMaxStepSeconds] or not finite is refused with an
    // engine error and the old one stays.
    bool SetStepSeconds(double seconds);
    // Steps run so far (during a step, that step included).
    [[nodiscard]] std::uint64_t Steps() const { return m_steps; }
    // The game time counted in steps: the summed length of the steps begun so far, so during the first step it is
    // one step's length. What the pass steps on, rather than the frame's game time.
    [[nodiscard]] double FixedTime() const { return m_fixedTime; }
    // Whether a step is running now.
    [[nodiscard]] bool InStep() const { return m_inStep; }
    // The game time the catch-up bound has dropped so far, in seconds.
    [[nodiscard]] double DroppedSeconds() const { return m_droppedSeconds; }

private:
    friend class FixedStepBehaviour;
    void AddBehaviour(FixedStepBehaviour& behaviour);
    void RemoveBehaviour(const FixedStepBehaviour& behaviour);
    void Step(std::size_t receivers, std::size_t behaviours);

    Runtime& m_runtime;
    double m_stepSeconds = kStepSeconds;
    double m_pendingSeconds = 0;
    double m_fixedTime = 0;
    double m_droppedSeconds = 0;
    std::uint64_t m_steps = 0;
    bool m_inStep = false;
    bool m_running = false;
    std::vector<std::shared_ptr<Registration::Slot>> m_receivers;
    // Null where a behaviour went; compacted after each frame's pass.
    std::vector<FixedStepBehaviour*> m_behaviours;
};

} // namespace Ruvadi::Engine
