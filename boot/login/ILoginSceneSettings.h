#pragma once
// The authored settings of the login scenes, as the scenes read them: the maker's web site (whose "/privacy" and
// "/terms" pages the screens open), the kid-safe form's registration and forgot-password pages and its client id,
// whether the Apple button may show, and the month names of the age gate. Installed by the app before the scenes
// load; main thread.

#include <array>
#include <string>

namespace Ruvadi::Boot::Login
{

class ILoginSceneSettings
{
public:
    virtual ~ILoginSceneSettings() = default;

    // Scheme and host of the maker's web site, without a trailing "/" ("https://example.org").
    [[nodiscard]] virtual const std::string& MakerWebSite() const = 0;
    [[nodiscard]] virtual const std::string& RegistrationUrl() const = 0;
    [[nodiscard]] virtual const std::string& ForgotPasswordUrl() const = 0;
    [[nodiscard]] virtual const std::string& SuperAwesomeClientId() const = 0;
    [[nodiscard]] virtual bool AppleSignInEnabled() const = 0;
    [[nodiscard]] virtual const std::array<std::string, 12>& Months() const = 0;
    [[nodiscard]] virtual std::string PrivacyPolicyUrl() const = 0;
    [[nodiscard]] virtual std::string TermsUrl() const = 0;
    // Whether a start with cached credentials signs in with them; a run that asks for no login says no.
    [[nodiscard]] virtual bool TriesCachedLogin() const { return true; }
};

} // namespace Ruvadi::Boot::Login
