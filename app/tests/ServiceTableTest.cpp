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

    template <typename TInterface, typename TService> ServiceTable::Row Row(std::string name, bool fail = false)
    {
        return {name,
                [this, name, fail]() -> Core::Result<void>
                {
                    if (fail)
                        return Core::Result<void>::Fail(Core::ErrorCode::Internal, "cannot start");
                    Steps.push_back("install " + name);
                    Core::Singleton<TInterface>::Set(std::make_shared<TService>());
                    return Core::Result<void>::Ok();
                },
                [this, name]
                {
                    // What a service is built on must still be there when it goes.
                    Steps.push_back("clear " + name +
                                    (Core::Singleton<IFirst>::Get() != nullptr ? " (first there)" : " (first gone)"));
                    Core::Singleton<TInterface>::Set(nullptr);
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
    EXPECT_EQ(recorder.Steps, (std::vector<std::string>{"install first", "install second", "clear second (first there)",
                                                        "clear first (first there)"}));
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
    table.ClearAll();
    table.ClearAll(); // a second clear has nothing left to do
    EXPECT_EQ(recorder.Steps, (std::vector<std::string>{"install first", "clear first (first there)"}));
}

} // namespace
} // namespace Ruvadi::App
