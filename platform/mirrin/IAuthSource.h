#pragma once
// The credential provider of one login method. GetCredentials calls the callback once, on any thread, with the
// credential bytes, or with no value when there is none (an empty array still counts as a credential).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin
{

using CredentialCallback = std::function<void(std::optional<std::vector<std::uint8_t>> credential)>;

class IAuthSource
{
public:
    virtual ~IAuthSource() = default;
    [[nodiscard]] virtual std::string AuthenticationProviderId() const = 0;
    // Only written into the session start line.
    [[nodiscard]] virtual std::string AccountName() const = 0;
    virtual void GetCredentials(CredentialCallback callback) = 0;
    // Forget any credential kept (the plug-in reported a dead end).
    virtual void ClearCredentials() = 0;
};

} // namespace Corvane::Platform::Mirrin
