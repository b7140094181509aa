/*
 * Stores global shader values in a vector with one entry per property id, and keywords apart in a
 * set. Calls by name hash the name with Shader::PropertyToID and join the id versions, so both
 * ways reach the same entry. The typed getters narrow what Get returns, and Lines writes
 * everything out through ValueText.
 */
#include "engine/ShaderGlobals.h"

#include "engine/Shader.h"
#include "engine/ShaderValueText.h"

#include <algorithm>

namespace Ruvadi::Engine
{

void ShaderGlobals::Set(std::string_view name, Value value)
{
    Set(Shader::PropertyToID(name), name, std::move(value));
}

void ShaderGlobals::Set(std::int32_t id, std::string_view name, Value value)
{
    const auto found = std::find_if(m_values.begin(), m_values.end(), [id](const Entry& e) { return e.Id == id; });
    if (found == m_values.end())
    {
        // The first set counts as 1. Without a name the entry is listed under its id, so id 42
        // reads "#42" until a set by name replaces it.
        m_values.push_back({id, name.empty() ? "#" + std::to_string(id) : std::string(name), std::move(value), 1});
        return;
    }
    // The overloads by id pass an empty name, which must not wipe one already known.
    if (!name.empty())
        found->Name = std::string(name);
    found->Current = std::move(value);
    ++found->Sets;
}

const ShaderGlobals::Entry* ShaderGlobals::Find(std::int32_t id) const
{
    const auto found = std::find_if(m_values.begin(), m_values.end(), [id](const Entry& e) { return e.Id == id; });
    // Points into m_values; a later Set that adds an entry can move the storage, so the pointer
    // must not be kept.
    return found != m_values.end() ? &*found : nullptr;
}

const ShaderGlobals::Entry* ShaderGlobals::Find(std::string_view name) const
{
    return Find(Shader::PropertyToID(name));
}

std::optional<ShaderGlobals::Value> ShaderGlobals::Get(std::string_view name) const
{
    return Get(Shader::PropertyToID(name));
}

std::optional<ShaderGlobals::Value> ShaderGlobals::Get(std::int32_t id) const
{
    const Entry* entry = Find(id);
    return entry != nullptr ? std::optional<Value>(entry->Current) : std::nullopt;
}

namespace
{
// The stored type must match exactly, with no conversion: after SetGlobalInt with 2,
// GetGlobalFloat gives nullopt, just as for a value never set.
template <typename T> std::optional<T> As(const std::optional<ShaderGlobals::Value>& value)
{
    if (!value.has_value() || !std::holds_alternative<T>(*value))
        return std::nullopt;
    return std::get<T>(*value);
}
} // namespace

std::optional<float> ShaderGlobals::GetGlobalFloat(std::string_view name) const
{
    return As<float>(Get(name));
}

std::optional<Color> ShaderGlobals::GetGlobalColor(std::string_view name) const
{
    return As<Color>(Get(name));
}

std::optional<Vector4> ShaderGlobals::GetGlobalVector(std::string_view name) const
{
    return As<Vector4>(Get(name));
}

std::optional<float> ShaderGlobals::GetGlobalFloat(std::int32_t id) const
{
    return As<float>(Get(id));
}

std::optional<Vector4> ShaderGlobals::GetGlobalVector(std::int32_t id) const
{
    return As<Vector4>(Get(id));
}

int ShaderGlobals::SetCount(std::string_view name) const
{
    return SetCount(Shader::PropertyToID(name));
}

int ShaderGlobals::SetCount(std::int32_t id) const
{
    const Entry* entry = Find(id);
    return entry != nullptr ? entry->Sets : 0;
}

std::string ShaderGlobals::ValueText(const Value& value)
{
    struct Visitor
    {
        std::string operator()(float v) const { return FloatText(v); }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(Vector4 v) const { return VectorText(v); }
        std::string operator()(Color v) const { return ColorText(v); }
        std::string operator()(const TextureName& v) const { return v.Name.empty() ? "(none)" : v.Name; }
    };
    return std::visit(Visitor{}, value);
}

std::vector<std::string> ShaderGlobals::Lines() const
{
    std::vector<std::string> lines;
    for (const auto& entry : m_values)
        lines.push_back(entry.Name + " = " + ValueText(entry.Current));
    // The set is sorted, so keywords come out in name order, whatever order they were enabled in.
    for (const auto& keyword : m_keywords)
        lines.push_back("keyword " + keyword);
    return lines;
}

} // namespace Ruvadi::Engine
