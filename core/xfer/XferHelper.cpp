/*
 * Breaks composite values into the primitive calls of an IXfer, so the same functions serve
 * saving, loading, hashing and printing. Where loading needs its own path the code asks IsLoading;
 * lists then read a count and append one element at a time. Xany splits into SaveAny, which
 * derives a tag from the held type, and LoadAny, which reads the tag and picks the type from it.
 * The payload order of each tag must stay the same in both.
 */
#include "core/xfer/XferHelper.h"

#include "core/Format.h"
#include "core/TypeName.h"

namespace Ruvadi::Core::Xfer
{

// Called when loading, right after the count was read. If that read failed, count still holds the
// list's old size, so the failure is tested before the number is looked at.
bool XferHelper::CheckCount(IXfer& xfer, std::int32_t count)
{
    if (xfer.Failed())
        return false;
    if (count < 0)
    {
        xfer.Fail(Core::Error{ErrorCode::Corrupt, Format("negative list count {0}", count)});
        return false;
    }
    return true;
}

IXfer& XferHelper::X(IXfer& xfer, Engine::Vector3& value)
{
    return xfer.X(value.x).X(value.y).X(value.z);
}

IXfer& XferHelper::X(IXfer& xfer, Engine::Vector4& value)
{
    return xfer.X(value.x).X(value.y).X(value.z).X(value.w);
}

IXfer& XferHelper::X(IXfer& xfer, Engine::Quaternion& value)
{
    return xfer.X(value.x).X(value.y).X(value.z).X(value.w);
}

IXfer& XferHelper::X(IXfer& xfer, Engine::Rect& value)
{
    // The rectangle is read into locals and rebuilt in one go, so a load that fails at the third
    // float leaves the caller's rectangle as it was. The vectors above are filled component by
    // component instead.
    float x = value.x;
    float y = value.y;
    float width = value.width;
    float height = value.height;
    xfer.X(x).X(y).X(width).X(height);
    if (xfer.IsLoading() && !xfer.Failed())
        value = Engine::Rect(x, y, width, height);
    return xfer;
}

IXfer& XferHelper::X(IXfer& xfer, QuatEuler& value)
{
    value.X(xfer);
    return xfer;
}

IXfer& XferHelper::X(IXfer& xfer, Guid& value)
{
    // A buffer per call: loads on different transfers never share state.
    auto bytes = value.ToByteArray();
    for (auto& byte : bytes)
        xfer.X(byte);
    // A GUID is replaced only when all its bytes have arrived, never by a mix of old and new ones.
    if (xfer.IsLoading() && !xfer.Failed())
        value = Guid(bytes);
    return xfer;
}

IXfer& XferHelper::X(IXfer& xfer, std::vector<std::string>& values)
{
    // Serves both directions: saving sends the size, loading overwrites it with the stored count.
    std::int32_t count = static_cast<std::int32_t>(values.size());
    xfer.X(count);
    if (!xfer.IsLoading())
    {
        for (auto& value : values)
            xfer.X(value);
        return xfer;
    }
    // Cleared before the count is checked, so after a failed load the list holds just the elements
    // read before the failure, possibly none.
    values.clear();
    if (!CheckCount(xfer, count))
        return xfer;
    // If the count says 1000 but the input ends after three strings, the fourth read fails, is not
    // stored and ends the loop.
    for (std::int32_t i = 0; i < count && !xfer.Failed(); ++i)
    {
        std::string value;
        xfer.X(value);
        if (!xfer.Failed())
            values.push_back(std::move(value));
    }
    return xfer;
}

IXfer& XferHelper::X(IXfer& xfer, std::vector<Guid>& guids)
{
    std::int32_t count = static_cast<std::int32_t>(guids.size());
    xfer.X(count);
    if (!xfer.IsLoading())
    {
        for (auto& guid : guids)
            X(xfer, guid);
        return xfer;
    }
    guids.clear();
    if (!CheckCount(xfer, count))
        return xfer;
    for (std::int32_t i = 0; i < count && !xfer.Failed(); ++i)
    {
        Guid guid;
        X(xfer, guid);
        // After a failure guid is still the default one and must not enter the list.
        if (!xfer.Failed())
            guids.push_back(guid);
    }
    return xfer;
}

// The labelled forms pass the same floats in the same order as the unlabelled ones, so XferHash,
// which ignores labels, gives the same result for both.
IXfer& XferHelper::X(IXfer& xfer, std::string_view label, Engine::Vector3& value)
{
    return xfer.Label(label).X(value.x).Label(std::nullopt).X(value.y).Label(std::nullopt).X(value.z);
}

IXfer& XferHelper::X(IXfer& xfer, std::string_view label, Engine::Vector4& value)
{
    return xfer.Label(label)
        .X(value.x)
        .Label(std::nullopt)
        .X(value.y)
        .Label(std::nullopt)
        .X(value.z)
        .Label(std::nullopt)
        .X(value.w);
}

IXfer& XferHelper::X(IXfer& xfer, std::string_view label, Engine::Quaternion& value)
{
    return xfer.Label(label)
        .X(value.x)
        .Label(std::nullopt)
        .X(value.y)
        .Label(std::nullopt)
        .X(value.z)
        .Label(std::nullopt)
        .X(value.w);
}

namespace
{
using XferType = XferHelper::XferType;

// An empty shared_ptr is tagged Null just like std::monostate, so it loads back as std::monostate.
// A bool's value is carried by the tag itself.
XferType TagOf(const XferAny& value)
{
    struct Visitor
    {
        XferType operator()(const std::monostate&) const { return XferType::Null; }
        XferType operator()(const std::shared_ptr<IXferable>& object) const
        {
            return object ? XferType::IXferable : XferType::Null;
        }
        XferType operator()(std::int32_t) const { return XferType::Int; }
        XferType operator()(float) const { return XferType::Float; }
        XferType operator()(const std::string&) const { return XferType::String; }
        XferType operator()(bool flag) const { return flag ? XferType::Bool_True : XferType::Bool_False; }
        XferType operator()(std::uint16_t) const { return XferType::Uint16; }
        XferType operator()(std::uint32_t) const { return XferType::Uint32; }
        XferType operator()(const Engine::Vector3&) const { return XferType::Vector3; }
        XferType operator()(const Engine::Vector4&) const { return XferType::Vector4; }
        XferType operator()(const Engine::Quaternion&) const { return XferType::Quaternion; }
        XferType operator()(const XferEnumValue&) const { return XferType::Enum; }
    };
    return std::visit(Visitor{}, value);
}

void SaveAny(IXfer& xfer, XferAny& value, const XferTypeRegistry& registry)
{
    XferType tag = TagOf(value);
    std::string name;
    if (tag == XferType::IXferable)
    {
        auto& object = *std::get<std::shared_ptr<IXferable>>(value);
        // The name is looked up before anything is written, so an unregistered type fails the
        // transfer without leaving a tag that has no payload. The tag has already ruled out a null
        // pointer.
        name = registry.NameOf(object);
        if (name.empty())
        {
            xfer.Fail(
                Core::Error{ErrorCode::Unsupported, Format("Don't know how to xfer type '{0}'", TypeNameOf(object))});
            return;
        }
    }
    XferHelper::Xenum(xfer, tag);
    switch (tag)
    {
    // For these the tag is the whole record: true is written as 4 with nothing after it.
    case XferType::Null:
    case XferType::Bool_True:
    case XferType::Bool_False:
        break;
    case XferType::IXferable:
        // The name precedes the fields because LoadAny needs it to create the object that reads
        // them.
        xfer.X(name);
        std::get<std::shared_ptr<IXferable>>(value)->X(xfer);
        break;
    case XferType::Int:
        xfer.X(std::get<std::int32_t>(value));
        break;
    case XferType::Float:
        xfer.X(std::get<float>(value));
        break;
    case XferType::String:
        xfer.X(std::get<std::string>(value));
        break;
    case XferType::Uint16:
        xfer.X(std::get<std::uint16_t>(value));
        break;
    case XferType::Uint32:
        xfer.X(std::get<std::uint32_t>(value));
        break;
    case XferType::Vector3:
        XferHelper::X(xfer, std::get<Engine::Vector3>(value));
        break;
    case XferType::Vector4:
        XferHelper::X(xfer, std::get<Engine::Vector4>(value));
        break;
    case XferType::Quaternion:
        XferHelper::X(xfer, std::get<Engine::Quaternion>(value));
        break;
    case XferType::Enum:
    {
        auto& enumValue = std::get<XferEnumValue>(value);
        xfer.X(enumValue.TypeName).X(enumValue.Value);
        break;
    }
    }
}

// Reads into its own copy and assigns on success, so after a failure value keeps both its former
// type and content. Vectors and quaternions take the XferHelper route because IXfer has no
// overload for them.
template <typename T> void LoadInto(IXfer& xfer, XferAny& value, T loaded)
{
    if constexpr (std::is_same_v<T, Engine::Vector3> || std::is_same_v<T, Engine::Vector4> ||
                  std::is_same_v<T, Engine::Quaternion>)
        XferHelper::X(xfer, loaded);
    else
        xfer.X(loaded);
    if (!xfer.Failed())
        value = std::move(loaded);
}

void LoadAny(IXfer& xfer, XferAny& value, const XferTypeRegistry& registry)
{
    XferType tag = XferType::Null;
    XferHelper::Xenum(xfer, tag);
    // Without this return a failed read would leave tag at Null, and the switch would empty value.
    if (xfer.Failed())
        return;
    switch (tag)
    {
    case XferType::Null:
        value = std::monostate{};
        return;
    case XferType::Bool_True:
        value = true;
        return;
    case XferType::Bool_False:
        value = false;
        return;
    case XferType::IXferable:
    {
        std::string name;
        xfer.X(name);
        if (xfer.Failed())
            return;
        auto object = registry.Create(name);
        if (!object)
        {
            // The payload carries no length, so the fields of an unknown type cannot be skipped;
            // failing here stops the load.
            xfer.Fail(Core::Error{ErrorCode::Unsupported, Format("Unknown xfer type '{0}'", name)});
            return;
        }
        object->X(xfer);
        // The caller's value is replaced once the new object has read all its fields; until then
        // the old one stays.
        if (!xfer.Failed())
            value = std::move(object);
        return;
    }
    case XferType::Int:
        // The last argument is there for its type: it fixes T, and with it the IXfer overload that
        // reads and the alternative that value will hold.
        return LoadInto(xfer, value, std::int32_t{});
    case XferType::Float:
        return LoadInto(xfer, value, 0.0f);
    case XferType::String:
        return LoadInto(xfer, value, std::string());
    case XferType::Uint16:
        return LoadInto(xfer, value, std::uint16_t{});
    case XferType::Uint32:
        return LoadInto(xfer, value, std::uint32_t{});
    case XferType::Vector3:
        return LoadInto(xfer, value, Engine::Vector3());
    case XferType::Vector4:
        return LoadInto(xfer, value, Engine::Vector4());
    case XferType::Quaternion:
        return LoadInto(xfer, value, Engine::Quaternion());
    case XferType::Enum:
    {
        XferEnumValue enumValue;
        xfer.X(enumValue.TypeName).X(enumValue.Value);
        if (xfer.Failed())
            return;
        // Only the type name is looked up; the number is taken as read.
        if (!registry.HasEnum(enumValue.TypeName))
        {
            xfer.Fail(Core::Error{ErrorCode::Unsupported, Format("Unknown xfer type '{0}'", enumValue.TypeName)});
            return;
        }
        value = std::move(enumValue);
        return;
    }
    }
    // A tag from a newer writer: nothing more is read and the value stays as it was.
}
} // namespace

IXfer& XferHelper::Xany(IXfer& xfer, XferAny& value, const XferTypeRegistry& registry)
{
    // Loading has to choose a type, while the other directions already hold one. XferHash and an
    // XferDebug without an inner transfer therefore take the SaveAny path, and an XferDebug around
    // a loading transfer takes LoadAny.
    if (xfer.IsLoading())
        LoadAny(xfer, value, registry);
    else
        SaveAny(xfer, value, registry);
    return xfer;
}

} // namespace Ruvadi::Core::Xfer
