#pragma once
// A graphic mask: the graphics below its object show, and take hits, only inside the area of the graphic on its
// object (its rect; the headless toolkit does not read the graphic's alpha). Its own graphic is shown or hidden.
// Main thread only.

#include "engine/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class Camera;

class Mask final : public UIBehaviour
{
public:
    [[nodiscard]] bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) const;

private:
    bool m_showMaskGraphic = true;
};

} // namespace Ruvadi::Engine
