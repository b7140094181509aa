#pragma once
// Puts the user-acquisition wrapper on a scene object: how the game's attribution system, built before the device
// services, gets one. Installed at boot as Core::Singleton<IUAWrapperFactory> by the marketing library, with the
// attribution SDK its settings choose. Main thread.
//
//     auto& wrapper = Core::Singleton<IUAWrapperFactory>::Require().AddTo(object);

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Corvane::Platform::Analytics::Telemetry
{
class IUaIdService;
}

namespace Corvane::Platform::Marketing::Ua
{

class IUAWrapper;

class IUAWrapperFactory
{
public:
    virtual ~IUAWrapperFactory() = default;
    // The new wrapper component lives as long as the object.
    virtual IUAWrapper& AddTo(Ruvadi::Engine::GameObject& object) = 0;
    // The client telemetry's user-acquisition id service, which lives for the run; null where there is none.
    [[nodiscard]] virtual Analytics::Telemetry::IUaIdService* UaIdService() const = 0;
};

} // namespace Corvane::Platform::Marketing::Ua
