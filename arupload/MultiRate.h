#pragma once
// The rate that stands for several rates at once: the native upload library builds it from a list of rates
// (keeping its own reference to each member, in the list's order) and decides its tickets; this side makes it,
// lends chunk requests to its claims and owns its two handles (the combined rate and its Rate part). Nothing here
// keeps it alive for a session: the session's own reference does. Any thread.
//
//     std::vector<Chaffwind::Rate*> rates = {&unlimited};
//     auto combined = Chaffwind::MultiRate::createMultiRate(&rates);

#include "arupload/LibraryRate.h"
#include "arupload/RateVector.h"

#include <memory>
#include <vector>

namespace Chaffwind
{

class MultiRate final : public LibraryRate<MultiRateTraits>
{
public:
    // A new list of the array's rates in array order (one native append each), then the list form; the list goes
    // afterwards. A null array fails naming "c" before anything reaches the library.
    [[nodiscard]] static std::unique_ptr<MultiRate> createMultiRate(const std::vector<Rate*>* c);
    // The combined rate over the list's current members; null when the library makes none.
    [[nodiscard]] static std::unique_ptr<MultiRate> createMultiRate(const RateVector& innerRates);

    MultiRate(ChaffwindMultiRate* cPtr, bool cMemoryOwn) : LibraryRate(cPtr, cMemoryOwn) {}
};

} // namespace Chaffwind
