#pragma once
// The five service factories of the contact import: each builds the real service unless the settings asset (which
// may be absent) asks for the offline twin. A real social or account service needs the plug-in's RPC manager;
// without one the factory logs an error and builds the twin, so the flow fails softly instead of crashing. The
// caller owns what it gets. Main thread only.

#include "engine/SystemLanguage.h"

#include <memory>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
class ISocialService;
} // namespace Corvane::Platform::SocialClientApis
namespace Corvane::Platform::PelvoClientApis
{
class IPelvoService;
}

namespace Corvane::Platform::AddressBookImport
{
struct AddressBookServiceSettings;
class ILocaleService;
class INativeRequestService;
} // namespace Corvane::Platform::AddressBookImport

namespace Corvane::Platform::AddressBookImport::Internal
{

struct CrossGameSocialServiceFactory
{
    [[nodiscard]] static std::unique_ptr<SocialClientApis::ICrossGameSocialService>
    Create(Mirrin::Rpc::IRpcManager* rpcManager, const AddressBookServiceSettings* settings);
};

struct SocialServiceFactory
{
    [[nodiscard]] static std::unique_ptr<SocialClientApis::ISocialService>
    Create(Mirrin::Rpc::IRpcManager* rpcManager, const AddressBookServiceSettings* settings);
};

struct PelvoServiceFactory
{
    [[nodiscard]] static std::unique_ptr<PelvoClientApis::IPelvoService>
    Create(Mirrin::Rpc::IRpcManager* rpcManager, const AddressBookServiceSettings* settings);
};

struct LocaleServiceFactory
{
    // deviceLanguage: what the engine reports for the device (the real service's language).
    [[nodiscard]] static std::unique_ptr<ILocaleService> Create(const AddressBookServiceSettings* settings,
                                                                Ruvadi::Engine::SystemLanguage deviceLanguage);
};

struct NativeRequestServiceFactory
{
    [[nodiscard]] static std::unique_ptr<INativeRequestService> Create(const AddressBookServiceSettings* settings);
};

} // namespace Corvane::Platform::AddressBookImport::Internal
