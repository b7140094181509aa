/*
 * Builds the combined rate by appending the caller's rates to a temporary native list and passing
 * that list to the library.
 */
#include "arupload/MultiRate.h"

namespace Chaffwind
{

std::unique_ptr<MultiRate> MultiRate::createMultiRate(const std::vector<Rate*>* c)
{
    if (c == nullptr)
        throw NativeFailure(FailureKind::ArgumentNull, "Value cannot be null.", "c");
    RateVector innerRates;
    for (Rate* rate : *c)
        Checked<&ChaffwindEntryPoints::RateVector_add>(RateVector::getCPtr(&innerRates), Rate::getCPtr(rate));
    return createMultiRate(innerRates);
}

std::unique_ptr<MultiRate> MultiRate::createMultiRate(const RateVector& innerRates)
{
    auto* made = ChaffwindLibrary::Entries().MultiRate_create(RateVector::getCPtr(&innerRates));
    // Ownership is taken before a pending failure is raised, so a rate returned along with a
    // failure is still released.
    auto rate = made == nullptr ? nullptr : std::make_unique<MultiRate>(made, true);
    PendingFailure::RaiseIfPending();
    return rate;
}

} // namespace Chaffwind
