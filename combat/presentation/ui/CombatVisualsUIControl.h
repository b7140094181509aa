#pragma once
// The view control of the combat scene's floating interface ("CombatVisuals_Controller.enemy_controller"): each
// time its element names a newly spawned actor it copies the enemy or the player floating template onto that
// actor's visual object (offset above it, on the "Character" layer, scaled down), renames every view control inside
// the copy to this control's id + "." + actor id + "." + the control's own id and registers it, so the copy shows
// the bars of that actor's CharacterHealthSubController. A copy is a child of the actor and goes with it. Engine
// component, placed in the combat scene; main thread only.
//
//     auto& floating = sceneObject.AddComponent<CombatVisualsUIControl>();
//     floating.SetId("CombatVisuals_Controller.enemy_controller");
//     floating.SetTemplates(enemyTemplate, playerTemplate);
//     (void)floating.Register(/*registerFromList*/ false);

#include "combat/presentation/ui/CombatVisualUIData.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/api/UIControlType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Combat::Presentation
{

class CombatVisualsUIControl final : public Engine::Component, public UI::Framework::IUIControl
{
public:
    static constexpr Engine::Vector3 kDefaultEnemyOffset{0.0f, 50.0f, 0.0f};
    static constexpr Engine::Vector3 kDefaultPlayerOffset{0.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 kDefaultScale{0.1f, 0.1f, 0.1f};
    static constexpr const char* kCopyLayer = "Character";

    // Told of every copy placed, after its controls are registered: the actor's id, its combat character's name
    // (the copy's name for an actor without one) and the copy. The app's road prints "hud: bars over ..." from it.
    using PlacedCallback =
        std::function<void(std::int32_t actorId, std::string_view actorName, Engine::GameObject& copy)>;

    CombatVisualsUIControl() = default;

    // The scene template's settings, given before the control registers.
    void SetTemplates(std::shared_ptr<const Engine::ObjectTemplate> enemyFloatingUI,
                      std::shared_ptr<const Engine::ObjectTemplate> playerFloatingUI);
    void SetOffsets(Engine::Vector3 enemyOffset, Engine::Vector3 playerOffset);
    void SetScale(Engine::Vector3 scale) { _scale = scale; }
    void SetUIType(UI::Framework::UIControlType type) { _uiType = type; }
    void SetOnPlaced(PlacedCallback onPlaced) { m_onPlaced = std::move(onPlaced); }

    void Dispose() override;
    [[nodiscard]] std::string OriginalId() override;
    [[nodiscard]] std::string Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    [[nodiscard]] UI::Framework::UIControlType UIType() const override { return _uiType; }
    // Binds to the element of the id and places a copy for an actor it already names. A control without an id
    // binds nothing; a missing element leaves it registered but inert.
    Ruvadi::Core::Result<void> Register(bool registerFromList) override;
    void Unregister() override;
    [[nodiscard]] bool IsRegistered() const override { return _element != nullptr; }
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    void OverrideSetActive(bool shouldOverride, bool active) override;

    [[nodiscard]] const CombatVisualUIData& LastData() const { return _data; }
    [[nodiscard]] int CopiesPlaced() const { return m_copiesPlaced; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void OnCombatActorSpawn();
    void ProcessNewData();
    void ApplyOverrides();
    void DetachFromElement();
    void OnDestroy() override { Unregister(); }

    std::string _id;
    std::shared_ptr<const Engine::ObjectTemplate> _enemyFloatingUI;
    std::shared_ptr<const Engine::ObjectTemplate> _playerFloatingUI;
    Engine::Vector3 _enemyUIOffSet = kDefaultEnemyOffset;
    Engine::Vector3 _playerUIOffset = kDefaultPlayerOffset;
    Engine::Vector3 _scale = kDefaultScale;
    std::shared_ptr<UI::Framework::IUIElement<CombatVisualUIData>> _element;
    CombatVisualUIData _data;
    std::string _originalId;
    bool _shouldOverrideEnabled = false;
    bool _overrideEnableValue = false;
    bool _shouldOverrideSetActive = false;
    bool _overrideActiveValue = false;
    bool m_registeredWithManager = false;
    UI::Framework::UIControlType _uiType{};
    PlacedCallback m_onPlaced;
    int m_copiesPlaced = 0;
};

} // namespace Ruvadi::Combat::Presentation
