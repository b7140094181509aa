#pragma once
// The age gate: the player's country, its minimum age, and whether a birth date passes it. Main thread.

#include <chrono>
#include <string>

namespace Corvane::Platform::Auth
{

class IAgeGate
{
public:
    virtual ~IAgeGate() = default;
    virtual void InitializeAgeGate() = 0;
    [[nodiscard]] virtual std::string CountryCode() const = 0;
    [[nodiscard]] virtual int MinimumAge() const = 0;
    [[nodiscard]] virtual bool AgeGatePassed(std::chrono::year_month_day birthdate) const = 0;
};

} // namespace Corvane::Platform::Auth
