#pragma once
// The one owner of the contact-import error toast: shows at most one toast at a time (the first error wins until its
// toast has closed) as a child of its own object, and closes it on request. Owned by AddressBookManager and
// registered in its locator. Main thread only.
//
//     errors.Initialize(&locator);
//     errors.Show(Constants::StringKeys::GenericError, true);
//     errors.LazyClose(); // on a screen change

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ErrorToastController;
class ServiceLocator;

class ErrorControllerManager final : public Ruvadi::Engine::Component
{
public:
    // Set on the template: the toast's template (its root carries an ErrorToastController).
    void SetToastTemplate(std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> toastTemplate)
    {
        m_toastTemplate = std::move(toastTemplate);
    }

    // The locator (outliving this component) gives the LocalizationManager and the InputEventService.
    void Initialize(ServiceLocator* serviceLocator) { m_serviceLocator = serviceLocator; }

    // Ignored while a toast shows. Otherwise the key is localized and a toast opens with it; it is destroyed (and
    // the slot freed) when its close has completed. Without a locator, a template or a toast controller on it, an
    // error is logged and nothing shows.
    void Show(std::string_view key, bool shouldAutoDismiss);
    // Closes the toast on display (destroyed when its close completes); nothing otherwise.
    void LazyClose();
    // The toast on display, or none.
    [[nodiscard]] ErrorToastController* Instance() const;

private:
    void Hide();

    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> m_toastTemplate;
    ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::WeakRef<ErrorToastController> m_instance;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
