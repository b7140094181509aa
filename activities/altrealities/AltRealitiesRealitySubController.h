#pragma once
// One entry of the reality select screen's snapping list: the reality's icon, the dimming overlay of an entry that is
// not selected, the mark of the reality the player is in, the work-in-progress label and the four selection tweens.
// Made and reused by position by AltRealitiesSelectController ("reality_list.reality_sub_<i>"); its elements stand
// under the controller's id. Main thread only.

#include "core/LogGroup.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::AltRealities
{

class AltRealitiesRealitySubController final : public UI::Framework::BaseSubController
{
public:
    // The one reality whose entry carries no work-in-progress label.
    static constexpr const char* NonWipReality = "616_Quillbrook";

    AltRealitiesRealitySubController(std::string id, const std::string& parentControllerId, std::string realityId);

    // "ui.alt_realities_reality_sub_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Shows the reality: its icon, and the current-reality mark exactly when the player is in it. The label of
    // NonWipReality is hidden and stays hidden when the entry is later reused for another reality.
    void UpdateData(std::string realityId);
    void OverlayImage(bool enable);
    void SetSelectedTween(bool selected);
    // Plays the selection out and resets the selection in, as the screen closes.
    void ResetTweens();
    void Dispose() override {}

    [[nodiscard]] const std::string& RealityId() const { return _realityId; }
    [[nodiscard]] UI::Framework::ImageElement& RealityImage() const { return *_realityImg; }
    [[nodiscard]] UI::Framework::ImageElement& Overlay() const { return *_overlayImg; }
    [[nodiscard]] UI::Framework::ImageElement& CurrentMark() const { return *_currentRealityImg; }
    [[nodiscard]] UI::Framework::TextElement& WipText() const { return *_wipTxt; }
    [[nodiscard]] UI::Framework::TweenElement& SelectedIn() const { return *_selectedElementTweenIn; }
    [[nodiscard]] UI::Framework::TweenElement& SelectedOut() const { return *_selectedElementTweenOut; }

private:
    std::shared_ptr<UI::Framework::ImageElement> _realityImg;
    std::shared_ptr<UI::Framework::ImageElement> _overlayImg;
    std::shared_ptr<UI::Framework::ImageElement> _currentRealityImg;
    std::shared_ptr<UI::Framework::TextElement> _wipTxt;
    std::shared_ptr<UI::Framework::TweenElement> _selectedElementTweenIn;
    std::shared_ptr<UI::Framework::TweenElement> _selectedElementTweenOut;
    std::shared_ptr<UI::Framework::TweenElement> _selectedElementScaleTweenIn;
    std::shared_ptr<UI::Framework::TweenElement> _selectedElementScaleTweenOut;
    std::string _realityId;
};

} // namespace Ruvadi::Activities::AltRealities
