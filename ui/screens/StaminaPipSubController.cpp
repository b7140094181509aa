#include "ui/screens/StaminaPipSubController.h"

#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <functional>
#include <memory>

namespace Ruvadi::UI::Screens
{

StaminaPipSubController::StaminaPipSubController(std::string id, int index, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_empty(Framework::MakeElement<Framework::ImageElement>(
                                            ElementId("list_img_pip_empty"), parentControllerId, std::string(), 1.0F)),
      m_available(Framework::MakeElement<Framework::ImageElement>(ElementId("list_img_pip_available"),
                                                                  parentControllerId, std::string(), 1.0F)),
      _active(Framework::MakeElement<Framework::ImageElement>(ElementId("list_img_pip_active"), parentControllerId,
                                                              std::string(), 1.0F)),
      m_highlight(Framework::MakeElement<Framework::TweenElement>(ElementId("list_tween_highlight"), parentControllerId,
                                                                  std::function<void()>{}, nullptr)),
      _index(index)
{
}

void StaminaPipSubController::SetState(StaminaPipState state)
{
    switch (state)
    {
    case StaminaPipState::ACTIVE:
        _active->SetActive(true);
        m_available->SetActive(false);
        return;
    case StaminaPipState::AVAILABLE:
        _active->SetActive(false);
        m_available->SetActive(true);
        return;
    case StaminaPipState::EMPTY:
        _active->SetActive(false);
        m_available->SetActive(false);
        return;
    }
    // Any other value (a cast from a newer count) leaves the pip as it was.
}

void StaminaPipSubController::Flash()
{
    if (!_active->Visible())
        return;
    // The tween may report its end after this pip is gone (its screen closed mid-flash): the end only touches the
    // images that still exist.
    m_highlight->StartSequence(
        [active = std::weak_ptr(_active), available = std::weak_ptr(m_available)]
        {
            for (const auto& layer : {active.lock(), available.lock()})
                if (layer != nullptr)
                    layer->SetActive(false);
        });
}

} // namespace Ruvadi::UI::Screens
