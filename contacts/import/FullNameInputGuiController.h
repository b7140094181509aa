#pragma once
// The full-name dialog: the player's name for invitations, without emoji and at most 50 UTF-16 units, saved to the
// account settings with the input blocked until the server answers; an inappropriate name keeps the dialog open
// with its own toast. Shown by the contact list before the first invitation and by the settings screen's name row
// (settings mode hides the tip). Main thread only.

#include "contacts/common/FullNameSave.h"
#include "contacts/import/InputBlock.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Button;
class InputField;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class FullNameInputGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    static constexpr std::string_view SetFullNameGenericErrorKey = FullNameSave::SetFullNameGenericErrorKey;
    static constexpr std::string_view InappropriateFullNameErrorKey = FullNameSave::InappropriateFullNameErrorKey;
    static constexpr int kDefaultMaxNameLength = 50;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> InputLabelText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TipText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> CancelButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> PlaceholderText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> NameInputField;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Button> SubmitButton;
        int MaxNameLength = kDefaultMaxNameLength; // UTF-16 units
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, bool isInSettings, std::function<void()> onCloseComplete,
                    std::function<void(const std::string&)> onSetFullName, std::function<void()> onCancel);

    // The input's only change listener: emoji out, cut to the limit, the submit button enabled when not empty.
    void RemoveEmojiAndSetDoneButton(const std::string& text);
    // Bound to the confirm and cancel buttons (cancel is also the back key's action).
    void OnSubmit();
    void Cancel();

protected:
    void OnDestroy() override;

private:
    // The save's answer: the toast's key, or empty when the name is stored.
    void HandleSubmitFullNameResponse(const std::string& errorKey, const std::string& name);
    void ShowError(std::string_view key) const;

    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    std::function<void(const std::string&)> m_onSetFullName;
    std::function<void()> m_onCancel;
    std::shared_ptr<InputBlock> m_block;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
