/*
 * Binds a button and its hint text, sends an event for each click, and tells the cutscene player's
 * observer when the prompt goes from hidden to shown. Attach does the wiring: it finds the parts,
 * makes sure the text has a rider, then adds the component and fills its weak references. Until
 * that is done the references are empty, so the methods that use them check first. LateUpdate
 * compares the current visibility with the flag of the frame before, which gives one report per
 * appearance.
 */
#include "cinematics/ui/TapToContinueUI.h"

#include "cinematics/CutscenePlayer.h"
#include "cinematics/api/CinematicEvents.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/CineTextRider.h"

namespace Ruvadi::Cinematics::UI
{

namespace
{
// The group is created on the first call, which here comes only from a failed Attach.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(TapToContinueUI::kLogGroup, Core::LogLevel::Error);
    return s_log;
}
} // namespace

TapToContinueUI* TapToContinueUI::Attach(Engine::GameObject& prompt)
{
    std::string error;
    auto* button = Engine::LayoutPaths::Find<Engine::Button>(prompt, "Button", &error);
    // The text is looked up only after the button was found, so error keeps the message of the
    // part that failed and the one null test below covers both.
    auto* text = button != nullptr ? Engine::LayoutPaths::Find<Engine::Text>(prompt, "Button/Text", &error) : nullptr;
    if (text == nullptr)
    {
        Log().Error("tap-to-continue prompt {0}: {1}", prompt.Name(), error);
        return nullptr;
    }
    // A rider already on the text is reused, so a document that brings its own does not get a
    // second one.
    auto* rider = text->Owner().GetComponent<Ruvadi::UI::Framework::Text::CineTextRider>();
    if (rider == nullptr)
        rider = &text->Owner().AddComponent<Ruvadi::UI::Framework::Text::CineTextRider>();
    rider->Text = Engine::MakeWeakRef(text);
    auto& prompted = prompt.AddComponent<TapToContinueUI>();
    prompted._textRider = Engine::MakeWeakRef(rider);
    prompted._inputButton = Engine::MakeWeakRef(button);
    prompted._textRectTransform = Engine::MakeWeakRef(Engine::RectTransform::Of(text->Owner()));
    // The document's click, as the template binds it: the prompt only reports the tap.
    prompted.m_clickListener = button->OnClick().AddListener(
        [life = Engine::MakeWeakRef(&prompted)]
        {
            if (TapToContinueUI* live = life.Get())
                live->OnButtonClicked();
        });
    // Added to an active object the component was enabled before its parts were bound.
    if (prompted.IsActiveAndEnabled())
        prompted.SetText(DEFAULT_TEXT_KEY);
    return &prompted;
}

void TapToContinueUI::OnEnable()
{
    // This replaces a key set through SetText before the prompt was disabled, so a custom hint has
    // to be set again after each enabling.
    SetText(DEFAULT_TEXT_KEY);
}

void TapToContinueUI::LateUpdate()
{
    // Over four frames of shown, shown, hidden, shown, the observer is called in the first and the
    // fourth.
    const bool shown = IsVisible();
    if (shown && !m_reportedShown)
        if (ICutscenePlayerObserver* observer = CutscenePlayer::Observer())
            observer->OnTapPromptShown();
    // Updated even without an observer, so one that is set while the prompt is up hears nothing
    // until the prompt appears again.
    m_reportedShown = shown;
}

void TapToContinueUI::OnDestroy()
{
    if (Engine::Button* button = _inputButton.Get(); button != nullptr && m_clickListener != 0)
        button->OnClick().RemoveListener(m_clickListener);
    m_clickListener = 0;
}

void TapToContinueUI::SetText(std::string_view key)
{
    if (auto* rider = _textRider.Get())
        rider->UpdateText(key, nullptr);
}

void TapToContinueUI::SetVisibility(bool visible)
{
    // Only the button's object is switched, not the prompt's root, so the component stays enabled
    // and LateUpdate can notice when the button comes back.
    if (Engine::Button* button = _inputButton.Get())
        button->Owner().SetActive(visible);
}

bool TapToContinueUI::IsVisible() const
{
    const Engine::Button* button = _inputButton.Get();
    // The state in the hierarchy is asked for, so a button switched on under an inactive parent
    // still counts as hidden.
    return button != nullptr && button->Owner().ActiveInHierarchy();
}

void TapToContinueUI::OverrideTextPosition(float x, float y)
{
    // The local position, not the anchored one: the hint's pivot lands on (x, y) of its parent's frame whatever its
    // anchors are.
    if (Engine::RectTransform* rect = _textRectTransform.Get())
        (void)rect->SetLocalPosition({x, y, 0.0f});
}

void TapToContinueUI::OnButtonClicked()
{
    Core::StaticCh<EvtTapToContinuePressed>::Send({});
}

} // namespace Ruvadi::Cinematics::UI
