#pragma once
// The item popup: the name, description and image of one vault item (EvtShowSelectedItem, from a reward row). The
// texts are the Vault table's Name and Description of the item id, the image the reward image of that id; the
// close button hides it and hands the popup sequence back (RecallPopups). The one instance is made by the UI
// manager from the app's controller table. Main thread.

#include "core/ChList.h"
#include "ui/framework/api/EvtShowSelectedItem.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class SelectedItemPopupController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "SelectedItem_Controller";

    SelectedItemPopupController();
    ~SelectedItemPopupController() override;
    SelectedItemPopupController(const SelectedItemPopupController&) = delete;
    SelectedItemPopupController& operator=(const SelectedItemPopupController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    void Dispose();

    [[nodiscard]] Framework::RectElement& Parent() const { return *m_parent; }
    [[nodiscard]] Framework::TextElement& Title() const { return *m_title; }
    [[nodiscard]] Framework::TextElement& Description() const { return *m_description; }
    [[nodiscard]] Framework::ImageElement& Icon() const { return *m_icon; }
    [[nodiscard]] Framework::ButtonElement& Close() const { return *m_close; }

private:
    void OnMessage(const Framework::EvtShowSelectedItem& evt);
    void OnClose();

    std::shared_ptr<Framework::RectElement> m_parent;
    std::shared_ptr<Framework::TextElement> m_title;
    std::shared_ptr<Framework::TextElement> m_description;
    std::shared_ptr<Framework::ImageElement> m_icon;
    std::shared_ptr<Framework::ButtonElement> m_close;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kSelectedItemPopupControllerRow =
    Framework::ControllerRegistrar::Of<SelectedItemPopupController>("Ruvadi.UI.SelectedItemPopupController");

// "Vault.<item id>.<field>", the general-table key of a vault item's text.
[[nodiscard]] std::string VaultTextKey(std::string_view itemId, std::string_view field);

} // namespace Ruvadi::UI::Screens
