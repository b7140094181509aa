/*
 * Turns an error key into a toast on screen and keeps track of the one being shown. Show localizes
 * the key, instantiates the template under this object and remembers the toast in a weak reference
 * that serves as the single slot. When the toast reports that its close has completed, Hide
 * destroys it and frees the slot. The locator and the template must both be set before Show can
 * work.
 */
#include "contacts/import/ErrorControllerManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/ErrorToastController.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

ErrorToastController* ErrorControllerManager::Instance() const
{
    return m_instance.Get();
}

void ErrorControllerManager::Show(std::string_view key, bool shouldAutoDismiss)
{
    // One toast at a time: the first error wins until its toast has closed.
    if (m_instance.Get() != nullptr)
        return;
    if (m_serviceLocator == nullptr || m_toastTemplate == nullptr)
    {
        AbiLog::Error("The error toast for {0} cannot show: the manager is not set up", key);
        return;
    }
    auto* texts = m_serviceLocator->TryGet<GuiFrameworkCommon::LocalizationManager>();
    // Without a localization manager the raw key is shown, so the error is still visible.
    std::string text = texts != nullptr ? texts->Localize(key) : std::string(key);
    auto& object = m_toastTemplate->Instantiate(GetRuntime(), &Owner().GetTransform());
    auto* toast = object.GetComponent<ErrorToastController>();
    if (toast == nullptr)
    {
        AbiLog::Error("The error toast for {0} cannot show: its template has no toast", key);
        // The instance already hangs under this object, so it is removed here; otherwise each
        // failed attempt would leave one behind.
        GetRuntime().Destroy(object);
        return;
    }
    // The slot is taken before the toast is initialized and opened, so a Show arriving during
    // either is already ignored.
    m_instance = Ruvadi::Engine::MakeWeakRef(toast);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    toast->Initialize(
        m_serviceLocator->TryGet<GuiFrameworkCommon::InputEventService>(),
        [self]
        {
            if (auto* manager = self.Get())
                manager->Hide();
        },
        std::move(text), shouldAutoDismiss);
    toast->LocalizeCloseText(texts);
    toast->Open();
}

// Only starts the close. The slot stays taken until Hide runs, so an error raised while the toast
// is still closing is dropped, not queued.
void ErrorControllerManager::LazyClose()
{
    if (auto* toast = m_instance.Get())
        toast->Close();
}

void ErrorControllerManager::Hide()
{
    if (auto* toast = m_instance.Get())
        GetRuntime().Destroy(toast->Owner());
    m_instance.Reset();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
