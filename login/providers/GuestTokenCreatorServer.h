#pragma once
// Asks the login front end for a new guest secret: one POST of the serialized create request to the server URL
// followed by "/guesttoken", sent through WebUtil with the login web calls' limit. Only an "https:" URL is used, so
// the secret never travels in the clear; another URL fails every creation with a clear error. Main thread only.
//
//     GuestTokenCreatorServer creator("https://" + serverBase + "/plfe", apiKey, deviceId);
//     creator.CreateToken().OnSucceeded([](const std::vector<std::uint8_t>& secret) { ... }).Dispose();

#include "core/Result.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

class IGuestTokenCreator
{
public:
    virtual ~IGuestTokenCreator() = default;
    // The new guest secret; fails with an AuthException (or the parse error) when the front end gives none.
    virtual Promises::Future<std::vector<std::uint8_t>> CreateToken() = 0;
};

class GuestTokenCreatorServer final : public IGuestTokenCreator
{
public:
    static constexpr std::int64_t WebRequestTimeoutMillis = 90000;

    // The front end's certificate is checked against the login web settings' trusted certificates (WebUtil).
    GuestTokenCreatorServer(std::string serverUrl, std::string apiKey, std::string deviceId);

    Promises::Future<std::vector<std::uint8_t>> CreateToken() override;

    // The secret of the front end's answer body; a failure naming why when it does not parse, is not SUCCESS or
    // carries no secret.
    [[nodiscard]] static Ruvadi::Core::Result<std::vector<std::uint8_t>> DecodeAnswer(std::string_view body);

private:
    std::string _serverUrl;
    std::string _apiKey;
    std::string _deviceId;
    bool m_secureUrl = false;
};

} // namespace Corvane::Platform::Auth
