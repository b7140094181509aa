/*
 * Exercises the manager's registration, installation and launch handling on top of the boot test
 * services. Loading finishes on a later tick, so the tests call Startup, advance frames, and read
 * the outcome from TemplateLoaded, ActiveFlow and the captured log. Each launch made here is
 * expected to be refused: for a missing template, for coming too early, or for lack of the
 * plug-in.
 */
#include "login/game/AccountDeletionManager.h"

#include "boot/tests/BootTestServices.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/deleteaccount/DeleteAccountTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Login::Game
{
namespace
{

using Strings = std::vector<std::string>;

class AccountDeletionManagerTest : public testing::Test
{
protected:
    // The clock moves before each tick, so every tick sees new time: Frames(3) makes three ticks
    // and advances the clock by 0.3 in all.
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            m_services.Clock->Advance(0.1);
            m_services.Runtime->Tick();
        }
    }

    Boot::Testing::BootTestServices m_services;
    Core::Testing::LogCapture m_log;
};

TEST_F(AccountDeletionManagerTest, RegistersAfterTheContentAndThePlugin)
{
    // Construction alone registers the system, so the entry is checked before Startup runs.
    AccountDeletionManager manager;
    ASSERT_EQ(m_services.Systems.Systems.size(), 1u);
    EXPECT_EQ(m_services.Systems.Systems[0].Name, "account_deletion_manager");
    EXPECT_EQ(m_services.Systems.Systems[0].DependsOn, (Strings{"addressables_manager", "mirrin_manager"}));
    EXPECT_EQ(manager.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(manager.Shutdown(0), Core::RepeatCall::Done);
}

TEST_F(AccountDeletionManagerTest, CreateInstallsItUnderItsInterface)
{
    auto restore = Core::Singleton<IAccountDeletionManager>::Temp(nullptr);
    AccountDeletionManager::Create();
    EXPECT_NE(dynamic_cast<AccountDeletionManager*>(Core::Singleton<IAccountDeletionManager>::Get()), nullptr);
    Core::Singleton<IAccountDeletionManager>::Set(nullptr);
}

TEST_F(AccountDeletionManagerTest, AMissingTemplateIsAnErrorAndALaunchIsIgnored)
{
    // Nothing is registered at the template's address, so the load has to fail within the three
    // frames below.
    AccountDeletionManager manager;
    (void)manager.Startup(0);
    Frames(3);
    EXPECT_FALSE(manager.TemplateLoaded());
    EXPECT_EQ(m_log.Containing("Failed to load DeleteAccountManager").size(), 1u);
    manager.LaunchAccountDeletionProcess();
    EXPECT_EQ(manager.ActiveFlow(), nullptr);
}

TEST_F(AccountDeletionManagerTest, ALaunchBeforeTheTemplateHasLoadedIsIgnored)
{
    m_services.Runtime->Content().Register(Corvane::Platform::DeleteAccount::DeleteAccountTemplates::kAddress,
                                           Corvane::Platform::DeleteAccount::DeleteAccountTemplates::Manager());
    AccountDeletionManager manager;
    (void)manager.Startup(0);
    // The load completes on a later frame.
    manager.LaunchAccountDeletionProcess();
    // No tick has run since Startup, so this launch is refused although the template is
    // registered.
    EXPECT_EQ(manager.ActiveFlow(), nullptr);
    Frames(3);
    EXPECT_TRUE(manager.TemplateLoaded());
    EXPECT_TRUE(m_log.Containing("Failed to load").empty());
    // Without the plug-in there is nothing to send the requests through: no conversation starts.
    manager.LaunchAccountDeletionProcess();
    EXPECT_EQ(manager.ActiveFlow(), nullptr);
    // Exactly one such line is expected: the early launch was dropped before reaching this error,
    // and only the second one got that far.
    EXPECT_EQ(m_log.Containing("Account Deletion Failed").size(), 1u);
}

} // namespace
} // namespace Ruvadi::Login::Game
