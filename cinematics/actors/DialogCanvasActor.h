#pragma once
// A canvas of stacked dialogue boxes in a cutscene: each DialogSetting written to it shows one more box (or, when
// an equal setting is already shown, cuts the stack back to it; none empties it). The canvas is a screen overlay,
// or rendered by a target camera object (a camera actor's live camera, handed over by the cutscene). Without a
// canvas template it keeps its settings and shows nothing. The road's observer hears each box it makes
// (`OnDialogueLine`, a flat box) at the start of the next tick, once the canvas has laid it out. Main thread only.
//
//     auto& canvas = cutsceneObject.AddComponent<DialogCanvasActor>();
//     canvas._canvasTemplate = boxCanvasTemplate;
//     instance->Set(Attribute::DialogSetting, std::any(setting));

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/DialogSetting.h"
#include "cinematics/actors/ICameraProvider.h"
#include "cinematics/ui/DialogBoxCanvas.h"
#include "engine/ObjectRef.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

class DialogCanvasActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "DialogCanvasActor";

    std::shared_ptr<const Engine::ObjectTemplate> _canvasTemplate;
    // The camera actor whose live camera renders the canvas when it is no overlay; the main camera when unset.
    const ICameraProvider* _targetCamera = nullptr;
    UI::DialogVerticalAlignment _verticalAlignment = UI::DialogVerticalAlignment::Top;
    bool UseOverlayCanvas = true;

    [[nodiscard]] const ICameraProvider* TargetCamera() const { return _targetCamera; }
    // The target camera actor's live camera, else the engine's main camera; null when there is neither.
    [[nodiscard]] std::shared_ptr<Engine::Camera> GetTargetCamera() const;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;

    // The speaker's shown name: the player's codename for "PlayerAvatar", the id without "BOT_" for bots, else the
    // hero name the id maps to, else the id itself.
    [[nodiscard]] static std::string GetLocalizedSpeakerName(const std::string& speakerId);

    // The canvas template copied under root and set up (null without a template or when it is no canvas).
    static UI::DialogBoxCanvas* CreateCanvas(const DialogCanvasActor& actor, Engine::Transform& root,
                                             const std::shared_ptr<Engine::Camera>& camera,
                                             UI::DialogVerticalAlignment alignment);
    static void ConfigureCanvas(UI::DialogBoxCanvas& canvas, const std::shared_ptr<Engine::Camera>& camera,
                                UI::DialogVerticalAlignment alignment);
    // Boxes matched to settings by position: those beyond the settings go at once, missing ones are made; a
    // change of count asks the canvas for a new layout.
    // The boxes are held by their objects, which go with the canvas.
    static void UpdateDialogBoxesFromSettings(UI::DialogBoxCanvas& canvas, const std::vector<DialogSetting>& settings,
                                              std::vector<Engine::ObjectRef>& boxes);
    // Null when the setting has no box template or the template is no box.
    static UI::DialogBoxUIControl* CreateDialogBox(UI::DialogBoxCanvas& canvas, const DialogSetting& settings);

    class Instance;
};

class DialogCanvasActor::Instance final : public AbstractActorInstance
{
public:
    Instance(const DialogCanvasActor& actor, IPlaybackContext& ctx);

    // Every camera of the playback exists by now: the canvas takes its target camera's live one.
    void Fixup(IPlaybackContext& ctx) override;

    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override;
    // Forgets the boxes (they go with the canvas) and destroys the canvas's object; then the base's.
    void Dispose() override;

    // DialogSetting: the last setting shown, or nothing.
    [[nodiscard]] std::any GetObject(Attribute attribute) const override;
    // Tells the road's observer of the boxes made since the last tick, now that they have their layout.
    void OnTickStart() override;
    // DialogSetting: an equal setting already shown cuts the list back to it, a new one is appended, anything that
    // is no setting empties the list.
    void Set(Attribute attribute, const std::any& value) override;
    using AbstractActorInstance::Set;

    [[nodiscard]] const std::vector<DialogSetting>& Settings() const { return m_dialogSettings; }
    // The shown boxes, oldest first (null for one that could not be made or is gone).
    [[nodiscard]] std::vector<UI::DialogBoxUIControl*> Boxes() const;
    [[nodiscard]] UI::DialogBoxCanvas* Canvas() const;

private:
    const DialogCanvasActor& m_actor;
    std::shared_ptr<Engine::Camera> m_camera;
    Engine::ObjectRef m_canvasObject;
    std::vector<Engine::ObjectRef> m_dialogBoxes;
    std::vector<DialogSetting> m_dialogSettings;
    // Boxes made and not yet reported to the road's observer.
    std::vector<Engine::ObjectRef> m_unreported;
};

} // namespace Ruvadi::Cinematics::Actors
