#pragma once
// The badge of a store tile and of the details page: shown when the item's "banner_type" is not 0, its text from
// "banner_text" (a key, or "key:argument" formatted with the argument; only the part between the first two ':' is
// the argument), and the badge's and its text's colours by kind (the engine's graphics take colours where the
// game's badges take materials). Main thread.

#include "engine/Color.h"

#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Image;
class Text;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class IapItem;

struct StoreBadge
{
    // The badge's colours by kind, and the text's light and dark colours.
    static constexpr Ruvadi::Engine::Color kBestDeal{0.08f, 0.36f, 0.16f, 1.0f};
    static constexpr Ruvadi::Engine::Color kDoubleValue{0.12f, 0.20f, 0.50f, 1.0f};
    static constexpr Ruvadi::Engine::Color kMostPopularBackground{1.0f, 0.84f, 0.30f, 1.0f};
    static constexpr Ruvadi::Engine::Color kLightText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Ruvadi::Engine::Color kDarkText{0.10f, 0.10f, 0.10f, 1.0f};

    // The text of a banner: the formatted key with its argument, or the key's text.
    [[nodiscard]] static std::string Text(const Ruvadi::UI::Framework::ITextManager& texts, const std::string& banner);
    static void Apply(const IapItem& item, const Ruvadi::UI::Framework::ITextManager& texts,
                      Ruvadi::Engine::GameObject* badge, Ruvadi::Engine::Image* badgeImage,
                      Ruvadi::Engine::Text* badgeText);
};

} // namespace Corvane::Store
