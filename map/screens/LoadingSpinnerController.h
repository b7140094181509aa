#pragma once
// The loading spinner over the screens while a cinematic is being prepared: shown when a cinematic is asked to play
// and hidden when it has started, so a cinematic that never starts leaves it shown. The one instance is made by the
// UI manager from the app's controller table (kLoadingSpinnerControllerRow) and hears the cinematic events from
// construction until disposed. Main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::UI::Framework
{
class RectElement;
}

namespace Ruvadi::Map::Screens
{

class LoadingSpinnerController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "LoadingSpinner_Controller";

    LoadingSpinnerController();
    ~LoadingSpinnerController() override;
    LoadingSpinnerController(const LoadingSpinnerController&) = delete;
    LoadingSpinnerController& operator=(const LoadingSpinnerController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void Enable(bool enable);
    // Drops the subscriptions; also run by the destructor.
    void Dispose();

    [[nodiscard]] UI::Framework::RectElement& LoadingRect() const { return *m_loadingRect; }

private:
    std::shared_ptr<UI::Framework::RectElement> m_loadingRect;
    Core::ChList m_subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kLoadingSpinnerControllerRow =
    UI::Framework::ControllerRegistrar::Of<LoadingSpinnerController>("Ruvadi.Map.UI.LoadingSpinnerController");

} // namespace Ruvadi::Map::Screens
