/*
 * Runs the overlay from one clock: Start picks the message once, then Update sums frame times and,
 * after the delay, drives both fade and spinner. Controls that were not wired are skipped.
 */
#include "boot/login/BootDelayScreen.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Ruvadi::Boot::Login
{

const std::string* BootDelayScreen::LocalizedText(std::int32_t language) const
{
    // The first entry wins when a language is listed twice. The returned pointer looks into
    // _localized, so changing that vector can invalidate it.
    for (const auto& message : _localized)
        if (message._lang == language)
            return &message._text;
    return nullptr;
}

void BootDelayScreen::Start()
{
    if (m_controls._text == nullptr)
        return;
    if (const auto* text = LocalizedText(GetRuntime().Device().SystemLanguage))
        m_controls._text->SetText(*text);
}

void BootDelayScreen::Update()
{
    const float frame = GetRuntime().DeltaTime();
    _time += frame;
    if (_time < _initialDelay)
        return;
    // A fade of no length is over at once.
    const double t = _fadeDuration > 0 ? (_time - _initialDelay) / _fadeDuration : 1.0;
    // With the default timings, 3.5 seconds gives t = (3.5 - 2) / 3 = 0.5 and alpha 0.5; min holds
    // alpha at 0 afterwards.
    if (m_controls._blackout != nullptr)
        (void)m_controls._blackout->SetColor({0, 0, 0, static_cast<float>(1.0 - std::min(t, 1.0))});
    if (m_controls._spinner != nullptr)
    {
        auto& transform = m_controls._spinner->Owner().GetTransform();
        transform.LocalRotation = transform.LocalRotation * Engine::Quaternion::Euler({0, 0, -_spinnerSpeed * frame});
    }
}

} // namespace Ruvadi::Boot::Login
