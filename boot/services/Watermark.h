#pragma once
// The build watermark: when the build asks for it (BuildConstants::DisplayWatermark, the build option
// RUVADI_DISPLAY_WATERMARK), a text over the whole screen that carries the player's id in Base64, so a picture of a
// development build names whose session it shows. A component on the full-screen canvas's object: it moves that
// object to the persistent scene, waits until the system manager is no longer busy, fills the text once, and goes
// with its object when the player logs out. Without the flag it does nothing. Main thread only.
//
//     canvasObject.AddComponent<Watermark>(Watermark::Parts{&canvas, &label});   // the build's flag

#include "core/ChList.h"
#include "engine/Component.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Canvas;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{

class Watermark final : public Engine::Component
{
public:
    static constexpr int kRepeats = 100;
    static constexpr std::string_view kGap = "                        "; // 24 blanks between repeats

    // The canvas and label it fills: on its own object or below it, so they go with it.
    struct Parts
    {
        Engine::Canvas* canvas = nullptr;
        Engine::Text* text = nullptr;
    };
    // display: whether the watermark is on (the build's flag unless a test says otherwise).
    explicit Watermark(Parts parts);
    Watermark(Parts parts, bool display);

    // The text of a player id: its UTF-8 bytes in standard Base64 followed by 24 blanks, 100 times.
    [[nodiscard]] static std::string TextFor(std::string_view playerId);

    [[nodiscard]] std::string GetWatermarkText() const;
    // Sets the canvas to draw over every camera and fills the text from the player manager's id.
    void ShowWatermark();
    [[nodiscard]] bool IsShown() const { return m_shown; }
    [[nodiscard]] bool IsWaiting() const { return m_waiting; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayerLogout();

    Parts m_parts;
    bool m_display;
    bool m_waiting = false;
    bool m_shown = false;
    Core::ChList _chList;
};

} // namespace Ruvadi::Boot::Services
