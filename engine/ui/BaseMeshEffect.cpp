/*
 * Marks the vertices of the graphic beside the effect dirty, and does nothing when there is none.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKinds.h"

namespace Ruvadi::Engine
{

Graphic* BaseMeshEffect::GetGraphic() const
{
    // A destroyed effect gives null without reading its owner.
    return IsDestroyed() ? nullptr : UiKind::First<Graphic>(Owner(), UiKind::kGraphic);
}

void BaseMeshEffect::SetGraphicDirty() const
{
    if (Graphic* graphic = GetGraphic())
        graphic->SetVerticesDirty();
}

} // namespace Ruvadi::Engine
