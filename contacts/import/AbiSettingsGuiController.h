#pragma once
// The contact-import settings screen, opened from the contact list: the player's full name, whether contacts may
// find the player, and the registered phone number (AbiSettingsWidgets.h). It asks the account's numbers and
// settings at once with input blocked, fills the rows and shows itself once the rows' heights are rebuilt; a failed
// request leaves it hidden with the generic error toast. Main thread only.
//
//     settings->Initialize(locator, modalParent, [](const std::string& name) { ... });
//     settings->Open();

#include "contacts/import/InputBlock.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class CanvasGroup;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class DiscoverabilitySettingWidget;
class EditNameWidget;
class EditPhoneNumberWidget;
class ServiceLocator;

class AbiSettingsGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    static constexpr const char* GenericErrorKey = "abi_generic_error";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> CloseButtonText;
        Ruvadi::Engine::WeakRef<EditNameWidget> EditNameSettingWidget;
        Ruvadi::Engine::WeakRef<AddressBookImport::Internal::EditPhoneNumberWidget> EditPhoneNumberWidget;
        Ruvadi::Engine::WeakRef<AddressBookImport::Internal::DiscoverabilitySettingWidget> DiscoverabilitySettingWidget;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup; // the rows' group, hidden until filled
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::function<void(const std::string&)> onUpdateName);

    // Whether the rows are filled and shown (false while the data is on its way and after it failed).
    [[nodiscard]] bool IsShown() const { return m_shown; }

protected:
    void OnDestroy() override;

private:
    void Reveal();

    Fields m_fields;
    std::shared_ptr<InputBlock> m_block;
    bool m_shown = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
