/*
 * Renders byte ranges as hex text and applies settings across scene objects. The one-argument dump
 * delegates to the ranged one, which checks its arguments before reading a byte. The tree walks
 * recurse through child transforms, parent first.
 */
#include "core/MiscHelper.h"

#include <cstdio>

namespace Ruvadi::Core
{

std::string MiscHelper::HexDump(std::span<const std::uint8_t> data)
{
    auto dump = HexDump(data, 0, data.size(), 16);
    return dump ? std::move(dump.Value()) : std::string();
}

Result<std::string> MiscHelper::HexDump(std::span<const std::uint8_t> data, std::size_t ofs, std::size_t length,
                                        int numCol)
{
    // Tested first, so an empty range succeeds even with a bad offset or column count.
    if (length == 0)
        return std::string("<empty>");
    if (numCol < 1)
        return Result<std::string>::Fail(ErrorCode::InvalidInput, "HexDump needs at least one column");
    // Testing ofs first keeps the subtraction from wrapping; comparing with the remainder avoids
    // an overflowing ofs + length.
    if (ofs > data.size() || length > data.size() - ofs)
        return Result<std::string>::Fail(ErrorCode::InvalidInput, "HexDump range lies outside the data");
    const auto columns = static_cast<std::size_t>(numCol);
    const std::size_t end = ofs + length;
    std::string out;
    char cell[24];
    // With ofs 18 and 16 columns, the first row starts at 16, is labelled 0010 and leaves its
    // first two cells blank.
    for (std::size_t row = ofs - ofs % columns; row < end; row += columns)
    {
        std::snprintf(cell, sizeof(cell), "%04zX", row);
        out += cell;
        for (std::size_t i = row; i < row + columns; ++i)
        {
            if (i >= ofs && i < end)
            {
                std::snprintf(cell, sizeof(cell), " %02X", data[i]);
                out += cell;
            }
            else
                out += "   ";
        }
        out += ' ';
        for (std::size_t i = row; i < row + columns; ++i)
        {
            if (i < ofs || i >= end)
                out += ' ';
            else if (data[i] < 0x20 || data[i] >= 0x80)
                out += '.';
            else
                out += static_cast<char>(data[i]);
        }
        out += '\n';
    }
    return out;
}

void MiscHelper::SetChildrenEnabled(Engine::GameObject& go, bool enabled)
{
    for (const auto& component : go.Components())
        component->SetEnabled(enabled);
    // An inactive child is skipped with its whole subtree; the starting object's own active state
    // is not tested.
    for (const Engine::Transform* child : go.GetTransform().Children())
        if (child->Owner().ActiveSelf())
            SetChildrenEnabled(child->Owner(), enabled);
}

void MiscHelper::SetLayerRecursively(Engine::GameObject* g, int layer)
{
    if (g == nullptr)
        return;
    g->SetLayer(layer);
    // A copy: nothing here changes the hierarchy, but the walk must not depend on that.
    const auto children = g->GetTransform().Children();
    for (const Engine::Transform* child : children)
        SetLayerRecursively(&child->Owner(), layer);
}

// Overloads are chosen by static type: a camera passed as a Component reference lands here and
// only its flag is copied.
void MiscHelper::CopyFrom(Engine::Component& dst, const Engine::Component& src)
{
    dst.SetEnabled(src.Enabled());
}

void MiscHelper::CopyFrom(Engine::Camera& dst, const Engine::Camera& src)
{
    dst.SetEnabled(src.Enabled());
    dst.CopyFrom(src);
    dst.SetAspect(src.Aspect());
}

} // namespace Ruvadi::Core
