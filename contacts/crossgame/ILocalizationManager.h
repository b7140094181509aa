#pragma once
// The texts of one cross-game screen: one string table read in the device's language when the screen starts, and the
// locale service the screen reads its culture from. Every label of the screen localizes through it. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "platform/promises/Future.h"

#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ILocaleService;

class ILocalizationManager
{
public:
    virtual ~ILocalizationManager() = default;

    // In slot order. None before Initialize.
    [[nodiscard]] virtual ILocaleService* LocaleService() const = 0;
    // Fails before Initialize; succeeds once Initialize has ended (at once when it has).
    [[nodiscard]] virtual Promises::Future<> WaitForInitialize() = 0;
    // Before Initialize each of these logs an error and gives the key itself (HasKey: false).
    [[nodiscard]] virtual std::string Localize(std::string_view key) const = 0;
    // Composite format with {0}, {1} ...; the unformatted text when the arguments do not fit it.
    [[nodiscard]] virtual std::string LocalizeFormat(std::string_view key, std::span<const std::string> args) const = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void Initialize(ServiceLocator& serviceLocator) = 0;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
