/*
 * Passes clicks from three login screens to the state behind each one, doing nothing where that
 * state was not wired. The age gate also fills its dropdowns and keeps its submit button locked
 * until the year changes, while the terms screen turns clicks on its text into web pages. Wire
 * comes first for each controller, and for the age gate InitializeDropdowns must follow it,
 * because it fills the wired controls.
 */
#include "boot/login/AccountChoiceGuiController.h"
#include "boot/login/AccountChoiceState.h"
#include "boot/login/LoginAgeGateGuiController.h"
#include "boot/login/LoginAgeGateState.h"
#include "boot/login/TermsOfServiceGuiController.h"
#include "boot/login/TermsOfServiceState.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace Ruvadi::Boot::Login
{

void AccountChoiceGuiController::ClickNewPlayer()
{
    if (m_accountChoiceState != nullptr)
        m_accountChoiceState->ClickNewPlayer();
}

void AccountChoiceGuiController::ClickExistingPlayer()
{
    if (m_accountChoiceState != nullptr)
        m_accountChoiceState->ClickExistingPlayer();
}

void LoginAgeGateGuiController::Wire(LoginAgeGateState* ageGateState, Controls controls)
{
    // Wiring again first takes the listener off the old dropdown, which must happen while
    // m_controls still holds it. Otherwise each Wire on the same dropdown would add another
    // listener.
    if (m_controls.yearDropdown != nullptr && m_yearChanged)
        m_controls.yearDropdown->OnValueChanged().RemoveListener(*m_yearChanged);
    m_yearChanged.reset();
    m_ageGateState = ageGateState;
    m_controls = controls;
    if (m_controls.yearDropdown != nullptr)
        m_yearChanged = m_controls.yearDropdown->OnValueChanged().AddListener(
            [this](int)
            {
                // Only the year unlocks submit; day and month may stay at their first entries.
                if (m_controls.submitButton != nullptr)
                    m_controls.submitButton->SetInteractable(true);
            });
}

void LoginAgeGateGuiController::InitializeDropdowns(const std::vector<std::string>& days,
                                                    const std::vector<std::string>& months,
                                                    const std::vector<std::string>& years)
{
    const std::pair<Engine::Dropdown*, const std::vector<std::string>*> lists[] = {
        {m_controls.dayDropdown, &days}, {m_controls.monthDropdown, &months}, {m_controls.yearDropdown, &years}};
    for (const auto& [dropdown, options] : lists)
    {
        if (dropdown == nullptr)
            continue;
        dropdown->ClearOptions();
        dropdown->AddOptions(*options);
        // Selects the first entry without raising the change event, so filling the lists does not
        // count as the player choosing a year.
        dropdown->SetValueWithoutNotify(0);
    }
    // Filling the lists again locks submit again, until the next year change.
    if (m_controls.submitButton != nullptr)
        m_controls.submitButton->SetInteractable(false);
}

void LoginAgeGateGuiController::ClickSubmit()
{
    if (m_ageGateState == nullptr || m_controls.dayDropdown == nullptr || m_controls.monthDropdown == nullptr ||
        m_controls.yearDropdown == nullptr)
        return;
    // Passes the selected values rather than the option texts, so the state has to map them back
    // to a date.
    m_ageGateState->SubmitSelections(m_controls.dayDropdown->Value(), m_controls.monthDropdown->Value(),
                                     m_controls.yearDropdown->Value());
}

void TermsOfServiceGuiController::Wire(TermsOfServiceState* termsOfServiceState, Engine::Text* text, Pages pages)
{
    m_termsOfServiceState = termsOfServiceState;
    m_text = text;
    m_pages = std::move(pages);
}

void TermsOfServiceGuiController::ClickAccept()
{
    if (m_termsOfServiceState != nullptr)
        m_termsOfServiceState->OnAcceptTos();
}

void TermsOfServiceGuiController::ClickDecline()
{
    if (m_termsOfServiceState != nullptr)
        m_termsOfServiceState->OnDeclineTos();
}

// An unknown link id gives nullopt, and the click then opens nothing.
std::optional<std::string> TermsOfServiceGuiController::PageOfLink(const std::string& linkId) const
{
    if (linkId == kPrivacyLinkId)
        return m_pages.PrivacyPolicyUrl;
    if (linkId == kTermsLinkId)
        return m_pages.TermsUrl;
    return std::nullopt;
}

// Narrows the click step by step: screen position, point inside the text's rectangle, link at that
// point, page of that link. A step without a result ends the click quietly, so plain text between
// links does nothing.
void TermsOfServiceGuiController::OnPointerClick(Engine::PointerEventData& data)
{
    if (m_text == nullptr || m_text->IsDestroyed())
        return;
    const auto* rect = m_text->GetRectTransform();
    if (rect == nullptr)
        return;
    const auto local = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.Position, nullptr);
    if (!local)
        return;
    const auto link = m_text->FindLinkAt(*local);
    if (!link)
        return;
    if (const auto page = PageOfLink(*link))
        GetRuntime().Extension<Engine::UrlOpener>().OpenURL(*page);
}

} // namespace Ruvadi::Boot::Login
