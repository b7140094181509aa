/*
 * Draws a camera's finished picture through the mask material, keeps a picture for freezing and,
 * on a composite camera, blends the textures of two others. Init comes first, since it makes the
 * textures and materials the drawing needs. The setters change stored values and switch the
 * component on or off by what ShouldMaterialBeActive answers; Update asks again and aims the
 * camera at its texture or at the screen; OnRenderImage does the drawing. A composite puts its
 * sources into render-texture mode and reads their _rt.
 */
#include "cinematics/actors/CinematicRenderTexture.h"

#include "engine/Blit.h"
#include "engine/Camera.h"
#include "engine/CinematicShaders.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"

#include <cmath>
#include <string>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

using Shaders = Engine::CinematicShaders;
// Packed floats of 11, 11 and 10 bits for red, green and blue: values above one fit, but there is
// no alpha channel and no negative value.
constexpr auto kFormat = Engine::RenderTextureFormat::RGB111110Float;

// The five shape switches in the order the neutral reset writes them.
constexpr std::string_view kModeSwitches[] = {Shaders::kSimpleRect, Shaders::kPerspectiveRectL,
                                              Shaders::kPerspectiveRectR, Shaders::kSkewRectL, Shaders::kSkewRectR};

std::string_view SwitchOf(RectangleShaderMaskMode mode)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a shape is added. Other numbers drop out to the empty name, which the caller must test
    // for before writing.
    switch (mode)
    {
    case RectangleShaderMaskMode::SimpleRectangle:
        return Shaders::kSimpleRect;
    case RectangleShaderMaskMode::PerspectiveRectangularLeft:
        return Shaders::kPerspectiveRectL;
    case RectangleShaderMaskMode::PerspectiveRectangularRight:
        return Shaders::kPerspectiveRectR;
    case RectangleShaderMaskMode::SkewRectangularLeft:
        return Shaders::kSkewRectL;
    case RectangleShaderMaskMode::SkewRectangularRight:
        return Shaders::kSkewRectR;
    }
    return {};
}

} // namespace

Core::LogGroup& CinematicRenderTexture::Log()
{
    static Core::LogGroup& log = Core::LogGroup::Create("cinematics.render_texture", Core::LogLevel::Error);
    return log;
}

CinematicRenderTexture::~CinematicRenderTexture() = default;

std::shared_ptr<Engine::RenderTexture> CinematicRenderTexture::MakeScreenTexture(const char* prefix,
                                                                                 int depthBits) const
{
    const Engine::ScreenInfo& screen = GetRuntime().Screen();
    // Sized to the screen as it is at this moment; a later change of size is noticed in Update. An
    // owner named "Cam1" with the prefix "FrozenRT" gives "FrozenRTCam1".
    auto texture = std::make_shared<Engine::RenderTexture>(screen.Width, screen.Height, depthBits, kFormat);
    texture->SetName(std::string(prefix) + Owner().Name());
    return texture;
}

void CinematicRenderTexture::ReleaseTextures()
{
    // The loop walks pointers to the members, so that the reset empties the members and not
    // copies. Release comes first because a material or another holder may share the texture, and
    // then dropping this one reference would free nothing.
    for (auto* texture : {&_rt, &_frozenRT})
        if (*texture != nullptr)
        {
            (*texture)->Release();
            texture->reset();
        }
}

void CinematicRenderTexture::Init(bool isCompositeCamera)
{
    if (_cam.Get() == nullptr)
        _cam = Engine::MakeWeakRef(Owner().GetComponent<Engine::Camera>());
    if (_rt == nullptr)
        _rt = MakeScreenTexture("CinematicRT", 32);
    _isCompositeCamera = isCompositeCamera;
    // A composite camera gets no freeze texture here, as its frozen picture is kept in _rt.
    if (!isCompositeCamera)
    {
        // A second Init replaces the freeze texture: the one before is released, not left behind.
        if (_frozenRT != nullptr)
            _frozenRT->Release();
        _frozenRT = MakeScreenTexture("FrozenRT", 0);
    }
    Engine::Runtime& runtime = GetRuntime();
    if (_maskMat == nullptr)
    {
        _maskMat = std::make_shared<Engine::Material>(Engine::Shader::Find(runtime, MASK_SHADER_NAME));
        // Only a newly made material is set to neutral; a repeated Init keeps the material and the
        // mask values already written to it.
        ResetAllShaderVars();
    }
    if (_blendMat == nullptr)
        _blendMat = std::make_shared<Engine::Material>(Engine::Shader::Find(runtime, BLEND_MASK_SHADER));
}

bool CinematicRenderTexture::ShouldMaterialBeActive() const
{
    // Other cameras depend on the picture in these two modes, so the component stays on even with
    // a neutral mask. The test below reads the stored values, not the material: after
    // ResetAllShaderVars a stored curtain of 0.5 still answers true. Pixel snap, border colour and
    // mask mode are not asked, so none of them keeps the component on by itself.
    if (_renderTextureOnlyMode || _compositeMode)
        return true;
    // Exact comparisons: only the neutral values themselves leave the picture as it is.
    if (_maskTexture != nullptr || _curtain != 1.0f || _startVerticalTop != 0.0f || _startVerticalBottom != 0.0f ||
        _topAngle != 0.5f || _bottomAngle != 0.5f || _uvx != 0.0f || _uvy != 0.0f || _borderSize != 0.0f)
        return true;
    return _isFrozen;
}

void CinematicRenderTexture::TurnOffRenderTextureIfAble()
{
    // This can only switch off; a caller that wants the component on must enable it first.
    if (!ShouldMaterialBeActive())
    {
        SetEnabled(false);
        // Forgetting the last panel makes the next one count as new, so the listener hears it even
        // if it lies in the same place.
        m_reportedPanel.reset();
    }
}

void CinematicRenderTexture::SetMaskSettings(const MaskSetting* maskSetting)
{
    if (maskSetting == nullptr)
    {
        if (!ShouldMaterialBeActive())
        {
            SetEnabled(false);
            m_reportedPanel.reset();
        }
        else if (_isFrozen)
            ResetAllShaderVars();
        return;
    }
    SetEnabled(true);
    const MaskSetting& m = *maskSetting;
    Engine::Material* mat = _maskMat.get();
    // The assignment inside each call's argument is evaluated before the call, so the member takes
    // the new value even when there is no material to write to.
    const auto write = [mat](std::string_view property, float value)
    {
        if (mat != nullptr)
            mat->SetFloat(property, value);
    };
    // Values without a key keep what an earlier call stored: after a border of 4, a setting that
    // keys only the curtain leaves the border at 4.
    if (m.KeyBorder)
        write(Shaders::kBorderSize, _borderSize = m.BorderSize);
    if (m.KeyBorderColor)
    {
        _borderColor = m.BorderColor;
        if (mat != nullptr)
            mat->SetColor(Shaders::kBorderColor, _borderColor);
    }
    if (m.KeyMaskTex)
    {
        _maskTexture = m.MaskTex;
        if (mat != nullptr)
            mat->SetTexture(Shaders::kMaskTex, _maskTexture);
    }
    if (m.KeyPixelSnap)
    {
        _pixelSnap = m.PixelSnap;
        write(Shaders::kPixelSnap, _pixelSnap ? 1.0f : 0.0f);
    }
    if (m.KeyCurtain)
        write(Shaders::kStartX, _curtain = m.Curtain);
    if (m.KeyStartVerticalTop)
        write(Shaders::kStartYTop, _startVerticalTop = m.StartVerticalTop);
    if (m.KeyStartVerticalBottom)
        write(Shaders::kStartYBottom, _startVerticalBottom = m.StartVerticalBottom);
    if (m.KeyTopAngle)
        write(Shaders::kStartYTopAngle, _topAngle = m.TopAngle);
    if (m.KeyBottomAngle)
        write(Shaders::kStartYBottomAngle, _bottomAngle = m.BottomAngle);
    if (m.KeyUVX)
        write(Shaders::kUVX, _uvx = m.UVX);
    if (m.KeyUVY)
        write(Shaders::kUVY, _uvy = m.UVY);
    if (m.KeyMaskMode)
    {
        _maskMode = m.MaskMode;
        // All switches are cleared before one is set, so two shapes are not left on together.
        // Going from SimpleRectangle to SkewRectangularLeft writes 0 to kSimpleRect among the
        // others, then 1 to kSkewRectL.
        for (const std::string_view name : kModeSwitches)
            write(name, 0.0f);
        // A number outside the five shapes switches none on.
        if (const std::string_view chosen = SwitchOf(_maskMode); !chosen.empty())
            write(chosen, 1.0f);
    }
    // The new values may have brought everything back to neutral. If the curtain was the only
    // change and is keyed from 0.5 to 1.0, nothing is left to draw, the component goes off again
    // and no panel is reported.
    TurnOffRenderTextureIfAble();
    if (Enabled())
        ReportPanel();
}

void CinematicRenderTexture::ResetAllShaderVars()
{
    Engine::Material* mat = _maskMat.get();
    if (mat == nullptr)
        return;
    // These numbers must agree with the neutral ones in ShouldMaterialBeActive and with the
    // members' initial values; change them together. The clear colour is not among them because
    // Mask writes it from the camera at each draw.
    mat->SetTexture(Shaders::kMaskTex, nullptr);
    mat->SetColor(Shaders::kBorderColor, Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    mat->SetFloat(Shaders::kPixelSnap, 0.0f);
    mat->SetFloat(Shaders::kBorderSize, 0.0f);
    mat->SetFloat(Shaders::kStartX, 1.0f);
    mat->SetFloat(Shaders::kStartYTop, 0.0f);
    mat->SetFloat(Shaders::kStartYBottom, 0.0f);
    mat->SetFloat(Shaders::kStartYTopAngle, 0.5f);
    mat->SetFloat(Shaders::kStartYBottomAngle, 0.5f);
    mat->SetFloat(Shaders::kUVX, 0.0f);
    mat->SetFloat(Shaders::kUVY, 0.0f);
    mat->SetFloat(Shaders::kPerspectiveRectL, 0.0f);
    mat->SetFloat(Shaders::kPerspectiveRectR, 0.0f);
    mat->SetFloat(Shaders::kSkewRectL, 0.0f);
    mat->SetFloat(Shaders::kSkewRectR, 0.0f);
    mat->SetFloat(Shaders::kSimpleRect, 1.0f);
}

void CinematicRenderTexture::FreezeFrame(bool shouldFreeze)
{
    if (shouldFreeze == _isFrozen)
        return;
    // The flag has to change before the calls below, because ShouldMaterialBeActive reads it: were
    // it still true, unfreezing could not switch the component off. No picture is copied here.
    // OnRenderImage stops refreshing the stored frame once the flag is set, and if the freeze
    // texture was not created yet, the next picture drawn fills it.
    _isFrozen = shouldFreeze;
    if (shouldFreeze)
        SetEnabled(true);
    else
        TurnOffRenderTextureIfAble();
}

void CinematicRenderTexture::SetRenderToTextureMode(bool shouldRenderToTexture)
{
    _renderTextureOnlyMode = shouldRenderToTexture;
    // Only ever switched on here; the per-frame step switches it off.
    if (ShouldMaterialBeActive())
        SetEnabled(true);
}

void CinematicRenderTexture::SetupBlendMaskShader(CinematicRenderTexture* textureA, CinematicRenderTexture* textureB,
                                                  CinematicRenderTexture* blendMaskTexture,
                                                  std::shared_ptr<const Engine::Texture2D> arCameraFeed,
                                                  std::shared_ptr<const Engine::RenderTexture> filteredARCameraFeed)
{
    if (_compositeInitialized)
        return;
    // The sources are held weakly, as their cameras may be destroyed first; OnRenderImage checks
    // them at each draw.
    _textureA = Engine::MakeWeakRef(textureA);
    _textureB = Engine::MakeWeakRef(textureB);
    _blendMaskTexture = Engine::MakeWeakRef(blendMaskTexture);
    _arCameraFeed = std::move(arCameraFeed);
    _filteredArCameraFeed = std::move(filteredARCameraFeed);
    for (CinematicRenderTexture* source : {textureA, textureB, blendMaskTexture})
        if (source != nullptr)
            source->SetRenderToTextureMode(true);
    _isBlending = blendMaskTexture != nullptr;
    _compositeInitialized = true;
    _compositeMode = true;
    SetEnabled(true);
}

void CinematicRenderTexture::SetTargetTexture()
{
    Engine::Camera* camera = _cam.Get();
    if (camera == nullptr)
        return;
    // Null stands for the screen. A composite camera is not aimed at its _rt even in
    // render-texture mode, since OnRenderImage stores the last masked picture there.
    camera->SetTargetTexture(!_isCompositeCamera && _renderTextureOnlyMode ? _rt : nullptr);
}

void CinematicRenderTexture::Update()
{
    Engine::Camera* camera = _cam.Get();
    if (!ShouldMaterialBeActive())
    {
        SetEnabled(false);
        m_reportedPanel.reset();
        return;
    }
    if (_renderTextureOnlyMode)
    {
        SetTargetTexture();
        const Engine::ScreenInfo& screen = GetRuntime().Screen();
        if (_rt == nullptr || _rt->Width() != screen.Width || _rt->Height() != screen.Height)
        {
            // A screen that goes from 1920 by 1080 to 1280 by 720 replaces both textures, and a
            // stored frozen picture is lost with them.
            ReleaseTextures();
            _rt = MakeScreenTexture("CinematicRT", 32);
            _frozenRT = MakeScreenTexture("FrozenRT", 0);
            // The call above gave the camera the old texture, which has just been released, so it
            // must be aimed at the new one before it draws.
            SetTargetTexture();
        }
    }
    else if (camera != nullptr)
        camera->SetTargetTexture(nullptr);
}

void CinematicRenderTexture::OnDestroy()
{
    ReleaseTextures();
}

void CinematicRenderTexture::Mask(const Engine::RenderTexture& picture, Engine::RenderTexture& target)
{
    // Without a material, as before Init, nothing is drawn and the target keeps what it held.
    if (_maskMat == nullptr)
        return;
    // Outside the panel the camera's background shows.
    if (const Engine::Camera* camera = _cam.Get())
        _maskMat->SetColor(Shaders::kClearColor, camera->BackgroundColor);
    (void)Engine::Graphics::Blit(GetRuntime(), &picture, target, *_maskMat);
}

void CinematicRenderTexture::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture& destination)
{
    CinematicRenderTexture* a = _textureA.Get();
    CinematicRenderTexture* b = _textureB.Get();
    // A composite camera whose source A or B is gone also takes this path and shows its own masked
    // picture.
    if (!_isCompositeCamera || a == nullptr || b == nullptr)
    {
        // The stored picture is masked anew at each draw, so the panel can still move or close
        // over a frozen picture.
        if (_isFrozen && _frozenRT != nullptr && _frozenRT->IsCreated())
            Mask(*_frozenRT, destination);
        else
        {
            Mask(source, destination);
            // The stored frame is the last live picture, unmasked.
            if (_frozenRT != nullptr && _frozenRT->Create())
            {
                // Update replaces the textures only in render-texture mode, so in other modes the
                // sizes can differ after a screen change. The pixels can be copied only between
                // equal sizes; otherwise a blit scales the picture to fit.
                if (_frozenRT->Width() == source.Width() && _frozenRT->Height() == source.Height())
                    _frozenRT->Pixels() = source.Pixels();
                else
                {
                    Engine::Material copy(Engine::Shader::Find(GetRuntime(), Engine::AvatarShaders::kGenerateTexture));
                    (void)Engine::Graphics::Blit(GetRuntime(), &source, *_frozenRT, copy);
                }
            }
        }
        return;
    }
    auto& targets = GetRuntime().Extension<Engine::RenderTargets>();
    // The texture is borrowed from the pool. Everything after the null check runs on to
    // ReleaseTemporary, and a return added in between would have to give it back first.
    const std::shared_ptr<Engine::RenderTexture> temporary =
        targets.GetTemporary(source.Width(), source.Height(), 0, kFormat);
    if (temporary == nullptr)
        return;
    if (_isFrozen && _rt != nullptr && _rt->IsCreated())
        Mask(*_rt, *temporary);
    else
    {
        Mask(source, *temporary);
        // The stored frame of a composite camera is the last masked picture.
        if (_rt != nullptr)
            Mask(source, *_rt);
    }
    if (_blendMat != nullptr)
    {
        // With a mask camera the shader gets the textures of A and B. Without one, the B slot
        // takes this camera's own masked picture and kIsBlend is 0.
        _blendMat->SetRenderTexture(Engine::Shader::PropertyToID(Shaders::kRenderTextureA), a->_rt);
        _blendMat->SetRenderTexture(Engine::Shader::PropertyToID(Shaders::kRenderTextureB),
                                    _isBlending ? b->_rt : temporary);
        if (CinematicRenderTexture* mask = _blendMaskTexture.Get())
            _blendMat->SetRenderTexture(Engine::Shader::PropertyToID(Shaders::kMaskTex), mask->_rt);
        _blendMat->SetFloat(Shaders::kIsBlend, _isBlending ? 1.0f : 0.0f);
        (void)Engine::Graphics::Blit(GetRuntime(), temporary.get(), destination, *_blendMat);
        // The temporary goes back to the pool: the material must not keep it.
        _blendMat->SetRenderTexture(Engine::Shader::PropertyToID(Shaders::kRenderTextureB),
                                    _isBlending ? b->_rt : nullptr);
    }
    (void)targets.ReleaseTemporary(temporary);
}

std::optional<CinematicRenderTexture::Panel> CinematicRenderTexture::ScreenPanel() const
{
    const Engine::Camera* camera = _cam.Get();
    if (camera == nullptr || _maskMat == nullptr || !Enabled())
        return std::nullopt;
    const Engine::Rect box = Engine::CinematicPanel::Of(*_maskMat).Bounds();
    // The camera's area on the screen, cut to it, as the renderer draws it.
    const Engine::ScreenInfo& screen = GetRuntime().Screen();
    // The panel's box is in fractions of the camera's area. On a screen 1920 wide, a viewport with
    // x 0.5 and width 0.5 covers 960 to 1920; a box with x 0.25 and width 0.5 then gives X0 = 960
    // + 960 * 0.25 = 1200 and X1 = 960 + 960 * 0.75 = 1680.
    const Engine::Rect& v = camera->ViewportRect;
    const float w = static_cast<float>(screen.Width);
    const float h = static_cast<float>(screen.Height);
    const float x0 = std::clamp(v.x * w, 0.0f, w);
    const float x1 = std::clamp((v.x + v.width) * w, 0.0f, w);
    const float y0 = std::clamp(v.y * h, 0.0f, h);
    const float y1 = std::clamp((v.y + v.height) * h, 0.0f, h);
    // Rounds to the nearest pixel, with halves away from zero: half of 1365 is 682.5 and gives
    // 683. Two panels that share an edge get the same number for it, so no gap opens between them.
    const auto at = [](float from, float to, float t)
    {
        return static_cast<int>(std::lround(from + (to - from) * t));
    };
    Panel panel;
    panel.X0 = at(x0, x1, box.x);
    panel.X1 = at(x0, x1, box.x + box.width);
    panel.Y0 = at(y0, y1, box.y);
    panel.Y1 = at(y0, y1, box.y + box.height);
    panel.Border = _borderSize;
    return panel;
}

void CinematicRenderTexture::ReportPanel()
{
    const std::optional<Panel> panel = ScreenPanel();
    // The border's width is part of the comparison, so a change of border alone is reported too.
    if (!panel || panel == m_reportedPanel)
        return;
    // Stored before the listener is called, so a listener that leads back here with the same panel
    // stops at the check above. It is stored without a listener as well: one set later hears
    // nothing until the panel changes or the mask goes off and on.
    m_reportedPanel = panel;
    if (m_panelListener)
        m_panelListener(*panel);
}

} // namespace Ruvadi::Cinematics::Actors
