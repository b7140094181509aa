#pragma once
// The image: a graphic that shows a sprite (borrowed from the content system, which keeps it while its load is
// held), simple (optionally keeping the sprite's aspect), sliced by the sprite's border (optionally without its
// centre), tiled, or filled horizontally, vertically or radially by an amount from an origin. It reports the
// sprite's size as its preferred size. Showing the content's stand-in for a missing picture (a sprite that
// StandsInForMissing), it draws a neutral framed placeholder with the initial of the key that was asked for
// (PicturePlaceholder) while GetSprite() still answers the stand-in, so callers see the picture as missing. The enable,
// disable, destroy and mesh steps are virtual for controls that extend it. Vertex orders are in docs/EngineUI.md. Main
// thread only.

#include "engine/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class Sprite;

class Image : public Graphic, public ContentLayoutElement
{
public:
    enum class Type
    {
        Simple = 0,
        Sliced = 1,
        Tiled = 2,
        Filled = 3,
    };
    enum class FillMethod
    {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4,
    };
    // Origins: horizontal left 0, right 1; vertical bottom 0, top 1; radial 90 lower left 0, upper left 1, upper
    // right 2, lower right 3; radial 180 and 360 bottom 0, left 1, top 2, right 3.

    [[nodiscard]] Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite);
    // Shows the stand-in for the picture at key, which did not load. The first time a runtime's images are given a
    // key this way, one engine warning names it; later images missing the same picture say nothing.
    void ShowMissing(Sprite& standIn, std::string_view key);
    // Whether the image draws the placeholder (its sprite stands in for a missing picture) instead of a sprite.
    [[nodiscard]] bool DrawsPlaceholder() const;
    // The key of the missing picture the placeholder stands for; empty when none was given (the stand-in was set
    // as a sprite of its own) or the image shows a picture.
    [[nodiscard]] const std::string& MissingKey() const { return m_missingKey; }
    [[nodiscard]] Type GetType() const { return m_type; }
    void SetType(Type type);
    [[nodiscard]] bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value);
    [[nodiscard]] bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool value);
    [[nodiscard]] FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    [[nodiscard]] bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    [[nodiscard]] float FillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1]; a value that is not finite is refused (one error, the old amount stays).
    bool SetFillAmount(float amount);
    [[nodiscard]] float PixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    bool SetPixelsPerUnitMultiplier(float multiplier);
    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference, times the multiplier.
    [[nodiscard]] float PixelsPerUnit() const;
    // Sizes the rect to the sprite's size in canvas units.
    void SetNativeSize() override;

    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float PreferredHeight() const override;

    // A copy with the same sprite (borrowed as the original borrows it), kind, fill and colour. A kind built on the
    // image copies itself: a plain image in its place would drop what it adds, so it is left out unless it does.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void CopyImageTo(Image& copy) const;
    void OnEnable() override { Graphic::OnEnable(); }
    void OnDisable() override { Graphic::OnDisable(); }
    void OnDestroy() override { Graphic::OnDestroy(); }
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    // The rect to draw in (x0, y0, x1, y1), shrunk to the sprite's aspect when asked.
    [[nodiscard]] Vector4 DrawingDimensions(bool preserveAspect) const;
    void GenerateSimple(VertexHelper& mesh) const;
    void GenerateSliced(VertexHelper& mesh) const;
    void GenerateTiled(VertexHelper& mesh) const;
    void GenerateFilled(VertexHelper& mesh) const;
    void GenerateRadial(VertexHelper& mesh, Vector4 area, Vector4 uv) const;
    template <typename T> void SetAndDirty(T& slot, T value)
    {
        if (slot == value)
            return;
        slot = value;
        SetVerticesDirty();
    }

    Sprite* m_sprite = nullptr;
    std::string m_missingKey;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    float m_pixelsPerUnitMultiplier = 1.0f;
};

} // namespace Ruvadi::Engine
