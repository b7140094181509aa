#pragma once
// A face category button of the blend-shape bench: shows its category's panel and hides the other panels beside
// it, so one category panel shows at a time. Main thread only.

#include "engine/Component.h"

#include <string>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::App
{

class FaceCategory final : public Engine::Component
{
public:
    Engine::GameObject* childUIPanel = nullptr; // borrowed from the scene
    std::string faceCategoryString;             // kept as the scene has it; nothing reads it

    void OnFaceCategoryButtonPressed();
};

} // namespace Ruvadi::App
