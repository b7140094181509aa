#pragma once
// Transfers for composite values on top of IXfer's primitives: engine vectors, rotations and rectangles, GUIDs,
// lists, enumerations, nested transferables (with a presence flag) and values of run-time type (Xany, tagged).
// Every operation takes the transfer first and returns it. On load, counts and names come from outside: a negative
// count or an unregistered type name fails the transfer, and loops stop at the first failure.

#include "core/Guid.h"
#include "core/xfer/IXfer.h"
#include "core/xfer/IXferable.h"
#include "core/xfer/QuatEuler.h"
#include "core/xfer/XferAny.h"
#include "core/xfer/XferTypeRegistry.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::Core::Xfer
{

class XferHelper
{
public:
    // The tag in front of an Xany payload.
    enum class XferType : std::int32_t
    {
        IXferable = 0,
        Int = 1,
        Float = 2,
        String = 3,
        Bool_True = 4,
        Bool_False = 5,
        Uint16 = 6,
        Uint32 = 7,
        Vector3 = 8,
        Vector4 = 9,
        Quaternion = 10,
        Enum = 11,
        Null = 12,
    };

    static IXfer& X(IXfer& xfer, Engine::Vector3& value);
    static IXfer& X(IXfer& xfer, Engine::Vector4& value);
    static IXfer& X(IXfer& xfer, Engine::Quaternion& value);
    static IXfer& X(IXfer& xfer, Engine::Rect& value);
    static IXfer& X(IXfer& xfer, QuatEuler& value);
    // 16 single bytes in the GUID's standard array order.
    static IXfer& X(IXfer& xfer, Guid& value);
    static IXfer& X(IXfer& xfer, std::vector<std::string>& values);
    static IXfer& X(IXfer& xfer, std::vector<Guid>& guids);

    // A presence flag, then the value's own X when present. Loading an absent value empties the target.
    template <typename T> static IXfer& X(IXfer& xfer, std::unique_ptr<T>& value)
    {
        static_assert(std::is_base_of_v<IXferable, T> && std::is_default_constructible_v<T>);
        bool present = value != nullptr;
        xfer.X(present);
        if (xfer.Failed())
            return xfer;
        if (xfer.IsLoading())
        {
            if (!present)
            {
                value.reset();
                return xfer;
            }
            value = std::make_unique<T>();
        }
        if (present)
            value->X(xfer);
        return xfer;
    }

    // The count, then every element as above (elements may be absent). Loading clears the caller's list first.
    template <typename T> static IXfer& X(IXfer& xfer, std::vector<std::unique_ptr<T>>& values)
    {
        std::int32_t count = static_cast<std::int32_t>(values.size());
        xfer.X(count);
        if (xfer.IsLoading())
        {
            values.clear();
            if (!CheckCount(xfer, count))
                return xfer;
            // No reservation from the count: it is untrusted, and each element costs at least one byte anyway.
            for (std::int32_t i = 0; i < count && !xfer.Failed(); ++i)
            {
                std::unique_ptr<T> element;
                X(xfer, element);
                if (!xfer.Failed())
                    values.push_back(std::move(element));
            }
            return xfer;
        }
        for (auto& element : values)
            X(xfer, element);
        return xfer;
    }

    // The enumeration's value as a 32-bit integer.
    template <typename T> static IXfer& Xenum(IXfer& xfer, T& value)
    {
        static_assert(std::is_enum_v<T>, "T must be an enum type");
        auto raw = static_cast<std::int32_t>(value);
        xfer.X(raw);
        if (xfer.IsLoading() && !xfer.Failed())
            value = static_cast<T>(raw);
        return xfer;
    }

    // Label, then the value.
    template <typename T>
    requires(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string> ||
             std::is_same_v<T, bool> || std::is_same_v<T, std::uint16_t> ||
             std::is_same_v<T, std::uint32_t>) static IXfer& X(IXfer& xfer, std::string_view label, T& value)
    {
        return xfer.Label(label).X(value);
    }
    // Label, first component, then Label(std::nullopt) before each further one: one line in a dump.
    static IXfer& X(IXfer& xfer, std::string_view label, Engine::Vector3& value);
    static IXfer& X(IXfer& xfer, std::string_view label, Engine::Vector4& value);
    static IXfer& X(IXfer& xfer, std::string_view label, Engine::Quaternion& value);

    // A type tag, then its payload. Objects and enumerations are named by their registered full names; on load an
    // unknown name fails the transfer, and a tag outside 0 to 12 reads nothing more and keeps the value.
    static IXfer& Xany(IXfer& xfer, XferAny& value, const XferTypeRegistry& registry);

private:
    static bool CheckCount(IXfer& xfer, std::int32_t count);
};

} // namespace Ruvadi::Core::Xfer
