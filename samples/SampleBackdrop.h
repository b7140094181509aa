#pragma once
// What the engine-alone samples of cutscene overlays stand over: a canvas behind everything with a sky above 45 %
// of the screen's height and a ground below it, as a cutscene's scene would be. Main thread only.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

void AddSampleBackdrop(Engine::Runtime& runtime);

} // namespace Ruvadi::App
