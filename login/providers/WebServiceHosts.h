#pragma once
// The run-time addresses of the web services that the kid-safe and Apple logins and the age gate call over HTTPS,
// set by the app (a deployment's hosts, or the fake web side on 127.0.0.1). Empty addresses make every call fail
// cleanly. The certificates trusted for them are the login-wide ones (ILoginWebSettings, applied by WebUtil). A plain
// value; any thread.

#include <string>

namespace Corvane::Platform::Auth
{

struct WebServiceHosts
{
    // The kid-safe account service's API base URL, scheme included ("https://host:port").
    std::string KidSafeApiUrl;
    // The maker's public web host of the kid-safe redirect address, without scheme.
    std::string MakerPublicWebHost;
    // The Apple authorisation service's base URL, scheme included.
    std::string AppleAuthorizationUrl;
    // The maker's sign-in web host of the Apple redirect address, without scheme.
    std::string MakerSignInWebHost;
};

} // namespace Corvane::Platform::Auth
