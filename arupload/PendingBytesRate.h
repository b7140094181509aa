#pragma once
// A rate bounded by the bytes pending at one named instance of a stage, decided by the native upload library (which
// copies the instance's stage and name when the rate is made). Without a maximum the library applies its own
// default. Any thread.

#include "arupload/LibraryRate.h"

#include <cstdint>

namespace Chaffwind
{

class StageNamedInstance;

class PendingBytesRate final : public LibraryRate<PendingBytesRateTraits>
{
public:
    PendingBytesRate(const StageNamedInstance& stageNamedInstance, std::int64_t maxAllowedPending);
    explicit PendingBytesRate(const StageNamedInstance& stageNamedInstance);
};

} // namespace Chaffwind
