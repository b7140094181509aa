/*
 * Adds, reads, changes, removes and counts map views by numeric id, sending each call through
 * KestroEntryPoints::Invoke with its slot and a name. Results come back through pointers to zeroed
 * locals, so callers get a plain value and no error.
 */
#pragma once
// Map-view entry points. Stateless; failures leave 0 or an all-zero view.

#include "platform/mirrin/KestroEntryPoints.h"

namespace Corvane::Platform::Mirrin
{

class MapBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "MapBindings";

    [[nodiscard]] static std::int32_t AddView(const Native::ViewPointData& view)
    {
        std::int32_t id = 0;
        // The id is the output and comes first, ahead of the view, which is the input.
        KestroEntryPoints::Invoke(&Table::KestroMapAddView, kLabel, "AddView", &id, &view);
        return id;
    }
    [[nodiscard]] static std::int32_t GetMaxViews() { return Count(&Table::KestroMapGetMaxViews, "GetMaxViews"); }
    [[nodiscard]] static Native::ViewPointData GetView(std::int32_t id)
    {
        Native::ViewPointData view{};
        KestroEntryPoints::Invoke(&Table::KestroMapGetView, kLabel, "GetView", id, &view);
        return view;
    }
    [[nodiscard]] static std::int32_t GetViewCount() { return Count(&Table::KestroMapGetViewCount, "GetViewCount"); }
    static void RemoveView(std::int32_t id)
    {
        KestroEntryPoints::Invoke(&Table::KestroMapRemoveView, kLabel, "RemoveView", id);
    }
    static void SetView(std::int32_t id, const Native::ViewPointData& view)
    {
        KestroEntryPoints::Invoke(&Table::KestroMapSetView, kLabel, "SetView", id, &view);
    }

private:
    // Serves the two count queries, whose slots both take a single pointer to a 32-bit integer.
    template <typename Fn> static std::int32_t Count(Fn Table::*slot, std::string_view operation)
    {
        std::int32_t count = 0;
        KestroEntryPoints::Invoke(slot, kLabel, operation, &count);
        return count;
    }
};

} // namespace Corvane::Platform::Mirrin
