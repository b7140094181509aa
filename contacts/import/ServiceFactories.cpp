/*
 * Chooses between real services and their offline twins at creation time. The three services that
 * talk over RPC share the Offline check, which looks at the settings flag first and the RPC
 * manager second; the locale and native request services depend on their flag alone. Null settings
 * count as every flag being off, so the real service is preferred.
 */
#include "contacts/import/ServiceFactories.h"

#include "contacts/import/AbiLog.h"
#include "contacts/import/AddressBookServiceSettings.h"
#include "contacts/import/AndroidRequestService.h"
#include "contacts/import/LocaleService.h"
#include "contacts/import/MockNativeRequestService.h"
#include "login/services/MockPelvoService.h"
#include "login/services/PelvoService.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/MockCrossGameSocialService.h"
#include "social/client/MockSocialService.h"
#include "social/client/SocialService.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// Decides for the RPC-backed factories. The flag is tested first, so a twin that was asked for
// logs no error even when the manager is null. For example, flag false with a null manager logs
// and returns true; flag false with a manager returns false.
bool Offline(Mirrin::Rpc::IRpcManager* rpcManager, bool flag, const char* service)
{
    if (flag)
        return true;
    if (rpcManager == nullptr)
    {
        AbiLog::Error("No RPC manager for the {0}: using its offline twin", std::string(service));
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<SocialClientApis::ICrossGameSocialService>
CrossGameSocialServiceFactory::Create(Mirrin::Rpc::IRpcManager* rpcManager, const AddressBookServiceSettings* settings)
{
    // Settings can still be null inside this branch, when the missing manager alone forced the
    // twin; default mock settings are then created.
    if (Offline(rpcManager, settings != nullptr && settings->UseMockSocialServices, "cross-game social service"))
        return std::make_unique<SocialClientApis::MockCrossGameSocialService>(
            settings != nullptr ? settings->MockCgsServiceSettings
                                : std::make_shared<SocialClientApis::MockCrossGameSocialServiceSettings>(),
            std::make_shared<SocialClientApis::MockSocialData>());
    // Offline returned false, so rpcManager is not null here. The service receives it by
    // reference, and ownership stays with the caller.
    return std::make_unique<SocialClientApis::CrossGameSocialServiceV2>(*rpcManager);
}

std::unique_ptr<SocialClientApis::ISocialService>
SocialServiceFactory::Create(Mirrin::Rpc::IRpcManager* rpcManager, const AddressBookServiceSettings* settings)
{
    // Shares the UseMockSocialServices flag with the cross-game factory, so one switch moves both
    // social services offline. Each twin gets a MockSocialData of its own, so the two do not share
    // mock state through it.
    if (Offline(rpcManager, settings != nullptr && settings->UseMockSocialServices, "social service"))
        return std::make_unique<SocialClientApis::MockSocialService>(
            settings != nullptr ? settings->MockSocialServiceSettings
                                : std::make_shared<SocialClientApis::MockSocialServiceSettings>(),
            std::make_shared<SocialClientApis::MockSocialData>());
    return std::make_unique<SocialClientApis::SocialServiceV2>(*rpcManager);
}

std::unique_ptr<PelvoClientApis::IPelvoService> PelvoServiceFactory::Create(Mirrin::Rpc::IRpcManager* rpcManager,
                                                                            const AddressBookServiceSettings* settings)
{
    // Has a flag separate from the social services, so accounts can be mocked while the social
    // calls stay real, or the reverse.
    if (Offline(rpcManager, settings != nullptr && settings->UseMockPelvoService, "account service"))
        return std::make_unique<PelvoClientApis::MockPelvoService>(
            settings != nullptr ? settings->MockPelvoServiceSettings
                                : std::make_shared<PelvoClientApis::MockPelvoServiceSettings>());
    return std::make_unique<PelvoClientApis::PelvoService>(*rpcManager);
}

std::unique_ptr<ILocaleService> LocaleServiceFactory::Create(const AddressBookServiceSettings* settings,
                                                             Ruvadi::Engine::SystemLanguage deviceLanguage)
{
    // The twin is built only when settings exist, so no default mock settings are needed here. The
    // device language is then ignored.
    if (settings != nullptr && settings->UseMockLocaleService)
        return std::make_unique<MockLocaleService>(settings->MockLocaleServiceSettings);
    return std::make_unique<LocaleService>(deviceLanguage);
}

std::unique_ptr<INativeRequestService> NativeRequestServiceFactory::Create(const AddressBookServiceSettings* settings)
{
    // Needs no RPC manager, so a null settings pointer leads straight to the Android
    // implementation.
    if (settings != nullptr && settings->UseMockNativeRequestService)
        return std::make_unique<MockNativeRequestService>(settings->MockNativeServiceSettings);
    return std::make_unique<AndroidRequestService>();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
