#pragma once
// The machine's clocks: steady time for frames, system time for instants.

#include "engine/IClock.h"

namespace Ruvadi::Engine
{

class SystemClock final : public IClock
{
public:
    [[nodiscard]] double MonotonicSeconds() const override;
    [[nodiscard]] std::int64_t UnixMillis() const override;
};

} // namespace Ruvadi::Engine
