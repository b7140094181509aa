#pragma once
// The AR scene's device check: CheckCapability asks the kit whether the device can run a world-tracking session
// (ARWorldTrackingConfigurationFactory::CheckCapabilityAndSupport, answered at a later frame). HasSucceeded becomes
// true once a check answers a capable and supported device, and stays true; a device whose platform AR services
// need an update counts as not supported here (the stand-in installs nothing). HasFinished tells a check that has
// answered either way, so a caller need not wait for ever on a device that will never succeed. Main thread only.
//
//     auto& checker = object.AddComponent<CapabilityChecker>();
//     checker.CheckCapability();
//     ... later frames: if (checker.HasSucceeded()) ...

#include "arkit/ARTypes.h"
#include "engine/Component.h"

#include <memory>
#include <optional>

namespace Corvane::Platform::Spatik
{

class CapabilityChecker final : public Ruvadi::Engine::Component
{
public:
    // Starts a check unless one is pending; a finished check may be started again.
    void CheckCapability();

    [[nodiscard]] bool HasSucceeded() const { return m_succeeded; }
    [[nodiscard]] bool IsChecking() const { return m_pending; }
    // A check has answered (the latest answer is kept).
    [[nodiscard]] bool HasFinished() const { return m_answer.has_value(); }
    struct Answer
    {
        ARHardwareCapability Capability = ARHardwareCapability::NotCapable;
        ARSoftwareSupport Support = ARSoftwareSupport::NotSupported;
    };
    [[nodiscard]] const std::optional<Answer>& LastAnswer() const { return m_answer; }

private:
    bool m_pending = false;
    bool m_succeeded = false;
    std::optional<Answer> m_answer;
    // Lets an answer that arrives after the component went fall on nothing.
    std::shared_ptr<CapabilityChecker*> m_self = std::make_shared<CapabilityChecker*>(this);
};

} // namespace Corvane::Platform::Spatik
