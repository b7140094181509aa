/*
 * Drives the visibility of its own object from one event: Awake hides it and subscribes, the event
 * shows it, and accepting hides it again and stores the flag.
 */
#include "boot/login/AndroidLocationPromptController.h"

#include "boot/EvtMirrinLocationAndroidPrompt.h"
#include "boot/login/StartupPoint.h"
#include "core/PlayerPrefsHelper.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Login
{

void AndroidLocationPromptController::Awake()
{
    // Hidden before subscribing, because a sticky prompt can arrive inside Subscribe; hiding
    // afterwards would cover it again.
    Owner().SetActive(false);
    m_ch = Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Subscribe([this](const EvtMirrinLocationAndroidPrompt&)
                                                                     { OnAndroidLocationPrompt(); });
}

void AndroidLocationPromptController::OnAndroidLocationPrompt()
{
    Owner().SetActive(true);
    MarkStartupPoint("AndroidLocationPrePrompt");
}

void AndroidLocationPromptController::AcceptLocationPrompt()
{
    Owner().SetActive(false);
    Core::PlayerPrefsHelper::SetBool(GetRuntime().Prefs(), Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY,
                                     true);
}

void AndroidLocationPromptController::OnDestroy()
{
    // The subscribed lambda captures this, so it must not outlive the component.
    m_ch.Dispose();
}

} // namespace Ruvadi::Boot::Login
