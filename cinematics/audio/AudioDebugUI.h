#pragma once
// A development aid of the audio layer: a small draggable window that counts the time passed as frames at a fixed
// rate (30 a second unless set), so a sound's timing can be read against an animation's frames. The time is summed
// on the engine's fixed-step pass while the component is enabled; the window is drawn in the immediate-mode GUI
// pass: a box at startRect tinted with color (white when updateColor is off) and a label covering it with the count
// and " Frames", in a white label style centred both ways at size 36. Main thread only.
//
//     auto& debug = object.AddComponent<AudioDebugUI>();
//     debug.nbDecimal = 2;                       // "75.00 Frames" after 2.5 s

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/FixedStepPass.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

#include <optional>
#include <string>

namespace Ruvadi::Cinematics::Audio
{

class AudioDebugUI final : public Engine::Component
{
public:
    static constexpr int kMaxDecimals = 10;

    // The label style made at the first GUI pass.
    struct LabelStyle
    {
        Engine::Color TextColor = Engine::Color::White();
        bool CentredHorizontally = true;
        bool CentredVertically = true;
        int FontSize = 36;
    };

    // Window position and size in pixels; set from the screen when the component is created, kept when dragged.
    Engine::Rect startRect;
    bool updateColor = true;
    bool allowDrag = true;
    // Decimals shown, clamped to 0..10 when drawn.
    int nbDecimal = 1;
    int frames = 0;
    Engine::Color color = Engine::Color::White();
    std::optional<LabelStyle> style;
    float elapsedTime = 0.0f; // seconds
    float elapsedFrames = 0.0f;
    std::string sElapsedFrames;
    float framesPerSecond = 30.0f;

    void ResetFrameCounter();
    // The user dragged the window by delta pixels: it moves when dragging is allowed (the whole screen is the drag
    // area).
    void Drag(Engine::Vector2 delta);
    // The label's text as the last pass drew it ("75.0 Frames").
    [[nodiscard]] std::string LabelText() const { return sElapsedFrames + " Frames"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGUI() override;

private:
    void DisplayFrameCount();

    Engine::FixedStepPass::Registration m_fixedStep;
};

} // namespace Ruvadi::Cinematics::Audio
