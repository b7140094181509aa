#pragma once
// What a session is run with. The world-tracking configuration is the one the game uses; its factory also answers
// whether the device can track the world at all. Main thread only.
//
//     ARWorldTrackingConfigurationFactory::CheckCapabilityAndSupport(runtime, [](auto capability, auto support) {});
//     auto configuration = ARWorldTrackingConfigurationFactory::Create();
//     configuration->PlaneDetection = PlaneDetection::Horizontal;

#include "arkit/ARTypes.h"

#include <functional>
#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Spatik
{

class ARConfiguration
{
public:
    virtual ~ARConfiguration() = default;
};

class ARWorldTrackingConfiguration final : public ARConfiguration
{
public:
    Spatik::WorldAlignment WorldAlignment = WorldAlignment::Gravity;
    bool IsLightEstimationEnabled = false;
    Spatik::PlaneDetection PlaneDetection = PlaneDetection::None;
    bool IsAutoFocusEnabled = false;

    // Whether the session builds a depth image: the devices the stand-in stands for have none.
    [[nodiscard]] bool IsDepthEnabled() const { return false; }
};

class ARWorldTrackingConfigurationFactory
{
public:
    using CapabilityCallback = std::function<void(ARHardwareCapability, ARSoftwareSupport)>;

    // Calls back once, at the runtime's next frame (never within this call), with the device's answer: the one the
    // kit's control sets, not capable and not supported unless set.
    static void CheckCapabilityAndSupport(Ruvadi::Engine::Runtime& runtime, CapabilityCallback callback);

    [[nodiscard]] static std::shared_ptr<ARWorldTrackingConfiguration> Create()
    {
        return std::make_shared<ARWorldTrackingConfiguration>();
    }
};

} // namespace Corvane::Platform::Spatik
