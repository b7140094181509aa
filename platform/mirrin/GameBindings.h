#pragma once
// The per-frame entity drain and the in-view query. Stateless.

#include "platform/mirrin/KestroEntryPoints.h"

namespace Corvane::Platform::Mirrin
{

class GameBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "GameBindings";

    // The plug-in calls the three callbacks only during this call, on this thread. Returns the updates left.
    static std::int32_t ProcessEvents(Native::GameEventDelegateType onEvent, Native::ByteAllocatorDelegateType allocate,
                                      Native::DeallocatorDelegateType deallocate)
    {
        std::int32_t updatesLeft = 0;
        KestroEntryPoints::Invoke(&Table::KestroServerProcessEvents, kLabel, "ProcessEvents", onEvent, allocate,
                                  deallocate, &updatesLeft);
        return updatesLeft;
    }
    static void FindEntitiesInView(std::int32_t viewId)
    {
        KestroEntryPoints::Invoke(&Table::KestroGameFindEntitiesInView, kLabel, "FindEntitiesInView", viewId);
    }
};

} // namespace Corvane::Platform::Mirrin
