#pragma once
// The base of what a canvas shows: a colour, whether it takes hits, and a mesh built into a vertex list in the
// canvas update (pre-render) when its vertices are dirty; mesh modifiers on the same object then rewrite it in
// component order. Vertices carry the graphic's own colour; the drawn colour is that colour times the tint its
// selectable's transition sets times the alpha of every canvas group above it (the renderer colour). A graphic
// under a rectangular clip or a mask is limited to what they show, for drawing and for hits. Main thread only.

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/VertexHelper.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{

class Camera;
class Canvas;
class Material;

class Graphic : public UIBehaviour, public ICanvasElement
{
public:
    [[nodiscard]] Engine::Color Color() const { return m_color; }
    // Refuses a colour with a component that is not finite (one error, the old colour stays).
    bool SetColor(Engine::Color color);
    // The material the graphic renders with (none: the toolkit's default), shared with whoever made it.
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material)
    {
        m_material = std::move(material);
        SetMaterialDirty();
    }
    [[nodiscard]] bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // The tint of a selectable's transition (white by default); applied at once.
    [[nodiscard]] Engine::Color Tint() const { return m_tint; }
    void CrossFadeColor(Engine::Color tint, float durationSeconds);
    // The alpha a toggle shows its mark with (1 by default), multiplied into the renderer colour; applied at once.
    void CrossFadeAlpha(float alpha, float durationSeconds);
    [[nodiscard]] float FadeAlpha() const { return m_fadeAlpha; }
    // Tint times the fade alpha times the alpha of the canvas groups above; what the renderer multiplies the vertex
    // colours by.
    [[nodiscard]] Engine::Color RendererColor() const;
    // Colour times RendererColor.
    [[nodiscard]] Engine::Color DrawnColor() const;
    // The fade time of the last tint; kept, not run.
    [[nodiscard]] float LastFadeSeconds() const { return m_fadeSeconds; }

    [[nodiscard]] Canvas* GetCanvas() const;
    // The mesh of the last rebuild.
    [[nodiscard]] const VertexHelper& Mesh() const { return m_mesh; }
    // Rebuilds so far (meshes built).
    [[nodiscard]] int MeshBuilds() const { return m_meshBuilds; }
    // The intersection, in world space, of the rectangular clips above; none when nothing clips. The clip handed on
    // with the mesh is the one of the last rebuild; this reads the current one.
    [[nodiscard]] std::optional<Rect> ComputeClipRect() const;
    [[nodiscard]] const std::optional<Rect>& ClipRect() const { return m_clipRect; }
    // Hidden by a mask on its object that does not show its graphic.
    [[nodiscard]] bool IsShown() const;

    // Whether the screen point hits it: active, taking hits, under no canvas group that lets hits through, inside its
    // rect and inside every clip and mask above it, and accepted by IsRaycastLocationValid. The canvas's hit tester
    // applies the same rule in one walk over the canvas.
    [[nodiscard]] bool Raycast(Vector2 screen, const Camera* eventCamera) const;
    // A further say of a graphic kind over a point inside its rect (true by default).
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 /*screen*/, const Camera* /*eventCamera*/) const
    {
        return true;
    }

    void SetAllDirty();
    void SetVerticesDirty();
    void SetLayoutDirty();
    // Raised inside each SetLayoutDirty (the text, its settings or its size changed), so a component beside the
    // graphic can refit it at once.
    [[nodiscard]] UiEvent<>& OnLayoutDirty() { return m_onLayoutDirty; }
    void SetMaterialDirty();
    virtual void SetNativeSize() {}

    void Rebuild(CanvasUpdate stage) override;
    [[nodiscard]] bool IsDestroyedOrInactive() const override { return !IsActive(); }
    [[nodiscard]] GameObject* ElementObject() const override;

protected:
    // Fills the mesh; the default is the rect as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    // Builds the mesh and lets the mesh modifiers rewrite it.
    virtual void UpdateGeometry();
    virtual void UpdateMaterial() {}

    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnCanvasHierarchyChanged() override { SetAllDirty(); }
    void OnCanvasGroupChanged() override {}

    [[nodiscard]] Color32 VertexColor() const;
    // The authored settings a copy of the graphic starts with: colour, material and hit taking (the tint and fade
    // of a transition are the running state of the original).
    void CopyGraphicTo(Graphic& copy) const;

private:
    void Unregister();

    Engine::Color m_color = Engine::Color::White();
    std::shared_ptr<Material> m_material;
    Engine::Color m_tint = Engine::Color::White();
    float m_fadeSeconds = 0.0f;
    float m_fadeAlpha = 1.0f;
    bool m_raycastTarget = true;
    bool m_verticesDirty = true;
    bool m_materialDirty = true;
    VertexHelper m_mesh;
    int m_meshBuilds = 0;
    std::optional<Rect> m_clipRect;
    UiEvent<> m_onLayoutDirty;
};

} // namespace Ruvadi::Engine
