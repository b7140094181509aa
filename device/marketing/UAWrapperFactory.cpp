#include "device/marketing/UAWrapperFactory.h"

#include "core/Singleton.h"
#include "device/marketing/RecordingAttributionSdk.h"
#include "device/marketing/UAWrapper.h"
#include "engine/GameObject.h"
#include "telemetry/IUaIdService.h"

namespace Corvane::Platform::Marketing::Ua
{

void UAWrapperFactory::Create()
{
    Ruvadi::Core::Singleton<IUAWrapperFactory>::Set(
        std::make_shared<UAWrapperFactory>(std::make_shared<RecordingAttributionSdk>()));
}

IUAWrapper& UAWrapperFactory::AddTo(Ruvadi::Engine::GameObject& object)
{
    return object.AddComponent<UAWrapper>(m_sdk);
}

} // namespace Corvane::Platform::Marketing::Ua

namespace Corvane::Platform::Marketing::Ua
{

Analytics::Telemetry::IUaIdService* UAWrapperFactory::UaIdService() const
{
    // Get: a run without the telemetry system has no id, and the wrapper refuses to start.
    return Ruvadi::Core::Singleton<Analytics::Telemetry::IUaIdService>::Get();
}

} // namespace Corvane::Platform::Marketing::Ua
