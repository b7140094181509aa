#pragma once
// The cutscene frames that passed since the previous step of a timed action, cut at the action's end frame so that
// what it does per frame stops exactly there. 0 on the first step.
//
//     const float delta = _prevFrame.Step(frame, StartFrame() + _duration);

#include <algorithm>

namespace Ruvadi::Cinematics
{

class ClampedFrameDelta
{
public:
    // The frames since the previous step, less the part past endFrame; negative once the previous step was past it.
    float Step(float frame, float endFrame)
    {
        if (_prevFrame < 0.0f)
            _prevFrame = frame;
        float delta = frame - _prevFrame;
        _prevFrame = frame;
        if (frame > endFrame)
            delta -= frame - endFrame;
        return delta;
    }

private:
    float _prevFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics
