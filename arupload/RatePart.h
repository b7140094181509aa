#pragma once
// The Rate part of a derived native rate (combined, application, unlimited, pending-bytes): the same object seen as
// a Rate, through the derived class's up-cast. An owning handle keeps the up-cast's reference of its own; a borrowed
// one gives it straight back and only sees the object. Any thread.

#include "arupload/NativeCall.h"

namespace Chaffwind
{

template <auto AsRate, typename Native>
[[nodiscard]] ChaffwindRate* RatePartOf(Native* rate, bool owns, const char* operation)
{
    if (rate == nullptr)
        return nullptr;
    auto* part = Logged<AsRate>(operation, rate);
    if (!owns && part != nullptr)
    {
        ChaffwindLibrary::Entries().Rate_release(part);
        PendingFailure::LogIfPending("Rate.Dispose");
    }
    return part;
}

} // namespace Chaffwind
