#pragma once
// The base of the UI effect components that rewrite the mesh of the graphic on their object (shadow, gradient,
// grayscale): enabling, disabling or changing one marks that graphic's vertices dirty, so the next canvas update
// rebuilds the mesh with the effect applied (or without it). Main thread only.

#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class Graphic;

class BaseMeshEffect : public UIBehaviour, public IMeshModifier
{
public:
    // The graphic on the same object, or null.
    [[nodiscard]] Graphic* GetGraphic() const;

protected:
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
    void OnDestroy() override { SetGraphicDirty(); }
    // Asks the graphic for a new mesh.
    void SetGraphicDirty() const;
};

} // namespace Ruvadi::Engine
