#pragma once
// Odds and ends the cutscene actors and actions share: timeline time strings at 30 frames a second, copying and
// comparing whole attribute sets range by range, and the value hashes that feed a cutscene's change hash.
//
//     MiscHelper::ToCsTimeString(1895);    // "1:03.5"
//     MiscHelper::FromCsTimeString("-0:02.3");   // -63

#include "core/xfer/IXfer.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics
{

class IAttributeList;

class MiscHelper
{
public:
    // "{sign}{minutes}:{seconds:00}.{frames}" of a frame count.
    [[nodiscard]] static std::string ToCsTimeString(int frames);
    // The frame count of a time string; a part that does not parse counts 0.
    [[nodiscard]] static int FromCsTimeString(std::string_view text);

    // Every attribute of the five ranges read from src and set on dst.
    static void CopyFrom(IAttributeList& dst, const IAttributeList& src);
    // Floats exactly equal, vectors closer than 0.00001, rotations with a dot product above 0.999999, objects the
    // same reference, over all five ranges.
    [[nodiscard]] static bool IsSameAs(const IAttributeList& l, const IAttributeList& r);

    // The float's bit pattern as a signed integer; 0 for both zeros, 0x7F800000 for every NaN.
    [[nodiscard]] static std::int32_t FloatHash(float value);
    [[nodiscard]] static std::int32_t Hash(const Engine::Vector3& v);
    [[nodiscard]] static std::int32_t Hash(const Engine::Vector2& v);
    [[nodiscard]] static std::int32_t Hash(const Engine::Color& c);

    // Each writes one 32-bit integer: the object's instance id (0 for none) or the value's hash.
    static Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer, const Engine::GameObject* object);
    static Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer, const Engine::Vector3& v);
    static Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer, const Engine::Vector2& v);
    static Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer, const Engine::Color& c);

    // Destroys the engine object (nothing for none).
    static void Destroy(Engine::GameObject* object);
};

} // namespace Ruvadi::Cinematics
