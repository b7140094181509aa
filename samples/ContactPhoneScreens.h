#pragma once
// The phone-number screens of the contact import for --contact-screen: the number screen with its country list
// open ("phone-picker"), the number screen ("phone-number"), the existing-number screen ("phone-existing"), the code
// screen with part of a code typed ("phone-code") and the confirmation ("phone-confirmation"), over the account
// service's offline twin. Main thread.

#include <functional>
#include <memory>
#include <string_view>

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

class ContactPhoneScreens
{
public:
    // Registers what the screens read (the locator keeps what this object owns, so it lives as long as they do).
    explicit ContactPhoneScreens(Corvane::Platform::AddressBookImport::Internal::ServiceLocator& locator);
    ~ContactPhoneScreens();
    ContactPhoneScreens(const ContactPhoneScreens&) = delete;
    ContactPhoneScreens& operator=(const ContactPhoneScreens&) = delete;

    [[nodiscard]] static bool IsPhoneScreen(std::string_view name) { return name.starts_with("phone-"); }
    // Makes the screen under the parent and opens it; false when it could not be made. The returned action, run
    // each frame with the frame's number, plays what the picture shows (the list opened, the code typed).
    [[nodiscard]] bool Show(std::string_view name, Engine::Runtime& runtime, Engine::Transform& parent,
                            std::function<void(int)>& perFrame);

private:
    struct Services;
    Corvane::Platform::AddressBookImport::Internal::ServiceLocator& m_locator;
    std::unique_ptr<Services> m_services;
};

} // namespace Ruvadi::App
