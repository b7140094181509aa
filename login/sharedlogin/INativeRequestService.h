#pragma once
// The shared login's link to the Android token store: this app's own published token, the tokens other apps
// published (by provider id), the private copy of an accepted token and the device id. Answers are delivered by
// Update, which each shared-login component calls once per frame. Main thread only.

#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::SharedLogin
{

class INativeRequestService
{
public:
    virtual ~INativeRequestService() = default;
    virtual void Update() = 0;
    virtual void SetLoginToken(const std::string& token) = 0;
    virtual void DeleteLoginToken() = 0;
    [[nodiscard]] virtual Promises::Future<std::string> GetLoginToken(const std::string& providerId) = 0;
    virtual void SaveExternalLoginTokenCopy(const std::string& token) = 0;
    virtual void DeleteExternalLoginTokenCopy() = 0;
    [[nodiscard]] virtual Promises::Future<std::string> GetExternalLoginTokenCopy() = 0;
    [[nodiscard]] virtual Promises::Future<std::string> GetDeviceId() = 0;
};

} // namespace Corvane::Platform::SharedLogin
