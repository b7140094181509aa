#pragma once
// The select-method dialog for a contact with several numbers or addresses: one row per phone number, then one per
// e-mail address, the first on; confirming closes the dialog and, once it has closed, passes the chosen value and
// its method on. Created by the contact list screen, one at a time. Main thread only.

#include "contacts/import/InvitableContact.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
class ToggleGroup;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class SelectContactMethodCell;
class ServiceLocator;

class SelectContactMethodGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    using OnSelectedMethod = std::function<void(const std::string&, ContactMethod)>;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
        Ruvadi::Engine::Transform* CellParent = nullptr;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::ToggleGroup> ToggleGroup;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> CellTemplate;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, const InvitableContact& contact, OnSelectedMethod onSelectedMethod,
                    std::function<void()> onCloseComplete);
    // Bound to the confirm button.
    void SubmitSelectedContactMethod();

    [[nodiscard]] std::vector<SelectContactMethodCell*> Cells() const;

private:
    void CreateNameSelectionItems(const InvitableContact& contact);

    Fields m_fields;
    std::vector<Ruvadi::Engine::WeakRef<SelectContactMethodCell>> m_contactMethodCells;
    OnSelectedMethod m_onSelectedMethod;
    bool m_submitted = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
