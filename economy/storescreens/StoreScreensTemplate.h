#pragma once
// The store screens' template: builds the screens' document (ui/storescreens/StoreScreens.layout: its canvas, the
// store view with tabs, list, currency row, details page and loading blocker) with the toast, error-toast and modal
// boxes (ui/storescreens/Toast.layout, ErrorToast.layout, Modal.layout) under it, and puts the components on it in
// the order the screens need: the manager component first (started at once, so that its services exist), then the
// view over it, then the screen state, which opens the screen when it starts. Destroying the root closes the screen.
// Main thread only.
//
//     auto screens = StoreScreensTemplate::Instantiate(runtime, nullptr);
//     if (!screens) { log(screens.Error); return; }
//     screens->View->StoreCategories() ...

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine
namespace Corvane::Platform::InAppPurchases
{
class IapManager;
}
namespace Corvane::Helper::Toasts
{
class ToastService;
class ErrorToastService;
} // namespace Corvane::Helper::Toasts
namespace Corvane::Helper::Modals
{
class ModalService;
}

namespace Corvane::Store
{

class StoreManager;
class StoreView;
class StoreViewState;

class StoreScreensTemplate
{
public:
    static constexpr const char* kDocument = "ui/storescreens/StoreScreens.layout";
    static constexpr const char* kToast = "ui/storescreens/Toast.layout";
    static constexpr const char* kErrorToast = "ui/storescreens/ErrorToast.layout";
    static constexpr const char* kModal = "ui/storescreens/Modal.layout";

    struct Built
    {
        Ruvadi::Engine::GameObject* Root = nullptr;
        StoreManager* Manager = nullptr;
        StoreView* View = nullptr;
        StoreViewState* State = nullptr;
        Corvane::Helper::Toasts::ToastService* Toast = nullptr;
        Corvane::Helper::Toasts::ErrorToastService* ErrorToast = nullptr;
        Corvane::Helper::Modals::ModalService* Modal = nullptr;
        std::string Error; // the screens' document did not load: nothing was built
    };

    // makeIapManager: for tests, the store library manager to use (none: one over the platform plug-in).
    [[nodiscard]] static Built
    Instantiate(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::Transform* parent,
                std::function<std::unique_ptr<Corvane::Platform::InAppPurchases::IapManager>()> makeIapManager = {});
};

} // namespace Corvane::Store
