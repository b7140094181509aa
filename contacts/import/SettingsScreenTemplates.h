#pragma once
// The templates of the contact-import settings screen: the screen with its three rows, built from its layout
// document under "ui/contacts/" in the content (as ContactListTemplates builds the list's), and the host of the
// phone-number flow its number row opens (a bare container: the flow's screens are its children). A document that
// cannot be read or bound makes an inactive empty object without the controller (one error names the screen).
// Main thread.
//
//     fields.SettingsTemplate = SettingsScreenTemplates::Settings();

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class SettingsScreenTemplates
{
public:
    SettingsScreenTemplates() = delete;

    static constexpr std::string_view kSettingsLayout = "ui/contacts/AbiSettings.layout";

    // The settings screen (an AbiSettingsGuiController) with its rows and the templates they open.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Settings();
    // The flow host (a PhoneVerificationFlowSettingGuiController with its PhoneNumberVerificationFlow).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> PhoneVerificationFlowSetting();
};

} // namespace Corvane::Platform::AddressBookImport::Internal
