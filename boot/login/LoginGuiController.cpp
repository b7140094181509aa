/*
 * Runs a form of user name and password. Enabling it attaches a listener to each field and
 * disabling it takes them off; in between, every change of a field works out again whether submit
 * can be pressed. Init is independent of that and sets only the texts, the colours and the rows
 * that show. Missing controls are skipped, so Wire has to come before either of them has an
 * effect.
 */
#include "boot/login/LoginGuiController.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Ruvadi::Boot::Login
{
namespace
{
void SetShown(Engine::GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void Paint(Engine::Text* text, Engine::Color color)
{
    if (text != nullptr)
        (void)text->SetColor(color);
}
} // namespace

bool LoginGuiController::ValidateUsername(char32_t c)
{
    // For example U+00E9 passes, while a space or a full stop does not.
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'\u00C0' && c <= U'\u00FF') ||
           (c >= U'0' && c <= U'9') || c == U'_' || c == U'+' || c == U'-';
}

void LoginGuiController::Init(LoginPath loginPath, const std::string& titleKey, Engine::Color titleColor,
                              const std::string& registerKey, bool superAwesomeMode)
{
    // Any path other than NewPlayer, Unknown included, gets the row for a returning player.
    SetShown(m_controls.registerObject, loginPath == LoginPath::NewPlayer);
    SetShown(m_controls.forgottenObject, loginPath != LoginPath::NewPlayer);
    if (m_controls.titleText != nullptr)
    {
        m_controls.titleText->SetText(titleKey);
        (void)m_controls.titleText->SetColor(titleColor);
    }
    if (m_controls.registerText != nullptr)
        m_controls.registerText->SetText(registerKey);
    SetShown(m_controls.specialBackground, superAwesomeMode);
    if (m_controls.forgottenUserNameText != nullptr)
        SetShown(&m_controls.forgottenUserNameText->Owner(), !superAwesomeMode);
    // Each look sets its own colours and link font, so calling Init again can switch a form from
    // one look to the other. The user-name text is left unpainted in the kid-safe look because it
    // has just been hidden.
    if (superAwesomeMode)
    {
        Paint(m_controls.forgottenPasswordText, forgottenTextSuperAwesomeColor);
        Paint(m_controls.registerLinkText, registerLinkTextSuperAwesomeColor);
        if (m_controls.registerLinkText != nullptr)
            m_controls.registerLinkText->SetFontName(registerLinkTextSuperAwesomeFont);
        return;
    }
    Paint(m_controls.forgottenUserNameText, forgottenTextDefaultColor);
    Paint(m_controls.forgottenPasswordText, forgottenTextDefaultColor);
    Paint(m_controls.registerLinkText, registerLinkTextDefaultColor);
    if (m_controls.registerLinkText != nullptr)
        m_controls.registerLinkText->SetFontName(registerLinkTextDefaultFont);
}

void LoginGuiController::OnEnable()
{
    // The id is kept with its field, since removing a listener needs both.
    for (auto* field : {m_controls.usernameInput, m_controls.passwordInput})
        if (field != nullptr)
            m_valueChanged.emplace_back(
                field, field->OnValueChanged().AddListener([this](const std::string&) { RefreshSubmitButton(); }));
    // The fields may hold text from before, for which no change event comes, so the button is set
    // once here.
    RefreshSubmitButton();
    if (m_controls.usernameInput != nullptr)
        m_controls.usernameInput->SetCharacterCheck([](const std::u32string&, std::size_t, char32_t added)
                                                    { return ValidateUsername(added) ? added : U'\0'; });
}

void LoginGuiController::OnDisable()
{
    // A field destroyed before the form took its event with it and must not be touched.
    for (const auto& [field, id] : m_valueChanged)
        if (!field->IsDestroyed())
            field->OnValueChanged().RemoveListener(id);
    m_valueChanged.clear();
}

void LoginGuiController::RefreshSubmitButton()
{
    if (m_controls.submitButton == nullptr)
        return;
    // A missing field counts as empty, so an incomplete form keeps its submit button off.
    const bool filled = m_controls.usernameInput != nullptr && !m_controls.usernameInput->GetText().empty() &&
                        m_controls.passwordInput != nullptr && !m_controls.passwordInput->GetText().empty();
    m_controls.submitButton->SetInteractable(filled);
}

void LoginGuiController::ClickSubmit()
{
    if (m_controls.usernameInput == nullptr || m_controls.passwordInput == nullptr)
        return;
    // Emptiness is not checked here: the rule that both fields hold text lives in the submit
    // button's interactable flag.
    SubmitClicked.Invoke(m_controls.usernameInput->GetText(), m_controls.passwordInput->GetText());
}

} // namespace Ruvadi::Boot::Login
