#pragma once
// A canvas: the root of a tree of UI rects that is drawn over the screen, through a camera at a plane distance, or
// in the world. A root canvas over the screen has screen pixels as its world space: its object sits at the screen
// centre, scaled by the scale factor, so its rect is the screen in canvas units (pixels / scale factor). A root
// canvas through a camera fills the camera's view at its plane distance. Nested canvases take their root's sorting
// order unless they override it. A disabled canvas shows nothing and takes no hits. A canvas placed as a root (built
// on its own, before its tree is put under another canvas) gets back its own rect and pose once it is nested: a
// toast built beside a screen and then put under it keeps its authored anchors. Main thread only.
//
//     auto& canvas = object.AddComponent<Canvas>();
//     canvas.SetSortingOrder(1000);
//     object.AddComponent<CanvasScaler>().SetReferenceResolution({540, 1170});

#include "engine/Camera.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{

class GameObject;

enum class RenderMode
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

class Canvas final : public UIBehaviour
{
public:
    // The nearest active and enabled canvas on the object or above it, or null.
    [[nodiscard]] static Canvas* Of(const GameObject& object);

    [[nodiscard]] Engine::RenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(Engine::RenderMode mode);
    // The camera of a camera or world canvas (null: treated as a canvas over the screen).
    [[nodiscard]] Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(const std::shared_ptr<Camera>& camera);
    // Metres in front of the camera at which a camera canvas lies (100).
    [[nodiscard]] float PlaneDistance() const { return m_planeDistance; }
    bool SetPlaneDistance(float metres);
    [[nodiscard]] int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    [[nodiscard]] bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    // The sorting order the canvas draws and takes hits at: its own when root or overriding, else its parent's.
    [[nodiscard]] int EffectiveSortingOrder() const;
    // Canvas units to screen pixels for a root canvas over the screen (1); positive and finite.
    [[nodiscard]] float ScaleFactor() const { return m_scaleFactor; }
    // The size in pixels of the area the root canvas covers: the screen for an overlay (and a camera canvas without
    // a camera), the camera's pixel rect through a camera, and the rect times the scale factor in the world.
    [[nodiscard]] Vector2 PixelSize();
    bool SetScaleFactor(float factor);
    // Pixels per world unit of sprites drawn on this canvas (100).
    [[nodiscard]] float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    bool SetReferencePixelsPerUnit(float pixels);

    [[nodiscard]] bool IsRootCanvas() const;
    // The outermost canvas of the tree this canvas belongs to (itself when root).
    [[nodiscard]] Canvas& RootCanvas();
    // The camera through which screen points reach this canvas: null for a canvas over the screen.
    [[nodiscard]] Camera* EventCamera();
    // Sets the root rect and pose from the screen, the scale factor and the camera (root canvases not in the world).
    void UpdatePlacement();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    // Tells every toolkit component below that the canvas above it changed.
    void NotifyHierarchy();
    // The rect and pose the canvas had before it was first placed as a root, given back when it is nested.
    struct OwnPlacement
    {
        Vector2 AnchorMin;
        Vector2 AnchorMax;
        Vector2 Pivot;
        Vector3 AnchoredPosition;
        Vector2 SizeDelta;
        Quaternion LocalRotation;
        Vector3 LocalScale;
    };
    void KeepOwnPlacement();
    void RestoreOwnPlacement();

    Engine::RenderMode m_renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    WeakRef<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    std::optional<OwnPlacement> m_ownPlacement;
};

} // namespace Ruvadi::Engine
