#pragma once
// The banner over the map that tells the player why an interaction did not go ahead (walk closer, the quest list is
// full). Installed at boot as Singleton<IMapInteractionNoticeManager>; the map screens call it. Main thread only.
//
//     if (auto* notices = Core::Singleton<IMapInteractionNoticeManager>::Get())
//         notices->ShowMapInteractionNotice("UI.Map.Map_Controller.move_closer_text", "",
//                                           Framework::MapInteractionType::MOVE_CLOSER);

#include "ui/framework/api/MapInteractionType.h"

#include <string>

namespace Ruvadi::UI::Screens
{

class IMapInteractionNoticeManager
{
public:
    virtual ~IMapInteractionNoticeManager() = default;
    // Texts are text keys or plain texts; an empty body leaves the body line empty.
    virtual void ShowMapInteractionNotice(std::string headerText, std::string bodyText,
                                          Framework::MapInteractionType mapInteractionType) = 0;
};

} // namespace Ruvadi::UI::Screens
