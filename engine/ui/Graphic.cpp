/*
 * Vertex and material changes set a dirty flag and queue the graphic with the canvas update
 * registry; Rebuild later clears the flags and builds the mesh, then takes the clip rect in a
 * stage of its own. Tint, fade alpha and group alpha stay out of the mesh and are multiplied in
 * when RendererColor is read, so changing them marks nothing dirty here. Clip rects and hit tests
 * walk the ancestors through AllAbove.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

std::uint8_t ToByte(float value)
{
    // Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Calls visit(component) for every active component of type T on the objects above the graphic's own.
template <typename T, typename Visit> bool AllAbove(const GameObject& object, Visit visit)
{
    // Starts at the parent, so a mask on the graphic's own object is not visited. The kind bit is
    // tested before the cast, so a type T whose components lack kClip would never be found. The
    // walk stops at the first visit that returns false.
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent())
        for (const auto& component : t->Owner().Components())
            if ((UiKind::Of(*component) & UiKind::kClip) != 0)
                if (const auto* found = dynamic_cast<const T*>(component.get()); found != nullptr && found->IsActive())
                    if (!visit(*found))
                        return false;
    return true;
}

} // namespace

bool Graphic::SetColor(Engine::Color color)
{
    if (!AcceptFinite(*this, "graphic", "Color", {color.r, color.g, color.b, color.a}))
        return false;
    // The same colour counts as accepted but costs no rebuild.
    if (color == m_color)
        return true;
    m_color = color;
    SetVerticesDirty();
    return true;
}

void Graphic::CrossFadeColor(Engine::Color tint, float durationSeconds)
{
    if (!AcceptFinite(*this, "graphic", "Tint", {tint.r, tint.g, tint.b, tint.a, durationSeconds}))
        return;
    m_tint = tint;
    m_fadeSeconds = durationSeconds;
}

void Graphic::CrossFadeAlpha(float alpha, float durationSeconds)
{
    if (!AcceptFinite(*this, "graphic", "FadeAlpha", {alpha, durationSeconds}))
        return;
    m_fadeAlpha = std::clamp(alpha, 0.0f, 1.0f);
    // Shared with CrossFadeColor, so the later call of the two sets it.
    m_fadeSeconds = durationSeconds;
}

Color Graphic::RendererColor() const
{
    Engine::Color color = m_tint;
    // Tint alpha 0.5, fade alpha 0.5 and group alpha 0.8 give 0.2.
    color.a *= m_fadeAlpha;
    if (!IsDestroyed())
        color.a *= CanvasGroup::GroupAlpha(Owner());
    return color;
}

Color Graphic::DrawnColor() const
{
    // The mesh already carries m_color, so multiplying its vertices by this instead of
    // RendererColor would count the colour twice.
    return Multiply(m_color, RendererColor());
}

Canvas* Graphic::GetCanvas() const
{
    return IsDestroyed() ? nullptr : Canvas::Of(Owner());
}

GameObject* Graphic::ElementObject() const
{
    return IsDestroyed() ? nullptr : &Owner();
}

std::optional<Rect> Graphic::ComputeClipRect() const
{
    if (IsDestroyed())
        return std::nullopt;
    // Stays empty when nothing clips, which differs from a rect of zero size, where everything is
    // clipped away.
    std::optional<Rect> clip;
    (void)AllAbove<RectMask2D>(Owner(),
                               [&clip](const RectMask2D& mask)
                               {
                                   const Rect r = mask.WorldRect();
                                   if (!clip)
                                   {
                                       clip = r;
                                       return true;
                                   }
                                   const float x0 = std::max(clip->x, r.x);
                                   const float y0 = std::max(clip->y, r.y);
                                   const float x1 = std::min(clip->x + clip->width, r.x + r.width);
                                   const float y1 = std::min(clip->y + clip->height, r.y + r.height);
                                   // Spans 0 to 100 and 60 to 160 leave x 60 and width 40. For 0
                                   // to 50 and 80 to 120 the width would be -30, and the clamp
                                   // makes it 0.
                                   clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
                                   return true;
                               });
    return clip;
}

bool Graphic::IsShown() const
{
    const Mask* mask = IsDestroyed() ? nullptr : Owner().GetComponent<Mask>();
    return mask == nullptr || !mask->IsActive() || mask->ShowMaskGraphic();
}

bool Graphic::Raycast(Vector2 screen, const Camera* eventCamera) const
{
    if (!IsActive() || !m_raycastTarget)
        return false;
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, eventCamera))
        return false;
    if (!CanvasGroup::BlocksHits(Owner()))
        return false;
    const auto inside = [screen, eventCamera](const auto& clip)
    {
        return clip.IsRaycastLocationValid(screen, eventCamera);
    };
    return AllAbove<RectMask2D>(Owner(), inside) && AllAbove<Mask>(Owner(), inside) &&
           IsRaycastLocationValid(screen, eventCamera);
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty()
{
    // An inactive graphic is not queued; OnEnable marks everything dirty again.
    if (!IsActive())
        return;
    m_verticesDirty = true;
    (void)GetRuntime().Extension<CanvasUpdateRegistry>().RegisterForGraphicRebuild(*this);
}

void Graphic::SetLayoutDirty()
{
    // There is no active check here, so listeners of OnLayoutDirty hear of changes on an inactive
    // graphic too.
    MarkLayoutForRebuild();
    m_onLayoutDirty.Invoke();
}

void Graphic::SetMaterialDirty()
{
    if (!IsActive())
        return;
    m_materialDirty = true;
    (void)GetRuntime().Extension<CanvasUpdateRegistry>().RegisterForGraphicRebuild(*this);
}

void Graphic::Rebuild(CanvasUpdate stage)
{
    if (stage == CanvasUpdate::PreRender)
    {
        if (m_verticesDirty)
        {
            // Cleared before the build, so a mark made during it is not wiped afterwards.
            m_verticesDirty = false;
            UpdateGeometry();
        }
        if (m_materialDirty)
        {
            m_materialDirty = false;
            UpdateMaterial();
        }
    }
    else if (stage == CanvasUpdate::LatePreRender)
        m_clipRect = ComputeClipRect();
}

void Graphic::UpdateGeometry()
{
    m_mesh.Clear();
    ++m_meshBuilds;
    if (GetRectTransform() == nullptr)
        return;
    OnPopulateMesh(m_mesh);
    // Collected first with shared ownership, so a modifier that adds or removes components cannot
    // upset the loop or be freed while it runs.
    std::vector<std::shared_ptr<Component>> modifiers;
    for (const auto& component : Owner().Components())
        if (dynamic_cast<IMeshModifier*>(component.get()) != nullptr && component->IsActiveAndEnabled())
            modifiers.push_back(component);
    for (const auto& modifier : modifiers)
        GuardedCall("mesh modifier", [&modifier, this] { dynamic_cast<IMeshModifier&>(*modifier).ModifyMesh(m_mesh); });
}

void Graphic::OnPopulateMesh(VertexHelper& mesh)
{
    // Relies on UpdateGeometry having returned early when there is no rect transform.
    const Rect r = GetRectTransform()->GetRect();
    const Color32 color = VertexColor();
    mesh.AddQuad({UIVertex{{r.x, r.y, 0}, color, {0, 0}}, UIVertex{{r.x, r.y + r.height, 0}, color, {0, 1}},
                  UIVertex{{r.x + r.width, r.y + r.height, 0}, color, {1, 1}},
                  UIVertex{{r.x + r.width, r.y, 0}, color, {1, 0}}});
}

Color32 Graphic::VertexColor() const
{
    return {ToByte(m_color.r), ToByte(m_color.g), ToByte(m_color.b), ToByte(m_color.a)};
}

void Graphic::OnDisable()
{
    Unregister();
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::OnDestroy()
{
    Unregister();
}

void Graphic::OnRectTransformDimensionsChange()
{
    SetVerticesDirty();
    // During a layout pass the new size can come from the layout itself, and marking it again
    // would ask for more layout; the mesh still has to follow the new size.
    if (!GetRuntime().Extension<CanvasUpdateRegistry>().IsRebuildingLayout())
        SetLayoutDirty();
}

void Graphic::Unregister()
{
    // FindExtension may give null, and then no registration is left to remove.
    if (auto* registry = GetRuntime().FindExtension<CanvasUpdateRegistry>())
        registry->UnregisterElement(*this);
}

void Graphic::CopyGraphicTo(Graphic& copy) const
{
    // Fields are written directly, with no dirty marks; the material is shared, not cloned.
    copy.m_color = m_color;
    copy.m_material = m_material;
    copy.m_raycastTarget = m_raycastTarget;
}

} // namespace Ruvadi::Engine
