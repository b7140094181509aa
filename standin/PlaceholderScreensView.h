#pragma once
// The views of the two screens without content yet, the mission status and the story archive: the stand-in scenes
// "MissionStatus" and "StoryArchive" build their documents (ui/scenes/NAME.layout), and these add a view control
// on each node that shows one of the placeholder controller's elements (the node's name is the element's). The
// scene's UI root registers them. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class PlaceholderScreensView
{
public:
    // Each returns the document, or null (the error logged) when a node is missing.
    static Engine::GameObject* BuildMissionStatus(Engine::Runtime& runtime, Engine::GameObject& document);
    static Engine::GameObject* BuildStoryArchive(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::App
