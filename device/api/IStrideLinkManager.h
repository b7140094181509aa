#pragma once
// StrideLink, the background step tracking of the device's fitness services: whether it runs, a try to switch it
// on, and switching it off. UnsupportedStrideLinkManager stands in on machines without fitness services (every
// machine this client runs on today): a try to enable is refused with a log line and tracking stays off. Installed
// at boot as Singleton<IStrideLinkManager>; main thread only.
//
//     if (auto* strideLink = Core::Singleton<IStrideLinkManager>::Get(); strideLink && !strideLink->IsEnabled())
//         strideLink->TryEnable();

#include "core/LogGroup.h"
#include "core/Singleton.h"

#include <memory>

namespace Ruvadi::Device
{

class IStrideLinkManager
{
public:
    virtual ~IStrideLinkManager() = default;

    [[nodiscard]] virtual bool IsEnabled() const = 0;
    // Asks the device to start tracking; whether it did shows in IsEnabled afterwards.
    virtual void TryEnable() = 0;
    virtual void DisableStrideLink() = 0;
};

class UnsupportedStrideLinkManager final : public IStrideLinkManager
{
public:
    static constexpr const char* kUnsupported = "Device unsupported. Cannot run stride link.";

    // The boot method: installs a new stand-in in the locator.
    static void Create() { Core::Singleton<IStrideLinkManager>::Set(std::make_shared<UnsupportedStrideLinkManager>()); }

    [[nodiscard]] bool IsEnabled() const override { return false; }
    void TryEnable() override
    {
        ++m_tries;
        Log().Warning("{0}", kUnsupported);
    }
    void DisableStrideLink() override {}
    // The tries to enable so far, each refused.
    [[nodiscard]] int Tries() const { return m_tries; }

    static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("device.stride_link", Core::LogLevel::Warning);
        return s_log;
    }

private:
    int m_tries = 0;
};

} // namespace Ruvadi::Device
