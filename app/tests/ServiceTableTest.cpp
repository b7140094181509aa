#include "app/ServiceTable.h"

#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Services that record when they are installed and cleared, and whether what they depend on was still there.
class IFirst
{
public:
    virtual ~IFirst() = default;
};
class ISecond
{
public:
    virtual ~ISecond() = default;
};
class First final : public IFirst
{
};
class Second final : public ISecond
{
};

struct Recorder
{
    std::vector<std::string> Steps;

    // A row that installs TService under TInterface (and, when it fails, fails after filling its slot). It never
    // empties its slot itself: the table does, between the row's Clear and its Release.
    template <typename TInterface, typename TService> ServiceTable::Row Row(std::string name, bool fail = false)
    {
        return {.Name = name,
                .Install = [this, name, fail]() -> Core::Result<void>
                {
                    Steps.push_back("install " + name);
                    Core::Singleton<TInterface>::Set(std::make_shared<TService>());
                    if (fail)
                        return Core::Result<void>::Fail(Core::ErrorCode::Internal, "cannot start");
                    return Core::Result<void>::Ok();
                },
                .Clear =
                    [this, name]
                {
                    // What a service is built on must still be there when it goes.
                    Steps.push_back("clear " + name +
                                    (Core::Singleton<IFirst>::Get() != nullptr ? " (first there)" : " (first gone)") +
                                    (Core::Singleton<TInterface>::Get() != nullptr ? " (own there)" : " (own gone)"));
                },
                .Release =
                    [this, name]
                {
                    Steps.push_back("release " + name +
                                    (Core::Singleton<TInterface>::Get() != nullptr ? " (own there)" : " (own gone)"));
                }};
    }
};

TEST(ServiceTable, InstallsInTheTablesOrderAndClearsInTheReverse)
{
    Recorder recorder;
    {
        ServiceTable table({recorder.Row<IFirst, First>("first"), recorder.Row<ISecond, Second>("second")});
        ASSERT_TRUE(table.InstallAll());
        EXPECT_NE(Core::Singleton<IFirst>::Get(), nullptr);
        EXPECT_NE(Core::Singleton<ISecond>::Get(), nullptr);
    } // the table clears what it installed when it goes
    EXPECT_EQ(recorder.Steps,
              (std::vector<std::string>{"install first", "install second", "clear second (first there) (own there)",
                                        "release second (own gone)", "clear first (first there) (own there)",
                                        "release first (own gone)"}));
    EXPECT_EQ(Core::Singleton<IFirst>::Get(), nullptr);
    EXPECT_EQ(Core::Singleton<ISecond>::Get(), nullptr);
}

TEST(ServiceTable, AFailedRowStopsTheInstallNamesItselfAndLeavesOnlyTheRowsBeforeItToClear)
{
    Recorder recorder;
    ServiceTable table({recorder.Row<IFirst, First>("first"), recorder.Row<ISecond, Second>("second", true)});
    const auto installed = table.InstallAll();
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.Error().Message, "second: cannot start");
    EXPECT_EQ(table.InstalledCount(), 1u);
    // What the failed row filled before it failed is emptied at once, not left for a later run to find.
    EXPECT_EQ(Core::Singleton<ISecond>::Get(), nullptr);
    EXPECT_NE(Core::Singleton<IFirst>::Get(), nullptr);
    table.ClearAll();
    table.ClearAll(); // a second clear has nothing left to do
    EXPECT_EQ(Core::Singleton<IFirst>::Get(), nullptr);
    EXPECT_EQ(recorder.Steps,
              (std::vector<std::string>{"install first", "install second", "clear second (first there) (own there)",
                                        "release second (own gone)", "clear first (first there) (own there)",
                                        "release first (own gone)"}));
}

} // namespace
} // namespace Ruvadi::App
