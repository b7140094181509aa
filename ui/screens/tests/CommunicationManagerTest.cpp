// What the pacing screens' call shows: the popup sequence first, a due toast otherwise, over a popup manager and a
// toast manager that answer from the test's script.

#include "ui/screens/CommunicationManager.h"

#include "core/Singleton.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/screens/api/IToastManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::UI::Screens
{
namespace
{

class ScriptedPopups final : public Framework::Testing::QuietPopupManager
{
public:
    bool Content = false;
    int Started = 0;
    [[nodiscard]] bool HasContentToDisplay() const override { return Content; }
    void StartPopupSequence() override { ++Started; }
};

class ScriptedToasts final : public IToastManager
{
public:
    bool Due = false;
    int Checks = 0;
    // Counts the question even when the answer is no, so a test can tell a toast check that found
    // nothing from one that was not made.
    bool CheckForToasts() override
    {
        ++Checks;
        return Due;
    }
    void OnToastDismissed() override {}
    void ToastClicked(const Protos::Inventory::Messages::SimpleTextToast&) override {}
};

TEST(CommunicationManagerTest, PopupsGoFirstThenADueToast)
{
    struct Case
    {
        bool Popups;
        bool Toast;
        int Result;
        int Started;
        int Checks;
    };
    // With popups waiting, the toast flag makes no difference: the sequence starts once and the
    // toast manager is not asked. Without them it is asked exactly once, and its answer alone
    // decides between a toast and nothing.
    for (const Case& c : {Case{true, true, ICommunicationManager::kPopups, 1, 0},
                          Case{true, false, ICommunicationManager::kPopups, 1, 0},
                          Case{false, true, ICommunicationManager::kToast, 0, 1},
                          Case{false, false, ICommunicationManager::kNothing, 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << "popups " << c.Popups << ", toast " << c.Toast);
        ScriptedPopups popups;
        ScriptedToasts toasts;
        popups.Content = c.Popups;
        toasts.Due = c.Toast;
        EXPECT_EQ(CommunicationManager::DisplayContent(popups, toasts), c.Result);
        EXPECT_EQ(popups.Started, c.Started);
        EXPECT_EQ(toasts.Checks, c.Checks) << "no toast is looked for while popups have content";
    }
}

TEST(CommunicationManagerTest, TheInstalledManagerReadsTheLocatorsManagersAtEachCall)
{
    auto popups = std::make_shared<ScriptedPopups>();
    auto toasts = std::make_shared<ScriptedToasts>();
    CommunicationManager communication;
    // The swaps come after the communication manager is constructed, so the calls below can reach
    // these managers only if the singletons are looked up during the call.
    auto popupsSwap = Core::Singleton<Framework::IPopupManager>::Temp(popups);
    auto toastsSwap = Core::Singleton<IToastManager>::Temp(toasts);
    EXPECT_EQ(communication.DisplayContent(), ICommunicationManager::kNothing);
    toasts->Due = true;
    EXPECT_EQ(communication.DisplayContent(), ICommunicationManager::kToast);
    popups->Content = true;
    EXPECT_EQ(communication.DisplayContent(), ICommunicationManager::kPopups);
    // Three calls were made, but only the last one had popup content, so the sequence started
    // once.
    EXPECT_EQ(popups->Started, 1);
}

} // namespace
} // namespace Ruvadi::UI::Screens
