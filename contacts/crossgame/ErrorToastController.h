#pragma once
// The cross-game error toast: one localized line (a key of the screen's string table) with a close control, closed
// by that control, by its manager, or (when asked) SecondsBeforeDismiss() of game time after its open completed.
// Made, opened and destroyed by ErrorControllerManager alone. Main thread only.

#include "contacts/common/AbiScheduler.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ErrorToastController final : public GuiController
{
public:
    static constexpr float kDefaultSecondsBeforeDismiss = 3.0f;

    // Set on the template.
    void SetErrorText(LocalizedText* text) { m_errorText = Ruvadi::Engine::MakeWeakRef(text); }
    void SetCloseText(LocalizedText* text) { m_closeText = Ruvadi::Engine::MakeWeakRef(text); }
    void SetScheduler(Scheduler* scheduler) { m_scheduler = Ruvadi::Engine::MakeWeakRef(scheduler); }
    void SetSecondsBeforeDismiss(float seconds) { m_secondsBeforeDismiss = seconds; }
    [[nodiscard]] float SecondsBeforeDismiss() const { return m_secondsBeforeDismiss; }

    // The screen base with the registry's InputEventService; onCloseComplete subscribed; with auto-dismiss the
    // toast closes SecondsBeforeDismiss() after its open completed. The error text shows the key (an empty key
    // keeps the template's).
    void Initialize(const ServiceLocator& serviceLocator, std::function<void()> onCloseComplete, std::string_view key,
                    bool shouldAutoDismiss);
    // Closes the toast after SecondsBeforeDismiss() of game time (no scheduler: an error, and it stays).
    void DismissInSeconds();
    // Bound to the close control.
    void ClickClose() { Close(); }

    [[nodiscard]] LocalizedText* ErrorText() const { return m_errorText.Get(); }

private:
    Ruvadi::Engine::WeakRef<LocalizedText> m_errorText;
    Ruvadi::Engine::WeakRef<LocalizedText> m_closeText;
    Ruvadi::Engine::WeakRef<Scheduler> m_scheduler;
    float m_secondsBeforeDismiss = kDefaultSecondsBeforeDismiss;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
