#include "ui/screens/FullScreenListItemSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.full_screen_list_item_subcontroller", Core::LogLevel::Error);
    return s_log;
}

} // namespace

FullScreenListItemSubController::FullScreenListItemSubController(std::string id, std::string_view characterKey,
                                                                 std::function<void()> pressedAction,
                                                                 std::string parentControllerId)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId))
{
    // The element names are the suffixes without their leading dot: ElementId puts the dot in.
    _button = Framework::MakeElement<Framework::ButtonElement>(ElementId(_buttonId.substr(1)), _parentControllerId,
                                                               std::string(), std::string(), std::move(pressedAction),
                                                               Framework::TextReferenceList());
    _portrait = Framework::MakeElement<Framework::ImageElement>(ElementId(_portraidId.substr(1)), _parentControllerId,
                                                                std::string(), 1.0F);
    // Tiles are filled by list binders: a key the roster does not know (a hero from a newer template set) must
    // not take another hero's face or an empty name, nor throw into the binder.
    const auto* roster = Core::Singleton<State::IRosterManager>::Get();
    const auto name = roster != nullptr ? roster->GetCharacterName(characterKey) : std::nullopt;
    if (!name || name->empty())
    {
        Log().Error("{0}: {1} the character '{2}'; the tile is left as it was", Id(),
                    roster != nullptr ? "the roster does not know" : "no roster to name", characterKey);
        return;
    }
    _button->SetText(*name, Framework::TextReferenceList());
    _portrait->SetImagePath(std::string(PortraitPrefix) + std::string(characterKey), {});
}

void FullScreenListItemSubController::Dispose()
{
    _button->SetActive(false);
}

} // namespace Ruvadi::UI::Screens
