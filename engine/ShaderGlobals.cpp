#include "engine/ShaderGlobals.h"

#include "engine/ShaderValueText.h"

#include <algorithm>

namespace Ruvadi::Engine
{

void ShaderGlobals::Set(std::string_view name, Value value)
{
    const auto found =
        std::find_if(m_values.begin(), m_values.end(), [name](const Entry& e) { return e.Name == name; });
    if (found == m_values.end())
    {
        m_values.push_back({std::string(name), std::move(value), 1});
        return;
    }
    found->Current = std::move(value);
    ++found->Sets;
}

const ShaderGlobals::Entry* ShaderGlobals::Find(std::string_view name) const
{
    const auto found =
        std::find_if(m_values.begin(), m_values.end(), [name](const Entry& e) { return e.Name == name; });
    return found != m_values.end() ? &*found : nullptr;
}

std::optional<ShaderGlobals::Value> ShaderGlobals::Get(std::string_view name) const
{
    const Entry* entry = Find(name);
    return entry != nullptr ? std::optional<Value>(entry->Current) : std::nullopt;
}

namespace
{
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

int ShaderGlobals::SetCount(std::string_view name) const
{
    const Entry* entry = Find(name);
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
    for (const auto& keyword : m_keywords)
        lines.push_back("keyword " + keyword);
    return lines;
}

} // namespace Ruvadi::Engine
