#pragma once
// The run-time settings that every web call of the login libraries follows (WebUtil applies them): the file of the
// certificates trusted for the login front ends. Installed once by the app at start; a run without it trusts the
// system's roots. Peer and host verification stay on and redirects are not followed either way. Main thread.

#include <string>

namespace Corvane::Platform::Auth
{

class ILoginWebSettings
{
public:
    virtual ~ILoginWebSettings() = default;
    // A PEM file; empty: the system's roots.
    [[nodiscard]] virtual std::string TrustedCaFile() const = 0;
};

} // namespace Corvane::Platform::Auth
