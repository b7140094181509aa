#pragma once
// A stand for an arrow that would point along the difficulty slider: a tween element with the sub-controller's own
// id under the parent controller. No screen makes one yet and its percentage does not move it. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class TweenElement;
}

namespace Ruvadi::Combat::Presentation
{

class CombatDifficultyIndicatorSubController final : public UI::Framework::BaseSubController
{
public:
    CombatDifficultyIndicatorSubController(std::string id, const std::string& parentControllerId);
    ~CombatDifficultyIndicatorSubController() override;

    void SetArrowPercentage(float /*percentage*/) {}
    void Dispose() override {}

    [[nodiscard]] UI::Framework::TweenElement& Arrow() const { return *_arrow; }

private:
    std::shared_ptr<UI::Framework::TweenElement> _arrow;
};

} // namespace Ruvadi::Combat::Presentation
