#pragma once
// Elapsed time for the plug-in client's task budget: IElapsedTime, and SteadyClock, the monotonic clock since its
// construction. Tests give the task queue a clock of their own.

#include <chrono>

namespace Corvane::Platform::Mirrin::Tasks
{

class IElapsedTime
{
public:
    virtual ~IElapsedTime() = default;
    [[nodiscard]] virtual double Seconds() const = 0;
    [[nodiscard]] virtual double Milliseconds() const = 0;
};

class SteadyClock final : public IElapsedTime
{
public:
    [[nodiscard]] double Seconds() const override { return Milliseconds() / 1000.0; }
    [[nodiscard]] double Milliseconds() const override
    {
        return std::chrono::duration<double, std::milli>(ElapsedTime()).count();
    }
    [[nodiscard]] std::chrono::steady_clock::duration ElapsedTime() const
    {
        return std::chrono::steady_clock::now() - m_start;
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace Corvane::Platform::Mirrin::Tasks
