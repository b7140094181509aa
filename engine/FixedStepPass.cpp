#include "engine/FixedStepPass.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Ruvadi::Engine
{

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
    if (m_slot)
        *m_slot = nullptr;
    m_slot.reset();
}

FixedStepPass::FixedStepPass(Runtime& runtime) : m_runtime(runtime) {}

FixedStepPass& FixedStepPass::Of(Runtime& runtime)
{
    return runtime.Extension<FixedStepPass>();
}

FixedStepPass::Registration FixedStepPass::Add(Receiver receiver)
{
    auto slot = std::make_shared<Receiver>(std::move(receiver));
    m_receivers.push_back(slot);
    return Registration(std::move(slot));
}

void FixedStepPass::Run(double gameSeconds)
{
    if (!std::isfinite(gameSeconds) || gameSeconds <= 0.0)
        return;
    m_pendingSeconds += gameSeconds;
    // A little slack, so that frames of exactly one step are not one step short by rounding.
    constexpr double kSlack = 1e-9;
    while (m_pendingSeconds + kSlack >= kStepSeconds)
    {
        m_pendingSeconds = std::max(0.0, m_pendingSeconds - kStepSeconds);
        ++m_steps;
        // Receivers added during the step wait for the next frame; removed ones are skipped and dropped.
        const auto receivers = m_receivers;
        for (const auto& receiver : receivers)
            if (*receiver)
            {
                // The engine's fault boundary: a receiver that throws is reported and the pass goes on.
                try
                {
                    (*receiver)(static_cast<float>(kStepSeconds));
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
        std::erase_if(m_receivers, [](const auto& receiver) { return !*receiver; });
    }
    (void)m_runtime;
}

} // namespace Ruvadi::Engine
