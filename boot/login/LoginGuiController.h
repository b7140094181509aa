#pragma once
// A user-name and password form: submit enabled only when both fields hold text; a user name takes only the letters
// A to Z and a to z, the characters U+00C0 to U+00FF, the ASCII digits, "_", "+" and "-" (checked per typed code
// point; anything else is dropped); the forms of a new player (register) and of a returning one (forgotten name or
// password), and the kid-safe look. The typed texts go only to SubmitClicked. Main thread only.

#include "boot/login/LoginFlowTypes.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class InputField;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Login
{

class LoginGuiController final : public Engine::Component
{
public:
    static constexpr const char* USERNAME_VALIDATION_EXPRESSION = "[a-zA-Z\u00C0-\u00FF\\d_+-]";

    struct Controls
    {
        Engine::InputField* usernameInput = nullptr;
        Engine::InputField* passwordInput = nullptr;
        Engine::Button* submitButton = nullptr;
        Engine::Text* titleText = nullptr;
        Engine::Text* registerText = nullptr;
        Engine::Text* registerLinkText = nullptr;
        Engine::GameObject* specialBackground = nullptr;
        Engine::GameObject* registerObject = nullptr;
        Engine::GameObject* forgottenObject = nullptr;
        Engine::Text* forgottenUserNameText = nullptr;
        Engine::Text* forgottenPasswordText = nullptr;
    };
    void Wire(Controls controls) { m_controls = controls; }
    [[nodiscard]] const Controls& GetControls() const { return m_controls; }

    Engine::Color forgottenTextDefaultColor{1, 1, 1, 1};
    Engine::Color forgottenTextSuperAwesomeColor{1, 1, 1, 1};
    Engine::Color registerLinkTextDefaultColor{1, 1, 1, 1};
    Engine::Color registerLinkTextSuperAwesomeColor{1, 1, 1, 1};
    std::string registerLinkTextDefaultFont;
    std::string registerLinkTextSuperAwesomeFont;

    Engine::UiEvent<const std::string&, const std::string&> SubmitClicked;
    Engine::UiEvent<> ForgotUsernameClicked;
    Engine::UiEvent<> ForgotPasswordClicked;
    Engine::UiEvent<> RegisterClicked;
    Engine::UiEvent<> Dismissed;

    void Init(LoginPath loginPath, const std::string& titleKey, Engine::Color titleColor,
              const std::string& registerKey, bool superAwesomeMode);
    void RefreshSubmitButton();
    // Whether a typed code point may stand in a user name.
    [[nodiscard]] static bool ValidateUsername(char32_t character);

    void ClickSubmit();
    void ClickForgotUsername() { ForgotUsernameClicked.Invoke(); }
    void ClickForgotPassword() { ForgotPasswordClicked.Invoke(); }
    void ClickRegister() { RegisterClicked.Invoke(); }
    void Dismiss() { Dismissed.Invoke(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Controls m_controls;
    std::vector<std::pair<Engine::InputField*, std::uint64_t>> m_valueChanged;
};

} // namespace Ruvadi::Boot::Login
