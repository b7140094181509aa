#pragma once
// Shaders as the engine names them: a shader found by its path ("RUVADI/ImageProcess/Outline"), with the material
// properties it declares and how many passes it has, and the integer ids the engine gives property names (the same
// id for the same name throughout the run; here a 32-bit FNV-1a of the name, so ids are known at compile time). The
// programs themselves are content that no device runs here. Main thread only.
//
//     auto outline = Shader::Find(runtime, "RUVADI/ImageProcess/Outline");
//     const int widthId = Shader::PropertyToID("_RUVADIOutlineWidth");

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

class Shader
{
public:
    [[nodiscard]] static constexpr std::int32_t PropertyToID(std::string_view name)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : name)
        {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

    explicit Shader(std::string name, int passCount = 1) : m_name(std::move(name)), m_passCount(passCount) {}

    // The runtime's shader of that path: the same object for the same path during the run, made on the first ask
    // (the shader's program is content; what the engine keeps is its name, passes and properties).
    [[nodiscard]] static std::shared_ptr<Shader> Find(Runtime& runtime, std::string_view path);
    // The runtime's shader of that path only when the application has one (made by an earlier Find, as the
    // renderer makes the shaders whose programs it runs); none otherwise, and none is made.
    [[nodiscard]] static std::shared_ptr<Shader> FindLoaded(Runtime& runtime, std::string_view path);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] int PassCount() const { return m_passCount; }
    void SetPassCount(int passes) { m_passCount = passes < 1 ? 1 : passes; }

    // The material properties the shader's program reads; a material of it has them.
    void DeclareProperty(std::string_view name) { m_properties.insert(PropertyToID(name)); }
    [[nodiscard]] bool HasProperty(std::int32_t id) const { return m_properties.contains(id); }

private:
    std::string m_name;
    int m_passCount;
    std::set<std::int32_t> m_properties;
};

// The runtime's shaders by path (Runtime::Extension).
class ShaderTable
{
public:
    explicit ShaderTable(Runtime& /*runtime*/) {}
    [[nodiscard]] std::shared_ptr<Shader> Find(std::string_view path);
    [[nodiscard]] std::shared_ptr<Shader> FindLoaded(std::string_view path) const;
    [[nodiscard]] std::size_t Count() const { return m_shaders.size(); }

private:
    std::vector<std::shared_ptr<Shader>> m_shaders;
};

} // namespace Ruvadi::Engine
