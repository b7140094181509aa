#include "engine/FixedStepPass.h"

#include "engine/EngineLog.h"
#include "engine/FixedStepBehaviour.h"
#include "engine/PhysicsWorld.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// The engine's fault boundary: a callback that throws is reported and the pass goes on.
template <typename Call> void Guarded(Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        EngineLog::ReportUnhandledException(e.what(), "fixed step");
    }
    catch (...)
    {
        EngineLog::ReportUnhandledException("unknown exception", "fixed step");
    }
}

} // namespace

FixedStepPass::Registration& FixedStepPass::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other)
    {
        Reset();
        m_slot = std::move(other.m_slot);
    }
    return *this;
}

void FixedStepPass::Registration::Reset()
{
    if (!m_slot)
        return;
    m_slot->Removed = true;
    // A receiver undone from inside its own call keeps its function (and what it holds) until the call returns.
    if (!m_slot->Calling)
        m_slot->Call = nullptr;
    m_slot.reset();
}

FixedStepPass::FixedStepPass(Runtime& runtime) : m_runtime(runtime) {}

FixedStepPass& FixedStepPass::Of(Runtime& runtime)
{
    return runtime.Extension<FixedStepPass>();
}

FixedStepPass::Registration FixedStepPass::Add(Receiver receiver)
{
    auto slot = std::make_shared<Registration::Slot>();
    slot->Call = std::move(receiver);
    m_receivers.push_back(slot);
    return Registration(std::move(slot));
}

bool FixedStepPass::SetStepSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds < kMinStepSeconds || seconds > kMaxStepSeconds)
    {
        EngineLog::Write(LogType::Error, "fixed step: a step of " + std::to_string(seconds) +
                                             " s is refused; it stays " + std::to_string(m_stepSeconds) + " s");
        return false;
    }
    m_stepSeconds = seconds;
    return true;
}

void FixedStepPass::AddBehaviour(FixedStepBehaviour& behaviour)
{
    m_behaviours.push_back(&behaviour);
}

void FixedStepPass::RemoveBehaviour(const FixedStepBehaviour& behaviour)
{
    const auto found = std::find(m_behaviours.begin(), m_behaviours.end(), &behaviour);
    if (found == m_behaviours.end())
        return;
    if (m_running)
        *found = nullptr; // the pass walks the list by index: dropped after it
    else
        m_behaviours.erase(found);
}

void FixedStepPass::Run(double gameSeconds)
{
    if (m_running || !std::isfinite(gameSeconds) || gameSeconds <= 0.0)
        return;
    // A little slack, so that frames of exactly one step are not one step short by rounding.
    constexpr double kSlack = 1e-9;
    m_pendingSeconds += gameSeconds;
    const double most = std::max(kMaxCatchUpSeconds, m_stepSeconds) + kSlack;
    if (m_pendingSeconds > most)
    {
        m_droppedSeconds += m_pendingSeconds - most;
        m_pendingSeconds = most;
    }
    m_running = true;
    while (m_pendingSeconds + kSlack >= m_stepSeconds)
    {
        m_pendingSeconds = std::max(0.0, m_pendingSeconds - m_stepSeconds);
        // What was added during an earlier step joins from this one; what is added during this one waits.
        Step(m_receivers.size(), m_behaviours.size());
    }
    m_running = false;
    std::erase_if(m_receivers, [](const auto& receiver) { return receiver->Removed; });
    std::erase(m_behaviours, nullptr);
}

void FixedStepPass::Step(std::size_t receivers, std::size_t behaviours)
{
    m_inStep = true;
    ++m_steps;
    m_fixedTime += m_stepSeconds;
    const auto step = static_cast<float>(m_stepSeconds);
    for (std::size_t i = 0; i < receivers; ++i)
    {
        // Held for the call: the receiver may add others, which moves the list, or undo its own registration.
        const std::shared_ptr<Registration::Slot> receiver = m_receivers[i];
        if (receiver->Removed || !receiver->Call)
            continue;
        receiver->Calling = true;
        Guarded([&] { receiver->Call(step); });
        receiver->Calling = false;
        if (receiver->Removed)
            receiver->Call = nullptr;
    }
    for (std::size_t i = 0; i < behaviours; ++i)
    {
        FixedStepBehaviour* behaviour = m_behaviours[i];
        if (behaviour != nullptr && !behaviour->IsDestroyed() && behaviour->m_started &&
            behaviour->IsActiveAndEnabled())
            Guarded([&] { behaviour->FixedStep(step); });
    }
    if (auto* world = m_runtime.FindExtension<PhysicsWorld>())
        Guarded([&] { world->Simulate(step); });
    if (auto* scheduler = m_runtime.FindExtension<RoutineScheduler>())
        scheduler->ResumeFixedStep();
    m_inStep = false;
}

} // namespace Ruvadi::Engine
