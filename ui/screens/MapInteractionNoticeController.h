#pragma once
// The banner of a map interaction notice: a two-line header and body with an icon, or one full-width header with
// no icon for a move-closer notice. Each request fills the banner, shows it and plays its fade from the start; the
// fade's end hides it. The one instance is made by the UI manager from the app's controller table
// (kMapInteractionNoticeControllerRow); it hears EvtShowMapInteractionNotice from construction until disposed. Main
// thread only.

#include "core/ChList.h"
#include "ui/framework/api/MapInteractionType.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
class TextElement;
class TweenElement;
struct EvtShowMapInteractionNotice;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class MapInteractionNoticeController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "Map_Interaction_Notice";
    // The texts the map screens ask for.
    static constexpr const char* kMoveCloserTextKey = "UI.Map.Map_Controller.move_closer_text";
    static constexpr const char* kQuestListFullHeaderKey = "UI.MapInteractionNotice.QuestListFullHeader";
    static constexpr const char* kQuestListFullBodyKey = "UI.MapInteractionNotice.QuestListFullBody";

    MapInteractionNoticeController();
    ~MapInteractionNoticeController() override;
    MapInteractionNoticeController(const MapInteractionNoticeController&) = delete;
    MapInteractionNoticeController& operator=(const MapInteractionNoticeController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    void OnMapInteractionNotice(const Framework::EvtShowMapInteractionNotice& notice);
    // The fade's end: hides the banner and resets the fade.
    void OnClose();
    // Shows the icon of the type, none for a move-closer notice.
    void SetIcon(Framework::MapInteractionType type);
    void EnableRect(bool enable);
    void TurnOffAllIcons();
    // Drops the subscription; also run by the destructor.
    void Dispose();

    [[nodiscard]] Framework::RectElement& RectParent() const { return *m_rectParent; }
    [[nodiscard]] Framework::TextElement& Header() const { return *m_header; }
    [[nodiscard]] Framework::TextElement& HeaderFull() const { return *m_headerFull; }
    [[nodiscard]] Framework::TextElement& Body() const { return *m_body; }
    [[nodiscard]] Framework::ImageElement& DefaultIcon() const { return *m_defaultIcon; }
    [[nodiscard]] Framework::ImageElement& QuestIcon() const { return *m_questIcon; }
    [[nodiscard]] Framework::TweenElement& Fade() const { return *m_fade; }

private:
    std::shared_ptr<Framework::RectElement> m_rectParent;
    std::shared_ptr<Framework::TextElement> m_header;
    std::shared_ptr<Framework::TextElement> m_headerFull;
    std::shared_ptr<Framework::TextElement> m_body;
    std::shared_ptr<Framework::ImageElement> m_defaultIcon;
    std::shared_ptr<Framework::ImageElement> m_questIcon;
    std::shared_ptr<Framework::TweenElement> m_fade;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kMapInteractionNoticeControllerRow =
    Framework::ControllerRegistrar::Of<MapInteractionNoticeController>(
        "Ruvadi.UI.MapInteractionNotice.MapInteractionNoticeController");

} // namespace Ruvadi::UI::Screens
