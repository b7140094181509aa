/*
 * Assembles the store screens under one root and returns pointers to the parts. The main document
 * is the one part that must load: without it the result carries just the error text. A box that
 * fails leaves a null service, and a missing "Store" node leaves View and State null, while the
 * manager is still made. Control runs from services to manager to view to state, each step using
 * what the one before it produced.
 */
#include "economy/storescreens/StoreScreensTemplate.h"

#include "economy/storelibrary/IapManager.h"
#include "economy/storescreens/StoreLog.h"
#include "economy/storescreens/StoreManager.h"
#include "economy/storescreens/StoreView.h"
#include "economy/storescreens/StoreViewParts.h"
#include "economy/storescreens/StoreViewState.h"
#include "economy/storescreens/helpers/ErrorToastService.h"
#include "economy/storescreens/helpers/ModalService.h"
#include "economy/storescreens/helpers/ToastService.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutContent.h"

namespace Corvane::Store
{
namespace
{

// A box document under the root, and its service component; none when the document does not load.
template <typename Service>
Service* AddBox(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::GameObject& root, const char* key)
{
    auto box = StoreViewParts::LoadTemplate(runtime, key);
    if (box == nullptr)
        return nullptr;
    // The box is instantiated before its service is looked for, so a box without one stays under
    // the root although the result is null.
    auto& made = box->Instantiate(runtime, &root.GetTransform());
    // Inactive objects are searched too, so a box that starts hidden still yields its service.
    const auto services = made.GetComponentsInChildren<Service>(Ruvadi::Engine::IncludeInactive::Yes);
    if (!services.empty())
        return services.front();
    StoreLog().Error("store screens: {0} holds no service component", key);
    return nullptr;
}

} // namespace

StoreScreensTemplate::Built StoreScreensTemplate::Instantiate(
    Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::Transform* parent,
    std::function<std::unique_ptr<Corvane::Platform::InAppPurchases::IapManager>()> makeIapManager)
{
    Built built;
    // Done before the documents are loaded, as AddBox expects to find the service components in
    // the instantiated boxes.
    Corvane::Helper::Toasts::ToastService::AddLayoutTypes();
    Corvane::Helper::Modals::ModalService::AddLayoutTypes();
    std::string error;
    auto document = Ruvadi::Engine::LayoutContent::Load(runtime, kDocument, &error);
    if (document == nullptr)
    {
        built.Error = error;
        return built;
    }
    auto& root = document->Instantiate(runtime, parent);
    built.Root = &root;
    built.Toast = AddBox<Corvane::Helper::Toasts::ToastService>(runtime, root, kToast);
    built.ErrorToast = AddBox<Corvane::Helper::Toasts::ErrorToastService>(runtime, root, kErrorToast);
    built.Modal = AddBox<Corvane::Helper::Modals::ModalService>(runtime, root, kModal);

    auto& manager = root.AddComponent<StoreManager>();
    manager.SetServices(built.Modal, built.Toast, built.ErrorToast);
    // The factory has to be in place before EnsureStarted, which is where the manager starts.
    if (makeIapManager)
        manager.SetIapManagerFactory(std::move(makeIapManager));
    // StoreView::Bind reads the text manager, scheduler and picture access from the manager
    // straight away, so the manager must be started before the view is bound.
    manager.EnsureStarted();
    built.Manager = &manager;
    if (auto* storeNode = StoreViewParts::Object(root, "Store"))
    {
        auto& view = storeNode->AddComponent<StoreView>();
        view.Bind(manager);
        built.View = &view;
        // The state sits on the root, not on the "Store" node: StoreView::Disable deactivates the
        // view's own object, and this component is not on it.
        auto& state = root.AddComponent<StoreViewState>();
        state.Bind(view, manager);
        built.State = &state;
    }
    return built;
}

} // namespace Corvane::Store
