#pragma once
// The switches of a camera's post-processing (SceneLUTCommandBufferManager): colour grading, depth of field with
// its focus values, and bloom. A value type set before the component's first frame.

namespace Ruvadi::Boot::Services
{

struct CBParams
{
    bool enableLUT = false;
    bool enableDoF = false;
    float focusDistance = 5.0f; // distance in focus, world units
    float dofExtent = 10.0f;    // depth range of the transition, world units
    float dofIntensity = 1.0f;
    bool enableBloom = false;

    CBParams() = default;
    CBParams(bool _enableLUT, bool _enableDoF, bool _enableBloom)
        : enableLUT(_enableLUT), enableDoF(_enableDoF), enableBloom(_enableBloom)
    {
    }
};

} // namespace Ruvadi::Boot::Services
