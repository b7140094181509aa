#pragma once
// Runs an authored audio action list for a source transform, through the sound handler of the most recently active
// audio receiver: the player installed under AudioActionListExtension::IPlayer (the sound engine once it is in; the
// app installs a recording stand-in until then). A missing list, source or player plays nothing. Main thread only.
//
//     AudioActionListExtension::Execute(&action.Actions(), src, nullptr);

#include "cinematics/api/AudioActionList.h"
#include "core/Singleton.h"

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class AudioActionListExtension
{
public:
    // What plays a list for a source: the sound handler of the most recently active audio receiver.
    class IPlayer
    {
    public:
        virtual ~IPlayer() = default;
        // location: the object the sounds are placed at, none to place them at the source.
        virtual void Execute(const AudioActionList& list, Engine::Transform& source, Engine::GameObject* location) = 0;
    };

    static void Execute(const AudioActionList* list, Engine::Transform* source, Engine::GameObject* location = nullptr)
    {
        if (list == nullptr || source == nullptr)
            return;
        if (auto* player = Core::Singleton<IPlayer>::Get()) // none: a build without sound
            player->Execute(*list, *source, location);
    }
};

} // namespace Ruvadi::Cinematics
