#pragma once
// The cross-game screen framework in one include: this library's GuiController with the platform screens' pieces it
// shares unchanged (the transitions, the counted input blocker and back-key stack, the height controller, the
// scheduler), under the cross-game names. Main thread only.

#include "contacts/common/AbiScheduler.h"
#include "contacts/crossgame/GuiController.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/GuiTransition.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/SlideTransition.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{
using GuiFrameworkCommon::AlphaTransition;
using GuiFrameworkCommon::DynamicHeightController;
using GuiFrameworkCommon::GuiTransition;
using GuiFrameworkCommon::InputBlockingManager;
using GuiFrameworkCommon::SlideTransition;
} // namespace Corvane::Platform::CrossGameSocial::Internal
