/*
 * Draws a texture on a UI object as a record describes it, taking the picture from content by
 * address or from a URL download. Render compares the incoming record with the one in Data() and
 * calls the setters for what differs; SetImage and DownloadImage only start work, and their
 * completions arrive later through callbacks. A content load is held by its handle, with
 * m_hasImageLoad telling whether there is one to release, while a downloaded texture is owned
 * through m_downloadedTexture. Unregister gives up both.
 */
#include "ui/controls/BasicRawImageUIControl.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "engine/GameObject.h"
#include "engine/TextureRequest.h"
#include "engine/Transform.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/VertexHelper.h"
#include "ui/controls/ControlParts.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Ruvadi::UI::Controls
{

namespace
{

using Framework::RawImageElementData;

// The zero colour (the squares of its components sum to less than 1e-10) leaves the colour as it is.
bool IsZeroColor(const Engine::Color& color)
{
    // Alpha counts too: opaque black (0, 0, 0, 1) sums to 1 and is applied, while (0, 0, 0, 0) in
    // a record changes nothing.
    return color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a < 1e-10f;
}

bool SameRect(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

const Core::LogGroup& BasicRawImageUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void BasicRawImageUIControl::Dispose()
{
    Log().Debug("Dispose called {0}", Id());
    BoundUIControl::Dispose();
}

// The download in flight is dropped before the owned texture is released, so a late answer cannot
// install a new texture afterwards.
void BasicRawImageUIControl::Unregister()
{
    ReleaseLoads();
    BoundUIControl::Unregister();
    ReleaseOwnedTexture();
}

void BasicRawImageUIControl::FindComponents()
{
    Log().Debug("Register called {0}", Id());
    _uiEffect = Engine::MakeWeakRef(Owner().GetComponent<Engine::UIEffect>());
    _uiShadow = Engine::MakeWeakRef(Owner().GetComponent<Engine::UIShadow>());
}

void BasicRawImageUIControl::Render(const RawImageElementData& r)
{
    const RawImageElementData& shown = Data();
    // Must come before SetImage below, which copies the callback out of Data() when it starts a
    // load. A record without a callback keeps the earlier one.
    if (r._loadCompleteAction)
        _data._loadCompleteAction = r._loadCompleteAction; // a load this rendering starts reports to it
    if (!SameRect(r._uvRect, shown._uvRect))
        SetUVRect(r._uvRect);
    // The default position means "leave it": a record that goes back to the default does not move
    // the object back.
    if ((r._position.x != shown._position.x || r._position.y != shown._position.y) &&
        !(r._position.x == RawImageElementData::DefaultPosition.x &&
          r._position.y == RawImageElementData::DefaultPosition.y))
        SetPosition(r._position);
    // With the release flag set the address is loaded on each rendering, even if unchanged,
    // because the earlier load may have been given back.
    if (!Rendered() || shown._imagePath != r._imagePath || _releaseOnDisable)
        SetImage(r._imagePath);
    if (!IsZeroColor(r._color))
        SetColor(r._color);
    // Taken outside the condition below, so the request is processed even when the record has no
    // URL.
    const bool forced = m_forcedDownload.Take(r._forceDownload, BoundElement());
    if (!r._url.empty() && (r._url != shown._url || forced))
        DownloadImage(r._url);
    if (r._grayscaleEnabled != shown._grayscaleEnabled)
        SetGrayscale(r._grayscaleEnabled);
    if (r._shadowEnabled != shown._shadowEnabled)
        SetShadow(r._shadowEnabled);
    // The record has no say here: without an override, rendering switches the control on. Activity
    // comes last, after the rest of the record is applied.
    SetEnabled(_shouldOverrideEnabled ? _overrideEnableValue : true);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : r._isActive);
}

void BasicRawImageUIControl::SetUVRect(Engine::Rect rect)
{
    SetUvRect(rect);
}

void BasicRawImageUIControl::SetPosition(Engine::Vector2 position)
{
    // The local z is reset to 0, whatever depth the object had.
    Owner().GetTransform().LocalPosition = Engine::Vector3(position.x, position.y, 0.0f);
}

void BasicRawImageUIControl::SetColor(Engine::Color color)
{
    Graphic::SetColor(color);
}

// Writes the zero colour directly, since Render skips it. The next record with a non-zero colour
// replaces it.
void BasicRawImageUIControl::ClearColor()
{
    Graphic::SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

std::shared_ptr<Engine::Component> BasicRawImageUIControl::Clone() const
{
    auto copy = NewCopy<BasicRawImageUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyRawImageTo(*copy);
    // The picture lives only as long as this control's handle or owned texture, and the copy
    // receives neither, so it must not keep pointing at it. The flag is also set while a load is
    // still pending.
    if (m_hasImageLoad || m_downloadedTexture != nullptr)
        copy->SetTexture(nullptr);
    copy->EnableVertexManipulation = EnableVertexManipulation;
    copy->offsets = offsets;
    return copy;
}

void BasicRawImageUIControl::SetImage(const std::string& id)
{
    // The flag means that a handle is held, not that loading is in progress: it stays set after
    // completion. The old handle is released even when the new address is empty.
    if (m_hasImageLoad)
    {
        _imageLoadingHandle.Release();
        _imageLoadingHandle = {};
        m_hasImageLoad = false;
    }
    if (id.empty())
    {
        Log().Trace("{0} Could not load assigned sprite", Data()._elementId);
        return;
    }
    // The feature's callback runs guarded; a texture from content in place of a downloaded one frees the latter.
    _imageLoadingHandle = Boot::Content::AssetLoadingExtensions::LoadAsync(
        *this, id,
        [self = Engine::MakeWeakRef(this), callback = Data()._loadCompleteAction](const std::string& key)
        {
            // The load may outlive the control, hence the weak reference. The callback was copied
            // when the load started, so a later record does not change who is told.
            BasicRawImageUIControl* control = self.Get();
            if (control == nullptr)
                return;
            // The downloaded texture is dropped only once the image shows something else; if it is
            // still on display, it stays owned.
            if (control->m_downloadedTexture != nullptr && control->GetTexture() != control->m_downloadedTexture.get())
                control->m_downloadedTexture.reset();
            if (callback)
                control->Guarded("Load complete callback", [&] { callback(key); });
        });
    m_hasImageLoad = true;
}

void BasicRawImageUIControl::DownloadImage(const std::string& url)
{
    // The newer download takes the place of the older: dropping its handle ends it and its answer.
    m_download.reset();
    auto started = Framework::UIControlHelper::DownloadTexture<BasicRawImageUIControl>(
        url, *this,
        [](BasicRawImageUIControl& control, const Engine::TextureRequest& done) { control.OnDownloaded(done); });
    // The older download has already been dropped at this point, so after a failed start none is
    // in flight and the current texture remains.
    if (!started)
    {
        Log().Error("Could not download image from url {0} - error {1}", url, started.Error().Message);
        return;
    }
    m_download = std::move(*started);
}

void BasicRawImageUIControl::OnDownloaded(const Engine::TextureRequest& done)
{
    m_download.reset();
    if (done.Result() != Engine::TextureRequestResult::Success || done.Texture() == nullptr)
    {
        Log().Error("Could not download image from url {0} - error {1}", done.Url(), done.Error());
        return;
    }
    ShowOwnedTexture(done.Texture());
}

void BasicRawImageUIControl::ShowOwnedTexture(std::shared_ptr<Engine::Texture2D> texture)
{
    // The image is switched to the new texture while the old one is still owned, so it is never
    // left with a pointer to a freed texture.
    SetTexture(texture.get());
    m_downloadedTexture = std::move(texture); // the replaced one goes here
}

void BasicRawImageUIControl::ReleaseOwnedTexture()
{
    if (m_downloadedTexture == nullptr)
        return;
    // A texture from another source stays on display; only the owned one is taken off the image
    // before it is freed.
    if (GetTexture() == m_downloadedTexture.get())
        SetTexture(nullptr);
    m_downloadedTexture.reset();
}

// Leaves a texture that has already been downloaded alone; ReleaseOwnedTexture handles that one.
void BasicRawImageUIControl::ReleaseLoads()
{
    if (m_hasImageLoad)
    {
        _imageLoadingHandle.Release();
        _imageLoadingHandle = {};
        m_hasImageLoad = false;
    }
    m_download.reset();
    m_forcedDownload.Forget();
}

void BasicRawImageUIControl::SetGrayscale(bool enable)
{
    // Switching off sets the mode to None and leaves the effect component enabled, unlike the
    // shadow, which is toggled as a component.
    KeptOrAdded(Owner(), _uiEffect).SetEffectMode(enable ? Engine::EffectMode::Grayscale : Engine::EffectMode::None);
}

void BasicRawImageUIControl::SetShadow(bool enable)
{
    KeptOrAdded(Owner(), _uiShadow).SetEnabled(enable);
}

void BasicRawImageUIControl::OnPopulateMesh(Engine::VertexHelper& mesh)
{
    RawImage::OnPopulateMesh(mesh);
    if (!EnableVertexManipulation)
        return;
    // Offsets pair with vertices by index and the shorter list decides: with 4 vertices, 2 offsets
    // move only vertices 0 and 1, and 6 offsets leave the last two unused.
    const int count = std::min(mesh.CurrentVertCount(), static_cast<int>(offsets.size()));
    for (int i = 0; i < count; ++i)
    {
        Engine::UIVertex vertex = mesh.GetVert(i);
        const Engine::Vector3& offset = offsets[static_cast<std::size_t>(i)];
        vertex.Position =
            Engine::Vector3(vertex.Position.x + offset.x, vertex.Position.y + offset.y, vertex.Position.z + offset.z);
        // The vertex was changed in a local copy, so it has to be written back to the mesh.
        mesh.SetVert(i, vertex);
    }
}

} // namespace Ruvadi::UI::Controls
