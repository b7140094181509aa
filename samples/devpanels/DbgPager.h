#pragma once
// The pager row of the developer panels: "◀", "Page: N of M", "▶", 100 entries a page. An arrow that can move is
// green and moves the page when pressed; one that cannot is red. The page is then kept inside the entries. Also the
// panels' shared tints and number text. Main thread only, inside a GUI pass.

#include "engine/Color.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{
class GuiRecorder;
}

namespace Ruvadi::App
{

struct DbgTints
{
    static constexpr Engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kYellow{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
};

class DbgPager
{
public:
    static constexpr int PAGE_SIZE = 100;

    // Draws the row and moves or keeps `page` for `count` entries.
    static void Draw(Engine::GuiRecorder& gui, int& page, std::size_t count);
    // Pages for that many entries, rounded up (0 for none).
    [[nodiscard]] static int PageCount(std::size_t count);
    // The entries [first, last) of the page.
    [[nodiscard]] static std::size_t First(int page) { return static_cast<std::size_t>(page) * PAGE_SIZE; }
    [[nodiscard]] static std::size_t Last(int page, std::size_t count);
};

// Whole bytes with thousands grouped by commas ("1,234,567").
[[nodiscard]] std::string GroupedNumber(std::int64_t value);

} // namespace Ruvadi::App
