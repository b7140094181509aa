#pragma once
// One bar of the combat interface's action-point meter: its animator "<id>.apMeterAnimator" under the parent
// controller. A spent point's bar plays "Deactivate", or jumps there with "ImmediateInactive"; an available
// point's bar is left as it is. Built anew at every action-point update; main thread only.
//
//     ActionBarSubController bar("ap_bar_2", "CombatVisuals_Controller");
//     bar.SetActionActiveState(false, true);   // the point was spent: the bar fades out

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
}

namespace Ruvadi::Combat::Presentation
{

class ActionBarSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* ParamSetInactive = "Deactivate";
    static constexpr const char* ParamSetInactiveImmediate = "ImmediateInactive";

    ActionBarSubController(std::string id, const std::string& parentID);
    ~ActionBarSubController() override;

    // Nothing when active; otherwise the bar's "Deactivate" trigger when animated, else "ImmediateInactive".
    void SetActionActiveState(bool active, bool animated);
    void Dispose() override {}

    [[nodiscard]] UI::Framework::AnimatorElement& Animator() const { return *_animator; }

private:
    std::shared_ptr<UI::Framework::AnimatorElement> _animator;
    int m_setInactiveHash = 0;
    int m_setInactiveImmediateHash = 0;
};

} // namespace Ruvadi::Combat::Presentation
