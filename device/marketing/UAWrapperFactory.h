#pragma once
// The one way the game's attribution system gets a user-acquisition wrapper: each AddTo puts a new UAWrapper on the
// object, driving the attribution SDK the factory was made with. This machine has no SDK, so the boot method
// installs the recording stand-in; a device build installs its SDK's binding here instead. Main thread.

#include "device/marketing/IAttributionSdk.h"
#include "device/marketing/IUAWrapperFactory.h"

#include <memory>

namespace Corvane::Platform::Marketing::Ua
{

class UAWrapperFactory final : public IUAWrapperFactory
{
public:
    explicit UAWrapperFactory(std::shared_ptr<IAttributionSdk> sdk) : m_sdk(std::move(sdk)) {}

    // The boot method: installs a factory over the recording SDK as Core::Singleton<IUAWrapperFactory>.
    static void Create();

    IUAWrapper& AddTo(Ruvadi::Engine::GameObject& object) override;
    [[nodiscard]] Analytics::Telemetry::IUaIdService* UaIdService() const override;
    [[nodiscard]] const std::shared_ptr<IAttributionSdk>& Sdk() const { return m_sdk; }

private:
    std::shared_ptr<IAttributionSdk> m_sdk;
};

} // namespace Corvane::Platform::Marketing::Ua
