#pragma once
// Whose model a swappable map actor shows in a map cinematic; the feature that plays the cinematic supplies one
// model per role. Values as the cutscene data stores them.

namespace Ruvadi::Map::Cameras
{

enum class ActorRole
{
    NONE = 0,
    Avatar = 1,
    ChosenCharacter = 2,
};

} // namespace Ruvadi::Map::Cameras
