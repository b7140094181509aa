#pragma once
// The hit tester of a canvas: finds the graphics of its canvas under a screen point (active, taking hits, not under
// a canvas group that lets hits through, inside their rect and every clip and mask above). A nested canvas with a
// hit tester of its own tests its subtree itself; a disabled nested canvas takes no hits. Main thread only.

#include "engine/Vector2.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Ruvadi::Engine
{

class GraphicRaycaster final : public UIBehaviour
{
public:
    // Appends the hits of this canvas, in draw order.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& hits) const;

protected:
    void OnEnable() override;
};

} // namespace Ruvadi::Engine
