/*
 * Keeps one shared Shader object per path for a runtime. The static functions forward to the
 * runtime's ShaderTable, which compares names one by one in a vector, so a path must match
 * exactly, case included.
 */
#include "engine/Shader.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Engine
{

std::shared_ptr<Shader> Shader::Find(Runtime& runtime, std::string_view path)
{
    return runtime.Extension<ShaderTable>().Find(path);
}

std::shared_ptr<Shader> Shader::FindLoaded(Runtime& runtime, std::string_view path)
{
    return runtime.Extension<ShaderTable>().FindLoaded(path);
}

std::shared_ptr<Shader> ShaderTable::FindLoaded(std::string_view path) const
{
    const auto found = std::find_if(m_shaders.begin(), m_shaders.end(),
                                    [path](const std::shared_ptr<Shader>& s) { return s->Name() == path; });
    return found != m_shaders.end() ? *found : nullptr;
}

std::shared_ptr<Shader> ShaderTable::Find(std::string_view path)
{
    const auto found = std::find_if(m_shaders.begin(), m_shaders.end(),
                                    [path](const std::shared_ptr<Shader>& s) { return s->Name() == path; });
    if (found != m_shaders.end())
        return *found;
    // The path is copied, since the view may not outlive the call. The new shader starts with one
    // pass and no declared properties.
    return m_shaders.emplace_back(std::make_shared<Shader>(std::string(path)));
}

} // namespace Ruvadi::Engine
