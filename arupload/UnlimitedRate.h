#pragma once
// A rate without limit, decided by the native upload library: every claim is granted. Any thread.

#include "arupload/LibraryRate.h"

namespace Chaffwind
{

class UnlimitedRate final : public LibraryRate<UnlimitedRateTraits>
{
public:
    UnlimitedRate();
};

} // namespace Chaffwind
