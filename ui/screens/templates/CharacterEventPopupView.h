#pragma once
// The character event popup's view: the binder of its row in the popup templates' table. It adds, on the nodes of
// its document, the view controls of the controller's elements, and what the document cannot say: the four
// animators with their parameters and states, the screen animator's notifications on fixed timings, the camera,
// the stand-in model views and the audio lists per popup type.
//
// The screen animator: "Hidden" until "Visible"; then an intro of kIntroSeconds, "IntroLevel" (with "LevelUp") or
// "IntroUnlock" (with "Unlock"), which shows the name badge at kBadgeAt of the intro, the level-change widget (or
// the lock widget) at kWidgetAt and raises the level (or opens the lock) at kRaiseAt, then holds; clearing
// "Visible" plays "Hiding" for kHideSeconds, which hides badge and widgets at once and sends "popup-hidden" at its
// end. The widget animators show their content while "Visible" is set. Main thread only.

namespace Ruvadi::UI::Screens
{

class PopupDocument;

// The engine object of the popup's close button (the Engine::Button a scripted player presses).
inline constexpr const char* kCharacterEventCloseObject = "CharacterEvent_close";

struct CharacterEventPopupView
{
    static constexpr const char* kDocument = "ui/popups/CharacterEventPopup.layout";
    static constexpr float kIntroSeconds = 0.6f;
    static constexpr float kBadgeAt = 0.2f;
    static constexpr float kWidgetAt = 0.45f;
    static constexpr float kRaiseAt = 0.75f;
    static constexpr float kHideSeconds = 0.3f;

    static void Bind(PopupDocument& popup);
};

} // namespace Ruvadi::UI::Screens
