#pragma once
// The frame and game-time scheduler of the two platform libraries: the screen framework's Scheduler, whose routines
// (Animate, RunActionInSeconds, RunFuncInSeconds, RunNextFrame, RunInFrames) behave as both libraries expect, and
// whose futures fail as cancelled when the component that runs them goes. Main thread only.
//
//     auto& scheduler = step.Owner().AddComponent<AbiScheduler>();
//     scheduler.RunActionInSeconds(0.25f, [] { ... }).Dispose();

#include "login/gui/Scheduler.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
using AbiScheduler = GuiFrameworkCommon::Scheduler;
} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using Scheduler = GuiFrameworkCommon::Scheduler;
} // namespace Corvane::Platform::CrossGameSocial::Internal
