#pragma once
// The runtime's quality settings: the graphics quality levels of the project's settings, lowest first, and the
// level in use, as the engine reports them, and the shadow quality that features change for a moment (shadows off
// while a helper camera renders). A runtime extension (runtime.Extension<QualitySettings>()); main thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

enum class ShadowQuality
{
    Disable = 0,
    HardOnly = 1,
    All = 2,
};

class QualitySettings
{
public:
    explicit QualitySettings(Runtime& /*runtime*/) {}

    std::vector<std::string> Names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    std::int32_t Level = 2; // an index into Names

    // The name of the level in use; empty when the index names no level.
    [[nodiscard]] std::string CurrentLevelName() const
    {
        if (Level < 0 || static_cast<std::size_t>(Level) >= Names.size())
            return {};
        return Names[static_cast<std::size_t>(Level)];
    }

    ShadowQuality Shadows = ShadowQuality::All;
};

} // namespace Ruvadi::Engine
