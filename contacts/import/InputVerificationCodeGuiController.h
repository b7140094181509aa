#pragma once
// The verification-code screen: a hidden input takes what the player types or pastes and one VerificationCodeBox
// per code digit shows it. Only digits reach the boxes, a longer paste uses its first box-count digits, and each
// full code is handed to the owner once (the same code again, from a held key or a repeated paste, is not sent
// again until the input has changed). A resend button that rests for a while after each press, and a back button.
// The screen calls its owner back and makes no account-service call itself. Made, opened and destroyed by
// PhoneNumberVerificationFlow. Main thread only.

#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class InputField;
class Selectable;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class GuiTransition;
class LocalizedText;
class Scheduler;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;
class VerificationCodeBox;

class InputVerificationCodeGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ResendButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> BackButtonText; // its key set on the template
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> InvisibleInputField;
        std::vector<Ruvadi::Engine::WeakRef<VerificationCodeBox>> VerificationCodeBoxes; // their number: the length
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiTransition> TransitionOutToRight;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiTransition> TransitionOutToLeft;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
        float SecondsBetweenResend = 30.0f; // of game time
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Selectable> ResendButton;
    };
    // Binds the hidden input's change event and its digits-only check (once, for the screen's life).
    void SetFields(Fields fields);
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // The description shows the number the code was sent to.
    void Initialize(ServiceLocator& serviceLocator, const std::string& e164Number,
                    std::function<void(const std::string&)> onInputCode, std::function<void()> onResend,
                    std::function<void()> onBack);
    // True: the close slides out to the right (back to the number), false: to the left (on to the confirmation).
    void SetTransitionDirection(bool toRight);
    // Empties the input; its change event then empties the boxes and highlights the first.
    void ClearVerificationBoxes();

    // Bound to the screen: a tap on the boxes, the hidden input's change, the two buttons.
    void SelectVerificationBox();
    void OnInputValueChanged(const std::string& text);
    void OnResend();
    void OnBack();

    [[nodiscard]] const std::string& CurrentInputCode() const { return m_currentInputCode; }
    [[nodiscard]] int NextIndex() const { return m_nextIndex; }
    [[nodiscard]] bool IsResendInteractable() const;
    // What a player does: types (or pastes) the text into the hidden input. For the app's road and tests.
    void TypeAsPlayer(const std::string& text);

    // The code the boxes show for an input: its digits only, at most boxCount of them.
    [[nodiscard]] static std::string GetTrimmedInputCode(std::string_view input, std::size_t boxCount);

protected:
    void OnDestroy() override;

private:
    void UpdateBoxText();
    void SelectNextBox();

    Fields m_fields;
    std::function<void(const std::string&)> m_onInputCode;
    std::function<void()> m_onResend;
    std::function<void()> m_onBack;
    int m_nextIndex = 0;
    std::string m_currentInputCode;
    // The last full code handed to the owner; cleared when the input changes to anything else.
    std::string m_submittedCode;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
