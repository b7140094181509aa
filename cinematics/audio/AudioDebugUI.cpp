/*
 * Sums fixed-step time while enabled and, at each GUI pass, derives the frame count and its text
 * from that sum. The text must be set before the label is drawn, since the label reads the stored
 * string.
 */
#include "cinematics/audio/AudioDebugUI.h"

#include "engine/GuiRecorder.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

constexpr float kWindowWidth = 150.0f;
constexpr float kWindowHeight = 100.0f;

} // namespace

void AudioDebugUI::Awake()
{
    const auto& screen = GetRuntime().Screen();
    startRect = Engine::Rect(static_cast<float>(screen.Width) - kWindowWidth,
                             static_cast<float>(screen.Height) - kWindowHeight, kWindowWidth, kWindowHeight);
}

void AudioDebugUI::OnEnable()
{
    // The callback captures this, so the registration is dropped in OnDisable; the sum survives
    // and continues on the next enable.
    m_fixedStep = Engine::FixedStepPass::Of(GetRuntime()).Add([this](float step) { elapsedTime += step; });
}

void AudioDebugUI::OnDisable()
{
    m_fixedStep.Reset();
}

void AudioDebugUI::ResetFrameCounter()
{
    // The label text stays as it was until the next GUI pass.
    elapsedTime = 0.0f;
    elapsedFrames = 0.0f;
    frames = 0;
}

void AudioDebugUI::Drag(Engine::Vector2 delta)
{
    if (!allowDrag)
        return;
    startRect.x += delta.x;
    startRect.y += delta.y;
}

void AudioDebugUI::OnGUI()
{
    elapsedFrames = elapsedTime * framesPerSecond;
    // A negative precision would make snprintf print six decimals. With at most 10, even the
    // largest float (39 integer digits) fits the 64 characters.
    const int decimals = std::clamp(nbDecimal, 0, kMaxDecimals);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, static_cast<double>(elapsedFrames));
    sElapsedFrames = text.data();
    if (!style)
        style = LabelStyle{};
    auto& gui = GetRuntime().Gui();
    gui.SetColor(updateColor ? color : Engine::Color::White());
    gui.Box(startRect, {});
    DisplayFrameCount();
}

void AudioDebugUI::DisplayFrameCount()
{
    // The label covers the window; its rectangle is the window's own, placed where the window is.
    GetRuntime().Gui().Label(Engine::Rect(startRect.x, startRect.y, startRect.width, startRect.height), LabelText());
}

} // namespace Ruvadi::Cinematics::Audio
