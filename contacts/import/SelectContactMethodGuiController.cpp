/*
 * Builds one row per contact method from a template, keeps weak references to the rows in display
 * order and, on confirm, reads the choice back from whichever row is on. Initialize must run
 * first, since it stores the callback that SubmitSelectedContactMethod later copies into a
 * close-complete listener. The choice is therefore delivered by the closing of the dialog and not
 * by the button press itself. A flag set on the first accepted confirm keeps later presses from
 * adding a second listener.
 */
#include "contacts/import/SelectContactMethodGuiController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/SelectContactMethodCell.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/ToggleGroup.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"
#include "platform/debugging/Assert.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void SelectContactMethodGuiController::Initialize(ServiceLocator& serviceLocator, const InvitableContact& contact,
                                                  OnSelectedMethod onSelectedMethod,
                                                  std::function<void()> onCloseComplete)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onSelectedMethod = std::move(onSelectedMethod);
    // An empty std::function is not registered, because calling one throws std::bad_function_call.
    // This listener is added before the one from SubmitSelectedContactMethod.
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    if (auto* title = m_fields.TitleText.Get())
        title->Initialize(texts, {contact.Name});
    if (auto* description = m_fields.DescriptionText.Get())
        description->Initialize(texts, {contact.Name});
    if (auto* confirm = m_fields.ConfirmButtonText.Get())
        confirm->Initialize(texts, {});
    if (auto* decline = m_fields.DeclineButtonText.Get())
        decline->Initialize(texts, {});
    CreateNameSelectionItems(contact);
}

void SelectContactMethodGuiController::CreateNameSelectionItems(const InvitableContact& contact)
{
    // Row order is fixed by the two loops below: two numbers and one e-mail address give number,
    // number, e-mail, so the first number starts selected and the e-mail row loses its separator.
    m_contactMethodCells.clear();
    if (m_fields.CellTemplate == nullptr || m_fields.CellParent == nullptr)
    {
        AbiLog::Error("The select-method dialog has no row template or row parent");
        return;
    }
    const auto add = [&](const std::string& value, ContactMethod method)
    {
        auto& row = m_fields.CellTemplate->Instantiate(GetRuntime(), m_fields.CellParent);
        if (auto* cell = row.GetComponent<SelectContactMethodCell>())
        {
            cell->Initialize(m_fields.ToggleGroup.Get(), value, method);
            // Weak references, because the rows live under CellParent and this vector does not own
            // them.
            m_contactMethodCells.push_back(Ruvadi::Engine::MakeWeakRef(cell));
        }
    };
    for (const auto& number : contact.PhoneNumbers)
        add(number, ContactMethod::Sms);
    for (const auto& email : contact.Emails)
        add(email, ContactMethod::Email);
    Debugging::Assert::That(m_contactMethodCells.size() > 1,
                            "Select contact method modal should only be shown if contact has more than 1 contact "
                            "method");
    // Calling front or back on an empty vector is undefined, hence the check. With one row both
    // calls reach the same cell, which is then selected and has no separator. The references were
    // made just above, so they are used without a null test.
    if (!m_contactMethodCells.empty())
    {
        m_contactMethodCells.front().Get()->Select();
        m_contactMethodCells.back().Get()->HideSeparator();
    }
    // Comes after the rows are added and the last separator is hidden, so that the rebuild sees
    // the final content.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
}

// Skips rows that have been destroyed and keeps the order of the rest. The raw pointers are for
// immediate use and must not be stored.
std::vector<SelectContactMethodCell*> SelectContactMethodGuiController::Cells() const
{
    std::vector<SelectContactMethodCell*> cells;
    for (const auto& ref : m_contactMethodCells)
        if (auto* cell = ref.Get())
            cells.push_back(cell);
    return cells;
}

void SelectContactMethodGuiController::SubmitSelectedContactMethod()
{
    SelectContactMethodCell* selected = nullptr;
    for (auto* cell : Cells())
        if (cell->IsSelected())
        {
            selected = cell;
            break;
        }
    // This exit comes before the flag is set, so a confirm without a selection leaves the dialog
    // open and able to submit later.
    if (selected == nullptr)
    {
        AbiLog::Error("No selected contact method");
        return;
    }
    if (m_submitted)
        return; // the close is under way; its completion passes the choice on once
    m_submitted = true;
    // Value and method are copied out of the row now, because the listener may run when the row no
    // longer exists.
    const std::string value = selected->ContactMethodValue();
    const ContactMethod method = selected->ContactMethod();
    // The callback goes with the listener: the dialog may be destroyed by an earlier close-complete listener.
    OnCloseComplete().AddListener(
        [callback = m_onSelectedMethod, value, method]
        {
            if (callback)
                callback(value, method);
        });
    // Close follows the registration, so the listener is in place even if the close completes at
    // once.
    Close();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
