#pragma once
// Small components of effect templates. RealtimeParticle runs its object's particle system (children included) on
// real time, so it plays at normal speed while game time is slowed or paused. ObjectPingPong2Points moves its object
// out and back between two local points without end. SpriteSetValue writes its two fields on its sprite
// renderer's own material every frame, so animations of the fields reach the material. TestVfxSpawner places
// instances of the chosen template on a grid five wide for a test scene. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class RealtimeParticle final : public Engine::Component
{
public:
    Engine::ParticleSystem* _particleSystem = nullptr;

    void Awake() override;
    void Update() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class ObjectPingPong2Points final : public Engine::Component
{
public:
    float duration = 1.0f; // seconds of one way
    float xStartPosition = 0.0f;
    float yStartPosition = 0.0f;
    float zStartPosition = 0.0f;
    float xEndPosition = 0.0f;
    float yEndPosition = 0.0f;
    float zEndPosition = 0.0f;
    Engine::Transform* ObjectToTransform = nullptr; // kept for content; nothing reads it
    float initialTime = 0.0f;                       // kept for content; nothing reads it

    void Start() override;
    void OnDestroy() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::TweenHandle m_tween;
};

class SpriteSetValue final : public Engine::Component
{
public:
    Engine::SpriteRenderer* spriteToChange = nullptr;
    float distortionValue = 0.0f;
    std::string materialValueProperty = "_DistortionStrength";
    Engine::Color colorValue = Engine::Color::White();
    std::string materialColorProperty = "_Color";

    void OnEnable() override;
    void Update() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class TestVfxSpawner final : public Engine::Component
{
public:
    std::vector<std::string> m_dropdownOptions; // what the scene's drop-down list shows
    std::vector<std::shared_ptr<Engine::ObjectTemplate>> m_vfxTemplates;
    int _numVfx = 0;
    bool _showTotalParticCount = false;
    std::string _particleCounterText;
    int _totalParticleCount = 0;
    std::vector<Engine::GameObject*> _instances;
    int _selectedIndex = 0;
    int m_placementIndex = 1;
    float _particlesPerFrame = 0.0f;

    void Start() override;
    // The drop-down's selection handler.
    void OnSelected(int index);
    // A new instance of the selected template at (i mod 5 − 2, 0, i div 5), i the placement index.
    void UpdateVfx();
    void IncreaseCharacterCount();
    void DecreaseCharacterCount();
    // Destroys every instance and starts the grid again.
    void Reset();

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Effects
