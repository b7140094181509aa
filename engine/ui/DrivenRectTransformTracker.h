#pragma once
// The record of which rect values a layout controller drives: the controller, the rect and the properties. Cleared
// by the controller at the start of each of its layout steps; the values themselves are still set through the rect.
// Main thread only.

#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{

class RectTransform;

enum class DrivenTransformProperties : std::uint32_t
{
    None = 0,
    AnchoredPositionX = 1u << 1,
    AnchoredPositionY = 1u << 2,
    AnchorMinX = 1u << 3,
    AnchorMinY = 1u << 4,
    AnchorMaxX = 1u << 5,
    AnchorMaxY = 1u << 6,
    SizeDeltaX = 1u << 7,
    SizeDeltaY = 1u << 8,
    PivotX = 1u << 9,
    PivotY = 1u << 10,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    Anchors = AnchorMinX | AnchorMinY | AnchorMaxX | AnchorMaxY,
    SizeDelta = SizeDeltaX | SizeDeltaY,
};

[[nodiscard]] constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b)
{
    return static_cast<DrivenTransformProperties>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

class DrivenRectTransformTracker
{
public:
    struct Entry
    {
        const void* Driver = nullptr;
        const RectTransform* Rect = nullptr;
        DrivenTransformProperties Properties = DrivenTransformProperties::None;
    };

    void Add(const void* driver, const RectTransform& rect, DrivenTransformProperties properties)
    {
        m_entries.push_back({driver, &rect, properties});
    }
    void Clear() { m_entries.clear(); }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return m_entries; }
    // The properties driven on the rect, all entries together.
    [[nodiscard]] DrivenTransformProperties DrivenOn(const RectTransform& rect) const
    {
        auto driven = DrivenTransformProperties::None;
        for (const auto& entry : m_entries)
            if (entry.Rect == &rect)
                driven = driven | entry.Properties;
        return driven;
    }

private:
    std::vector<Entry> m_entries;
};

} // namespace Ruvadi::Engine
