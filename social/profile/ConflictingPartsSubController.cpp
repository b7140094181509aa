/*
 * Gives a prompt row its text element by turning the part id into a look id and that into a name
 * key.
 */
#include "social/profile/ConflictingPartsSubController.h"

#include "avatar/api/AvatarHelper.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/elements/TextElement.h"

namespace Ruvadi::Social::Profile
{

// The base takes the id first, because ElementId is called while _text is being made.
ConflictingPartsSubController::ConflictingPartsSubController(std::string id, const std::string& parentId,
                                                             const std::string& partId)
    : BaseSubController(std::move(id)),
      _text(UI::Framework::MakeElement<UI::Framework::TextElement>(
          ElementId("text"), parentId,
          UI::Framework::UILocsHelpers::GetAvatarCollectableLocsKey(Avatar::AvatarHelper::LookId(partId))))
{
}

} // namespace Ruvadi::Social::Profile
