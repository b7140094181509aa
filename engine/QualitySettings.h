#pragma once
// The runtime's quality settings that features change for a moment (shadows off while a helper camera renders).
// One per runtime (Runtime::Extension); main thread only.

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

    ShadowQuality Shadows = ShadowQuality::All;
};

} // namespace Ruvadi::Engine
