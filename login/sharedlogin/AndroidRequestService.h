#pragma once
// The request service over the Android token store, through the run's one shared-login connection
// (IAndroidSharedLoginNative, from the service locator). A two-way request fails with the bridge's exception, also
// when it is left unanswered past the proxy's time-out. Main thread only.

#include "login/sharedlogin/INativeRequestService.h"

namespace Corvane::Platform::SharedLogin
{

class IAndroidSharedLoginNative;

class AndroidRequestService final : public INativeRequestService
{
public:
    // The holder outlives the service.
    explicit AndroidRequestService(IAndroidSharedLoginNative& native) : m_native(native) {}

    void Update() override;
    void SetLoginToken(const std::string& token) override;
    void DeleteLoginToken() override;
    [[nodiscard]] Promises::Future<std::string> GetLoginToken(const std::string& providerId) override;
    void SaveExternalLoginTokenCopy(const std::string& token) override;
    void DeleteExternalLoginTokenCopy() override;
    [[nodiscard]] Promises::Future<std::string> GetExternalLoginTokenCopy() override;
    [[nodiscard]] Promises::Future<std::string> GetDeviceId() override;

private:
    IAndroidSharedLoginNative& m_native;
};

} // namespace Corvane::Platform::SharedLogin
