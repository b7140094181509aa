#include "ui/controls/CameraUIControl.h"

#include "core/Guard.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

#include <string>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& CameraUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void CameraUIControl::Init()
{
    _camera = Engine::MakeWeakRef(Owner().GetComponent<Engine::Camera>());
}

void CameraUIControl::OnNewElement()
{
    if (Element() != nullptr)
        Render(Element()->GetData());
}

void CameraUIControl::OnElementData()
{
    Render(Element()->GetData());
}

void CameraUIControl::Render(const Framework::CameraElementData& r)
{
    Owner().SetActive(r.Active);
    if (r.OnRenderAction)
        OnRender(r.OnRenderAction);
    // Decided by the texture held, not only by the last count: a count that comes back above 0 after falling
    // below it, or a binding to another element, never makes a second live texture or leaves one behind.
    if (r.RenderTextureDisplayCount > 0 && _renderTexture == nullptr && _renderTextureTarget.IsAlive())
        MakeLiveTexture();
    else if (r.RenderTextureDisplayCount <= 0 && _renderTexture != nullptr)
        FreeLiveTexture();
    _data = r;
    // The request is for this notification only; keeping it would keep whatever the receiver bound into it.
    _data.OnRenderAction = nullptr;
}

bool CameraUIControl::AcceptsSize(const char* what) const
{
    const auto inRange = [](std::int32_t side)
    {
        return side > 0 && side <= Engine::Texture2D::kMaxSide;
    };
    if (inRange(_width) && inRange(_height))
        return true;
    Log().Error("{0} of camera control {1} refused: {2} x {3} pixels is outside 1 to {4} on a side", what, Id(), _width,
                _height, Engine::Texture2D::kMaxSide);
    return false;
}

void CameraUIControl::MakeLiveTexture()
{
    if (!AcceptsSize("Live texture"))
        return;
    _renderTexture = std::make_shared<Engine::RenderTexture>(_width, _height, _depth);
    _renderTexture->SetName(kLiveTextureName);
    if (Engine::Camera* camera = _camera.Get())
        camera->SetTargetTexture(_renderTexture);
    if (Engine::RawImage* target = _renderTextureTarget.Get())
        target->SetRenderTexture(_renderTexture.get());
}

void CameraUIControl::FreeLiveTexture()
{
    if (_renderTexture == nullptr)
        return;
    // Only what still shows the control's texture lets go of it.
    if (Engine::RawImage* target = _renderTextureTarget.Get();
        target != nullptr && target->GetRenderTexture() == _renderTexture.get())
        target->SetRenderTexture(nullptr);
    if (Engine::Camera* camera = _camera.Get(); camera != nullptr && camera->TargetTexture() == _renderTexture)
        camera->SetTargetTexture(nullptr);
    _renderTexture->Release();
    _renderTexture.reset();
}

void CameraUIControl::OnRender(const Framework::CameraElementData::RenderAction& action)
{
    if (!action)
        return;
    // Checked first: a control whose object has gone has no camera and no object to read.
    Engine::Camera* camera = _camera.Get();
    if (camera == nullptr)
    {
        Log().Error("Snapshot of camera control {0} refused: its camera is missing or destroyed", Id());
        return;
    }
    if (!AcceptsSize("Snapshot"))
        return;

    auto& targets = camera->GetRuntime().Extension<Engine::RenderTargets>();
    const auto temp = targets.GetTemporary(_width, _height, _depth, Engine::RenderTextureFormat::ARGB32);
    if (temp == nullptr)
    {
        Log().Error("Snapshot of camera control {0} refused: no render target of {1} x {2}", Id(), _width, _height);
        return;
    }
    temp->SetName(kSnapshotTempName);
    auto texture = std::make_shared<Engine::Texture2D>(_width, _height, Engine::TextureFormat::ARGB32, false);
    texture->SetName(kSnapshotName);

    // The live texture, when there is one, stays the camera's target after the snapshot.
    const std::shared_ptr<Engine::RenderTexture> liveTarget = camera->TargetTexture();
    camera->SetTargetTexture(temp);
    (void)camera->Render();
    camera->SetTargetTexture(liveTarget);
    (void)texture->ReadPixels(*temp, {0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)}, 0, 0);
    texture->Apply();
    (void)targets.ReleaseTemporary(temp);

    // From here the texture is the receiver's: the control keeps no reference to it.
    (void)Core::GuardCall(
        Log(), [&] { action(std::move(texture)); },
        [this] { return std::string("the render action of camera control ") + Id(); });
}

} // namespace Ruvadi::UI::Controls
