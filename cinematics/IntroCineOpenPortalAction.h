#pragma once
// The introduction's wait for the player to open the portal: on its first tick it creates the portal tap element
// from its template (beside the actor's object), initialised and hidden, and listens for EvtOpenPortalCompleted;
// _duration frames later it asks the element to show itself; it runs until the tap arrives however long that takes,
// then removes the element and finishes. The element is kept on the authored action (a second playback of the same
// cutscene makes a new element); the authoring tool's save hook clears it, and so does the instance that made it
// when it goes before the tap (a playback cut short), so no element stays on screen. The subscription is the
// running instance's and goes with it, so no tap reaches a gone instance. Without a template nothing could be
// tapped: the action logs an Error and finishes rather than hold the cutscene for ever. In an authoring preview it
// finishes at once. Main thread only.
//
//     auto& open = actionObject.AddComponent<IntroCineOpenPortalAction>();
//     open.openPortalTapPrefab = tapTemplate;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/ChList.h"
#include "engine/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class IPlaybackContext;
struct EvtOpenPortalCompleted;

namespace UI
{
class OpenPortalUI_Tap;
}

class IntroCineOpenPortalAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "IntroCineOpenPortalAction";

    // A template whose object carries an OpenPortalUI_Tap.
    std::shared_ptr<const Engine::ObjectTemplate> openPortalTapPrefab;
    float _angleAmountToComplete = 360.0f;
    std::int32_t _duration = 30;
    std::int32_t _layers = -1;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
    void OnCutsceneSaved() override { ClearDialogReference(); }

    // Destroys the element, when there is one.
    void ClearDialogReference() const;
    // An authoring helper (playback never calls it): the element under parent when there is none, initialised, on
    // the cutscene's layer of _layers.
    void CheckAndCreateOpenPortalUI(Engine::Transform* parent) const;
    // The element while it exists; null otherwise.
    [[nodiscard]] UI::OpenPortalUI_Tap* Element() const;

    class Instance;

private:
    friend class Instance;
    // Made from the template under parent and initialised; null without a template or a tap component on it.
    UI::OpenPortalUI_Tap* CreateElement(Engine::Transform* parent) const;

    // The element a playback makes lives on the authored action, where the authoring tool finds and clears it; it
    // is not authored data.
    mutable Engine::ObjectRef _openPortalUITap;
};

class IntroCineOpenPortalAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const IntroCineOpenPortalAction& action) : AbstractActionInstance(action), m_action(action) {}

    void Fixup(IPlaybackContext& context) override;
    void OpenPortalCompleted(const EvtOpenPortalCompleted& event);

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    // Clears what this instance made on the authored action, when the tap has not done it.
    void OnDispose() override;

private:
    const IntroCineOpenPortalAction& m_action;
    IPlaybackContext* m_ctx = nullptr;
    float m_startFrame = -1.0f;
    float m_lastLineStartFrame = -1.0f;
    bool m_hasCompletedAction = false;
    bool m_madeElement = false;
    Core::ChList m_chList; // the subscription to EvtOpenPortalCompleted
};

} // namespace Ruvadi::Cinematics
