#pragma once
// Sizes its own rect to the minimum or preferred size its object's layout elements report, per axis (the anchors
// are kept). Main thread only.

#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class ContentSizeFitter final : public UIBehaviour, public ILayoutSelfController
{
public:
    enum class FitMode
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    [[nodiscard]] FitMode HorizontalFit() const { return m_fit[0]; }
    [[nodiscard]] FitMode VerticalFit() const { return m_fit[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    [[nodiscard]] const DrivenRectTransformTracker& Tracker() const { return m_tracker; }

protected:
    void OnEnable() override { MarkLayoutForRebuild(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void FitAlongAxis(int axis);

    FitMode m_fit[2]{FitMode::Unconstrained, FitMode::Unconstrained};
    DrivenRectTransformTracker m_tracker;
    bool m_fitting = false; // its own resize must not mark the layout again
};

} // namespace Ruvadi::Engine
