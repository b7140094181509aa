#pragma once
// The one owner of a cross-game screen's error toast (a component of the entry screen's template, registered in
// its registry): shows at most one toast at a time as a child of its own object (a second error while one shows is
// dropped, not queued), closes it on request and destroys it when its close has completed. Main thread only.
//
//     errors.Initialize(&registry);
//     errors.Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false); // stays until dismissed
//     errors.ForceClose();                                                      // closes it, then it is destroyed

#include "contacts/common/ServiceLocator.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ErrorToastController;

class ErrorControllerManager final : public Ruvadi::Engine::Component
{
public:
    // Set on the template: the toast's template (its root carries an ErrorToastController).
    void SetToastTemplate(std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> toastTemplate)
    {
        m_toastTemplate = std::move(toastTemplate);
    }
    // The registry (it outlives this component) that the toasts are initialised with.
    void Initialize(const ServiceLocator* serviceLocator) { m_serviceLocator = serviceLocator; }

    // Ignored while a toast is on screen. Otherwise makes the toast under this object, initialises it with the
    // registry, Hide as its close-complete step, the key and the flag, and opens it. Without a registry, template
    // or toast controller an error is logged and nothing shows.
    void Show(std::string_view key, bool shouldAutoDismiss);
    // Closes the toast on screen, if any (it is destroyed when the close completes).
    void ForceClose();
    // Destroys the toast object, if any, and forgets it.
    void Hide();
    // The toast on screen, or none.
    [[nodiscard]] ErrorToastController* Instance() const;

private:
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> m_toastTemplate;
    const ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::WeakRef<ErrorToastController> m_instance;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
