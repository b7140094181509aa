/*
 * Makes the rate in the native library, with or without a caller's maximum, and passes its address
 * to the LibraryRate base as owned; Checked raises a reported failure first, so no half-made rate
 * is wrapped.
 */
#include "arupload/PendingBytesRate.h"

#include "arupload/StageNamedInstance.h"

namespace Chaffwind
{

PendingBytesRate::PendingBytesRate(const StageNamedInstance& stageNamedInstance, std::int64_t maxAllowedPending)
    : LibraryRate(Checked<&ChaffwindEntryPoints::PendingBytesRate_new>(StageNamedInstance::getCPtr(&stageNamedInstance),
                                                                       maxAllowedPending),
                  true)
{
}

PendingBytesRate::PendingBytesRate(const StageNamedInstance& stageNamedInstance)
    : LibraryRate(
          Checked<&ChaffwindEntryPoints::PendingBytesRate_newDefault>(StageNamedInstance::getCPtr(&stageNamedInstance)),
          true)
{
}

} // namespace Chaffwind
