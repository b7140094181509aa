#include "app/PopupSampleRoad.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"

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

} // namespace

const std::vector<PopupSampleRow>& PopupSampleRows()
{
    static const std::vector<PopupSampleRow> s_rows = {
        {"message", &OpenMessage},
    };
    return s_rows;
}

} // namespace Ruvadi::App
