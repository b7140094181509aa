/*
 * Asks the engine runtime's clock anew on each call and keeps no state of its own.
 */
#include "login/sharedlogin/TimeUtil.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::SharedLogin
{

std::int64_t TimeUtil::GetMsSinceEpoch()
{
    return Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Clock().UnixMillis();
}

} // namespace Corvane::Platform::SharedLogin
