#pragma once
// An invisible point in a cutscene: no scene object, only a position that actions move to or look at. Main thread
// only.

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "engine/Vector3.h"

#include <any>
#include <memory>

namespace Ruvadi::Cinematics::Actors
{

class VirtualActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "VirtualActor";

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;

    class Instance;
};

class VirtualActor::Instance final : public AbstractActorInstance
{
public:
    explicit Instance(const VirtualActor& actor);

    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return nullptr; }
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute attribute) const override;
    using AbstractActorInstance::Set;
    void Set(Attribute attribute, Engine::Vector3 value) override;

private:
    Engine::Vector3 m_pos;
};

} // namespace Ruvadi::Cinematics::Actors
