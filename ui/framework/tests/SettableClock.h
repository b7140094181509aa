/*
 * Answers the clock interface from one public number, Seconds, which a test writes directly: the
 * seconds reading returns it and the milliseconds reading multiplies it by 1000, so the two agree.
 * Time stands still until the test changes that number.
 */
#pragma once
// A clock manager whose whole UTC seconds the test sets; the other readings are empty. Test-only.

#include "state/api/IClockManager.h"

#include <cstdint>
#include <string>

namespace Ruvadi::UI::Framework::Testing
{

class SettableClock final : public Ruvadi::State::IClockManager
{
public:
    [[nodiscard]] Ruvadi::State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] Ruvadi::State::ClockDateTime GetNowUtc() const override { return {}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return Seconds; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return Seconds * 1000; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The unsigned subtraction wraps when lhs is the smaller, and the cast turns the wrapped
        // result into a negative number: 5 and 8 give -3.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(Ruvadi::State::ClockDateTime) const override { return 0; }
    [[nodiscard]] Ruvadi::State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }

    std::uint64_t Seconds = 1'700'000'000;
};

} // namespace Ruvadi::UI::Framework::Testing
