/*
 * Finds which one-off popup is on screen and presses its close button through the UI controllers.
 * Now returns a small value that records only the kind, so Close looks the controller up again and
 * no pointer is held between frames.
 */
#include "roads/base/PopupInTheWay.h"

#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/screens/NewsPopupController.h"
#include "ui/screens/SelectedItemPopupController.h"

namespace Ruvadi::App
{
namespace
{

using UI::Screens::NewsPopupController;
using UI::Screens::SelectedItemPopupController;

// Null without a UI manager, when the lookup gives null, or when the controller is of another
// type, so callers need one check.
template <typename T> T* Controller(const char* id)
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a run that stops before the UI has none
    return ui != nullptr ? dynamic_cast<T*>(ui->GetController(id)) : nullptr;
}

void Press(UI::Framework::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), UI::Framework::InteractionType::Click);
}

} // namespace

std::optional<PopupInTheWay> PopupInTheWay::Now()
{
    // The news rect decides whether an article shows at all, the launch rect only which form it
    // has. A selected item visible at the same time is reported once the article is hidden.
    if (const auto* news = Controller<NewsPopupController>(NewsPopupController::kId);
        news != nullptr && news->NewsRect().Visible())
        return PopupInTheWay{news->LaunchRect().Visible() ? Kind::NewsLaunch : Kind::NewsFull};
    if (const auto* item = Controller<SelectedItemPopupController>(SelectedItemPopupController::kId);
        item != nullptr && item->Parent().Visible())
        return PopupInTheWay{Kind::SelectedItem};
    return std::nullopt;
}

std::string_view PopupInTheWay::Name() const
{
    switch (Shown)
    {
    case Kind::NewsLaunch:
        return "news-launch";
    case Kind::NewsFull:
        return "news-full";
    case Kind::SelectedItem:
        return "selected-item";
    }
    // Reached only if Shown holds a value outside the enum.
    return "unknown";
}

bool PopupInTheWay::Close() const
{
    if (Shown == Kind::SelectedItem)
    {
        auto* item = Controller<SelectedItemPopupController>(SelectedItemPopupController::kId);
        if (item == nullptr)
            return false;
        Press(item->Close());
        return true;
    }
    // The article's second button, on the launch card and the full article alike: it plays the hide, whose end
    // closes the popup.
    auto* news = Controller<NewsPopupController>(NewsPopupController::kId);
    if (news == nullptr)
        return false;
    Press(news->SecondButton());
    // True says that the press was delivered; the popup may still be playing its hide.
    return true;
}

} // namespace Ruvadi::App
