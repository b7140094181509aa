#pragma once
// Colours packed as 0xAARRGGBB integers.

#include "engine/Color.h"
#include "engine/Color32.h"

#include <cstdint>

namespace Ruvadi::Core
{

class ColorHelper
{
public:
    [[nodiscard]] static Engine::Color32 ConvertIntToColor32(std::int32_t value);
    [[nodiscard]] static std::int32_t ConvertColor32ToInt(Engine::Color32 color);
    // r, g, b from the value; alpha always 255.
    [[nodiscard]] static Engine::Color32 ConvertIntToColor(std::int32_t value);
    // Each channel times 255, truncated toward zero; alpha dropped (top byte 0).
    [[nodiscard]] static std::int32_t ConvertColorToInt(Engine::Color color);
};

} // namespace Ruvadi::Core
