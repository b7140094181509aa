#pragma once
// The templates of the contact list screen and its dialogs, each built from its layout document under
// "ui/contacts/" in the content (as AbiScreenTemplates builds the onboarding's): the list screen with its row, the
// friend and SMS invite managers and the dialogs it opens, the e-mail invitation screen, the full-name dialog and
// the select-method dialog with its row. A document that cannot be read or bound makes an inactive empty object
// without the controller (one error names the screen). Main thread.
//
//     references.ImportScreenTemplate = ContactListTemplates::ContactList();

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ContactListTemplates
{
public:
    ContactListTemplates() = delete;

    static constexpr std::string_view kContactListLayout = "ui/contacts/AbiContactList.layout";
    static constexpr std::string_view kContactRowLayout = "ui/contacts/AbiContactRow.layout";
    static constexpr std::string_view kEmailInviteLayout = "ui/contacts/AbiEmailInvite.layout";
    static constexpr std::string_view kFullNameInputLayout = "ui/contacts/AbiFullNameInput.layout";
    static constexpr std::string_view kSelectContactMethodLayout = "ui/contacts/AbiSelectContactMethod.layout";
    static constexpr std::string_view kSelectContactMethodCellLayout = "ui/contacts/AbiSelectContactMethodCell.layout";

    // The import screen (an AddressBookImportGuiController) with every template it uses set.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ContactList();
    // One row of the list (an InvitableContactCellView).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ContactRow();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> EmailInvite();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> FullNameInput();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> SelectContactMethod();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> SelectContactMethodCell();
};

} // namespace Corvane::Platform::AddressBookImport::Internal
