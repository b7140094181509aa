/*
 * Turns the contact layout documents into object templates. Each function pairs a layout path with
 * a binder that looks nodes up by path, gathers the references into the controller's Fields and
 * hands them over with SetFields. Rows go through RowTemplate, which checks the binding itself;
 * the list screen and the dialogs go through ScreenTemplate. ContactList ties them together, since
 * its binder also creates the row, dialog and settings templates that the screen and its managers
 * hold. The node paths must match the names in the layout documents, or the binding fails.
 */
#include "contacts/import/ContactListTemplates.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AbiTextEllipsis.h"
#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ContactListScroller.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InvitableContactCellView.h"
#include "contacts/import/ScreenTemplateKit.h"
#include "contacts/import/SelectContactMethodCell.h"
#include "contacts/import/SelectContactMethodGuiController.h"
#include "contacts/import/SendContactEmailInviteGuiController.h"
#include "contacts/import/SendContactFriendInviteManager.h"
#include "contacts/import/SendContactSmsInviteManager.h"
#include "contacts/import/SettingsScreenTemplates.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::MakeWeakRef;
using Ruvadi::Engine::Runtime;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// A row of a list: its document bound without a screen's fades; bind returns false when it cannot.
template <typename Bind> TemplatePtr RowTemplate(const char* name, std::string_view layout, Bind bind)
{
    // The factory can run long after this function has returned, so the layout path is copied into
    // a string. The name is kept as a bare pointer: pass a literal, or another name that outlives
    // the template.
    return std::make_shared<Ruvadi::Engine::ObjectTemplate>(
        name,
        [name, layout = std::string(layout), bind](Runtime& runtime) -> GameObject&
        {
            std::string error;
            // Loading happens inside the factory, so an unreadable document shows up when a row is
            // made and not when the template is created. The caller gets an object either way,
            // because the factory returns a reference and cannot answer with null.
            const auto document = Ruvadi::Engine::LayoutContent::Load(runtime, layout, &error);
            if (document == nullptr)
            {
                AbiLog::Error("The {0} row is not shown: {1}", name, error);
                return NotShown(runtime, name);
            }
            auto& root = document->Instantiate(runtime);
            Nodes node(root);
            // The binder has to run first, because its lookups are what Complete reports on. It
            // may also return false for something the lookups cannot see, as
            // SelectContactMethodCell does for its toggle.
            if (bind(node, root) && node.Complete())
                return root;
            AbiLog::Error("The {0} row is not shown: its document lacks a node", name);
            // The row already exists at this point, perhaps with components the binder added, so
            // it is destroyed before the object from NotShown is returned. Otherwise a half-bound
            // row would stay behind.
            runtime.Destroy(root);
            return NotShown(runtime, name);
        });
}

} // namespace

TemplatePtr ContactListTemplates::ContactRow()
{
    return RowTemplate("AbiContactRow", kContactRowLayout,
                       [](Nodes& node, GameObject& root)
                       {
                           using Ruvadi::Engine::Text;
                           InvitableContactCellView::Fields fields;
                           fields.NameText = MakeWeakRef(node.Find<Text>("Name"));
                           fields.ContactMethodText = MakeWeakRef(node.Find<Text>("Method"));
                           fields.NewPlayerDot = node.Object("NewDot");
                           fields.InGameImage = node.Object("InGame");
                           fields.CorvanePlayerImage = node.Object("OtherGame");
                           fields.NotPlayerImage = node.Object("NotPlayer");
                           // The slash leads to a child: the letter lies inside the NotPlayer
                           // object bound above, so hiding that object hides the letter too.
                           fields.ContactLetterText = MakeWeakRef(node.Find<Text>("NotPlayer/Letter"));
                           fields.InviteParent = node.Object("Invite");
                           fields.InvitedParent = node.Object("Invited");
                           fields.InviteText = MakeWeakRef(node.Find<Text>("Invite/Label"));
                           fields.InvitedText = MakeWeakRef(node.Find<Text>("Invited/Label"));
                           // Invite is looked up twice, once as a whole object and once for its
                           // Button component.
                           fields.InviteButton = MakeWeakRef(node.Find<Ruvadi::Engine::Button>("Invite"));
                           // Leaves before the loop below, which dereferences both label
                           // references without a check. RowTemplate then destroys the row and
                           // logs the error.
                           if (!node.Complete())
                               return false;
                           // The name and the way to reach the contact keep to one line; the view fits them
                           // after each bind.
                           for (const auto& label : {fields.NameText, fields.ContactMethodText})
                           {
                               // The fitter sits on the label's own object, so the two go together
                               // and the view needs only a weak reference. The view receives the
                               // fitters in the loop's order: name first, then contact method.
                               auto& fit = label.Get()->Owner().AddComponent<AbiTextEllipsis>();
                               fit.SetAutomaticallyAdjust(false);
                               fit.SetLabel(label.Get());
                               fit.SetMaxLines(1);
                               fields.TextEllipsesComponents.push_back(MakeWeakRef(&fit));
                           }
                           // Added to the row's root, so every row has a scheduler of its own that
                           // goes with the row. It must be in the fields before they are moved
                           // into the view.
                           fields.Scheduler = MakeWeakRef(&root.AddComponent<AbiScheduler>());
                           root.AddComponent<InvitableContactCellView>().SetFields(std::move(fields));
                           return true;
                       });
}

TemplatePtr ContactListTemplates::SelectContactMethodCell()
{
    return RowTemplate("AbiSelectContactMethodCell", kSelectContactMethodCellLayout,
                       [](Nodes& node, GameObject& root)
                       {
                           // The namespace is needed: inside this function the plain name finds
                           // the member function SelectContactMethodCell and not the component
                           // class.
                           Internal::SelectContactMethodCell::Fields fields;
                           fields.ContactMethodText = MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Value"));
                           fields.BottomSeparator = node.Object("Separator");
                           // The toggle is expected on the row's root and not on a named child, so
                           // it is read with GetComponent and the node lookups know nothing of it.
                           // That is why the check below tests it separately from Complete.
                           fields.Toggle = MakeWeakRef(root.GetComponent<Ruvadi::Engine::Toggle>());
                           if (!node.Complete() || !fields.Toggle.IsAlive())
                               return false;
                           root.AddComponent<Internal::SelectContactMethodCell>().SetFields(std::move(fields));
                           return true;
                       });
}

TemplatePtr ContactListTemplates::EmailInvite()
{
    using S = SendContactEmailInviteGuiController;
    return ScreenTemplate<S>(
        "AbiEmailInvite", kEmailInviteLayout,
        [](Nodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", "abi_email_invite_title");
            fields.DescriptionText = node.Text("Panel/Description", "abi_email_invite_description");
            // Looked up without a text key, unlike the labels around it: the template gives the
            // body no text and only passes the reference on.
            fields.MessageBodyText = MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Panel/Body/Text"));
            // One call does two things here: it ties the click to the screen's method and yields
            // the button's label for the fields.
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_email_invite_send", screen, &S::OnClickSendInvite);
            // The type is given explicitly because the pointer is to a member of the GuiController
            // base, while the screen is the derived S.
            fields.DeclineButtonText = node.Button<GuiFrameworkCommon::GuiController>(
                "Panel/Decline", "abi_generic_cancel", screen, &GuiFrameworkCommon::GuiController::Close);
            fields.DynamicHeightController = node.PanelHeight();
            screen.SetFields(std::move(fields));
            // The back button closes the dialog just as Decline does.
            screen.SetTemplateBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Close);
        });
}

TemplatePtr ContactListTemplates::FullNameInput()
{
    using S = FullNameInputGuiController;
    return ScreenTemplate<S>(
        "AbiFullNameInput", kFullNameInputLayout,
        [](Nodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", "abi_full_name_title");
            fields.DescriptionText = node.Text("Panel/Description", "abi_full_name_description");
            fields.InputLabelText = node.Text("Panel/InputLabel", "abi_full_name_label");
            fields.NameInputField = MakeWeakRef(node.Find<Ruvadi::Engine::InputField>("Panel/Name"));
            fields.PlaceholderText = node.Text("Panel/Name/Area/Placeholder", "abi_full_name_placeholder");
            fields.TipText = node.Text("Panel/Tip", "abi_full_name_tip");
            fields.ConfirmButtonText = node.Button("Panel/Confirm", "abi_full_name_confirm", screen, &S::OnSubmit);
            // The Confirm node is bound a second time, because the call above yields only its
            // label and the controller also holds the button itself.
            fields.SubmitButton = MakeWeakRef(node.Find<Ruvadi::Engine::Button>("Panel/Confirm"));
            // Cancel runs the screen's Cancel and not the base Close that the e-mail and
            // select-method dialogs bind. This template also sets no back button response, unlike
            // those two.
            fields.CancelButtonText = node.Button("Panel/Cancel", "abi_generic_cancel", screen, &S::Cancel);
            fields.DynamicHeightController = node.PanelHeight();
            screen.SetFields(std::move(fields));
        });
}

TemplatePtr ContactListTemplates::SelectContactMethod()
{
    using S = SelectContactMethodGuiController;
    return ScreenTemplate<S>(
        "AbiSelectContactMethod", kSelectContactMethodLayout,
        [](Nodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.TitleText = node.Text("Panel/Title", "abi_select_method_title");
            fields.DescriptionText = node.Text("Panel/Description", "abi_select_method_description");
            fields.ConfirmButtonText =
                node.Button("Panel/Confirm", "abi_select_method_confirm", screen, &S::SubmitSelectedContactMethod);
            fields.DeclineButtonText = node.Button<GuiFrameworkCommon::GuiController>(
                "Panel/Decline", "abi_generic_cancel", screen, &GuiFrameworkCommon::GuiController::Close);
            // Object gives null for a missing node. A screen binder has no return value to stop
            // with, as a row binder has, so it skips what depends on the rows and goes on.
            if (auto* rows = node.Object("Panel/Rows"))
            {
                // A plain pointer, unlike the weak references around it: it is valid only as long
                // as the Rows object, which belongs to this dialog's own tree.
                fields.CellParent = &rows->GetTransform();
                fields.ToggleGroup = MakeWeakRef(rows->GetComponent<Ruvadi::Engine::ToggleGroup>());
            }
            // This makes only the template; the cell's document is loaded when a row is
            // instantiated from it.
            fields.CellTemplate = ContactListTemplates::SelectContactMethodCell();
            fields.DynamicHeightController = node.PanelHeight();
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Close);
        });
}

TemplatePtr ContactListTemplates::ContactList()
{
    using S = AddressBookImportGuiController;
    return ScreenTemplate<S>(
        "AbiContactList", kContactListLayout,
        [](Nodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            fields.HeaderText = node.Text("Header/Title", "abi_contact_list_title");
            fields.InputPlaceholderText = node.Text("Search/Area/Placeholder", "abi_contact_list_search_placeholder");
            fields.InputField = MakeWeakRef(node.Find<Ruvadi::Engine::InputField>("Search"));
            fields.BackButtonText = node.Button<GuiFrameworkCommon::GuiController>(
                "Header/Back", "abi_generic_close", screen, &GuiFrameworkCommon::GuiController::Close);
            fields.SettingsButtonText =
                node.Button("Header/Settings", "abi_contact_list_settings", screen, &S::OpenSettings);
            auto* listObject = node.Object("List");
            // Without the List node neither component is added and the list's fields stay empty,
            // while the rest of the screen is still bound.
            if (listObject != nullptr)
            {
                fields.ContactListCanvasGroup = MakeWeakRef(listObject->GetComponent<Ruvadi::Engine::CanvasGroup>());
                // The view and the scroller share the List object. The view comes first because
                // the scroller's fields need its address. The scroller becomes the view's delegate
                // only in its Initialize, so it serves no rows before that.
                auto& listView = listObject->AddComponent<Ruvadi::Engine::RecyclingListView>();
                auto& scroller = listObject->AddComponent<ContactListScroller>();
                scroller.SetFields(
                    {.CellViewPrefab = ContactListTemplates::ContactRow(), .ScrollerView = MakeWeakRef(&listView)});
                fields.ContactListScroller = MakeWeakRef(&scroller);
            }
            // The managers sit on the screen's root and go with it; the controller keeps weak
            // references to them.
            auto& friends = root.AddComponent<SendContactFriendInviteManager>();
            friends.SetFields({.ConfirmModalTemplate = AbiScreenTemplates::ConfirmModal(),
                               .MessageModalTemplate = AbiScreenTemplates::MessageModal()});
            fields.SendContactFriendInviteManager = MakeWeakRef(&friends);
            // One scheduler serves both the SMS manager and the controller. It is created first so
            // that its address can be handed over. The manager gets a plain pointer, which relies
            // on both components living on the same root.
            auto& scheduler = root.AddComponent<AbiScheduler>();
            auto& sms = root.AddComponent<SendContactSmsInviteManager>();
            sms.SetScheduler(&scheduler);
            fields.SendContactSmsInviteManager = MakeWeakRef(&sms);
            fields.Scheduler = MakeWeakRef(&scheduler);
            // The three contact dialogs get new templates each time this binder runs, so two list
            // screens do not share them.
            fields.FullNameInputTemplate = ContactListTemplates::FullNameInput();
            fields.EmailInviteTemplate = ContactListTemplates::EmailInvite();
            fields.SelectContactMethodTemplate = ContactListTemplates::SelectContactMethod();
            fields.MessageModalTemplate = AbiScreenTemplates::MessageModal();
            fields.SettingsTemplate = SettingsScreenTemplates::Settings();
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(GuiFrameworkCommon::BackButtonResponse::Close);
        });
}

} // namespace Corvane::Platform::AddressBookImport::Internal
