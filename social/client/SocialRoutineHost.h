#pragma once
// The social library's runner of routines that wait across frames (the photo transfers, the offline services'
// delayed answers): a host object made on first use in the scene that is current then, which dies with that scene.
// Its death stops the routines still running and fails their futures with a cancellation naming the routine, so a
// caller is never left waiting; the next use makes a new host. Waits count game time, and even a delay of 0
// completes in a later frame, never inside the call. Main thread only.
//
//     SocialRoutineHost::RunFuncInSeconds<Reply>(0, [] { return Reply{}; }).OnSucceeded(...).Dispose();

#include "login/auth/SceneHost.h"
#include "login/services/ServiceCoroutineUtil.h"

namespace Corvane::Platform::SocialClientApis::Internal
{

using SocialRoutineHost = ServiceClients::ServiceCoroutineUtil<"SocialRoutineHost", Auth::HostLifetime::Scene>;

} // namespace Corvane::Platform::SocialClientApis::Internal
