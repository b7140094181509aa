#pragma once
// The full-name input screen of the cross-game settings (and of a contact import that asks for the name): the field
// holds the typed name without emoji and at most _maxNameLength UTF-16 units, cut between code points; the submit
// button is enabled exactly when that is not empty. Submitting saves the name as the account's full name with the
// input blocked until the server answers: SUCCESS hands the name on and closes the screen; an inappropriate name and
// any other failure show their toasts (kept until dismissed) and keep the screen open. The back key and the decline
// button cancel. SettingsFriendReferenceWidget names the contacts who will see the name (hidden without names).
// Main thread only.

#include "contacts/common/FullNameSave.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GuiFramework.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class InputField;
class ObjectTemplate;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizedText;

class SettingsFriendReferenceWidget final : public Ruvadi::Engine::Component
{
public:
    static constexpr std::string_view OneContactReferenceKey = "full_name_input_reference_one_contact";
    static constexpr std::string_view TwoContactReferenceKey = "full_name_input_reference_two_contacts";
    static constexpr std::string_view ThreeContactReferenceKey = "full_name_input_reference_three_contacts";
    static constexpr std::string_view MultipleContactReferenceKey = "full_name_input_reference_multiple_contacts";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> ConnectText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::optional<std::vector<std::string>>& names);
    void InitializeText(const ServiceLocator& serviceLocator, const std::optional<std::vector<std::string>>& names);

private:
    Fields m_fields;
};

class SettingsFullNameInputGuiController final : public GuiController
{
public:
    static constexpr std::string_view SetFullNameGenericErrorKey = FullNameSave::SetFullNameGenericErrorKey;
    static constexpr std::string_view InappropriateFullNameErrorKey = FullNameSave::InappropriateFullNameErrorKey;
    static constexpr std::string_view DescriptionInSettingsKey = "name_change_setting_description";
    static constexpr std::string_view DescriptionInAbiImportKey = "full_name_input_description";
    static constexpr std::int32_t kDefaultMaxNameLength = 50;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<LocalizedText> PlaceholderText;
        Ruvadi::Engine::WeakRef<LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<LocalizedText> DeclineButtonText;
        Ruvadi::Engine::WeakRef<SettingsFriendReferenceWidget> FriendReferenceWidget;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> NameInputField;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Button> SubmitButton;
        std::int32_t MaxNameLength = kDefaultMaxNameLength; // UTF-16 units
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(const ServiceLocator& serviceLocator, bool inSettings, std::function<void()> onCloseComplete,
                    std::function<void(const std::string&)> onSetFullName, std::function<void()> onCancel,
                    const std::optional<std::vector<std::string>>& contactNames);

    // The field's only change listener.
    void RemoveEmojiAndSetDoneButton(const std::string& inputFieldText);
    [[nodiscard]] static bool IsValidName(std::string_view filteredName) { return !filteredName.empty(); }
    // Bound to the confirm button.
    void OnSubmit();
    // The back key and the decline button.
    void Cancel();
    // A watcher of each submitted name's answer (the road's): the name and "SUCCESS" or the error toast's key.
    void SetOnSubmitAnswered(std::function<void(const std::string&, const std::string&)> onAnswered)
    {
        m_onSubmitAnswered = std::move(onAnswered);
    }

private:
    // The save's answer: the toast's key, or empty when the name is stored.
    void HandleSubmitFullNameResponse(const std::string& errorKey, const std::string& fullName);
    void ShowError(std::string_view key) const;

    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    std::function<void(const std::string&)> m_onSetFullName;
    std::function<void()> m_onCancel;
    std::function<void(const std::string&, const std::string&)> m_onSubmitAnswered;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
