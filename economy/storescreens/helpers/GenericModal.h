#pragma once
// The dialog the modal service shows: its box (scaled by the animations; its direct children are the parts that
// pop in) and the banner, labels, picture and two buttons of the generic style. Layout documents place it as
// "GenericModal", its fields the node paths of the parts below its node ("box", "banner", "bannerText", "titleText",
// "rawImage", "image", "titleTextBelowImage", "detailsTextAboveImage", "detailsTextBelowImage", "okayButton",
// "okayButtonText", "cancelButton", "cancelButtonText", "burstTransform") and "sizeMultiplierFor3dAsset". A
// missing part is logged once and left out. Main thread only.

#include "engine/Component.h"

#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Helper::Modals
{

class Modal : public Ruvadi::Engine::Component
{
public:
    [[nodiscard]] Ruvadi::Engine::RectTransform* Box() const { return m_box; }
    [[nodiscard]] Ruvadi::Engine::RectTransform* BurstTransform() const { return m_burstTransformCanBeNull; }
    void SetBox(Ruvadi::Engine::RectTransform* box) { m_box = box; }
    void SetBurstTransform(Ruvadi::Engine::RectTransform* burst) { m_burstTransformCanBeNull = burst; }

protected:
    Ruvadi::Engine::RectTransform* m_box = nullptr;
    Ruvadi::Engine::RectTransform* m_burstTransformCanBeNull = nullptr;
};

class GenericModal final : public Modal
{
public:
    struct Parts
    {
        Ruvadi::Engine::GameObject* Banner = nullptr;
        Ruvadi::Engine::Text* BannerText = nullptr;
        Ruvadi::Engine::Text* TitleText = nullptr;
        Ruvadi::Engine::RawImage* RawImage = nullptr;
        Ruvadi::Engine::Image* Image = nullptr;
        Ruvadi::Engine::Text* TitleTextBelowImage = nullptr;
        Ruvadi::Engine::Text* DetailsTextAboveImage = nullptr;
        Ruvadi::Engine::Text* DetailsTextBelowImage = nullptr;
        Ruvadi::Engine::Button* OkayButton = nullptr;
        Ruvadi::Engine::Text* OkayButtonText = nullptr;
        Ruvadi::Engine::Button* CancelButton = nullptr;
        Ruvadi::Engine::Text* CancelButtonText = nullptr;
        int SizeMultiplierFor3dAsset = 1;
    };

    void SetParts(Parts parts) { m_parts = parts; }
    [[nodiscard]] const Parts& GetParts() const { return m_parts; }
    [[nodiscard]] Ruvadi::Engine::GameObject* Banner() const { return m_parts.Banner; }
    [[nodiscard]] Ruvadi::Engine::Text* BannerText() const { return m_parts.BannerText; }
    [[nodiscard]] Ruvadi::Engine::Text* TitleText() const { return m_parts.TitleText; }
    [[nodiscard]] Ruvadi::Engine::RawImage* RawImage() const { return m_parts.RawImage; }
    [[nodiscard]] Ruvadi::Engine::Image* Image() const { return m_parts.Image; }
    [[nodiscard]] Ruvadi::Engine::Text* TitleTextBelowImage() const { return m_parts.TitleTextBelowImage; }
    [[nodiscard]] Ruvadi::Engine::Text* DetailsTextAboveImage() const { return m_parts.DetailsTextAboveImage; }
    [[nodiscard]] Ruvadi::Engine::Text* DetailsTextBelowImage() const { return m_parts.DetailsTextBelowImage; }
    [[nodiscard]] Ruvadi::Engine::Button* OkayButton() const { return m_parts.OkayButton; }
    [[nodiscard]] Ruvadi::Engine::Text* OkayButtonText() const { return m_parts.OkayButtonText; }
    [[nodiscard]] Ruvadi::Engine::Button* CancelButton() const { return m_parts.CancelButton; }
    [[nodiscard]] Ruvadi::Engine::Text* CancelButtonText() const { return m_parts.CancelButtonText; }
    [[nodiscard]] int SizeMultiplierFor3dAsset() const { return m_parts.SizeMultiplierFor3dAsset; }
    void ToggleBackButtons() {}

    // Node paths below the component's node, resolved when it wakes (layout documents).
    struct Paths
    {
        std::string Box, Banner, BannerText, TitleText, RawImage, Image, TitleTextBelowImage, DetailsTextAboveImage,
            DetailsTextBelowImage, OkayButton, OkayButtonText, CancelButton, CancelButtonText, BurstTransform;
    };
    void SetPaths(Paths paths) { m_paths = std::move(paths); }
    [[nodiscard]] const Paths& GetPaths() const { return m_paths; }

protected:
    void Awake() override;

private:
    Parts m_parts;
    Paths m_paths;
};

} // namespace Corvane::Helper::Modals
