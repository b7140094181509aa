#pragma once
// Puts the unique tags of a RuntimeTagAttachPoints asset on the attach points of an assembled model, so features
// find a model's hand or head by tag. Main thread only.
//
//     RuntimeTagAttachPointBinder::BindAttachPoints(model.GetTransform(), *attachPointTags);

namespace Ruvadi::Avatar::Mesh
{
class IAttachPointProvider;
}

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Boot::Services
{

class RuntimeTagAttachPoints;

class RuntimeTagAttachPointBinder
{
public:
    RuntimeTagAttachPointBinder() = delete;

    // Each (tag, attach point) the model has gets the tag as a unique tag on that point's object; nothing happens
    // when either is missing.
    static void BindAttachPoints(Avatar::Mesh::IAttachPointProvider* attachPointProvider,
                                 RuntimeTagAttachPoints* runtimeTagAttachPoints);
    // Binds the first attach-point provider on the root object or below it; a warning when there is none.
    static void BindAttachPoints(Engine::Transform* rootTrans, RuntimeTagAttachPoints* runtimeTagAttachPoints);
};

} // namespace Ruvadi::Boot::Services
