#pragma once
// The engine's fixed-step pass: steps of 0.02 s of game time, as many in a frame as the game time that has passed
// allows (none in a frame shorter than a step, several after a long one), run after Start and before the frame's
// UI events and Update (docs/EngineUI.md). A receiver is called once a step with the step's length, in the order
// receivers were added; one added during a step first runs in the next frame. The runtime's extension, made on
// first use; game time before it was made is not stepped. Main thread only.
//
//     auto registration = FixedStepPass::Of(runtime).Add([this](float step) { m_elapsed += step; });

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class FixedStepPass
{
public:
    static constexpr double kStepSeconds = 0.02;
    using Receiver = std::function<void(float stepSeconds)>;

    // Undoes its Add when it goes (or at Reset).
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
        [[nodiscard]] bool IsActive() const { return m_slot != nullptr && *m_slot != nullptr; }

    private:
        friend class FixedStepPass;
        explicit Registration(std::shared_ptr<Receiver> slot) : m_slot(std::move(slot)) {}
        std::shared_ptr<Receiver> m_slot;
    };

    explicit FixedStepPass(Runtime& runtime);
    FixedStepPass(const FixedStepPass&) = delete;
    FixedStepPass& operator=(const FixedStepPass&) = delete;

    [[nodiscard]] static FixedStepPass& Of(Runtime& runtime);

    [[nodiscard]] Registration Add(Receiver receiver);
    // The frame's pass (Runtime::Tick calls it): adds the frame's game time and runs the whole steps it holds.
    void Run(double gameSeconds);
    // Steps run so far.
    [[nodiscard]] std::uint64_t Steps() const { return m_steps; }

private:
    Runtime& m_runtime;
    double m_pendingSeconds = 0;
    std::uint64_t m_steps = 0;
    std::vector<std::shared_ptr<Receiver>> m_receivers;
};

} // namespace Ruvadi::Engine
