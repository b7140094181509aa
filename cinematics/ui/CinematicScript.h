#pragma once
// A data asset with the lines of a scripted cinematic: who speaks, what, and the branch each line belongs to,
// together with the cinematic's name and object template. Read by the authoring tools; nothing at run time reads
// it yet.

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics::UI
{

struct CinematicScript
{
    struct Line
    {
        int Index = 0;
        std::string SpeakerId;
        std::string Dialogue;
        int Branch = 0;
    };

    std::vector<Line> Scriptlines;
    std::string Name;
    const Engine::GameObject* Cinematic = nullptr;
};

} // namespace Ruvadi::Cinematics::UI
