/*
 * Drives one list entry through elements made once in the constructor, so the entry can be pointed
 * at another reality by calling UpdateData again. Selection has two independent parts that the
 * owner sets: the overlay, and the in and out tweens with their scale counterparts. ResetTweens is
 * the closing step, which plays the out pair to its end and resets the in pair at once.
 */
#include "activities/altrealities/AltRealitiesRealitySubController.h"

#include "core/Singleton.h"
#include "state/api/IAltRealitiesManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <functional>
#include <utility>

namespace Ruvadi::Activities::AltRealities
{
namespace
{

namespace Elements = UI::Framework;

std::shared_ptr<Elements::TweenElement> Tween(std::string id, const std::string& controllerId)
{
    return Elements::MakeElement<Elements::TweenElement>(std::move(id), controllerId, std::function<void()>{}, nullptr);
}

std::shared_ptr<Elements::ImageElement> Image(std::string id, const std::string& controllerId)
{
    return Elements::MakeElement<Elements::ImageElement>(std::move(id), controllerId, std::string(), 1.0F);
}

} // namespace

const Core::LogGroup& AltRealitiesRealitySubController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.alt_realities_reality_sub_controller", Core::LogLevel::Error);
    return s_log;
}

// Element ids are built with ElementId, a member of this object, which works here because the base
// class is constructed with the id before the other initialisers run. UpdateData comes last, since
// it writes to the elements they make.
AltRealitiesRealitySubController::AltRealitiesRealitySubController(std::string id,
                                                                   const std::string& parentControllerId,
                                                                   std::string realityId)
    : BaseSubController(std::move(id)), _realityImg(Image(ElementId("list_img_reality"), parentControllerId)),
      _overlayImg(Image(ElementId("list_img_overlay"), parentControllerId)),
      _currentRealityImg(Image(ElementId("list_img_current"), parentControllerId)),
      _wipTxt(Elements::MakeElement<Elements::TextElement>(ElementId("list_txt_wip"), parentControllerId)),
      _selectedElementTweenIn(Tween(ElementId("tween_in_selected_ele"), parentControllerId)),
      _selectedElementTweenOut(Tween(ElementId("tween_out_selected_ele"), parentControllerId)),
      _selectedElementScaleTweenIn(Tween(ElementId("tween_in_scale_selected_ele"), parentControllerId)),
      _selectedElementScaleTweenOut(Tween(ElementId("tween_out_scale_selected_ele"), parentControllerId))
{
    _selectedElementTweenIn->Setup();
    _selectedElementTweenOut->Setup();
    UpdateData(std::move(realityId));
}

void AltRealitiesRealitySubController::UpdateData(std::string realityId)
{
    _realityId = std::move(realityId);
    // Reads the member, as the parameter has just been moved from.
    _realityImg->SetImagePath(Elements::UIAssetLoadHelper::GetRealityIconId(_realityId), {});
    if (_realityId == NonWipReality)
        _wipTxt->SetActive(false);
    const auto* realities = Core::Singleton<State::IAltRealitiesManager>::Get(); // none: the player is in none
    // Without a manager the mark is off for every entry.
    _currentRealityImg->SetActive(realities != nullptr && realities->CurrentRealityId() == _realityId);
}

void AltRealitiesRealitySubController::OverlayImage(bool enable)
{
    _overlayImg->SetActive(enable);
}

void AltRealitiesRealitySubController::SetSelectedTween(bool selected)
{
    if (selected)
    {
        // Setup is called again before each start of this tween; its scale counterpart is started
        // without it.
        _selectedElementTweenIn->Setup();
        _selectedElementTweenIn->StartSequence({});
        _selectedElementScaleTweenIn->StartSequence({});
        return;
    }
    _selectedElementTweenOut->Setup();
    _selectedElementTweenOut->StartSequence({});
    _selectedElementScaleTweenOut->StartSequence({});
}

void AltRealitiesRealitySubController::ResetTweens()
{
    // The out tweens hold the element weakly: an entry that goes before its tween ends is not reached.
    const std::weak_ptr<Elements::TweenElement> out = _selectedElementTweenOut;
    const std::weak_ptr<Elements::TweenElement> scaleOut = _selectedElementScaleTweenOut;
    // The reset waits for the sequence to finish, so the out animation is played in full. A
    // captured shared pointer could make a tween that stores this callback keep itself alive.
    _selectedElementTweenOut->StartSequence(
        [out]
        {
            if (const auto tween = out.lock())
                tween->ResetSequence();
        });
    _selectedElementScaleTweenOut->StartSequence(
        [scaleOut]
        {
            if (const auto tween = scaleOut.lock())
                tween->ResetSequence();
        });
    // The in tweens are reset straight away, without waiting for the out tweens to end.
    _selectedElementTweenIn->ResetSequence();
    _selectedElementScaleTweenIn->ResetSequence();
}

} // namespace Ruvadi::Activities::AltRealities
