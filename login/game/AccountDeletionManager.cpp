#include "login/game/AccountDeletionManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

#include <memory>

namespace Ruvadi::Login::Game
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.account_deletion", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AccountDeletionManager::AccountDeletionManager()
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "addressables_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

AccountDeletionManager::~AccountDeletionManager() = default;

void AccountDeletionManager::Create()
{
    Core::Singleton<IAccountDeletionManager>::Set(std::make_shared<AccountDeletionManager>());
}

Core::RepeatCall AccountDeletionManager::Startup(float)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall AccountDeletionManager::Shutdown(float)
{
    return Core::RepeatCall::Done;
}

void AccountDeletionManager::LaunchAccountDeletionProcess()
{
    Log().Warning("The deletion screens have not loaded; the account deletion is not started");
}

} // namespace Ruvadi::Login::Game
