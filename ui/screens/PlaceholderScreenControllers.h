#pragma once
// Two screens that have no content yet: the mission status and the story archive. Each shows a background, a
// caption and a back button that pops the screen. The instances are made by the UI manager from the app's
// controller table. Main thread.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

// The shared shape: "<screen>_img_background", "<screen>_txt_scenename", "<screen>_btn_back".
class PlaceholderScreenController : public Framework::BaseController
{
public:
    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    [[nodiscard]] Framework::ImageElement& Background() const { return *m_background; }
    [[nodiscard]] Framework::TextElement& SceneName() const { return *m_sceneName; }
    [[nodiscard]] Framework::ButtonElement& Back() const { return *m_back; }

    static constexpr const char* kBackImage = "vs_ui_backbutton";
    // The backdrop of both until they have pictures of their own.
    static constexpr const char* kBackgroundImage = "ui_placeholder_backdrop";

protected:
    PlaceholderScreenController(const char* controllerId, const std::string& screen, std::string caption);

private:
    void OnBackClicked();

    std::shared_ptr<Framework::ImageElement> m_background;
    std::shared_ptr<Framework::TextElement> m_sceneName;
    std::shared_ptr<Framework::ButtonElement> m_back;
};

class MissionStatusScreenController final : public PlaceholderScreenController
{
public:
    static constexpr const char* kId = "MissionStatus_Controller";
    static constexpr const char* kScreen = "missionstatus";
    MissionStatusScreenController();
};

class StoryArchiveScreenController final : public PlaceholderScreenController
{
public:
    static constexpr const char* kId = "StoryArchive_Controller";
    static constexpr const char* kScreen = "storyarchive";
    StoryArchiveScreenController();
};

inline constexpr Framework::ControllerRegistrar kMissionStatusScreenControllerRow =
    Framework::ControllerRegistrar::Of<MissionStatusScreenController>("Ruvadi.UI.MissionStatusScreenController");
inline constexpr Framework::ControllerRegistrar kStoryArchiveScreenControllerRow =
    Framework::ControllerRegistrar::Of<StoryArchiveScreenController>("Ruvadi.UI.StoryArchiveScreenController");

} // namespace Ruvadi::UI::Screens
