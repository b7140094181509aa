#include "ui/screens/PlaceholderScreenControllers.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;

const Core::LogGroup& MissionStatusLog()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.mission_status_screen_controller", Core::LogLevel::Error);
    return s_log;
}

const Core::LogGroup& StoryArchiveLog()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.story_archive_screen_controller", Core::LogLevel::Error);
    return s_log;
}

} // namespace

PlaceholderScreenController::PlaceholderScreenController(const char* controllerId, const std::string& screen,
                                                         std::string caption, const Core::LogGroup& log)
    : BaseController(controllerId),
      m_background(Elements::MakeElement<Elements::ImageElement>(screen + "_img_background", std::string(controllerId),
                                                                 std::string(kBackgroundImage), 1.0F)),
      m_sceneName(Elements::MakeElement<Elements::TextElement>(screen + "_txt_scenename", std::string(controllerId),
                                                               std::move(caption))),
      m_back(Elements::MakeElement<Elements::ButtonElement>(
          screen + "_btn_back", std::string(controllerId), std::string(), std::string(kBackImage),
          [this] { OnBackClicked(); }, Elements::TextReferenceList())),
      m_log(log)
{
}

Framework::FieldElementList PlaceholderScreenController::FieldElements() const
{
    return {m_background, m_sceneName, m_back};
}

void PlaceholderScreenController::OnBackClicked()
{
    auto* ui = Core::Singleton<Framework::IUIManager>::Get();
    if (ui == nullptr)
    {
        m_log.Error("No UI manager: {0} cannot go back", Id());
        return;
    }
    ui->Pop(false);
}

MissionStatusScreenController::MissionStatusScreenController()
    : PlaceholderScreenController(kId, kScreen, "This is the mission status scene", MissionStatusLog())
{
}

StoryArchiveScreenController::StoryArchiveScreenController()
    : PlaceholderScreenController(kId, kScreen, "This is the story archive scene", StoryArchiveLog())
{
}

} // namespace Ruvadi::UI::Screens
