#pragma once
// The contact-import settings screen for --contact-screen "settings": the screen with its three rows filled from a
// sample account (a full name, discoverable by contacts; the number comes from the phone screens' sample account
// service, ContactPhoneScreens), over sample services that answer at once. Main thread.

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{
class ServiceLocator;
}

namespace Ruvadi::App
{

class ContactSettingsSample
{
public:
    ContactSettingsSample();
    ~ContactSettingsSample();
    ContactSettingsSample(const ContactSettingsSample&) = delete;
    ContactSettingsSample& operator=(const ContactSettingsSample&) = delete;

    // Registers the sample account settings (this object owns them, so it lives as long as the screen), makes the
    // screen under the parent and opens it; false when it could not be made. The locator holds the account-number
    // service already.
    [[nodiscard]] bool Show(Corvane::Platform::AddressBookImport::Internal::ServiceLocator& locator,
                            Engine::Runtime& runtime, Engine::Transform& parent);

private:
    struct Services;
    std::unique_ptr<Services> m_services;
};

} // namespace Ruvadi::App
