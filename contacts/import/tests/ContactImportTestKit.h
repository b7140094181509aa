#pragma once
// A runtime scene with the platform log recorded and a locator holding the contact import's fakes under the types
// the sync reads. Test-only.

#include "contacts/import/tests/ContactImportFakes.h"
#include "login/gui/tests/ScreenTestScene.h"

namespace Corvane::Platform::AddressBookImport::Testing
{

// A scene with a locator holding the fakes under the types the sync reads.
class ContactScene : public GuiFrameworkCommon::Testing::ScreenTestScene
{
protected:
    void SetUp() override
    {
        ScreenTestScene::SetUp();
        Locator.AddInstance<SocialClientApis::IClientSettingsService>(&Settings);
        Locator.AddInstance<SocialClientApis::ICrossGameSocialService>(&Social);
        Locator.AddInstance<INativeRequestService>(&Native);
        Locator.AddInstance<ILocaleService>(&Locale);
    }

    Internal::ServiceLocator Locator{std::string(AbiLog::LogChannelName)};
    FixedClientSettings Settings;
    PagedSocialService Social;
    FixedNativeRequests Native;
    MockLocaleService Locale{MockLocaleServiceSettings{}};
};

} // namespace Corvane::Platform::AddressBookImport::Testing
