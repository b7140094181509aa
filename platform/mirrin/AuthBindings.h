#pragma once
// Server-session entry points behind an interface, so the auth manager can be tested without the library.

#include "platform/mirrin/KestroEntryPoints.h"

#include <cstdint>
#include <span>
#include <string>

namespace Corvane::Platform::Mirrin
{

class IAuthBindings
{
public:
    virtual ~IAuthBindings() = default;
    virtual void SetServer(const std::string& hostPort) = 0;
    virtual void RequestAuthToken(const std::string& authId, std::span<const std::uint8_t> token,
                                  const Native::SessionOptionsData& options) = 0;
    virtual void TerminateSession() = 0;
};

class AuthBindings final : public IAuthBindings
{
public:
    using Table = Native::KestroNativeBindings;
    static constexpr const char* kLabel = "AuthBindings";

    void SetServer(const std::string& hostPort) override
    {
        KestroEntryPoints::Invoke(&Table::KestroServerSetServer, kLabel, "SetServer", hostPort.c_str());
    }
    void RequestAuthToken(const std::string& authId, std::span<const std::uint8_t> token,
                          const Native::SessionOptionsData& options) override
    {
        KestroEntryPoints::Invoke(&Table::KestroServerRequestAuthToken, kLabel, "RequestAuthToken", authId.c_str(),
                                  token.data(), static_cast<std::int32_t>(token.size()), &options);
    }
    void TerminateSession() override
    {
        KestroEntryPoints::Invoke(&Table::KestroServerTerminateSession, kLabel, "TerminateSession");
    }
};

} // namespace Corvane::Platform::Mirrin
