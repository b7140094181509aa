#include "login/game/AccountDeletionManager.h"

#include "boot/tests/BootTestServices.h"
#include "core/Singleton.h"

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
    Boot::Testing::BootTestServices m_services;
};

TEST_F(AccountDeletionManagerTest, RegistersAfterTheContentAndThePlugin)
{
    AccountDeletionManager manager;
    ASSERT_EQ(m_services.Systems.Systems.size(), 1u);
    EXPECT_EQ(m_services.Systems.Systems[0].Name, "account_deletion_manager");
    EXPECT_EQ(m_services.Systems.Systems[0].DependsOn, (Strings{"addressables_manager", "mirrin_manager"}));
}

TEST_F(AccountDeletionManagerTest, CreateInstallsItUnderItsInterface)
{
    auto restore = Core::Singleton<IAccountDeletionManager>::Temp(nullptr);
    AccountDeletionManager::Create();
    EXPECT_NE(dynamic_cast<AccountDeletionManager*>(Core::Singleton<IAccountDeletionManager>::Get()), nullptr);
    Core::Singleton<IAccountDeletionManager>::Set(nullptr);
}

} // namespace
} // namespace Ruvadi::Login::Game
