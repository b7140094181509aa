#pragma once
// The JSON payload rules of the Android bridge. A payload record lists its fields, in order, with their JSON
// names; the record is written as one object with one member per field in that order (a record without fields is
// "{}"). Strings, booleans and 32- and 64-bit integers are scalars, std::vector is an array, a nested record an
// object, and std::optional a member that may be absent (written as null when empty; read as empty when missing or
// null, so a record can tell an absent member from an empty one). Reading: empty text is no record; members missing
// from the text keep the record's defaults; text that is not JSON, or a member of the wrong type or out of range, is an
// error, never a crash.
//
//     struct SecretRequest
//     {
//         std::string Key;
//         static constexpr auto Fields = std::tuple{JsonField{"Key", &SecretRequest::Key}};
//     };
//     const std::string text = JsonPayload::Write(SecretRequest{"token"});   // {"Key":"token"}

#include "core/Result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Corvane::Platform::NativeUtil
{

template <typename C, typename M> struct JsonField
{
    constexpr JsonField(std::string_view name, M C::*member) : Name(name), Member(member) {}
    std::string_view Name;
    M C::*Member;
};

// A record that carries no fields (written as "{}").
struct EmptyPayload
{
    static constexpr auto Fields = std::tuple{};
};

namespace JsonPayload
{

using Json = nlohmann::ordered_json;

template <typename T>
concept Record = requires
{
    T::Fields;
};
template <typename T> struct IsVector : std::false_type
{
};
template <typename T> struct IsVector<std::vector<T>> : std::true_type
{
};
template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <typename T> Json ToJson(const T& value)
{
    if constexpr (Record<T>)
    {
        Json object = Json::object();
        std::apply([&](const auto&... field)
                   { ((object[std::string(field.Name)] = ToJson(value.*(field.Member))), ...); },
                   T::Fields);
        return object;
    }
    else if constexpr (IsOptional<T>::value)
    {
        return value ? ToJson(*value) : Json(nullptr);
    }
    else if constexpr (IsVector<T>::value)
    {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(ToJson(element));
        return array;
    }
    else
    {
        static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                          std::is_same_v<T, std::int64_t>,
                      "payload fields are strings, booleans, 32- and 64-bit integers, lists and records");
        return Json(value);
    }
}

// Reads one value; false (with the path of the bad member in `error`) when the JSON does not fit.
template <typename T> bool FromJson(const Json& json, T& out, std::string& error, std::string_view path)
{
    if constexpr (Record<T>)
    {
        if (!json.is_object())
        {
            error = std::string(path) + " is not an object";
            return false;
        }
        bool ok = true;
        std::apply(
            [&](const auto&... field)
            {
                ((ok = ok &&
                       [&]
                       {
                           const auto found = json.find(std::string(field.Name));
                           if (found == json.end() || found->is_null())
                               return true;
                           return FromJson(*found, out.*(field.Member), error,
                                           std::string(path) + "." + std::string(field.Name));
                       }()),
                 ...);
            },
            T::Fields);
        return ok;
    }
    else if constexpr (IsOptional<T>::value)
    {
        typename T::value_type value{};
        if (!FromJson(json, value, error, path))
            return false;
        out = std::move(value);
        return true;
    }
    else if constexpr (IsVector<T>::value)
    {
        if (!json.is_array())
        {
            error = std::string(path) + " is not an array";
            return false;
        }
        out.clear();
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            typename T::value_type element{};
            if (!FromJson(json[i], element, error, std::string(path) + "[" + std::to_string(i) + "]"))
                return false;
            out.push_back(std::move(element));
        }
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!json.is_string())
        {
            error = std::string(path) + " is not a string";
            return false;
        }
        out = json.template get<std::string>();
        return true;
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!json.is_boolean())
        {
            error = std::string(path) + " is not a boolean";
            return false;
        }
        out = json.template get<bool>();
        return true;
    }
    else
    {
        static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>);
        if (json.is_number_unsigned())
        {
            const auto value = json.template get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            {
                error = std::string(path) + " is out of range";
                return false;
            }
            out = static_cast<T>(value);
            return true;
        }
        if (!json.is_number_integer())
        {
            error = std::string(path) + " is not an integer";
            return false;
        }
        const auto value = json.template get<std::int64_t>();
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        {
            error = std::string(path) + " is out of range";
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
}

template <Record T> [[nodiscard]] std::string Write(const T& record)
{
    return ToJson(record).dump();
}

// Empty text: no record. Otherwise the record, or the reason the text does not fit.
template <Record T> [[nodiscard]] Ruvadi::Core::Result<std::optional<T>> Read(std::string_view text)
{
    using R = Ruvadi::Core::Result<std::optional<T>>;
    if (text.empty())
        return R::Ok(std::nullopt);
    const auto json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded())
        return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput, "not valid JSON");
    T record{};
    std::string error;
    if (!FromJson(json, record, error, "payload"))
        return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput, error);
    return R::Ok(std::move(record));
}

} // namespace JsonPayload

} // namespace Corvane::Platform::NativeUtil
