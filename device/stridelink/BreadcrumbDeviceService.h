#pragma once
// Breadcrumb sessions: the factory keeps one session service per context string (a native breadcrumb session each)
// and is itself the device service of the Breadcrumb bit; a session reads its state from the native side and
// switches its own session on or off. A session stays in the factory after it is disabled; creating one with the
// same context replaces it unless it is still active. Main thread.

#include "device/stridelink/BackgroundDeviceService.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink
{

class BreadcrumbDeviceService final : public BackgroundDeviceService, public IBreadcrumbDeviceService
{
public:
    // Creates the native session (its result is not checked: the session's state says whether it exists).
    BreadcrumbDeviceService(IBackgroundApiService& bridge, std::shared_ptr<SlClientTelemetry> telemetry,
                            BreadcrumbSessionInfo info);

    [[nodiscard]] BgService Service() const override { return BgService::Breadcrumb; }
    [[nodiscard]] bool Enabled() override;
    [[nodiscard]] Promises::Future<bool> Enable(bool enabled) override;
    [[nodiscard]] std::int64_t RemainingDurationS() override;
    [[nodiscard]] const std::string& Context() const override { return m_info.context; }
    [[nodiscard]] const BreadcrumbSessionInfo& Info() const { return m_info; }

private:
    BreadcrumbSessionInfo m_info;
};

class BreadcrumbDeviceServiceFactory final : public BackgroundDeviceService, public IBreadcrumbDeviceServiceFactory
{
public:
    using BackgroundDeviceService::BackgroundDeviceService;

    [[nodiscard]] BgService Service() const override { return BgService::Breadcrumb; }
    [[nodiscard]] std::string ToString() const override { return "BreadcrumbDeviceServiceFactory"; }
    [[nodiscard]] Ruvadi::Core::Result<std::shared_ptr<IBreadcrumbDeviceService>>
    CreateSession(const std::optional<std::string>& context, std::int64_t durationS, std::int32_t minUpdateIntervalS,
                  const std::optional<std::string>& notificationMessage) override;
    [[nodiscard]] std::shared_ptr<IBreadcrumbDeviceService> GetSession(const std::string& context) override;
    [[nodiscard]] std::vector<std::shared_ptr<IBreadcrumbDeviceService>> AllSessions() const override;

private:
    std::map<std::string, std::shared_ptr<BreadcrumbDeviceService>, std::less<>> m_sessions;
};

} // namespace Corvane::Platform::StrideLink
