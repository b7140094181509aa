#pragma once
// What the tutorial manager asks of the tutorial screen: close it (after a completion, a failed completion or a
// clear) and hide or show it without ending the step. The screen's controller implements it; tests give their own.
// Main thread only.

namespace Ruvadi::Progression::Tutorial
{

class ITutorialScreen
{
public:
    virtual ~ITutorialScreen() = default;

    virtual void Cleanup() = 0;
    virtual void HideTutorialUI(bool hide) = 0;
};

} // namespace Ruvadi::Progression::Tutorial
