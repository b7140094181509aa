/*
 * Boot step that makes the log group first, because the stream it registers with the platform's
 * log service is built on it.
 */
#include "app/CorvaneLogServiceManager.h"

#include "app/RuvadiLogStream.h"
#include "core/LogGroup.h"
#include "platform/debugging/LogService.h"

#include <memory>

namespace Ruvadi::App
{

void CorvaneLogServiceManager::Create()
{
    const auto& group = Core::LogGroup::Create(kGroup, Core::LogLevel::Info);
    Corvane::Platform::Debugging::LogService::RegisterLogStream(std::make_shared<RuvadiLogStream>(group));
}

} // namespace Ruvadi::App
