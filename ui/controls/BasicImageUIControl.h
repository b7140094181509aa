#pragma once
// An image bound to an ImageElement: the engine's image on the bound-control shape. It shows the element's picture
// (a sprite loaded by address, a sprite of an atlas, a texture handed over in the record, or a picture downloaded
// from an https URL) and follows the record's fill, scale, size, position, colour, grayscale and shadow. With the
// release flag set it gives its loads back when disabled and registers again when enabled. Main thread only.
//
//     auto& badge = object.AddComponent<BasicImageUIControl>();   // on an object with a rect, under a canvas
//     badge.SetId("Sample_Controller.Badge");
//     badge.Register(/*registerFromList*/ false);
//
// Ownership: the sprites the control makes (over a handed-over or a downloaded texture) and the downloaded textures
// are the control's; a replaced one is released once the image shows another picture, and all go when the control is
// unregistered. A texture handed over in a record stays the record owner's (the control's sprite only shares it).

#include "engine/AsyncOperationHandle.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/controls/ForcedDownload.h"
#include "ui/framework/controls/TextureDownload.h"
#include "ui/framework/elements/ImageElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
class CancellationTokenSource;
}

namespace Ruvadi::Engine
{
class AspectRatioFitter;
class CloneMap;
class Sprite;
class SpriteAtlas;
class Texture2D;
class TextureRequest;
class UIEffect;
class UIShadow;
class VertexHelper;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

inline constexpr BoundControlTraits kImageTraits{.Channels = kPositionCharacterInfo,
                                                 .CharacterIds = true,
                                                 .WorldCamera = true,
                                                 .KeepsListFlag = true,
                                                 .Release = ReleaseOnDisable::ReleaseAndRegisterAgain};

class BasicImageUIControl : public BoundUIControl<Engine::Image, Framework::ImageElementData, kImageTraits>
{
public:
    BasicImageUIControl();
    ~BasicImageUIControl() override;

    // Template settings.
    void SetUseAspectRatioFitter(bool use) { m_useAspectRatioFitter = use; }
    [[nodiscard]] bool UsesAspectRatioFitter() const { return m_useAspectRatioFitter; }
    void SetAspectRatioFitter(Engine::AspectRatioFitter* fitter);
    [[nodiscard]] Engine::AspectRatioFitter* AspectRatioFitter() const;
    void SetEnableVertexManipulation(bool enable);
    [[nodiscard]] bool VertexManipulation() const { return m_enableVertexManipulation; }
    void SetOffsets(std::vector<Engine::Vector3> offsets);
    [[nodiscard]] const std::vector<Engine::Vector3>& Offsets() const { return m_offsets; }

    // Logs the registration, then the shape's steps (the effects looked up, the rect's size measured, the binding).
    Core::Result<void> Register(bool registerFromList) override;
    void Dispose() override;
    // Only a filled image takes a fill amount.
    virtual void SetFillAmount(float value);
    void SetFillAmountByScale(Engine::Vector3 scale);
    // The rect's height and width become the multiplier times the size measured at registration (anchors kept).
    // Refused with one error when that size is 0 on a side or the multiplier is not finite.
    void SetSizeByScale(Engine::Vector2 multiplier);
    void SetPosition(Engine::Vector2 position);
    void SetColor(Engine::Color color);
    void ClearColor();
    // Makes this control the node's picture, for a view that puts it on a node of a layout document: it takes what
    // the document gave the node's own image (tint, kind, aspect, fill), which then draws no more, and takes no
    // raycasts. A node without an image of its own draws only pictures: nothing until the control is given one. A
    // picture the document names that is still loading goes to the control once it is there (unless the view has set
    // one of its own meanwhile), and the control draws nothing until then.
    void TakeOverAuthoredImage();
    // An image that draws only pictures draws nothing while it has no sprite, so that no plain rectangle in its
    // colour stands in for a picture still to come; the picture shows in the colour the image holds when it lands.
    void SetDrawsOnlyPictures(bool only);
    [[nodiscard]] bool DrawsOnlyPictures() const { return m_drawsOnlyPictures; }
    // Loads the sprite at the address (the completion of an older load is cancelled).
    void SetImage(const std::string& id);
    void SetImageFromAtlas(const std::string& imageId, const std::string& atlasPath);
    // A sprite over the whole texture, pivot at the centre; the texture stays its giver's.
    void SetImageFromTexture(const std::shared_ptr<Engine::Texture2D>& texture);
    // Downloads the picture at the https URL on the frame loop's host; a download still in flight is aborted.
    void DownloadImage(const std::string& url);
    void UpdateAspectRatioFitter();

    // A copy for a copy of the object: the image's authored fields, the template's id, control type and release
    // flag, whether it draws only pictures, the fitter settings (a fitter in the copied tree becomes its copy) and
    // the vertex offsets. A picture the
    // control loaded or made is held by its loads, which the copy does not share: the copy starts without it. A kind
    // built on this control is left out unless it copies itself.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

    // Whether a download of this control is in flight.
    [[nodiscard]] bool Downloading() const { return _downloadImageWebRequest != nullptr; }
    // The sprite the control made and shows (over a handed-over or downloaded texture); null when none.
    [[nodiscard]] const Engine::Sprite* OwnSprite() const { return m_ownSprite.get(); }

    [[nodiscard]] static const Core::LogGroup& ImageLog();

protected:
    // What Clone gives a copy, for the kinds built on this control that copy themselves.
    void CopyImageControlTo(BasicImageUIControl& copy) const;
    void OnCloned(const Engine::CloneMap& copies) override;
    [[nodiscard]] const Core::LogGroup& Log() const override { return ImageLog(); }
    void FindComponents() override;
    void AfterRegistration() override;
    void Render(const Framework::ImageElementData& record) override;
    void OnCleanup() override;
    void ReleaseLoads() override;
    void OnEnable() override;
    void OnPopulateMesh(Engine::VertexHelper& mesh) override;

private:
    void LoadSprite(const std::string& id, std::function<void(const std::string&)> loadComplete);
    void ReleaseSpriteLoads();
    void AbortDownload();
    // Shows a sprite the control made, releasing the one it showed before.
    void ShowOwnSprite(std::shared_ptr<Engine::Sprite> sprite);
    // Drops the control's own sprite once the image no longer shows it.
    void DropOwnSpriteIfReplaced();
    void ShowMissingIndicator();
    void FinishDownload(const Engine::TextureRequest& done);
    [[nodiscard]] std::function<void(const std::string&)>
    GuardedCallback(std::function<void(const std::string&)> action, const char* what) const;
    void SetGrayscale(bool enable);
    void SetShadow(bool enable);

    bool m_useAspectRatioFitter = false;
    bool m_enableVertexManipulation = false;
    bool m_drawsOnlyPictures = false;
    bool _initialLoad = true;
    float _originalWidth = 0.0f;
    float _originalHeight = 0.0f;
    std::vector<Engine::Vector3> m_offsets;
    Engine::WeakRef<Engine::AspectRatioFitter> _aspectRatioFitter;
    Engine::WeakRef<Engine::UIEffect> _uiEffect;
    Engine::WeakRef<Engine::UIShadow> _uiShadow;
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> _imageLoadingHandle;
    std::optional<Engine::AsyncOperationHandle<Engine::SpriteAtlas>> _atlasLoadingHandle;
    std::shared_ptr<Boot::Content::CancellationTokenSource> _imageCancellationTokenSource;
    // The download in flight: dropping it ends the transfer and its completion.
    std::unique_ptr<Framework::TextureDownload> _downloadImageWebRequest;
    std::shared_ptr<Engine::Sprite> m_ownSprite;
    // What a release on disable keeps of the record shown, so that registering again applies only what changed.
    Framework::ImageElementData m_keptData;
    bool m_shown = false;
    bool m_releasing = false;
    ForcedDownload<Framework::ImageElement> m_forcedDownload;
};

} // namespace Ruvadi::UI::Controls
