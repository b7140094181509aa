/*
 * Turns the node paths given to the dialog into pointers to its parts when the component wakes.
 * The paths therefore have to be set before Awake; changing them later resolves nothing by itself.
 */
#include "economy/storescreens/helpers/GenericModal.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvane::Helper::Modals
{

namespace
{
// Writes the target only on success: an empty path or a failed lookup leaves the earlier pointer,
// so a part assigned through SetParts or SetBox survives.
template <typename T> void Resolve(const Ruvadi::Engine::GameObject& root, const std::string& path, T*& into)
{
    if (path.empty())
        return;
    if (auto* found = Ruvadi::Engine::LayoutPaths::Find<T>(root, path))
        into = found;
}
} // namespace

void GenericModal::Awake()
{
    const auto& root = Owner();
    // The box and the burst belong to the Modal base, outside the Parts struct that SetParts
    // replaces.
    Resolve(root, m_paths.Box, m_box);
    Resolve(root, m_paths.BurstTransform, m_burstTransformCanBeNull);
    // The banner is a whole node and not a component, so it goes through FindObject and repeats
    // the two checks of Resolve.
    if (!m_paths.Banner.empty())
        if (auto* banner = Ruvadi::Engine::LayoutPaths::FindObject(root, m_paths.Banner))
            m_parts.Banner = banner;
    Resolve(root, m_paths.BannerText, m_parts.BannerText);
    Resolve(root, m_paths.TitleText, m_parts.TitleText);
    Resolve(root, m_paths.RawImage, m_parts.RawImage);
    Resolve(root, m_paths.Image, m_parts.Image);
    Resolve(root, m_paths.TitleTextBelowImage, m_parts.TitleTextBelowImage);
    Resolve(root, m_paths.DetailsTextAboveImage, m_parts.DetailsTextAboveImage);
    Resolve(root, m_paths.DetailsTextBelowImage, m_parts.DetailsTextBelowImage);
    Resolve(root, m_paths.OkayButton, m_parts.OkayButton);
    Resolve(root, m_paths.OkayButtonText, m_parts.OkayButtonText);
    Resolve(root, m_paths.CancelButton, m_parts.CancelButton);
    Resolve(root, m_paths.CancelButtonText, m_parts.CancelButtonText);
}

} // namespace Corvane::Helper::Modals
