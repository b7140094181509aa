#pragma once
// The frame rate and sleep timeout while AR draws, shared by every AR camera's render wrapper of one runtime
// (Runtime::Extension<ARDisplayOverride>()): the first wrapper that starts drawing saves the application's values,
// each sets the camera feed's frame rate and no sleep, and the last one that stops puts the saved values back. Two
// wrappers drawing at once therefore restore what was set before the first, never the AR values. Main thread only.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Map::AR
{

class ARDisplayOverride
{
public:
    explicit ARDisplayOverride(Engine::Runtime& runtime) : m_runtime(runtime) {}
    ARDisplayOverride(const ARDisplayOverride&) = delete;
    ARDisplayOverride& operator=(const ARDisplayOverride&) = delete;

    void Acquire(int frameRate);
    void Release();
    [[nodiscard]] int Holders() const { return m_holders; }

private:
    Engine::Runtime& m_runtime;
    int m_holders = 0;
    int m_savedFrameRate = 0;
    int m_savedSleepTimeout = 0;
};

} // namespace Ruvadi::Map::AR
