/*
 * Lets the player type a name, cleans it while typing and saves it to the account. Initialize must
 * come first: it stores the locator and callbacks and attaches the change listener that filters
 * the text and switches the submit button. OnSubmit raises an input block and sends the name, and
 * HandleSubmitFullNameResponse then either shows an error and leaves the dialog open or reports
 * the name and closes. Cancel reports through its own callback and closes.
 */
#include "contacts/import/FullNameInputGuiController.h"

#include "contacts/common/FullNameSave.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/common/StringExt.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/InputBlock.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"
#include "social/client/IAccountSettingsService.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

void Localize(const Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText>& text,
              GuiFrameworkCommon::LocalizationManager* texts)
{
    if (auto* live = text.Get())
        live->Initialize(texts, {});
}

} // namespace

void FullNameInputGuiController::Initialize(ServiceLocator& serviceLocator, bool isInSettings,
                                            std::function<void()> onCloseComplete,
                                            std::function<void(const std::string&)> onSetFullName,
                                            std::function<void()> onCancel)
{
    m_serviceLocator = &serviceLocator;
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The back key runs Cancel instead of a bare close, so the owner's cancel callback is called
    // on that path too.
    SetBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Action,
                          [self]
                          {
                              if (auto* dialog = self.Get())
                                  dialog->Cancel();
                          });
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    m_onSetFullName = std::move(onSetFullName);
    m_onCancel = std::move(onCancel);

    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    Localize(m_fields.TitleText, texts);
    Localize(m_fields.DescriptionText, texts);
    Localize(m_fields.InputLabelText, texts);
    Localize(m_fields.ConfirmButtonText, texts);
    Localize(m_fields.CancelButtonText, texts);
    Localize(m_fields.PlaceholderText, texts);
    if (auto* tip = m_fields.TipText.Get())
    {
        // The tip belongs to the invitation flow; in settings it is switched off and its text is
        // not set up.
        tip->Owner().SetActive(!isInSettings);
        if (!isInSettings)
            tip->Initialize(texts, {});
    }
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
    if (auto* input = m_fields.NameInputField.Get())
    {
        // Run once by hand because no change event has fired yet: text already in the field is
        // cleaned, and an empty field starts with the submit button disabled.
        RemoveEmojiAndSetDoneButton(input->GetText());
        // Clears earlier listeners so that a repeated Initialize does not filter each change
        // twice. Listeners added by others go as well.
        input->OnValueChanged().RemoveAllListeners();
        input->OnValueChanged().AddListener(
            [self](const std::string& text)
            {
                if (auto* dialog = self.Get())
                    dialog->RemoveEmojiAndSetDoneButton(text);
            });
    }
}

// A dialog destroyed while its save is still running gives the input back here and does not wait
// for the reply.
void FullNameInputGuiController::OnDestroy()
{
    if (m_block)
        m_block->Lower();
    GuiController::OnDestroy();
}

void FullNameInputGuiController::RemoveEmojiAndSetDoneButton(const std::string& text)
{
    // The clamp matters because a negative limit cast to size_t would become enormous: -1 is
    // treated as 0.
    const std::string cleaned =
        StringExt::FilterOutEmojis(text, static_cast<std::size_t>(std::max(0, m_fields.MaxNameLength)));
    // Written back only when the filter changed something, and without notifying, since a
    // notification would call this method again through the listener.
    if (auto* input = m_fields.NameInputField.Get(); input != nullptr && input->GetText() != cleaned)
        input->SetTextWithoutNotify(cleaned);
    // Follows the cleaned text, not the typed one: a field holding only emoji is cleaned to
    // nothing and leaves the button disabled.
    if (auto* submit = m_fields.SubmitButton.Get())
        submit->SetInteractable(!cleaned.empty());
}

// The toast is asked not to dismiss itself, so it stays until closed. If another error toast is
// already showing, this one is ignored.
void FullNameInputGuiController::ShowError(std::string_view key) const
{
    if (m_serviceLocator == nullptr)
        return;
    if (auto* errors = m_serviceLocator->TryGet<ErrorControllerManager>())
        errors->Show(key, false);
}

void FullNameInputGuiController::OnSubmit()
{
    auto* input = m_fields.NameInputField.Get();
    if (input == nullptr || m_serviceLocator == nullptr)
        return;
    // Filtered again, so what is sent does not depend on the listener having run; a name with
    // nothing left is not sent.
    const std::string name = StringExt::FilterOutEmojis(std::string_view(input->GetText()));
    if (name.empty())
        return;
    auto* account = m_serviceLocator->TryGet<SocialClientApis::IAccountSettingsService>();
    if (account == nullptr)
    {
        ShowError(SetFullNameGenericErrorKey);
        return;
    }
    // Input is blocked while the save runs, which keeps the player from submitting again or
    // editing the name. The completion handler owns a share of the block and can lower it without
    // the dialog.
    auto block = InputBlock::Raise(GetInputEventService());
    m_block = block;
    const auto self = MakeWeakRef(this);
    FullNameSave::Send(*account, name)
        .OnSucceeded(
            [self, name](const std::string& errorKey)
            {
                if (auto* dialog = self.Get())
                    dialog->HandleSubmitFullNameResponse(errorKey, name);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void FullNameInputGuiController::HandleSubmitFullNameResponse(const std::string& errorKey, const std::string& name)
{
    if (!errorKey.empty())
    {
        ShowError(errorKey);
        return;
    }
    // The owner gets the name before Close, so it already has it when the close-complete handlers
    // run. After an error neither happens, and the player can correct the name and submit again.
    if (m_onSetFullName)
        m_onSetFullName(name);
    Close();
}

// The cancel callback likewise runs before Close. It is not called after a successful save, so the
// owner can tell the two endings apart.
void FullNameInputGuiController::Cancel()
{
    if (m_onCancel)
        m_onCancel();
    Close();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
