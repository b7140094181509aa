#pragma once
// The tap-to-continue prompt of cutscene dialogue: a button over the whole screen with a hint text. A press sends
// EvtTapToContinuePressed; the dialogue and tap actions listen for it and show and hide the prompt between lines.
// The road's observer (CutscenePlayer::Observer) hears each time a prompt has come on screen, at the end of the
// frame in which it did, so a prompt made and hidden again within one frame was never shown. A component on the
// root of the prompt document (app content "ui/cinematics/TapToContinue.layout"); Attach finds its parts by node
// path:
//
//     TapToContinue           the root, over the screen
//       Button                the input button (an invisible image that takes the tap); hidden with the prompt
//         Text                the hint, shown through a CineTextRider
//
//     auto* prompt = TapToContinueUI::Attach(promptObject);   // null, logged, when a part is missing
//     prompt->SetVisibility(true);
//
// Main thread only.

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework::Text
{
class CineTextRider;
}

namespace Ruvadi::Cinematics::UI
{

class TapToContinueUI final : public Engine::Component
{
public:
    static constexpr const char* DEFAULT_TEXT_KEY = "UI.TapToContinue";
    static constexpr const char* kLogGroup = "ui.dialogue";

    // Adds the prompt to a built document and binds the button's click to OnButtonClicked; null (logged, the object
    // unchanged) when the document lacks its button or its text.
    static TapToContinueUI* Attach(Engine::GameObject& prompt);

    // The hint's full text key (the rider keeps its last key: an empty one keeps the text shown).
    void SetText(std::string_view key);
    // Shows or hides the input button (and the hint under it).
    void SetVisibility(bool visible);
    [[nodiscard]] bool IsVisible() const;
    // The hint's local position := (x, y, 0).
    void OverrideTextPosition(float x, float y);
    // The button's click: sends EvtTapToContinuePressed.
    void OnButtonClicked();

    Engine::WeakRef<Ruvadi::UI::Framework::Text::CineTextRider> _textRider;
    Engine::WeakRef<Engine::Button> _inputButton;
    Engine::WeakRef<Engine::RectTransform> _textRectTransform;

protected:
    // Every time the prompt is enabled it shows the default hint.
    void OnEnable() override;
    // Tells the road's observer when the prompt has come on screen since the last frame.
    void LateUpdate() override;
    void OnDisable() override { m_reportedShown = false; }
    void OnDestroy() override;

private:
    std::uint64_t m_clickListener = 0;
    // The prompt was on screen at the end of the last frame (as the observer heard).
    bool m_reportedShown = false;
};

} // namespace Ruvadi::Cinematics::UI
