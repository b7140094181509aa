#pragma once
// The key panel of the map: the keys held against the capacity, the free keys waiting with the countdown to the
// next, the warnings when the vault is full or collecting would overflow it, and the buttons to collect, to go to
// the briefcases (the vault screen) and to the store. Its figures come from the key manager (ReadKeyVault,
// FormatKeyTimer, FreeKeyCountdown in state/KeyManager.h); this class only copies them into its elements.
//
// On construction it makes its elements, hears EvtOpenKeyCollect and the back key, and asks for the tracker update;
// once that succeeds it fills the indicators and runs the countdown in the frame loop until it is destroyed. The
// one instance is made by the UI manager from the app's controller table (kKeyScreenControllerRow). Main thread.

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "state/KeyManager.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <chrono>
#include <memory>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class KeyScreenController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "Key_Controller";
    static constexpr const char* kAlmostFullTextKey = "UI.KeyScreenRect.Key_Controller.txt_keys_almost_full";

    KeyScreenController();
    ~KeyScreenController() override;
    KeyScreenController(const KeyScreenController&) = delete;
    KeyScreenController& operator=(const KeyScreenController&) = delete;

    // The elements held in fields, in the order of their table.
    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    // Removes the countdown from the frame loop and drops the subscriptions; also run by the destructor.
    void Dispose();

    [[nodiscard]] bool ScreenVisible() const { return m_screenVisible; }
    [[nodiscard]] std::chrono::milliseconds TimeUntilNextKey() const;
    [[nodiscard]] bool CountdownRunning() const { return m_countdownRegistered; }

    [[nodiscard]] Framework::RectElement& KeysAvailable() const { return *m_keysAvailable; }
    [[nodiscard]] Framework::RectElement& KeysUnavailable() const { return *m_keysUnavailable; }
    [[nodiscard]] Framework::TextElement& Timer() const { return *m_timer; }
    [[nodiscard]] Framework::TextElement& KeyCount() const { return *m_keyCount; }
    [[nodiscard]] Framework::TextElement& KeyCurrent() const { return *m_keyCurrent; }
    [[nodiscard]] Framework::TextElement& KeyCapacity() const { return *m_keyCapacity; }
    [[nodiscard]] Framework::TextElement& AlmostFullText() const { return *m_almostFullText; }
    [[nodiscard]] Framework::RectElement& Main() const { return *m_main; }
    [[nodiscard]] Framework::RectElement& KeysFull() const { return *m_keysFull; }
    [[nodiscard]] Framework::RectElement& KeysAlmostFull() const { return *m_keysAlmostFull; }
    [[nodiscard]] Framework::ButtonElement& Briefcases() const { return *m_briefcases; }
    [[nodiscard]] Framework::ButtonElement& Store() const { return *m_store; }
    [[nodiscard]] Framework::ButtonElement& Collect() const { return *m_collect; }
    [[nodiscard]] Framework::ButtonElement& Back() const { return *m_back; }

private:
    void OnOpen();
    void Close();
    void OnCollect();
    void OnBriefcases();
    void OnStore();
    void OnFirstUpdate();
    Core::RepeatCall Countdown(float deltaTime);
    void UpdateKeyButtonState(std::int32_t waiting);
    void UpdateCurrentKeysAndCollectState(std::int32_t waiting);

    std::shared_ptr<Framework::RectElement> m_keysAvailable;
    std::shared_ptr<Framework::RectElement> m_keysUnavailable;
    std::shared_ptr<Framework::TextElement> m_timer;
    std::shared_ptr<Framework::TextElement> m_keyCount;
    std::shared_ptr<Framework::TextElement> m_keyCurrent;
    std::shared_ptr<Framework::TextElement> m_keyCapacity;
    std::shared_ptr<Framework::TextElement> m_almostFullText;
    std::shared_ptr<Framework::RectElement> m_main;
    std::shared_ptr<Framework::RectElement> m_keysFull;
    std::shared_ptr<Framework::RectElement> m_keysAlmostFull;
    std::shared_ptr<Framework::ButtonElement> m_briefcases;
    std::shared_ptr<Framework::ButtonElement> m_store;
    std::shared_ptr<Framework::ButtonElement> m_collect;
    std::shared_ptr<Framework::ButtonElement> m_back;

    State::IKeyManager* m_keyManager = nullptr; // the installed one, from the constructor on
    std::unique_ptr<State::FreeKeyCountdown> m_countdown;
    bool m_screenVisible = false;
    bool m_countdownRegistered = false;
    Core::ChList m_subscriptions;
    std::shared_ptr<KeyScreenController*> m_self; // the reply callbacks' weak way back
};

inline constexpr Framework::ControllerRegistrar kKeyScreenControllerRow =
    Framework::ControllerRegistrar::Of<KeyScreenController>("Ruvadi.Scripts.Key.UI.KeyScreenController");

} // namespace Ruvadi::UI::Screens
