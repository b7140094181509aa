#pragma once
// The settings asset that can switch the contact-import services to their offline twins, one flag per family,
// each with the twin's settings. The managers clear their reference to it before they build their services, so
// the game always talks to the real ones; a caller that hands an asset to the factories gets the twins.

#include "contacts/import/MockLocaleServiceSettings.h"
#include "contacts/import/MockNativeRequestServiceSettings.h"
#include "login/services/MockPelvoServiceSettings.h"
#include "social/client/MockCrossGameSocialServiceSettings.h"
#include "social/client/MockSocialServiceSettings.h"

#include <memory>

namespace Corvane::Platform::AddressBookImport
{

struct AddressBookServiceSettings
{
    bool UseMockSocialServices = false;
    std::shared_ptr<SocialClientApis::MockCrossGameSocialServiceSettings> MockCgsServiceSettings =
        std::make_shared<SocialClientApis::MockCrossGameSocialServiceSettings>();
    std::shared_ptr<SocialClientApis::MockSocialServiceSettings> MockSocialServiceSettings =
        std::make_shared<SocialClientApis::MockSocialServiceSettings>();
    bool UseMockPelvoService = false;
    std::shared_ptr<PelvoClientApis::MockPelvoServiceSettings> MockPelvoServiceSettings =
        std::make_shared<PelvoClientApis::MockPelvoServiceSettings>();
    bool UseMockLocaleService = false;
    AddressBookImport::MockLocaleServiceSettings MockLocaleServiceSettings;
    bool UseMockNativeRequestService = false;
    AddressBookImport::MockNativeRequestServiceSettings MockNativeServiceSettings;
};

} // namespace Corvane::Platform::AddressBookImport
