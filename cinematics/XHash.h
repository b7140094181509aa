#pragma once
// Feeds a value the transfer format cannot carry into a transfer object as one 32-bit hash, so that authored data
// that names models, textures, colours or vectors still changes its transferred form when they change. Floats hash
// as their bit pattern (both zeros 0, every NaN 0x7F800000); vectors and colours combine their components with
// exclusive-or and arithmetic shifts; a reference hashes as its identity (0 when absent). Answers the transfer
// object, so calls chain.
//
//     XHash(XHash(xfer, actor._mesh), Engine::Vector3{1, 0, 0});

#include "core/xfer/IXfer.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

[[nodiscard]] std::int32_t HashOf(float value);
[[nodiscard]] std::int32_t HashOf(Engine::Vector2 value);
[[nodiscard]] std::int32_t HashOf(Engine::Vector3 value);
[[nodiscard]] std::int32_t HashOf(Engine::Color value);
[[nodiscard]] std::int32_t HashOf(const std::string& value);
[[nodiscard]] std::int32_t HashOfPointer(const void* value);

template <typename T> [[nodiscard]] std::int32_t HashOf(const std::shared_ptr<T>& value)
{
    return HashOfPointer(value.get());
}
template <typename T> [[nodiscard]] std::int32_t HashOf(const T* value)
{
    return HashOfPointer(value);
}

template <typename T> Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer, const T& value)
{
    std::int32_t hash = HashOf(value);
    return xfer.X(hash);
}

} // namespace Ruvadi::Cinematics
