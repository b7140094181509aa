#pragma once
// Keeps its own rect at an aspect ratio (width over height): the width sets the height, the height sets the width,
// or the rect fits inside or envelops its parent's rect (stretched anchors, centred). An aspect of 0 or less does
// nothing, with one error. Main thread only.

#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class AspectRatioFitter final : public UIBehaviour, public ILayoutSelfController
{
public:
    enum class AspectMode
    {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    [[nodiscard]] AspectMode GetAspectMode() const { return m_mode; }
    void SetAspectMode(AspectMode mode);
    [[nodiscard]] float AspectRatio() const { return m_aspectRatio; }
    // Refuses a value that is not finite (one error, the old one stays).
    bool SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override {}
    // Applies the aspect at once.
    void UpdateRect();
    [[nodiscard]] const DrivenRectTransformTracker& Tracker() const { return m_tracker; }

protected:
    void OnEnable() override { MarkLayoutForRebuild(); }
    void OnDisable() override { m_tracker.Clear(); }
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

private:
    AspectMode m_mode = AspectMode::None;
    float m_aspectRatio = 1.0f;
    DrivenRectTransformTracker m_tracker;
    bool m_updating = false;
    bool m_reportedBadAspect = false;
};

} // namespace Ruvadi::Engine
