#pragma once
// The prompt screen: the game's one modal dialog. It shows the GenericPromptData of each EvtOpenPrompt (a new one
// refills the same elements; there is no queue), hides on EvtClosePrompt (one naming a record only while that record is
// shown) and puts a generated alias into its input field on EvtAliasNameGenerated. The first and second buttons run
// their action and close the prompt; the optional button runs its action and leaves it open; with no second button and
// ShowClosePromptButton set, the second button is a cancel button that only closes.
//
// Every open sets all three buttons' handlers anew, hides the limit message and enables the first button, so
// nothing of an earlier prompt (a remove-friend or logout action, a greyed button) carries over. The one instance
// is made by the UI manager from the app's controller table. Main thread.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/api/PromptEvents.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
class TextInputElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class PromptScreenController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "Prompt_Controller";
    static constexpr const char* kCancelKey = "UI.Common.cancel_txt";

    PromptScreenController();
    ~PromptScreenController() override;
    PromptScreenController(const PromptScreenController&) = delete;
    PromptScreenController& operator=(const PromptScreenController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    // Sends EvtClosePrompt (every prompt screen hears it, this one included).
    static void ClosePrompt();
    // True when the text is longer than the record's limit; shows or hides the limit message and sets the first
    // button's state to match. A record without input has no limit.
    bool CheckCharacterLimit(const std::string& text, const GenericPromptData& data);
    // Enabled: ButtonActivePrimary and interactable; disabled: ButtonInactivePrimary and not interactable.
    void EnableButtonOneInteraction(bool doEnable);
    void OnAliasNameGenerated(const EvtAliasNameGenerated& evt);

    // Whether a prompt is shown (from the end of an open to the next close).
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] const std::shared_ptr<const GenericPromptData>& Current() const { return m_data; }
    void Dispose();

    [[nodiscard]] Framework::RectElement& PromptRect() const { return *m_promptRect; }
    [[nodiscard]] Framework::RectElement& DescriptionRect() const { return *m_descriptionRect; }
    [[nodiscard]] Framework::RectElement& MessageRect() const { return *m_messageRect; }
    [[nodiscard]] Framework::TextElement& Title() const { return *m_title; }
    [[nodiscard]] Framework::TextElement& Description() const { return *m_description; }
    [[nodiscard]] Framework::TextElement& Message() const { return *m_message; }
    [[nodiscard]] Framework::ImageElement& BodyBackground() const { return *m_bodyBg; }
    [[nodiscard]] Framework::ImageElement& Picture() const { return *m_picture; }
    [[nodiscard]] Framework::ButtonElement& FirstButton() const { return *m_first; }
    [[nodiscard]] Framework::ButtonElement& SecondButton() const { return *m_second; }
    [[nodiscard]] Framework::ButtonElement& OptionalButton() const { return *m_optional; }
    [[nodiscard]] Framework::TextInputElement& Input() const { return *m_input; }

private:
    void OpenPrompt(const EvtOpenPrompt& evt);
    void OnClosePrompt(const EvtClosePrompt& evt);
    void ClosePromptUI();
    void OnInputChanged(const std::string& text);

    std::shared_ptr<Framework::RectElement> m_promptRect;
    std::shared_ptr<Framework::RectElement> m_descriptionRect;
    std::shared_ptr<Framework::RectElement> m_messageRect;
    std::shared_ptr<Framework::TextElement> m_title;
    std::shared_ptr<Framework::TextElement> m_description;
    std::shared_ptr<Framework::TextElement> m_message;
    std::shared_ptr<Framework::ImageElement> m_bodyBg;
    std::shared_ptr<Framework::ImageElement> m_picture;
    std::shared_ptr<Framework::ButtonElement> m_first;
    std::shared_ptr<Framework::ButtonElement> m_second;
    std::shared_ptr<Framework::ButtonElement> m_optional;
    std::shared_ptr<Framework::TextInputElement> m_input;

    std::shared_ptr<const GenericPromptData> m_data;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kPromptScreenControllerRow =
    Framework::ControllerRegistrar::Of<PromptScreenController>("Ruvadi.UI.PromptScreenController");

// The length of a UTF-8 text in UTF-16 code units, a malformed sequence counting as one unit (U+FFFD).
[[nodiscard]] std::size_t Utf16Length(const std::string& text);

} // namespace Ruvadi::UI::Screens
