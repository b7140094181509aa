/*
 * Checks the per-type service slot: setting, swapping for a time, clearing, and requiring a
 * service that may be absent. The slots are shared by the whole process, so the fixture empties
 * both that it uses after each test. A clock returning a fixed number shows which instance is
 * installed, and its counter shows whether the slot disposed it.
 */
#include "core/Singleton.h"

#include "engine/EngineLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string_view>

namespace Ruvadi::Core
{
namespace
{

class IClockService
{
public:
    virtual ~IClockService() = default;
    [[nodiscard]] virtual int Now() const = 0;
};

class FixedClock final : public IClockService
{
public:
    explicit FixedClock(int now) : m_now(now) {}
    [[nodiscard]] int Now() const override { return m_now; }
    // Not part of the interface; the slot of the concrete type calls it on Clear, and the count
    // exposes a repeated or unwanted call.
    void Dispose() { ++Disposed; }
    int Disposed = 0;

private:
    int m_now;
};

class SingletonSlot : public testing::Test
{
protected:
    void TearDown() override
    {
        // Replacing a service through Set does not dispose it, so this empties the slot without
        // touching the counters.
        Singleton<IClockService>::Set(nullptr);
        Singleton<FixedClock>::Set(nullptr);
    }
};

TEST_F(SingletonSlot, IsEmptyUntilSetAndReplacedWithoutDisposing)
{
    EXPECT_EQ(Singleton<IClockService>::Get(), nullptr);
    auto first = std::make_shared<FixedClock>(1);
    Singleton<FixedClock>::Set(first);
    Singleton<FixedClock>::Set(std::make_shared<FixedClock>(2));
    EXPECT_EQ(Singleton<FixedClock>::Get()->Now(), 2);
    // The test still owns the first clock, so it can be inspected after being replaced.
    EXPECT_EQ(first->Disposed, 0);
}

TEST_F(SingletonSlot, NestedTempSwapsUndoInReverseOrder)
{
    Singleton<IClockService>::Set(std::make_shared<FixedClock>(1));
    {
        auto outer = Singleton<IClockService>::Temp(std::make_shared<FixedClock>(2));
        {
            // This clock is lent by reference, so it must outlive the swap. Declared first, it is
            // destroyed last, after inner has put clock 2 back.
            FixedClock borrowed(3);
            auto inner = Singleton<IClockService>::Temp(borrowed);
            EXPECT_EQ(Singleton<IClockService>::Get()->Now(), 3);
        }
        EXPECT_EQ(Singleton<IClockService>::Get()->Now(), 2);
        // Ends the swap ahead of its scope. The later destructor must then leave the slot alone,
        // as the check after the block confirms.
        outer.Dispose();
        EXPECT_EQ(Singleton<IClockService>::Get()->Now(), 1);
        outer.Dispose(); // a second dispose changes nothing
        EXPECT_EQ(Singleton<IClockService>::Get()->Now(), 1);
    }
    EXPECT_EQ(Singleton<IClockService>::Get()->Now(), 1);
}

TEST_F(SingletonSlot, ClearDisposesOnceAndEmpties)
{
    auto clock = std::make_shared<FixedClock>(5);
    Singleton<FixedClock>::Set(clock);
    Singleton<FixedClock>::Clear();
    // The slot is already empty, so the second Clear finds nothing to dispose and the count stays
    // at 1.
    Singleton<FixedClock>::Clear();
    EXPECT_EQ(clock->Disposed, 1);
    EXPECT_EQ(Singleton<FixedClock>::Get(), nullptr);
}

TEST_F(SingletonSlot, SlotsOfDifferentTypesAreIndependent)
{
    Singleton<FixedClock>::Set(std::make_shared<FixedClock>(9));
    // The slot is chosen by the exact type asked for; that FixedClock implements IClockService
    // does not fill the interface's slot.
    EXPECT_EQ(Singleton<IClockService>::Get(), nullptr);
}

TEST_F(SingletonSlot, RequireHandsOutTheInstalledService)
{
    FixedClock clock(42);
    const auto swap = Singleton<IClockService>::Temp(clock);
    EXPECT_EQ(&Singleton<IClockService>::Require(), &clock);
    EXPECT_EQ(Singleton<IClockService>::Require().Now(), 42);
}

using SingletonSlotDeathTest = SingletonSlot;

// GoogleTest runs suites whose names end in DeathTest before the others, which is the reason for
// the alias.
TEST_F(SingletonSlotDeathTest, RequireOnAnEmptySlotNamesTheInterfaceAndStops)
{
    // In this style the child process starts the test binary afresh instead of continuing from a
    // fork, which matters when threads may be running. The statement runs only in the child, so
    // the replaced console writer does not affect later tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The log's console is standard output; the dying process writes it to standard error for the check.
    EXPECT_DEATH(
        {
            (void)Engine::EngineLog::SetConsoleWriter(
                [](Engine::LogType, std::string_view line)
                { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
            (void)Singleton<IClockService>::Require();
        },
        "service .*IClockService is not installed");
}

} // namespace
} // namespace Ruvadi::Core
