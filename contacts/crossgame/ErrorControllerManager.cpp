/*
 * Takes a screen's single error toast from creation to destruction. Show builds it from the
 * template, remembers it weakly, then initialises and opens it. ForceClose only starts the close;
 * the toast's close-complete callback then leads to Hide, which destroys the object. The registry
 * and the template must be set before the first Show.
 */
#include "contacts/crossgame/ErrorControllerManager.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

ErrorToastController* ErrorControllerManager::Instance() const
{
    return m_instance.Get();
}

void ErrorControllerManager::Show(std::string_view key, bool shouldAutoDismiss)
{
    // One toast at a time: a second error while one shows is dropped.
    if (m_instance.Get() != nullptr)
        return;
    if (m_serviceLocator == nullptr || m_toastTemplate == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                       "The error toast for {0} cannot show: the manager is not set up", key);
        return;
    }
    auto& object = m_toastTemplate->Instantiate(GetRuntime(), &Owner().GetTransform());
    auto* toast = object.GetComponent<ErrorToastController>();
    if (toast == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                       "The error toast for {0} cannot show: its template has no toast", key);
        // The template is already instantiated here, and m_instance does not track it yet, so Hide
        // could not remove it later.
        GetRuntime().Destroy(object);
        return;
    }
    // Stored before Open, so that Hide finds the toast however soon its close completes. Being
    // weak, it reads null once the toast is destroyed elsewhere, and Show works again.
    m_instance = Ruvadi::Engine::MakeWeakRef(toast);
    toast->Initialize(
        *m_serviceLocator,
        [self = Ruvadi::Engine::MakeWeakRef(this)]
        {
            if (auto* manager = self.Get())
                manager->Hide();
        },
        key, shouldAutoDismiss);
    toast->Open();
}

void ErrorControllerManager::ForceClose()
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

} // namespace Corvane::Platform::CrossGameSocial::Internal
