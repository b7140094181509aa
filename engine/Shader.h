#pragma once
// Shader property ids: the engine refers to material properties by an integer id derived from the name, the same
// id for the same name throughout the run (here a 32-bit FNV-1a of the name, so ids are known at compile time).

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{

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
};

} // namespace Ruvadi::Engine
