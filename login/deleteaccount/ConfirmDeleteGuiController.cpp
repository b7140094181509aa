/*
 * Runs the typed-name step of the deletion: setup fixes the name to type, edits of the input
 * refresh the delete button, and a press compares the text with that name. They share the stored
 * name and a sent flag that is set once and never cleared here. Initialize has to run first, since
 * it stores the name and the callbacks.
 */
#include "login/deleteaccount/ConfirmDeleteGuiController.h"

#include "engine/GameObject.h"
#include "engine/ui/Utf.h"
#include "login/gui/DeleteAccountLog.h"

#include <utility>

namespace Corvane::Platform::DeleteAccount
{

std::string ConfirmDeleteGuiController::CutToUtf16Units(std::string_view text, std::size_t units)
{
    std::u32string kept;
    std::size_t used = 0;
    for (const char32_t codePoint : Ruvadi::Engine::DecodeUtf8(text))
    {
        // The character is counted before the test, so one that needs two units never slips in on
        // the last free one: with 15 units, 14 letters and an emoji of two units give 16, and only
        // the 14 letters are kept.
        used += Ruvadi::Engine::Utf16Units(codePoint);
        if (used > units)
            break;
        kept.push_back(codePoint);
    }
    return Ruvadi::Engine::EncodeUtf8(kept);
}

void ConfirmDeleteGuiController::Initialize(const ObjectLocator& locator, const std::string& confirmName,
                                            std::function<void()> onDelete, std::function<void()> onCancel)
{
    _onDelete = std::move(onDelete);
    _onCancel = std::move(onCancel);
    _confirmName = confirmName.empty() ? std::string(DefaultConfirmName) : confirmName;
    // The limit counts UTF-16 units, not bytes: 15 Thai letters take 45 bytes in UTF-8 and still
    // pass.
    if (Ruvadi::Engine::Utf16Length(Ruvadi::Engine::DecodeUtf8(_confirmName)) > kMaxConfirmNameUtf16Units)
    {
        GuiFrameworkCommon::DeleteAccountLog::Error(
            "Codename shouldn't be longer than 15 characters, did spec change?");
        _confirmName = CutToUtf16Units(_confirmName, kMaxConfirmNameUtf16Units);
    }
    if (auto* incorrect = confirmDeleteIncorrectTextObject.Get())
        incorrect->Owner().SetActive(false);
    if (auto* input = nameInputObject.Get())
    {
        input->OnValueChanged().RemoveAllListeners();
        input->OnValueChanged().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(this)](const std::string& value)
            {
                if (auto* screen = self.Get())
                    screen->NameInputChanged(value);
            });
        // Run once by hand, so the button matches any text the input already holds.
        NameInputChanged(input->GetText());
    }
    // The prompt takes the name after the cut, so the player reads the exact text that OnDelete
    // compares.
    InitializeTexts(locator, {{&confirmDeleteTitle, {}},
                              {&confirmDeletePrompt, {_confirmName}},
                              {&confirmDeleteIncorrect, {}},
                              {&confirmDeleteButtonDelete, {}},
                              {&confirmDeleteButtonCancel, {}}});
    // Tests the argument, because _confirmName already holds the fallback when the argument is
    // empty.
    if (!confirmName.empty())
        InitializeTexts(locator, {{&confirmDeleteTypeName, {}}});
    else if (auto* typeName = confirmDeleteTypeNameTextObject.Get())
        typeName->SetEnabled(false);
}

void ConfirmDeleteGuiController::NameInputChanged(const std::string& input)
{
    if (auto* incorrect = confirmDeleteIncorrectTextObject.Get())
        incorrect->Owner().SetActive(false);
    if (auto* button = deleteButtonObject.Get())
        button->SetInteractable(!input.empty() && !m_deleteSent);
}

void ConfirmDeleteGuiController::OnDelete()
{
    // One request per screen: the input and the button stay locked once it has gone.
    if (m_deleteSent)
        return;
    auto* input = nameInputObject.Get();
    if (input == nullptr)
        return;
    input->SetInteractable(false);
    if (input->GetText() == _confirmName)
    {
        // Set before the callback runs, so a press or an edit that arrives during it cannot send
        // again or revive the button.
        m_deleteSent = true;
        if (auto* button = deleteButtonObject.Get())
            button->SetInteractable(false);
        if (_onDelete)
            _onDelete();
        return;
    }
    if (auto* incorrect = confirmDeleteIncorrectTextObject.Get())
        incorrect->Owner().SetActive(true);
    input->SetInteractable(true);
}

void ConfirmDeleteGuiController::OnCancel()
{
    if (_onCancel)
        _onCancel();
}

} // namespace Corvane::Platform::DeleteAccount
