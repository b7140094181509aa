#include "app/PopupSampleRoad.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/api/IMapInteractionNoticeManager.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

void OpenMessage()
{
    Core::StaticCh<UI::Framework::EvtShowGenericPlayerMessage>::Send(UI::Framework::EvtShowGenericPlayerMessage{
        .Message = "This button wakes up once your team reaches level five.", .IconPath = std::string()});
}

// The notices as the map screens ask for them, through the notice system.
void OpenNotice(const char* header, const char* body, UI::Framework::MapInteractionType type)
{
    if (auto* notices = Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Get())
        notices->ShowMapInteractionNotice(header, body, type);
}

void OpenNoticeCloser()
{
    OpenNotice(UI::Screens::MapInteractionNoticeController::kMoveCloserTextKey, "",
               UI::Framework::MapInteractionType::MOVE_CLOSER);
}

void OpenNoticeQuest()
{
    OpenNotice(UI::Screens::MapInteractionNoticeController::kQuestListFullHeaderKey,
               UI::Screens::MapInteractionNoticeController::kQuestListFullBodyKey,
               UI::Framework::MapInteractionType::QUEST_LIST_FULL);
}

} // namespace

const std::vector<PopupSampleRow>& PopupSampleRows()
{
    static const std::vector<PopupSampleRow> s_rows = {
        {"message", &OpenMessage},
        {"notice-closer", &OpenNoticeCloser},
        {"notice-quest", &OpenNoticeQuest},
    };
    return s_rows;
}

} // namespace Ruvadi::App
