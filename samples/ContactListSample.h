#pragma once
// The contact list screen for --contact-screen list: the list screen made from its document and opened over the
// offline twins of the social services and the phone's sample contacts, so that its sync runs and the picture shows
// the synced, sorted rows. Main thread.

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport
{
struct AbiAppInfo;
}

namespace Corvane::Platform::AddressBookImport::Internal
{
class ServiceLocator;
}

namespace Ruvadi::App
{

class ContactListSample
{
public:
    // Registers what the screen reads that the locator lacks (the locator keeps what this object owns, so it lives
    // as long as the screen does); the runtime is lent as the process's runtime for the sync's clock.
    ContactListSample(Corvane::Platform::AddressBookImport::Internal::ServiceLocator& locator,
                      Engine::Runtime& runtime);
    ~ContactListSample();
    ContactListSample(const ContactListSample&) = delete;
    ContactListSample& operator=(const ContactListSample&) = delete;

    [[nodiscard]] static bool IsListScreen(std::string_view name) { return name == "list"; }
    // Makes the list screen under the parent and opens it (it syncs once open); false when it could not be made.
    [[nodiscard]] bool Show(Engine::Transform& parent, const Corvane::Platform::AddressBookImport::AbiAppInfo& appInfo);

private:
    struct Services;
    Corvane::Platform::AddressBookImport::Internal::ServiceLocator& m_locator;
    Engine::Runtime& m_runtime;
    std::unique_ptr<Services> m_services;
};

} // namespace Ruvadi::App
