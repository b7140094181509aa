#pragma once
// The toolkit's component kinds: each component is classified once (with casts) and the bits are cached on it, so
// the hot walks (hit tests, layout passes, lookups) pass over other components without a cast.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class ILayoutController;
class ILayoutElement;
} // namespace Ruvadi::Engine

namespace Ruvadi::Engine::UiKind
{

inline constexpr std::uint32_t kRect = 1u << 0;
inline constexpr std::uint32_t kBehaviour = 1u << 1;
inline constexpr std::uint32_t kGraphic = 1u << 2;
inline constexpr std::uint32_t kCanvas = 1u << 3;
inline constexpr std::uint32_t kCanvasGroup = 1u << 4;
inline constexpr std::uint32_t kClip = 1u << 5; // a rectangular clip or a graphic mask
inline constexpr std::uint32_t kRaycaster = 1u << 6;
inline constexpr std::uint32_t kLayoutElement = 1u << 7;
inline constexpr std::uint32_t kLayoutController = 1u << 8;
inline constexpr std::uint32_t kLayoutGroup = 1u << 9;
inline constexpr std::uint32_t kLayoutSelfController = 1u << 10;
inline constexpr std::uint32_t kLayoutIgnorer = 1u << 11;

// The component's kind bits, classified on first use.
[[nodiscard]] std::uint32_t Of(const Component& component);

// True when a component of the object has one of the kind bits (and, when asked, is active and enabled).
[[nodiscard]] bool Has(const GameObject& object, std::uint32_t kind, bool activeOnly);

// The component as a layout element or controller when it is one, or null (a cast made once for the toolkit's own
// components).
[[nodiscard]] ILayoutElement* AsLayoutElement(Component& component);
[[nodiscard]] ILayoutController* AsLayoutController(Component& component);

// The first component of the object with the kind bit, as T (the kinds rect, behaviour, graphic, canvas, canvas
// group and raycaster are classes with Component as their single, non-virtual base).
template <typename T> [[nodiscard]] T* First(const GameObject& object, std::uint32_t kind)
{
    for (const auto& component : object.Components())
        if ((Of(*component) & kind) != 0)
            return static_cast<T*>(component.get());
    return nullptr;
}

} // namespace Ruvadi::Engine::UiKind
