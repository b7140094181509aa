// Every row of the boot table says which slots it fills: one real boot of the services owner, with its real rows,
// records what each row filled while it ran, and each row's declaration must be exactly that. The slots a row
// declares as filled later are not filled by the row, and are filled in a guest's whole run.
#include "app/BootTable.h"
#include "app/Services.h"
#include "app/tests/GuestServices.h"
#include "core/BootManager.h"
#include "core/SlotJournal.h"
#include "engine/AppInfo.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

std::string Listed(std::span<const std::string_view> names)
{
    std::string text = "[";
    for (const auto& name : names)
        text += (text.size() > 1 ? ", " : "") + std::string(name);
    return text + "]";
}

std::vector<std::string_view> NamesOf(const Core::SlotJournal& journal)
{
    std::vector<std::string_view> names;
    for (const auto& entry : journal.Entries())
        names.push_back(entry.Name);
    return names;
}

class BootTableSlots : public testing::Test
{
protected:
    void SetUp() override
    {
        AppOptions options;
        m_services = Testing::GuestServices("boot-table-slots", options);
    }
    void TearDown() override
    {
        if (m_services)
            m_services->Clear();
    }

    std::unique_ptr<Services> m_services;
};

TEST_F(BootTableSlots, EachRowFillsExactlyTheSlotsItDeclares)
{
    ASSERT_TRUE(m_services->Install());
    const auto rows = Core::BootManager::Order(BootTable());
    for (std::size_t index = 0; index < rows.size(); ++index)
    {
        const auto& row = rows[index].Method;
        const auto filled = NamesOf(m_services->BootJournal(index));
        EXPECT_TRUE(std::ranges::equal(filled, row.Slots))
            << rows[index].SortKey << " filled " << Listed(filled) << " while it ran, but declares "
            << Listed(row.Slots) << " (app/BootTable.cpp)";
        for (const auto& later : row.LaterSlots)
            EXPECT_EQ(std::ranges::count(filled, later), 0)
                << rows[index].SortKey << " declares " << later << " as filled later, but fills it while it runs";
    }
}

TEST(BootTableLaterSlots, AreFilledInAGuestsRunAfterTheirRows)
{
    // Not by their rows (the case above holds that), and not before the run: ctest runs this suite alone in its
    // process, while a run of the whole program may have filled them in an earlier case.
    std::vector<std::pair<std::string, std::string_view>> later;
    const auto before = Core::SlotJournal::EverFilledSlots();
    for (const auto& pair : Core::BootManager::Order(BootTable()))
        for (const auto& name : pair.Method.LaterSlots)
        {
            later.emplace_back(pair.SortKey, name);
            if (std::ranges::count(before, name) != 0)
                GTEST_SKIP() << name << " was filled by an earlier case of this process: run this suite alone";
        }

    const auto run = Testing::RunGuest(Testing::FreshDataDir("boot-table-later-slots"));
    ASSERT_EQ(run.Exit, 0);

    const auto filled = Core::SlotJournal::EverFilledSlots();
    for (const auto& [row, name] : later)
        EXPECT_EQ(std::ranges::count(filled, name), 1)
            << row << " declares " << name << " as filled later, but a guest's whole run never fills it";
}

} // namespace
} // namespace Ruvadi::App
