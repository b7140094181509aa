/*
 * Drives particle systems, transforms, materials and test instances from component callbacks. The
 * first three components find or create what they drive in Awake, Start or OnEnable, and the two
 * with an Update test the kept pointer for null and destruction before they use it. The spawner
 * acts on calls from its scene instead and keeps raw pointers to what it made until Reset. Clone
 * leaves run-time state behind, which a copy builds in its own callbacks.
 */
#include "animation/effects/SmallEffects.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"

namespace Ruvadi::Animation::Effects
{

void RealtimeParticle::Awake()
{
    _particleSystem = Owner().GetComponent<Engine::ParticleSystem>();
}

void RealtimeParticle::Update()
{
    // The engine's particle step advances these systems by the frame's real duration from now on, without a
    // restart: the same as stepping them here, and never twice in a frame.
    if (_particleSystem == nullptr || _particleSystem->IsDestroyed())
        return;
    // The children are looked up again in every frame, so a system added later gets the flag too,
    // and an inactive one has it before it is switched on.
    for (Engine::ParticleSystem* system :
         _particleSystem->Owner().GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes))
        system->Main.UseUnscaledTime = true;
}

std::shared_ptr<Engine::Component> RealtimeParticle::Clone() const
{
    return std::make_shared<RealtimeParticle>();
}

void ObjectPingPong2Points::Start()
{
    Engine::Transform& self = Owner().GetTransform();
    const Engine::Vector3 start{xStartPosition, yStartPosition, zStartPosition};
    const Engine::Vector3 end{xEndPosition, yEndPosition, zEndPosition};
    // Written directly as well, so the object stands at its start before the tween takes its first
    // step.
    self.LocalPosition = start;
    auto& tweens = GetRuntime().Extension<Engine::RuntimeTweens>().Library();
    // A yoyo loop plays one way per duration: with 2 seconds the object is back at its start after
    // 4.
    m_tween = Engine::LocalMove(tweens, self, end, duration).From(start).SetLoops(-1, Engine::LoopType::Yoyo);
}

void ObjectPingPong2Points::OnDestroy()
{
    // An endless loop does not finish by itself; left alive, it would go on writing to the
    // transform of a destroyed object.
    if (m_tween.IsActive())
        m_tween.Kill();
}

std::shared_ptr<Engine::Component> ObjectPingPong2Points::Clone() const
{
    // m_tween stays behind, so the copy's OnDestroy cannot end the original's movement.
    auto copy = std::make_shared<ObjectPingPong2Points>();
    copy->duration = duration;
    copy->xStartPosition = xStartPosition;
    copy->yStartPosition = yStartPosition;
    copy->zStartPosition = zStartPosition;
    copy->xEndPosition = xEndPosition;
    copy->yEndPosition = yEndPosition;
    copy->zEndPosition = zEndPosition;
    return copy;
}

void SpriteSetValue::OnEnable()
{
    // Looked up at each enable, which overwrites a renderer assigned to the field beforehand.
    spriteToChange = Owner().GetComponent<Engine::SpriteRenderer>();
}

void SpriteSetValue::Update()
{
    if (spriteToChange == nullptr || spriteToChange->IsDestroyed())
        return;
    const auto& materials = spriteToChange->Materials();
    // Just the first material is written; further ones keep their values.
    if (materials.empty() || materials.front() == nullptr)
        return;
    materials.front()->SetFloat(materialValueProperty, distortionValue);
    materials.front()->SetColor(materialColorProperty, colorValue);
}

std::shared_ptr<Engine::Component> SpriteSetValue::Clone() const
{
    // spriteToChange is not copied, as it points at the original's renderer; OnEnable finds the
    // copy's own.
    auto copy = std::make_shared<SpriteSetValue>();
    copy->distortionValue = distortionValue;
    copy->materialValueProperty = materialValueProperty;
    copy->colorValue = colorValue;
    copy->materialColorProperty = materialColorProperty;
    return copy;
}

void TestVfxSpawner::Start()
{
    m_dropdownOptions.clear();
    // A null template still gets an entry, with an empty name, so that an index in the list stays
    // equal to its template's index.
    for (const auto& effect : m_vfxTemplates)
        m_dropdownOptions.push_back(effect != nullptr ? effect->Name() : std::string());
    m_placementIndex = 1;
}

void TestVfxSpawner::OnSelected(int index)
{
    _selectedIndex = index;
    UpdateVfx();
}

void TestVfxSpawner::UpdateVfx()
{
    // An index out of range or a null template returns before the placement index moves, so it
    // leaves no gap in the grid.
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(m_vfxTemplates.size()) ||
        m_vfxTemplates[static_cast<std::size_t>(_selectedIndex)] == nullptr)
        return;
    const int i = m_placementIndex;
    // i = 1 gives (-1, 0, 0), i = 4 gives (2, 0, 0), and i = 5 opens the next row at (-2, 0, 1).
    const Engine::Vector3 at{static_cast<float>(i % 5 - 2), 0.0f, static_cast<float>(i / 5)};
    Engine::GameObject& made = m_vfxTemplates[static_cast<std::size_t>(_selectedIndex)]->Instantiate(
        GetRuntime(), at, Engine::Quaternion::Identity(), nullptr);
    _instances.push_back(&made);
    _totalParticleCount = 0;
    ++m_placementIndex;
}

void TestVfxSpawner::IncreaseCharacterCount()
{
    ++_numVfx;
    UpdateVfx();
}

void TestVfxSpawner::DecreaseCharacterCount()
{
    --_numVfx;
    UpdateVfx();
}

void TestVfxSpawner::Reset()
{
    // An instance may have been destroyed elsewhere, so the runtime is asked about the bare
    // pointer before anything is read through it.
    for (Engine::GameObject* instance : _instances)
        if (GetRuntime().Owns(instance) && !instance->IsDestroyed())
            GetRuntime().Destroy(*instance);
    _instances.clear();
    m_placementIndex = 1;
    _particlesPerFrame = 0.0f;
    _totalParticleCount = 0;
}

std::shared_ptr<Engine::Component> TestVfxSpawner::Clone() const
{
    // _instances is left out, so a copy's Reset does not destroy what the original made.
    auto copy = std::make_shared<TestVfxSpawner>();
    copy->m_vfxTemplates = m_vfxTemplates;
    copy->_numVfx = _numVfx;
    copy->_showTotalParticCount = _showTotalParticCount;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
