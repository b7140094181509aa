#pragma once
// A channel listener as an object. The channel borrows it: the listener keeps the subscription handle (ChList) as a
// member, so it unsubscribes before it goes away. Main thread only.

#include "core/ChListenerResult.h"

namespace Ruvadi::Core
{

template <typename T> class IChListener
{
public:
    virtual ~IChListener() = default;
    virtual ChListenerResult OnChannel(const T& message) = 0;
};

} // namespace Ruvadi::Core
