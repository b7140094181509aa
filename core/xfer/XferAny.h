#pragma once
// A value of run-time type for XferHelper::Xany: absent, a transferable object, or one of the exact value types the
// Xfer stream can tag. An enumeration travels as its type's full name and its 32-bit value.

#include "core/xfer/IXferable.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace Ruvadi::Core::Xfer
{

struct XferEnumValue
{
    std::string TypeName; // full name, as registered in the XferTypeRegistry
    std::int32_t Value = 0;

    friend bool operator==(const XferEnumValue&, const XferEnumValue&) = default;
};

using XferAny =
    std::variant<std::monostate, std::shared_ptr<IXferable>, std::int32_t, float, std::string, bool, std::uint16_t,
                 std::uint32_t, Engine::Vector3, Engine::Vector4, Engine::Quaternion, XferEnumValue>;

} // namespace Ruvadi::Core::Xfer
