#include "ui/controls/BasicImageUIControl.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/CancellationTokenSource.h"
#include "core/Singleton.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"
#include "engine/TextureRequest.h"
#include "engine/WeakRef.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/UIShine.h"
#include "engine/ui/VertexHelper.h"
#include "ui/controls/ControlParts.h"
#include "ui/controls/VertexOffsets.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::ImageElementData;

// The zero colour (the sum of the squares of its components below 1e-10) leaves the image's colour alone.
bool IsZeroColor(const Engine::Color& color)
{
    return color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a < 1e-10f;
}

bool Finite(Engine::Vector2 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool Finite(Engine::Vector3 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

const char* ResultName(Engine::TextureRequestResult result)
{
    switch (result)
    {
    case Engine::TextureRequestResult::InProgress:
        return "InProgress";
    case Engine::TextureRequestResult::Success:
        return "Success";
    case Engine::TextureRequestResult::ConnectionError:
        return "ConnectionError";
    case Engine::TextureRequestResult::ProtocolError:
        return "ProtocolError";
    case Engine::TextureRequestResult::DataProcessingError:
        return "DataProcessingError";
    }
    return "Unknown";
}

// Hands a picture the document names to the picture control that took its image over: the document's image loads
// its picture after the view is bound and then turns itself on again, which would draw it beside the control. When
// the picture is there (a screen may show long after its start-up loads), the control shows it unless the view has
// set one of its own, the document's image goes off again, and the watch stops. Until then the control draws nothing.
class AuthoredPictureWatch final : public Engine::Component
{
public:
    void Watch(BasicImageUIControl& control, Engine::Image& authored)
    {
        m_control = Engine::MakeWeakRef(&control);
        m_authored = Engine::MakeWeakRef(&authored);
        m_watching = true;
        Check();
    }
    void OnEnable() override { Check(); }
    void Update() override { Check(); }
    // A copy of the node (a list's row made from a bound row) watches its own control and image.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<AuthoredPictureWatch>();
        copy->m_control = m_control;
        copy->m_authored = m_authored;
        copy->m_watching = m_watching;
        return copy;
    }
    void OnCloned(const Engine::CloneMap& copies) override
    {
        m_control = copies.Remap(m_control);
        m_authored = copies.Remap(m_authored);
    }

private:
    void Check()
    {
        // Added enabled on an active node, the watch is told what to watch only after its first enable.
        if (!m_watching || !Enabled())
            return;
        BasicImageUIControl* control = m_control.Get();
        Engine::Image* authored = m_authored.Get();
        // A document's image that went has nothing more to bring.
        if (control == nullptr || authored == nullptr)
        {
            SetEnabled(false);
            return;
        }
        if (!authored->Enabled())
            return;
        if (control->GetSprite() == nullptr && authored->GetSprite() != nullptr)
            control->SetSprite(authored->GetSprite());
        authored->SetEnabled(false);
        SetEnabled(false);
    }

    Engine::WeakRef<BasicImageUIControl> m_control;
    Engine::WeakRef<Engine::Image> m_authored;
    bool m_watching = false;
};

} // namespace

BasicImageUIControl::BasicImageUIControl() = default;
BasicImageUIControl::~BasicImageUIControl() = default;

const Core::LogGroup& BasicImageUIControl::ImageLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.image_ui_control", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<Engine::Component> BasicImageUIControl::Clone() const
{
    auto copy = NewCopy<BasicImageUIControl>();
    if (copy != nullptr)
        CopyImageControlTo(*copy);
    return copy;
}

void BasicImageUIControl::CopyImageControlTo(BasicImageUIControl& copy) const
{
    CopyImageTo(copy);
    const bool ownPicture =
        m_ownSprite != nullptr || _imageLoadingHandle.has_value() || _atlasLoadingHandle.has_value();
    if (ownPicture)
        copy.SetSprite(nullptr);
    copy.m_useAspectRatioFitter = m_useAspectRatioFitter;
    copy.m_enableVertexManipulation = m_enableVertexManipulation;
    copy.m_drawsOnlyPictures = m_drawsOnlyPictures;
    copy.m_offsets = m_offsets;
    copy._aspectRatioFitter = _aspectRatioFitter;
}

void BasicImageUIControl::OnCloned(const Engine::CloneMap& copies)
{
    Image::OnCloned(copies);
    _aspectRatioFitter = copies.Remap(_aspectRatioFitter);
}

Engine::AspectRatioFitter* BasicImageUIControl::AspectRatioFitter() const
{
    return _aspectRatioFitter.Get();
}

void BasicImageUIControl::SetAspectRatioFitter(Engine::AspectRatioFitter* fitter)
{
    _aspectRatioFitter = Engine::MakeWeakRef(fitter);
}

void BasicImageUIControl::SetEnableVertexManipulation(bool enable)
{
    m_enableVertexManipulation = enable;
    SetVerticesDirty();
}

void BasicImageUIControl::SetOffsets(std::vector<Engine::Vector3> offsets)
{
    m_offsets = std::move(offsets);
    SetVerticesDirty();
}

Core::Result<void> BasicImageUIControl::Register(bool registerFromList)
{
    Log().Debug("Register called {0}", Id());
    return BoundUIControl::Register(registerFromList);
}

void BasicImageUIControl::Dispose()
{
    Log().Debug("Dispose called {0}", Id());
    BoundUIControl::Dispose();
}

void BasicImageUIControl::TakeOverAuthoredImage()
{
    SetRaycastTarget(false);
    Engine::Image* authored = nullptr;
    for (Engine::Image* image : Owner().GetComponents<Engine::Image>())
        if (image != this)
            authored = image;
    if (authored == nullptr)
    {
        SetDrawsOnlyPictures(true);
        return;
    }
    // A document's image that names a picture stays off, without a sprite, until the picture has loaded.
    const bool loading = Engine::LayoutDocument::AwaitsPicture(*authored);
    (void)SetColor(authored->Color());
    // A filled image is cut from its picture: without one it draws whole.
    if (authored->GetSprite() != nullptr)
        SetSprite(authored->GetSprite());
    SetType(authored->GetType());
    SetPreserveAspect(authored->PreserveAspect());
    SetFillMethod(authored->GetFillMethod());
    SetFillOrigin(authored->FillOrigin());
    (void)SetFillAmount(authored->FillAmount());
    authored->SetEnabled(false);
    if (!loading)
        return;
    // In the document's colour once the picture is there; no plain rectangle in that colour before.
    SetDrawsOnlyPictures(true);
    Owner().AddComponent<AuthoredPictureWatch>().Watch(*this, *authored);
}

void BasicImageUIControl::FindComponents()
{
    _uiEffect = Engine::MakeWeakRef(Owner().GetComponent<Engine::UIEffect>());
    _uiShadow = Engine::MakeWeakRef(Owner().GetComponent<Engine::UIShadow>());
    if (auto* shine = Owner().GetComponent<Engine::UIShine>())
        shine->SetEnabled(false);
}

void BasicImageUIControl::AfterRegistration()
{
    if (const auto* rect = Owner().GetComponent<Engine::RectTransform>())
    {
        _originalHeight = rect->GetRect().height;
        _originalWidth = rect->GetRect().width;
    }
    // Registering again after a release on disable: the record shown before stays, so only what changed is applied.
    if (m_shown)
        _data = m_keptData;
}

void BasicImageUIControl::Render(const ImageElementData& record)
{
    // Compared with "nothing shown yet" on the first record (and after an unregistering), as the button does.
    const bool first = !m_shown;
    m_shown = true;
    ImageElementData& shown = _data;

    // 1. Fill.
    if (record._fillValue != shown._fillValue || FillAmount() != shown._fillValue)
    {
        if (std::isfinite(record._fillValue))
            SetFillAmount(record._fillValue);
        else if (std::isfinite(shown._fillValue) || first)
            Log().Error("Fill value {0} for element {1} is not a number; the fill stays", record._fillValue,
                        record._elementId);
    }
    // 2. Callbacks: the loads this record starts report to the record's callbacks.
    if (record._loadCompleteAction)
        shown._loadCompleteAction = record._loadCompleteAction;
    if (record._loadFailedAction)
        shown._loadFailedAction = record._loadFailedAction;
    // 3. Fill by scale.
    if (record._fillValueByScale != shown._fillValueByScale)
        SetFillAmountByScale(record._fillValueByScale);
    // 4. Size by scale.
    if (record._scaleMultiplier.x != shown._scaleMultiplier.x || record._scaleMultiplier.y != shown._scaleMultiplier.y)
        SetSizeByScale(record._scaleMultiplier);
    // 5. Position: the default position leaves the image where its screen put it.
    if ((record._position.x != shown._position.x || record._position.y != shown._position.y) &&
        record._position != ImageElementData::DefaultPosition)
        SetPosition(record._position);
    // 6. Picture by path.
    if (record._atlasPath.empty())
    {
        if (record._imagePath.empty())
            Log().Warning("invalid image path, cannot set new image for {0}", shown._elementId);
        else if (first || shown._imagePath != record._imagePath || _releaseOnDisable)
            SetImage(record._imagePath);
    }
    else if (first || shown._atlasPath != record._atlasPath || shown._imagePath != record._imagePath)
        SetImageFromAtlas(record._imagePath, record._atlasPath);
    // 7. Colour.
    if (!IsZeroColor(record._color))
        SetColor(record._color);
    // 8. Download: a new URL, or a forced download not yet taken.
    const bool forced = m_forcedDownload.Take(record._forceDownload, BoundElement());
    if (!record._url.empty() && (record._url != shown._url || forced))
        DownloadImage(record._url);
    // 9. Texture handed over.
    if (record._texture != nullptr && record._texture != shown._texture)
        SetImageFromTexture(record._texture);
    // 10, 11. Effects.
    if (record._grayscaleEnabled != shown._grayscaleEnabled)
        SetGrayscale(record._grayscaleEnabled);
    if (record._shadowEnabled != shown._shadowEnabled)
        SetShadow(record._shadowEnabled);
    // 12. Enabled and active.
    SetEnabled(!(_shouldOverrideEnabled && !_overrideEnableValue));
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : record._isActive);
}

void BasicImageUIControl::SetFillAmount(float value)
{
    if (GetType() == Type::Filled)
        Image::SetFillAmount(value);
}

void BasicImageUIControl::SetFillAmountByScale(Engine::Vector3 scale)
{
    if (!Finite(scale))
    {
        Log().Error("Fill scale ({0}, {1}, {2}) for element {3} is not finite; the scale stays", scale.x, scale.y,
                    scale.z, Id());
        return;
    }
    Owner().GetTransform().LocalScale = scale;
}

void BasicImageUIControl::SetSizeByScale(Engine::Vector2 multiplier)
{
    auto* rect = Owner().GetComponent<Engine::RectTransform>();
    if (rect == nullptr)
    {
        Log().Warning("Image {0} has no rect to size", Id());
        return;
    }
    // Checked before the rect is touched, so a refusal is one error and no side takes half of it.
    if (!Finite(multiplier) || !(_originalWidth > 0.0f) || !(_originalHeight > 0.0f))
    {
        Log().Error("Could not size image {0} by ({1}, {2}) from its measured size {3} x {4}", Id(), multiplier.x,
                    multiplier.y, _originalWidth, _originalHeight);
        return;
    }
    rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, multiplier.y * _originalHeight);
    rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, multiplier.x * _originalWidth);
}

void BasicImageUIControl::SetPosition(Engine::Vector2 position)
{
    if (!Finite(position))
    {
        Log().Error("Position ({0}, {1}) for element {2} is not finite; the image stays", position.x, position.y, Id());
        return;
    }
    Owner().GetTransform().LocalPosition = Engine::Vector3{position.x, position.y, 0.0f};
}

void BasicImageUIControl::SetColor(Engine::Color color)
{
    Graphic::SetColor(color);
}

void BasicImageUIControl::ClearColor()
{
    SetColor(Engine::Color::Clear());
}

std::function<void(const std::string&)>
BasicImageUIControl::GuardedCallback(std::function<void(const std::string&)> action, const char* what) const
{
    if (!action)
        return {};
    return [self = Engine::MakeWeakRef<const Engine::Component>(this), action = std::move(action),
            what](const std::string& path)
    {
        // A control that went meanwhile is not told.
        if (const auto* control = static_cast<const BasicImageUIControl*>(self.Get()))
            control->Guarded(what, [&] { action(path); });
    };
}

void BasicImageUIControl::SetImage(const std::string& id)
{
    LoadSprite(id, _data._loadCompleteAction);
}

void BasicImageUIControl::LoadSprite(const std::string& id, std::function<void(const std::string&)> loadComplete)
{
    // Whatever the older load does, its completion is called off: a newer picture wins.
    if (_imageCancellationTokenSource != nullptr)
        _imageCancellationTokenSource->Cancel();
    // The shown sprite is the older load's: it is released only once the newer picture is in (or has failed), so
    // that the image never draws a sprite already unloaded.
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> shown = std::move(_imageLoadingHandle);
    _imageLoadingHandle.reset();
    const auto releaseShown = [&shown]
    {
        if (shown && shown->IsValid())
            shown->Release();
    };
    if (id.empty())
    {
        if (shown)
            SetSprite(nullptr);
        releaseShown();
        Log().Trace("{0} Could not load assigned sprite", _data._elementId);
        return;
    }
    _imageCancellationTokenSource = std::make_shared<Boot::Content::CancellationTokenSource>();
    auto handle = Boot::Content::AssetLoadingExtensions::LoadAsync(
        *this, id, GuardedCallback(std::move(loadComplete), "Load complete action"), _imageCancellationTokenSource);
    _imageLoadingHandle = handle;
    handle.OnCompleted(
        [self = Engine::MakeWeakRef<Engine::Component>(this),
         shown = std::move(shown)](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
        {
            auto* control = static_cast<BasicImageUIControl*>(self.Get());
            if (control != nullptr)
            {
                control->DropOwnSpriteIfReplaced();
                control->UpdateAspectRatioFitter();
            }
            if (shown && shown->IsValid())
            {
                // A newer load that failed without a stand-in left the older sprite up: it goes with its load.
                const Engine::Sprite* up = control != nullptr ? control->GetSprite() : nullptr;
                if (up != nullptr && shown->Result() == up && done.Result() != up)
                    control->SetSprite(nullptr);
                shown->Release();
            }
        });
}

void BasicImageUIControl::SetImageFromAtlas(const std::string& imageId, const std::string& atlasPath)
{
    if (_atlasLoadingHandle && _atlasLoadingHandle->IsValid() &&
        Framework::UIAssetLoadHelper::DidAtlasPathChange(atlasPath))
    {
        _atlasLoadingHandle->Release();
        _atlasLoadingHandle.reset();
    }
    if (imageId.empty())
    {
        Log().Trace("Could not load assigned sprite");
        return;
    }
    auto handle = Boot::Content::AssetLoadingExtensions::LoadAsync(*this, imageId, atlasPath);
    // The handle it replaces stays held when the atlas did not change: the content system counts each load.
    if (_atlasLoadingHandle && _atlasLoadingHandle->IsValid())
        _atlasLoadingHandle->Release();
    _atlasLoadingHandle = handle;
    handle.OnCompleted(
        [self = Engine::MakeWeakRef<Engine::Component>(this)](const Engine::AsyncOperationHandle<Engine::SpriteAtlas>&)
        {
            if (auto* control = static_cast<BasicImageUIControl*>(self.Get()))
            {
                control->DropOwnSpriteIfReplaced();
                control->UpdateAspectRatioFitter();
            }
        });
}

void BasicImageUIControl::SetImageFromTexture(const std::shared_ptr<Engine::Texture2D>& texture)
{
    ShowOwnSprite(Framework::UIControlHelper::GetSpriteFromTexture2D(texture));
    UpdateAspectRatioFitter();
}

void BasicImageUIControl::ShowOwnSprite(std::shared_ptr<Engine::Sprite> sprite)
{
    // The image is pointed at the new sprite before the old one goes, so it never shows a freed one.
    SetSprite(sprite.get());
    m_ownSprite = std::move(sprite);
}

void BasicImageUIControl::DropOwnSpriteIfReplaced()
{
    if (m_ownSprite != nullptr && GetSprite() != m_ownSprite.get())
        m_ownSprite.reset();
}

void BasicImageUIControl::UpdateAspectRatioFitter()
{
    Engine::AspectRatioFitter* fitter = _aspectRatioFitter.Get();
    const Engine::Sprite* sprite = GetSprite();
    if (!m_useAspectRatioFitter || fitter == nullptr || sprite == nullptr)
        return;
    const Engine::Rect rect = sprite->TextureRect();
    if (!(rect.height > 0.0f))
        return;
    fitter->SetAspectRatio(rect.width / rect.height);
}

void BasicImageUIControl::DownloadImage(const std::string& url)
{
    AbortDownload();
    // The completion runs on a later frame on the frame loop's host, enabled or not, and only while this control
    // lives; it is dropped with the handle, so an aborted download is never heard.
    auto started = Framework::UIControlHelper::DownloadTexture<BasicImageUIControl>(
        url, *this, [](BasicImageUIControl& self, const Engine::TextureRequest& done) { self.FinishDownload(done); });
    if (!started)
    {
        Log().Error("Could not download image from url {0} - error {1}", url, started.Error().Message);
        ShowMissingIndicator();
        if (auto failed = GuardedCallback(_data._loadFailedAction, "Load failed action"))
            failed(url);
        return;
    }
    _downloadImageWebRequest = std::move(*started);
}

void BasicImageUIControl::FinishDownload(const Engine::TextureRequest& done)
{
    const std::string url = done.Url();
    Log().Trace("[DownloadImage] Download Image Web Request result : {0}", ResultName(done.Result()));
    const bool succeeded = done.Result() == Engine::TextureRequestResult::Success && done.Texture() != nullptr;
    if (succeeded)
    {
        ShowOwnSprite(Framework::UIControlHelper::GetSpriteFromTexture2D(done.Texture()));
        UpdateAspectRatioFitter();
    }
    else
        ShowMissingIndicator();
    // The handle goes last: the request it holds is the one being read.
    const std::string error = done.Error();
    _downloadImageWebRequest = nullptr;
    if (succeeded)
    {
        if (auto complete = GuardedCallback(_data._loadCompleteAction, "Load complete action"))
            complete(url);
        return;
    }
    if (auto failed = GuardedCallback(_data._loadFailedAction, "Load failed action"))
        failed(url);
    Log().Error("Could not download image from url {0} - error {1}", url, error);
}

void BasicImageUIControl::ShowMissingIndicator()
{
    // A failed download tells its failed callback only, not the completion of the indicator's load.
    LoadSprite(Boot::Content::AssetLoadingExtensions::missingSpriteId, {});
}

void BasicImageUIControl::AbortDownload()
{
    // Destroying the request ends its transfer and drops its completion.
    _downloadImageWebRequest = nullptr;
}

void BasicImageUIControl::SetGrayscale(bool enable)
{
    KeptOrAdded(Owner(), _uiEffect).SetEffectMode(enable ? Engine::EffectMode::Grayscale : Engine::EffectMode::None);
}

void BasicImageUIControl::SetShadow(bool enable)
{
    KeptOrAdded(Owner(), _uiShadow).SetEnabled(enable);
}

void BasicImageUIControl::ReleaseSpriteLoads()
{
    ReleaseSpriteAndAtlasLoads(_imageLoadingHandle, _atlasLoadingHandle, this);
}

void BasicImageUIControl::ReleaseLoads()
{
    m_keptData = _data;
    m_releasing = true;
    ReleaseSpriteLoads();
}

void BasicImageUIControl::OnCleanup()
{
    ReleaseSpriteLoads();
    if (m_releasing)
    {
        // A release on disable: the record shown is kept for the next registration; the download goes on.
        m_releasing = false;
        return;
    }
    m_shown = false;
    m_keptData = {};
    m_forcedDownload.Forget();
    // The load in flight still reads the source when it completes, and disposes it itself once it finds it
    // cancelled: disposing it here would make that read fail and log an error for every row a list drops.
    if (_imageCancellationTokenSource != nullptr)
    {
        _imageCancellationTokenSource->Cancel();
        _imageCancellationTokenSource = nullptr;
    }
    AbortDownload();
    // The sprites the control made go with it; the image shows none of them any more.
    if (m_ownSprite != nullptr && GetSprite() == m_ownSprite.get())
        SetSprite(nullptr);
    m_ownSprite.reset();
}

void BasicImageUIControl::OnEnable()
{
    if (_initialLoad)
        _initialLoad = false;
    BoundUIControl::OnEnable();
}

void BasicImageUIControl::SetDrawsOnlyPictures(bool only)
{
    if (only == m_drawsOnlyPictures)
        return;
    m_drawsOnlyPictures = only;
    SetVerticesDirty();
}

void BasicImageUIControl::OnPopulateMesh(Engine::VertexHelper& mesh)
{
    // The colour stays as it is: it is the picture's tint once the picture is there.
    if (m_drawsOnlyPictures && GetSprite() == nullptr)
        return;
    Image::OnPopulateMesh(mesh);
    if (m_enableVertexManipulation)
        ApplyVertexOffsets(mesh, m_offsets);
}

} // namespace Ruvadi::UI::Controls
