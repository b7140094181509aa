#pragma once
// A clock that stands still, for the quest tracker's tests and benchmark: the rows' tweens stamp their starts with
// it. Test-only; main thread.

#include "state/api/IClockManager.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Progression::QuestTracker::Testing
{

class StillClock final : public State::IClockManager
{
public:
    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return 1'800'000'000; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return 1'800'000'000'000; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }
};

} // namespace Ruvadi::Progression::QuestTracker::Testing
