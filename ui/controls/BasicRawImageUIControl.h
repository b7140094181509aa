#pragma once
// The view of a raw image element: shows a texture loaded from content by path or downloaded from a URL, through
// the record's rectangle of texture coordinates, with its position, colour, grayscale and shadow, and moves the
// mesh's vertices by the template's offsets. Only the newest download is shown: a newer one ends the older, and
// a download that answers after the control was unregistered or destroyed touches nothing. The textures it
// downloads are its own, freed when replaced or when it is unregistered; textures from content stay the content
// system's. Registered by the scene root; main thread only.
//
//     auto& backdrop = object.AddComponent<BasicRawImageUIControl>();
//     backdrop.SetId("Sample_Controller.Backdrop");
//     backdrop.Register(/*registerFromList*/ false);

#include "engine/AsyncOperationHandle.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/ui/RawImage.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/controls/ForcedDownload.h"
#include "ui/framework/controls/TextureDownload.h"
#include "ui/framework/elements/RawImageElement.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class TextureAsset;
class TextureRequest;
class UIEffect;
class UIShadow;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class BasicRawImageUIControl final
    : public BoundUIControl<Engine::RawImage, Framework::RawImageElementData,
                            BoundControlTraits{.Release = ReleaseOnDisable::ReleaseAndRegisterAgain}>
{
public:
    static constexpr const char* kLogGroup = "ui.raw_image_ui_control";

    // Template values.
    bool EnableVertexManipulation = false;
    // Added to the mesh's vertices by index; entries past the last vertex are unused.
    std::vector<Engine::Vector3> offsets;

    void Dispose() override;
    void Unregister() override;

    void SetUVRect(Engine::Rect rect);
    // The object's local position becomes (x, y, 0).
    void SetPosition(Engine::Vector2 position);
    void SetColor(Engine::Color color);
    void ClearColor();
    // Releases the current load and loads the texture of id from content; an empty id loads nothing.
    void SetImage(const std::string& id);
    // Downloads the picture at url (https only) and shows it; a newer download ends this one.
    void DownloadImage(const std::string& url);

    // A copy for a copy of the object: the raw image's authored fields, the template's id and release flag and the
    // vertex offsets. A texture the control loaded or downloaded is held by it alone: the copy starts without it.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

    // The downloaded texture the control owns (null while it shows none of its own).
    [[nodiscard]] const std::shared_ptr<Engine::Texture2D>& OwnedTexture() const { return m_downloadedTexture; }
    [[nodiscard]] bool IsDownloading() const { return m_download != nullptr && !m_download->IsDone(); }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void FindComponents() override;
    void Render(const Framework::RawImageElementData& r) override;
    void ReleaseLoads() override;
    void OnPopulateMesh(Engine::VertexHelper& mesh) override;

private:
    void OnDownloaded(const Engine::TextureRequest& done);
    void ShowOwnedTexture(std::shared_ptr<Engine::Texture2D> texture);
    void ReleaseOwnedTexture();
    void SetGrayscale(bool enable);
    void SetShadow(bool enable);

    Engine::WeakRef<Engine::UIEffect> _uiEffect;
    Engine::WeakRef<Engine::UIShadow> _uiShadow;
    Engine::AsyncOperationHandle<Engine::TextureAsset> _imageLoadingHandle;
    bool m_hasImageLoad = false;
    std::unique_ptr<Framework::TextureDownload> m_download;
    std::shared_ptr<Engine::Texture2D> m_downloadedTexture;
    ForcedDownload<Framework::RawImageElement> m_forcedDownload;
};

} // namespace Ruvadi::UI::Controls
