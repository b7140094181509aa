/*
 * Implements a shared base that builds three elements from a controller id, a screen prefix and a
 * caption, and two screens that differ only in those three values. A press on the back button runs
 * OnBackClicked, which asks the UI manager to pop.
 */
#include "ui/screens/PlaceholderScreenControllers.h"

#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace Elements = Framework;

// The screen prefix keeps the element ids of the two screens apart: "missionstatus" gives
// "missionstatus_btn_back", "storyarchive" gives "storyarchive_btn_back". It is used only while
// the ids are built and is not kept.
PlaceholderScreenController::PlaceholderScreenController(const char* controllerId, const std::string& screen,
                                                         std::string caption)
    : BaseController(controllerId),
      m_background(Elements::MakeElement<Elements::ImageElement>(screen + "_img_background", std::string(controllerId),
                                                                 std::string(kBackgroundImage), 1.0F)),
      m_sceneName(Elements::MakeElement<Elements::TextElement>(screen + "_txt_scenename", std::string(controllerId),
                                                               std::move(caption))),
      m_back(Elements::MakeElement<Elements::ButtonElement>(
          screen + "_btn_back", std::string(controllerId), std::string(), std::string(kBackImage),
          [this] { OnBackClicked(); }, Elements::TextReferenceList()))
{
}

// The constructor sets the three pointers and nothing replaces them, so every call lists the same
// elements.
Framework::FieldElementList PlaceholderScreenController::FieldElements() const
{
    return {m_background, m_sceneName, m_back};
}

void PlaceholderScreenController::OnBackClicked()
{
    // The manager is looked up at each press, so the controller holds no reference to it.
    Core::Singleton<Framework::IUIManager>::Require().Pop(false);
}

MissionStatusScreenController::MissionStatusScreenController()
    : PlaceholderScreenController(kId, kScreen, "This is the mission status scene")
{
}

StoryArchiveScreenController::StoryArchiveScreenController()
    : PlaceholderScreenController(kId, kScreen, "This is the story archive scene")
{
}

} // namespace Ruvadi::UI::Screens
