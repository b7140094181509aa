#pragma once
// One row of the select-method dialog: a phone number or an e-mail address of the contact with its toggle in the
// dialog's toggle group (one row on at a time) and a separator line under it. Made by
// SelectContactMethodGuiController from its row template. Main thread only.

#include "contacts/import/ContactInfo.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Text;
class Toggle;
class ToggleGroup;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class SelectContactMethodCell final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> ContactMethodText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
        Ruvadi::Engine::GameObject* BottomSeparator = nullptr;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Joins the group, shows the value and the separator.
    void Initialize(Ruvadi::Engine::ToggleGroup* toggleGroup, std::string contactMethodValue,
                    AddressBookImport::ContactMethod contactMethod);
    void HideSeparator();
    void Select();

    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] const std::string& ContactMethodValue() const { return m_value; }
    [[nodiscard]] AddressBookImport::ContactMethod ContactMethod() const { return m_method; }

private:
    Fields m_fields;
    std::string m_value;
    AddressBookImport::ContactMethod m_method = AddressBookImport::ContactMethod::Unset;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
