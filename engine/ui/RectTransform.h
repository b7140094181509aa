#pragma once
// A UI rectangle on an object: anchors in the parent's rect, a pivot, an anchored position and a size delta. Its
// values drive the object's Transform (the local position is the pivot's place in the parent's rect), which stays
// the one source of world matrices; write positions through the rect, not the Transform. The rect of an object
// whose parent has no rect is measured from a zero rect at the parent's origin. Main thread only.
//
//     auto& rect = object.AddComponent<RectTransform>();
//     rect.SetAnchorMin({0, 0});
//     rect.SetAnchorMax({1, 1});          // stretched over the parent
//     rect.SetSizeDelta({-40, -200});     // 20 in from the sides, 100 from top and bottom

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <array>
#include <initializer_list>
#include <string_view>

namespace Ruvadi::Engine
{

class GameObject;

enum class RectAxis
{
    Horizontal = 0,
    Vertical = 1,
};

enum class RectEdge
{
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
};

class RectTransform final : public Component
{
public:
    // The rect on the object, or null.
    [[nodiscard]] static RectTransform* Of(const GameObject& object);

    [[nodiscard]] Vector2 AnchorMin() const { return m_anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const { return m_anchorMax; }
    [[nodiscard]] Vector2 Pivot() const { return m_pivot; }
    [[nodiscard]] Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    [[nodiscard]] Vector3 AnchoredPosition3D() const { return {m_anchoredPosition.x, m_anchoredPosition.y, m_z}; }
    [[nodiscard]] Vector2 SizeDelta() const { return m_sizeDelta; }
    // The lower left corner relative to the lower left anchor, and the upper right one to the upper right anchor.
    [[nodiscard]] Vector2 OffsetMin() const;
    [[nodiscard]] Vector2 OffsetMax() const;

    // Each setter refuses a value that is not finite (one error, the old value stays) and returns whether it took.
    bool SetAnchorMin(Vector2 value);
    bool SetAnchorMax(Vector2 value);
    bool SetAnchors(Vector2 min, Vector2 max);
    bool SetPivot(Vector2 value);
    bool SetAnchoredPosition(Vector2 value);
    bool SetAnchoredPosition3D(Vector3 value);
    bool SetSizeDelta(Vector2 value);
    bool SetOffsetMin(Vector2 value);
    bool SetOffsetMax(Vector2 value);
    // Makes a local position written to the object's Transform (by code that places objects as plain transforms, a
    // carousel's links) the pivot's place: the anchored position takes it, so that the next refresh keeps it instead
    // of putting the object back. False, and nothing changes, when it is not finite.
    bool AdoptLocalPosition();
    // Puts the pivot at a local position of the parent's frame, whatever the anchors (the anchored position takes
    // the difference). False, and nothing changes, when it is not finite.
    bool SetLocalPosition(Vector3 value);
    // One axis of the anchored position or size delta.
    bool SetAnchoredPositionOnAxis(RectAxis axis, float value);
    bool SetSizeDeltaOnAxis(RectAxis axis, float value);

    // The rect in the object's local space: x, y of its lower left corner, y up.
    [[nodiscard]] Rect GetRect() const { return m_rect; }
    // Lower left, upper left, upper right, lower right, in local and in world space.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // Sets the size along one axis, keeping the anchors (the size delta takes the difference).
    bool SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the rect to one edge of the parent on that axis and places it an inset in from it with a size.
    bool SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rect of the parent object, or null.
    [[nodiscard]] RectTransform* ParentRect() const;
    // Recomputes this rect and every rect below it from the parents' rects (the setters do it).
    void Refresh();

protected:
    void Awake() override { Refresh(); }
    // Copies keep the anchors, pivot, anchored position and size (a pooled row keeps its shape).
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
    void OnTransformParentChanged() override { Refresh(); }

private:
    bool Accept(std::string_view field, std::initializer_list<float> values) const;
    // Own rect and local position from the parent's rect; true when the size changed.
    bool Compute();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    float m_z = 0.0f;
    Vector2 m_sizeDelta{100.0f, 100.0f};
    Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
};

} // namespace Ruvadi::Engine
