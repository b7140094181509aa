#pragma once
// The named styles of the texts' rich-text sheet, which the game's content sets: "upgradePos" (a stat that rises,
// green) and "upgradeNeg" (a stat that falls, red), the styles the item comparisons open. Installed at boot in the
// runtime's font registry. Main thread only.

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class TextStyles
{
public:
    struct Row
    {
        std::string_view Name;
        std::string_view Opening;
        std::string_view Closing;
    };
    static constexpr std::array<Row, 2> kStyles = {{
        {"upgradePos", "<color=#28AA3C>", "</color>"}, // (40, 170, 60)
        {"upgradeNeg", "<color=#C82828>", "</color>"}, // (200, 40, 40)
    }};

    // The boot method: sets each style of the sheet in the runtime's font registry.
    static void Apply();
};

} // namespace Ruvadi::App
