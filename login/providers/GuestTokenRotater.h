#pragma once
// Exchanges the cached guest secret for a new one through the server's rotation action; the cache holds the new
// secret only after the server issued it, and keeps the old one on every other outcome. Main thread only.
//
//     rotater.RotateToken().OnSucceeded([](const GuestTokenRotationResult& result) { ... }).Dispose();

#include "platform/network/RpcHelper.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::Auth
{

class IGuestTokenCache;

enum class GuestTokenRotationStatus : std::int32_t
{
    Succeeded = 0,
    Unauthorized = 1,
    InvalidAuthToken = 2,
    MissingSavedToken = 3,
    UnknownError = 4,
};

struct GuestTokenRotationResult
{
    GuestTokenRotationResult() = default;
    GuestTokenRotationResult(GuestTokenRotationStatus status, std::optional<std::string> errorMessage)
        : Status(status), ErrorMessage(std::move(errorMessage))
    {
    }

    GuestTokenRotationStatus Status = GuestTokenRotationStatus::UnknownError;
    // No value when the rotation succeeded.
    std::optional<std::string> ErrorMessage;
};

class IGuestTokenRotater
{
public:
    virtual ~IGuestTokenRotater() = default;
    virtual Promises::Future<GuestTokenRotationResult> RotateToken() = 0;
};

class GuestTokenRotater final : public IGuestTokenRotater
{
public:
    // The RPC manager outlives the rotater.
    GuestTokenRotater(Mirrin::Rpc::IRpcManager& rpcManager, std::shared_ptr<IGuestTokenCache> tokenCache,
                      std::string apiKey, std::string deviceId);

    // Fails only when the cache or the action does; every answer of the server completes it.
    Promises::Future<GuestTokenRotationResult> RotateToken() override;

private:
    RpcExtensions::RpcHelper _rpcHelper;
    std::shared_ptr<IGuestTokenCache> _tokenCache;
    std::string _apiKey;
    std::string _deviceId;
};

} // namespace Corvane::Platform::Auth
