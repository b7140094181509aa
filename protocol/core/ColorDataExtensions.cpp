#include "protocol/core/ColorDataExtensions.h"

#include "protocol/core/Common.msg.h"

#include <array>
#include <cstdint>

namespace Ruvadi::Protos::Common
{
namespace
{

// Indexed by the enum number. Yellow's green and blue are the floats nearest 235/255 and 4/255.
constexpr std::array<ColorRgba, 11> kColors = {{
    {1.0F, 1.0F, 1.0F, 1.0F},                     // White
    {0.0F, 0.0F, 1.0F, 1.0F},                     // Blue
    {0.0F, 0.0F, 0.0F, 0.0F},                     // Clear
    {0.0F, 1.0F, 1.0F, 1.0F},                     // Cyan
    {0.5F, 0.5F, 0.5F, 1.0F},                     // Gray
    {0.0F, 1.0F, 0.0F, 1.0F},                     // Green
    {0.5F, 0.5F, 0.5F, 1.0F},                     // Grey
    {1.0F, 0.0F, 1.0F, 1.0F},                     // Magenta
    {1.0F, 0.0F, 0.0F, 1.0F},                     // Red
    {0.0F, 0.0F, 0.0F, 1.0F},                     // Black
    {1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F}, // Yellow
}};

} // namespace

Protocol::OperationResult<ColorRgba> ConvertToColor(ColorData color)
{
    // Tested as an unsigned number, so every negative number fails as well.
    const auto index = static_cast<std::uint32_t>(static_cast<std::int32_t>(color));
    if (index >= kColors.size())
    {
        return Protocol::OperationResult<ColorRgba>::Failure(Protocol::OperationError::ArgumentOutOfRange,
                                                             "Invalid color mapping");
    }
    return kColors[index];
}

} // namespace Ruvadi::Protos::Common
