/*
 * Fills and shows one fixed set of elements for whichever prompt record was opened last. Events
 * drive it: an open stores the record in m_data, refills the elements and shows the outer
 * rectangle last; a close only hides that rectangle. Edits of the input field come back through
 * OnInputChanged, which checks the limit against the stored record before the feature hears the
 * text. The button handlers hold copies of their actions and close by sending the event, so
 * closing takes the same path whether a button or other code asks for it.
 */
#include "ui/screens/PromptScreenController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"

#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.prompt_screen_controller", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(PromptScreenController::kId),
                                                        active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(PromptScreenController::kId),
                                                        std::string());
}

std::shared_ptr<Elements::ImageElement> Image(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), std::string(PromptScreenController::kId),
                                                         std::string(), 1.0F);
}

// Made with empty texts and an empty handler; OpenPrompt supplies both for each record.
std::shared_ptr<Elements::ButtonElement> Button(const char* id)
{
    return Elements::MakeElement<Elements::ButtonElement>(std::string(id), std::string(PromptScreenController::kId),
                                                          std::string(), std::string(), std::function<void()>(),
                                                          Elements::TextReferenceList());
}

// No parameters give an empty list; otherwise they are copied into a vector of their own, so the
// element's list does not depend on how long the prompt record lives.
Elements::TextReferenceList References(const Framework::LocaleWrapper& wrapper)
{
    if (wrapper.LocaleParameters.empty())
        return {};
    return std::make_shared<const std::vector<Framework::TextReference>>(wrapper.LocaleParameters);
}

// A text given as a literal or a key: the literal when it is not empty. A missing key is the caller's fault: the
// element shows nothing rather than a stale text.
template <typename Element>
void SetText(Element& element, const std::string& literal, const std::optional<Framework::LocaleWrapper>& wrapper,
             std::string_view what)
{
    if (!literal.empty())
    {
        element.SetText(literal, {});
        return;
    }
    if (!wrapper.has_value() || wrapper->Key.empty())
    {
        Log().Warning("prompt: the {0} has neither a literal nor a key", what);
        element.SetText(std::string(), {});
        return;
    }
    element.SetText(wrapper->Key, References(*wrapper));
}

// DisplayName is not optional in ButtonData, so an empty key is turned into nullopt here and ends
// in SetText's warning like a missing text.
void SetLabel(Elements::ButtonElement& button, const ButtonData& data, std::string_view what)
{
    SetText(button, data.DisplayNameLiteral,
            data.DisplayName.Key.empty() ? std::nullopt : std::optional<Framework::LocaleWrapper>(data.DisplayName),
            what);
}

} // namespace

// Counts neither bytes nor visible characters: "é" is two bytes but one unit, while an emoji
// outside the basic plane is four bytes and two units.
std::size_t Utf16Length(const std::string& text)
{
    return Core::ToUtf16(text).size();
}

PromptScreenController::PromptScreenController()
    : BaseController(kId), m_promptRect(Rect("prompt_rect", false)), m_descriptionRect(Rect("description_rect", false)),
      m_messageRect(Rect("message_rect", false)), m_title(Text("title_txt")), m_description(Text("description_txt")),
      m_message(Text("message_txt")), m_bodyBg(Image("body_bg")), m_picture(Image("prompt_img")),
      m_first(Button("first_btn")), m_second(Button("second_btn")), m_optional(Button("optional_btn")),
      m_input(Elements::MakeElement<Elements::TextInputElement>(std::string("input"), std::string(kId), std::string()))
{
    // The handlers capture this, so the subscriptions must not outlive the controller; all three
    // are gathered in m_subscriptions for Dispose to drop together.
    m_subscriptions = Core::StaticCh<EvtOpenPrompt>::Subscribe([this](const EvtOpenPrompt& evt) { OpenPrompt(evt); });
    m_subscriptions.Move(
        Core::StaticCh<EvtClosePrompt>::Subscribe([this](const EvtClosePrompt& evt) { OnClosePrompt(evt); }));
    m_subscriptions.Move(Core::StaticCh<EvtAliasNameGenerated>::Subscribe([this](const EvtAliasNameGenerated& evt)
                                                                          { OnAliasNameGenerated(evt); }));
    m_promptRect->SetActive(false, false);
}

PromptScreenController::~PromptScreenController()
{
    Dispose();
}

void PromptScreenController::Dispose()
{
    // Ends only the event subscriptions; the elements and the current record stay as they are.
    m_subscriptions.Dispose();
}

Framework::FieldElementList PromptScreenController::FieldElements() const
{
    return {m_promptRect, m_descriptionRect, m_messageRect, m_title,  m_description, m_message,
            m_bodyBg,     m_picture,         m_first,       m_second, m_optional,    m_input};
}

bool PromptScreenController::IsOpen() const
{
    // Visibility is the only open flag. m_data cannot serve, as it keeps its record after a close.
    return m_promptRect->Visible();
}

void PromptScreenController::ClosePrompt()
{
    // The event names no record, so OnClosePrompt hides whichever prompt is shown.
    Core::StaticCh<EvtClosePrompt>::Send(EvtClosePrompt{});
}

void PromptScreenController::OpenPrompt(const EvtOpenPrompt& evt)
{
    // Returns before anything is touched, so a prompt already on screen stays with its record.
    if (evt.Data == nullptr)
    {
        Log().Error("EvtOpenPrompt without a prompt record: nothing is shown");
        return;
    }
    // Kept by value: the record is the sender's, and a listener may replace the current one while it runs.
    const std::shared_ptr<const GenericPromptData> data = evt.Data;
    // Must be stored before the callback runs: if the callback opens prompt B, that nested open
    // fills everything and leaves m_data at B, and the comparison below stops this outer open from
    // overwriting it.
    m_data = data;
    m_bodyBg->SetActive(true);
    if (evt.OnPromptOpened)
        evt.OnPromptOpened();
    if (m_data != data)
        return; // the callback opened another prompt, which is shown now

    SetText(*m_title, data->HeaderLiteral, data->Header, "title");

    // Nothing of an earlier prompt's input, limit or first-button state survives this open.
    m_messageRect->SetActive(false, false);
    m_message->SetText(std::string(), {});
    EnableButtonOneInteraction(true);

    const bool hasInput = data->Input.has_value();
    m_input->SetActive(hasInput);
    if (hasInput)
    {
        const InputData& input = *data->Input;
        // An empty starting text is normal for an input field, so this does not go through
        // SetText, which would log a warning.
        if (!input.DisplayNameLiteral.empty())
            m_input->SetInputText(input.DisplayNameLiteral, {});
        else
            m_input->SetInputText(input.DisplayName.Key, References(input.DisplayName));
        // The limit is checked on every edit, whether or not the feature listens to the text.
        m_input->SetOnInputChangedListener([this](const std::string& text) { OnInputChanged(text); });
    }
    else
    {
        // Drops the listener an earlier input prompt left on the shared field.
        m_input->SetOnInputChangedListener({});
    }

    // Input and description exclude each other: with an input, the record's description is not
    // shown and the body background is switched off as well.
    m_description->SetActive(!hasInput);
    m_descriptionRect->SetActive(!hasInput, false);
    if (!hasInput)
        SetText(*m_description, data->DescriptionLiteral, data->Description, "description");
    else
        m_bodyBg->SetActive(false);

    // The first and second buttons close the prompt after their action; one without an action only closes, so a
    // shown button never runs what an earlier prompt gave it.
    const auto closing = [](const std::optional<ButtonData>& button)
    {
        // The button must hold a value; both uses below check that first. The action is copied
        // into the handler, so it does not depend on the record still being current when the click
        // comes.
        std::function<void()> action = button->OnClickButton;
        return [action = std::move(action)]
        {
            if (action)
                action();
            ClosePrompt();
        };
    };
    m_first->SetActive(data->FirstButton.has_value());
    if (data->FirstButton.has_value())
    {
        SetLabel(*m_first, *data->FirstButton, "first button's label");
        m_first->SetButtonEventOnClick(closing(data->FirstButton));
    }
    else
    {
        m_first->SetButtonEventOnClick({});
    }

    // The record's own second button wins: ShowClosePromptButton matters only when there is none.
    if (data->SecondButton.has_value())
    {
        m_second->SetActive(true);
        SetLabel(*m_second, *data->SecondButton, "second button's label");
        m_second->SetButtonEventOnClick(closing(data->SecondButton));
    }
    else if (data->ShowClosePromptButton)
    {
        m_second->SetActive(true);
        m_second->SetText(kCancelKey, {});
        m_second->SetButtonEventOnClick([] { ClosePrompt(); });
    }
    else
    {
        m_second->SetActive(false);
        m_second->SetButtonEventOnClick({});
    }

    m_optional->SetActive(data->OptionalButton.has_value());
    if (data->OptionalButton.has_value())
    {
        const ButtonData& optional = *data->OptionalButton;
        if (!optional.DisplayNameLiteral.empty())
            m_optional->SetText(optional.DisplayNameLiteral, {});
        else if (!optional.DisplayName.Key.empty())
            m_optional->SetText(optional.DisplayName.Key, References(optional.DisplayName));
        // Passed without the closing wrapper that the other two buttons get.
        m_optional->SetButtonEventOnClick(optional.OnClickButton); // the prompt stays open
    }
    else
    {
        m_optional->SetButtonEventOnClick({});
    }

    const bool hasPicture = !data->DisplayImageAssetName.empty();
    // The path is set before the picture is activated, so the previous prompt's image does not
    // appear first. Without a picture the element is just hidden and its old path does no harm.
    if (hasPicture)
        m_picture->SetImagePath(data->DisplayImageAssetName, {});
    m_picture->SetActive(hasPicture);

    // Comes last, so that a prompt opened from the hidden state appears with its contents already
    // filled in. IsOpen turns true here, after OnPromptOpened has run.
    m_promptRect->SetActive(true, false);
}

void PromptScreenController::OnInputChanged(const std::string& text)
{
    // The local copy keeps the record alive while OnInputText runs, since that callback may open
    // another prompt and replace m_data.
    const std::shared_ptr<const GenericPromptData> data = m_data;
    if (data == nullptr || !data->Input.has_value())
        return;
    const bool exceeded = CheckCharacterLimit(text, *data);
    if (m_first->Visible())
        EnableButtonOneInteraction(!exceeded);
    // The feature hears the text even when it is too long; the limit only affects the message and
    // the first button.
    if (data->Input->OnInputText)
        data->Input->OnInputText(text);
}

bool PromptScreenController::CheckCharacterLimit(const std::string& text, const GenericPromptData& data)
{
    if (!data.Input.has_value())
        return false;
    const std::int32_t limit = data.Input->CharacterLimit;
    // A negative limit rejects every text, even an empty one. It is tested first because the cast
    // would turn -1 into a huge size that no text exceeds. With a limit of 12, 12 units pass and
    // 13 do not; with 0 only the empty text passes.
    const bool exceeded = limit < 0 || Utf16Length(text) > static_cast<std::size_t>(limit);
    if (exceeded)
    {
        m_messageRect->SetActive(true, false);
        m_message->SetText(data.Input->CharacterLimitReachedMessage, {});
    }
    else
    {
        m_messageRect->SetActive(false, false);
    }
    // Set on both outcomes, so shortening the text to the limit enables the button again.
    EnableButtonOneInteraction(!exceeded);
    return exceeded;
}

void PromptScreenController::EnableButtonOneInteraction(bool doEnable)
{
    static const Framework::ColorConfig s_defaults; // a run without the UI manager's asset
    // Read at each use: the UI manager replaces its table when the asset loads again, so a kept pointer would dangle.
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get();
    // Falls back to the defaults in two cases: no UI manager is installed, or it has no colour
    // table. The prompt therefore works without either.
    const Framework::ColorConfig* table = ui != nullptr ? ui->ColorConfig() : nullptr;
    const Framework::ColorConfig& colors = table != nullptr ? *table : s_defaults;
    m_first->SetColor(doEnable ? colors.ButtonActivePrimary : colors.ButtonInactivePrimary);
    m_first->SetInteractable(doEnable);
}

void PromptScreenController::OnAliasNameGenerated(const EvtAliasNameGenerated& evt)
{
    m_input->SetInputText(evt.Alias, {});
}

void PromptScreenController::OnClosePrompt(const EvtClosePrompt& evt)
{
    // Compares pointers, not contents: a late close naming record A leaves B on screen, even if
    // both hold equal texts.
    if (evt.Prompt != nullptr && evt.Prompt != m_data)
        return; // another prompt replaced the named one: it stays
    ClosePromptUI();
}

void PromptScreenController::ClosePromptUI()
{
    // Only the outer rectangle changes. The record, texts and handlers stay until the next open
    // replaces them, so Current() still returns the closed prompt's record.
    m_promptRect->SetActive(false, false);
}

} // namespace Ruvadi::UI::Screens
