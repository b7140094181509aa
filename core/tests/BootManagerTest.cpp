#include "core/BootManager.h"

#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/SlotJournal.h"
#include "core/TypeName.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

struct KeyCase
{
    const char* Name;
    const char* Before;
    const char* After;
};

class BootKeyOrder : public testing::TestWithParam<KeyCase>
{
};

// Both directions are compared, because a comparison used for sorting must change its sign when
// its arguments are swapped. A plain byte comparison would fail some rows: 'R' sorts before 'l' in
// ASCII, which would put AR ahead of Allowance, and "UI" ahead of "ui".
TEST_P(BootKeyOrder, OrdersKeysAlphabeticallyWithoutRegardToCaseFirst)
{
    EXPECT_LT(BootManager::CompareKeys(GetParam().Before, GetParam().After), 0);
    EXPECT_GT(BootManager::CompareKeys(GetParam().After, GetParam().Before), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BootKeyOrder,
    testing::Values(
        KeyCase{"LowerBeforeUpperLetterLater", "Ruvadi.Allowance.AllowanceManager:Create",
                "Ruvadi.AR.ARManager:Create"},
        KeyCase{"BareTypeName", "CharacterParamsLoader:Create", "Ruvadi.Addressables.AddressablesManager:Create"},
        KeyCase{"DotBeforeLetters", "Ruvadi.Map.MapManager:Create", "Ruvadi.MapAvatar.MapAvatarManager:Create"},
        KeyCase{"ColonBeforeLetters", "Ruvadi.Core.X:Create", "Ruvadi.Core.XY:Create"},
        KeyCase{"DigitsBeforeLetters", "Ruvadi.Avatar2.AvatarManager:Create", "Ruvadi.AvatarX.AvatarManager:Create"},
        KeyCase{"SameLettersLowerCaseFirst", "Ruvadi.ui.Thing:Create", "Ruvadi.UI.Thing:Create"},
        KeyCase{"ShorterPrefixFirst", "Ruvadi.Core.Log:Create", "Ruvadi.Core.Log:CreateLate"}),
    [](const auto& info) { return std::string(info.param.Name); });

std::vector<std::string>* g_calls = nullptr; // the boot methods are plain functions; the test points this at its log

// The number is a template argument because a plain function pointer cannot carry captured state;
// each N gives a distinct function that logs its own number.
template <int N> void Record()
{
    g_calls->push_back(std::to_string(N));
}

void Throw()
{
    // Logged before the throw, so the test can tell a method that ran and failed from one that was
    // not reached.
    g_calls->push_back("throw");
    throw std::runtime_error("manager failed");
}

// Slots that boot methods fill.
struct Weather
{
    int Degrees = 0;
};
struct Tide
{
    int Metres = 0;
};

void FillWeather()
{
    Singleton<Weather>::Set(std::make_shared<Weather>());
}

// Sets Tide before Weather; the journal test expects its entries in this order.
void FillTideAndWeather()
{
    Singleton<Tide>::Set(std::make_shared<Tide>());
    Singleton<Weather>::Set(std::make_shared<Weather>());
}

void FillsNothing() {}

// The result holds views, not copies, so the names are compared before the journals are cleared.
std::vector<std::string_view> NamesOf(const SlotJournal& journal)
{
    std::vector<std::string_view> names;
    for (const auto& entry : journal.Entries())
        names.push_back(entry.Name);
    return names;
}

class RecordingSystemManager final : public ISystemManager
{
public:
    void Register(std::string_view, ISystem&) override {}
    void AddDependency(ISystem&, std::string_view) override {}
    void Keep(std::shared_ptr<ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<ISystem>> Kept; // the systems no slot holds, kept as the real one does
    bool IsBusy() const override { return false; }
    // Counts the call and does not invoke the callback, so a boot that waited for the systems to
    // finish starting would not return here.
    void Startup(OnDone) override { ++Startups; }
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    std::vector<SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    bool IsStopping() const override { return false; }
    std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}
    int Startups = 0;
};

// Points the global log at this test's own vector and puts the recording manager into the
// singleton slot. m_swap must stay declared after m_systems: members are destroyed in reverse
// order, so the swap ends while the manager it refers to still exists.
class Boot : public testing::Test
{
protected:
    void SetUp() override { g_calls = &m_calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> m_calls;
    RecordingSystemManager m_systems;
    Singleton<ISystemManager>::Restore m_swap = Singleton<ISystemManager>::Temp(m_systems);
};

// The table is deliberately out of order. Priority -1 runs first, then the two zeros by key
// (SystemManager before UpdateManager), then ExecOnBoot::First, which ranks after 0, and last the
// Default group. Within that group Allowance precedes AR, and ARManager:Alpha precedes
// ARManager:Create because the method name is part of the key, giving 6, 8, 7, 5.
TEST_F(Boot, RunsEachMethodOnceByPriorityThenKeyThenStartsTheSystems)
{
    const BootMethod table[] = {
        {"Ruvadi.UI.UIManager", "Create", ExecOnBoot::Default, &Record<5>},
        {"Ruvadi.Core.UpdateManager", "Create", 0, &Record<3>},
        {"Ruvadi.Core.LogGroup", "RegisterLogHandler", -1, &Record<1>},
        {"Ruvadi.Core.SystemManager", "Create", 0, &Record<2>},
        {"Ruvadi.Triggers.TriggerManager", "Create", ExecOnBoot::First, &Record<4>},
        {"Ruvadi.Allowance.AllowanceManager", "Create", ExecOnBoot::Default, &Record<6>},
        {"Ruvadi.AR.ARManager", "Create", ExecOnBoot::Default, &Record<7>},
        {"Ruvadi.AR.ARManager", "Alpha", ExecOnBoot::Default, &Record<8>},
    };
    ASSERT_TRUE(BootManager::BeforeSceneLoad(table));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"1", "2", "3", "4", "6", "8", "7", "5"}));
    EXPECT_EQ(m_systems.Startups, 1);
}

// The exception does not leave BeforeSceneLoad: it becomes a failed result that names the method
// by its key, and its text is logged once. Neither the later method nor the system startup may
// follow.
TEST_F(Boot, ThrowingMethodEndsTheBootBeforeLaterMethodsAndTheSystems)
{
    Testing::LogCapture capture;
    const BootMethod table[] = {
        {"A.First", "Create", 0, &Record<1>},
        {"B.Broken", "Create", 1, &Throw},
        {"C.Later", "Create", 2, &Record<3>},
    };
    const auto result = BootManager::BeforeSceneLoad(table);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().Message.find("B.Broken:Create"), std::string::npos);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"1", "throw"}));
    EXPECT_EQ(m_systems.Startups, 0);
    EXPECT_EQ(capture.Containing("manager failed").size(), 1u);
}

// Journals are matched by run order, not by table row: C.Both is the first row but has priority 2,
// so its slots belong in journals[2]. B.Nothing still takes up journals[1], which stays empty.
TEST_F(Boot, EachMethodFillsTheJournalOfItsPlaceInTheRunOrder)
{
    const BootMethod table[] = {
        {"C.Both", "Create", 2, &FillTideAndWeather},
        {"A.Weather", "Create", 0, &FillWeather},
        {"B.Nothing", "Create", 1, &FillsNothing},
    };
    // Records around the whole boot and must stay empty: a slot filled by a boot method is noted
    // in that method's journal only, not in the one outside it.
    SlotJournal around;
    std::vector<SlotJournal> journals(3);
    {
        const auto recording = around.Record();
        ASSERT_TRUE(BootManager::BeforeSceneLoad(table, journals));
    }

    EXPECT_EQ(NamesOf(journals[0]), (std::vector<std::string_view>{TypeName<Weather>()}));
    EXPECT_TRUE(journals[1].Entries().empty());
    // A slot that an earlier method filled is the later method's too when it fills it again.
    EXPECT_EQ(NamesOf(journals[2]), (std::vector<std::string_view>{TypeName<Tide>(), TypeName<Weather>()}));
    EXPECT_TRUE(around.Entries().empty());

    // Undoes the boot from the last method to the first. Both slots must be empty afterwards,
    // including Weather, which two journals list; this also leaves nothing in the global slots for
    // other tests.
    for (auto journal = journals.rbegin(); journal != journals.rend(); ++journal)
        journal->Clear();
    EXPECT_EQ(Singleton<Weather>::Get(), nullptr);
    EXPECT_EQ(Singleton<Tide>::Get(), nullptr);
}

// The counts are compared before anything runs, so a mismatch leaves no method called and no
// system started, rather than a boot that stops halfway.
TEST_F(Boot, RunsNothingWhenTheJournalsAreNotOnePerMethod)
{
    const BootMethod table[] = {
        {"A.First", "Create", 0, &Record<1>},
        {"B.Second", "Create", 1, &Record<2>},
    };
    std::vector<SlotJournal> journals(1);
    const auto result = BootManager::BeforeSceneLoad(table, journals);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().Message, "1 slot journals for 2 boot methods");
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_systems.Startups, 0);
}

} // namespace
} // namespace Ruvadi::Core
