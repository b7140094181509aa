/*
 * Cuts a list into fixed pages, draws the arrows that move through them, and writes numbers in
 * comma groups. A caller runs Draw first and then loops from First to Last, because Draw may
 * change the page.
 */
#include "samples/devpanels/DbgPager.h"

#include "core/Format.h"
#include "engine/GuiRecorder.h"

#include <algorithm>

namespace Ruvadi::App
{

int DbgPager::PageCount(std::size_t count)
{
    return static_cast<int>((count + PAGE_SIZE - 1) / PAGE_SIZE);
}

std::size_t DbgPager::Last(int page, std::size_t count)
{
    return std::min(count, First(page + 1));
}

void DbgPager::Draw(Engine::GuiRecorder& gui, int& page, std::size_t count)
{
    const bool canGoBack = page > 0;
    gui.SetColor(canGoBack ? DbgTints::kGreen : DbgTints::kRed);
    // Button comes first in the test, so the arrow is drawn even when it cannot move.
    if (gui.Button("◀") && canGoBack)
        --page;
    gui.SetColor(DbgTints::kWhite);
    gui.Label(Core::Format("Page: {0} of {1}", page + 1, PageCount(count)));
    const bool canGoOn = First(page + 1) < count;
    gui.SetColor(canGoOn ? DbgTints::kGreen : DbgTints::kRed);
    if (gui.Button("▶") && canGoOn)
        ++page;
    gui.SetColor(DbgTints::kWhite);
    page = std::max(page, 0);
    // Steps back after the list shrank: page index 5 with 250 entries ends at index 2, as First(2)
    // is 200.
    while (page > 0 && count < First(page))
        --page;
}

std::string GroupedNumber(std::int64_t value)
{
    const bool negative = value < 0;
    // Negated as unsigned, so the lowest int64 value does not overflow.
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    // Appended piece by piece: g++ 12 takes a literal put before a temporary string for an overlapping copy.
    std::string grouped = negative ? "-" : "";
    // 1234567 has 7 digits, so the first group takes 1 and the rest follow in threes.
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (std::size_t i = lead; i < digits.size(); i += 3)
    {
        grouped += ',';
        grouped.append(digits, i, 3);
    }
    return grouped;
}

} // namespace Ruvadi::App
