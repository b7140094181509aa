/*
 * Sends one capability request at a time and stores its answer on the component when the runtime
 * delivers it at a later frame.
 */
#include "arkit/CapabilityChecker.h"

#include "arkit/ARConfiguration.h"

namespace Corvane::Platform::Spatik
{

void CapabilityChecker::CheckCapability()
{
    if (m_pending)
        return;
    m_pending = true;
    // Captured weakly on purpose: a shared capture would keep the holder alive after the
    // component, and the pointer inside it would dangle.
    std::weak_ptr<CapabilityChecker*> self = m_self;
    ARWorldTrackingConfigurationFactory::CheckCapabilityAndSupport(
        GetRuntime(),
        [self](ARHardwareCapability capability, ARSoftwareSupport support)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            CapabilityChecker& checker = **alive;
            checker.m_pending = false;
            checker.m_answer = Answer{.Capability = capability, .Support = support};
            if (capability == ARHardwareCapability::Capable && support == ARSoftwareSupport::Supported)
                checker.m_succeeded = true;
        });
}

} // namespace Corvane::Platform::Spatik
