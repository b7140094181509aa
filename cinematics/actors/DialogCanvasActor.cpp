/*
 * Shows a cutscene's dialog lines as boxes on a canvas under the playback root. The instance makes
 * the canvas when it is constructed and gives it its final camera in Fixup. Set keeps the list of
 * settings and has the boxes brought in line with it; settings and boxes belong together by index,
 * which the code must preserve. New boxes wait in a list until OnTickStart tells the player's
 * observer about them, and Dispose destroys the canvas.
 */
#include "cinematics/actors/DialogCanvasActor.h"

#include "cinematics/CutscenePlayer.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <string_view>
#include <utility>

namespace Ruvadi::Cinematics::Actors
{

namespace
{

std::string WithoutBotMarkers(std::string id)
{
    static constexpr std::string_view kBot = "BOT_";
    // The search goes on from the place of the erasure, so markers in a row are all found:
    // "BOT_BOT_7" becomes "BOT_7", then "7". Each round shortens the string, so the loop ends.
    for (auto at = id.find(kBot); at != std::string::npos; at = id.find(kBot, at))
        id.erase(at, kBot.size());
    return id;
}

UI::DialogHorizontalAlignment HorizontalOf(DialogTextAlignment alignment)
{
    // Converted by number, so both enums must keep the same values for the same sides. Reordering
    // one would misplace boxes without any compile error.
    return static_cast<UI::DialogHorizontalAlignment>(static_cast<int>(alignment));
}

} // namespace

std::shared_ptr<Engine::Camera> DialogCanvasActor::GetTargetCamera() const
{
    // A target actor whose camera does not exist yet gives null here, and the main camera stands
    // in until Fixup asks again.
    if (_targetCamera != nullptr)
        if (Engine::Camera* live = _targetCamera->GetForegroundCamera())
            return live->Owner().GetComponentShared<Engine::Camera>();
    Engine::Camera* main = Engine::Camera::Main(Owner().GetRuntime());
    return main != nullptr ? main->Owner().GetComponentShared<Engine::Camera>() : nullptr;
}

std::unique_ptr<AbstractActorInstance> DialogCanvasActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

std::string DialogCanvasActor::GetLocalizedSpeakerName(const std::string& speakerId)
{
    using Ruvadi::UI::Framework::CharacterFieldEnum;
    using Ruvadi::UI::Framework::ITextManager;
    // Get: without a registered text system (a sample, a tool) the standalone one keys and resolves the name.
    ITextManager* registered = Core::Singleton<ITextManager>::Get();
    // These special cases hold only with a registered text system. With the standalone one,
    // "PlayerAvatar" and bot ids are looked up in the tables like other ids.
    if (registered != nullptr)
    {
        // The player's and the bots' names do not depend on the tables being there.
        if (speakerId == "PlayerAvatar")
        {
            std::string codename;
            if (!registered->GetPlayerFieldValue(Ruvadi::UI::Framework::PlayerFieldEnum::Codename, codename))
                return "Player";
            return codename;
        }
        if (speakerId.find("BOT_") != std::string::npos)
            return WithoutBotMarkers(speakerId);
    }
    ITextManager& texts = registered != nullptr ? *registered : Ruvadi::UI::Framework::Text::TextManager::Instance();
    const std::string key = texts.GetCharacterTextValueKey(CharacterFieldEnum::HeroName, speakerId);
    std::string shown;
    // A speaker without a text entry is shown by its id, so the name is not left blank.
    return texts.TryResolveString(key, shown) ? shown : speakerId;
}

UI::DialogBoxCanvas* DialogCanvasActor::CreateCanvas(const DialogCanvasActor& actor, Engine::Transform& root,
                                                     const std::shared_ptr<Engine::Camera>& camera,
                                                     UI::DialogVerticalAlignment alignment)
{
    if (actor._canvasTemplate == nullptr)
        return nullptr;
    Engine::GameObject& made = actor._canvasTemplate->Instantiate(root.Owner().GetRuntime(), &root);
    UI::DialogBoxCanvas* canvas = made.GetComponent<UI::DialogBoxCanvas>();
    if (canvas == nullptr)
        canvas = UI::DialogBoxCanvas::Attach(made);
    // An overlay canvas is drawn straight onto the screen, so it is given no camera.
    if (canvas != nullptr)
        ConfigureCanvas(*canvas, actor.UseOverlayCanvas ? nullptr : camera, alignment);
    return canvas;
}

void DialogCanvasActor::ConfigureCanvas(UI::DialogBoxCanvas& canvas, const std::shared_ptr<Engine::Camera>& camera,
                                        UI::DialogVerticalAlignment alignment)
{
    canvas.SetCamera(camera);
    canvas.SetVerticalAlignment(alignment);
}

void DialogCanvasActor::UpdateDialogBoxesFromSettings(UI::DialogBoxCanvas& canvas,
                                                      const std::vector<DialogSetting>& settings,
                                                      std::vector<Engine::ObjectRef>& boxes)
{
    // Only the counts are compared, so the settings that both lists cover must be unchanged. Set
    // keeps to this by cutting the list or adding at its end. With three boxes, one setting
    // removes boxes 1 and 2, while four settings make only box 3.
    if (settings.size() < boxes.size())
    {
        for (std::size_t i = settings.size(); i < boxes.size(); ++i)
            if (Engine::GameObject* box = boxes[i].Get())
            {
                // Out of the stack at once, so the next layout no longer counts it; the object goes with the frame.
                box->GetTransform().SetParent(nullptr);
                box->GetRuntime().Destroy(*box);
            }
        boxes.resize(settings.size());
    }
    else if (settings.size() > boxes.size())
    {
        // A setting whose box could not be made keeps its place with none, so positions stay matched.
        for (std::size_t i = boxes.size(); i < settings.size(); ++i)
        {
            UI::DialogBoxUIControl* box = CreateDialogBox(canvas, settings[i]);
            boxes.emplace_back(box != nullptr ? &box->Owner() : nullptr);
        }
    }
    else
        return;
    canvas.RequestRebuildLayout();
}

UI::DialogBoxUIControl* DialogCanvasActor::CreateDialogBox(UI::DialogBoxCanvas& canvas, const DialogSetting& settings)
{
    if (settings.Template == nullptr)
        return nullptr;
    UI::DialogBoxUIControl* box = nullptr;
    // An automatic box joins the canvas's vertical stack, and its setting chooses only the side. A
    // manual box is placed by its own anchor and offset, and its alignment is not used.
    if (settings.UseAutomaticVerticalLayout)
    {
        box = canvas.AddChild(*settings.Template);
        if (box != nullptr)
            (void)box->SetHorizontalAlignment(HorizontalOf(settings.Alignment));
    }
    else
        box = canvas.AddChildAbsolute(*settings.Template, settings.ManualAnchor,
                                      Engine::Vector3{settings.Offset.x, settings.Offset.y, 0.0f});
    if (box == nullptr)
        return nullptr;
    box->SetLocalizedText(settings.Text);
    box->SetSpeaker(GetLocalizedSpeakerName(settings.SpeakerId));
    // Without a speaker the setting's flag alone decides on the tail. With one, a wanted tail is
    // aimed using the speaker's position and direction as well as the main camera, and an unwanted
    // one is switched off.
    if (!settings.HasSpeaker)
        box->SetUseDialogBoxTail(settings.UseDialogBoxTail);
    else if (settings.UseDialogBoxTail)
        box->SetTailPositionDelayed(settings.SpeakerPos, settings.SpeakerForward,
                                    Engine::Camera::Main(canvas.Owner().GetRuntime()));
    else
        box->SetUseDialogBoxTail(false);
    return box;
}

DialogCanvasActor::Instance::Instance(const DialogCanvasActor& actor, IPlaybackContext& ctx)
    : AbstractActorInstance(actor), m_actor(actor), m_camera(actor.UseOverlayCanvas ? nullptr : actor.GetTargetCamera())
{
    // A simulation makes no canvas. Set still keeps the settings, so GetObject answers as in a
    // real playback although nothing is shown.
    if (ctx.IsSimulation() || ctx.Root() == nullptr)
        return;
    if (UI::DialogBoxCanvas* canvas = CreateCanvas(actor, *ctx.Root(), m_camera, actor._verticalAlignment))
        m_canvasObject = &canvas->Owner();
}

void DialogCanvasActor::Instance::Fixup(IPlaybackContext& ctx)
{
    AbstractActorInstance::Fixup(ctx);
    // A camera actor later in the list made its camera after this canvas was made.
    if (m_actor.UseOverlayCanvas || m_actor._targetCamera == nullptr)
        return;
    m_camera = m_actor.GetTargetCamera();
    if (UI::DialogBoxCanvas* canvas = Canvas())
        ConfigureCanvas(*canvas, m_camera, m_actor._verticalAlignment);
}

UI::DialogBoxCanvas* DialogCanvasActor::Instance::Canvas() const
{
    Engine::GameObject* object = m_canvasObject.Get();
    return object != nullptr ? object->GetComponent<UI::DialogBoxCanvas>() : nullptr;
}

std::vector<UI::DialogBoxUIControl*> DialogCanvasActor::Instance::Boxes() const
{
    std::vector<UI::DialogBoxUIControl*> boxes;
    // A setting without a box, or with one already destroyed, yields null and is not left out, so
    // that indices still match the settings.
    for (const Engine::ObjectRef& box : m_dialogBoxes)
        boxes.push_back(box.Get() != nullptr ? box.Get()->GetComponent<UI::DialogBoxUIControl>() : nullptr);
    return boxes;
}

Engine::GameObject* DialogCanvasActor::Instance::GetRootGameObject() const
{
    return m_canvasObject.Get();
}

void DialogCanvasActor::Instance::Dispose()
{
    m_dialogBoxes.clear();
    if (Engine::GameObject* object = m_canvasObject.Get())
        object->GetRuntime().Destroy(*object);
    // Emptied so that a second Dispose finds no object to destroy and Canvas() gives null from
    // here on.
    m_canvasObject = {};
    AbstractActorInstance::Dispose();
}

std::any DialogCanvasActor::Instance::GetObject(Attribute attribute) const
{
    if (attribute != Attribute::DialogSetting || m_dialogSettings.empty())
        return {};
    // The last setting stands for the current state. Passing it back to Set finds it at the end of
    // the list and changes nothing, and passing back the empty value returned when there are no
    // settings clears the list.
    return m_dialogSettings.back();
}

void DialogCanvasActor::Instance::Set(Attribute attribute, const std::any& value)
{
    if (attribute != Attribute::DialogSetting)
        return;
    // The pointer form of any_cast gives null instead of throwing, so an empty value or one of
    // another type takes the else branch and clears all lines.
    if (const auto* setting = std::any_cast<DialogSetting>(&value))
    {
        bool shown = false;
        // A setting already in the list means a step back to it. With A, B and C shown, setting A
        // cuts the list to one and B and C disappear; setting C changes nothing; a new D is added
        // after C. Two equal settings are therefore not shown together.
        for (std::size_t i = 0; i < m_dialogSettings.size(); ++i)
            if (m_dialogSettings[i] == *setting)
            {
                m_dialogSettings.resize(i + 1);
                shown = true;
                break;
            }
        if (!shown)
            m_dialogSettings.push_back(*setting);
    }
    else
        m_dialogSettings.clear();
    if (UI::DialogBoxCanvas* canvas = Canvas())
    {
        // The old count marks where new boxes begin: going from two to three queues index 2. After
        // a removal the old count is above the new size, so the loop does not run.
        const std::size_t before = m_dialogBoxes.size();
        UpdateDialogBoxesFromSettings(*canvas, m_dialogSettings, m_dialogBoxes);
        for (std::size_t i = before; i < m_dialogBoxes.size(); ++i)
            if (m_dialogBoxes[i].Get() != nullptr)
                m_unreported.push_back(m_dialogBoxes[i]);
    }
}

void DialogCanvasActor::Instance::OnTickStart()
{
    ICutscenePlayerObserver* observer = CutscenePlayer::Observer();
    // Emptied before the observer is checked, so lines shown while nobody listens are dropped and
    // not told to a later observer. Working on the moved list also means that a Set made from
    // within OnDialogueLine queues its box for the next tick and does not disturb this loop.
    const auto unreported = std::exchange(m_unreported, {});
    if (observer == nullptr)
        return;
    const UI::DialogBoxCanvas* canvas = Canvas();
    const Engine::Canvas* drawn = canvas != nullptr ? canvas->OwnCanvas() : nullptr;
    // The corners of an overlay canvas are already in screen pixels, so the conversion below gets
    // no camera for it.
    const Engine::Camera* camera = drawn != nullptr && drawn->RenderMode() != Engine::RenderMode::ScreenSpaceOverlay
                                       ? drawn->WorldCamera()
                                       : nullptr;
    const Cutscene* cutscene = m_actor.OwningCutscene();
    for (const Engine::ObjectRef& held : unreported)
    {
        const Engine::GameObject* object = held.Get();
        const auto* box = object != nullptr ? object->GetComponent<UI::DialogBoxUIControl>() : nullptr;
        // A box destroyed or hidden since it was queued is passed over for good, as the queue is
        // already empty.
        if (box == nullptr || !object->ActiveInHierarchy())
            continue;
        DialogueLineShown line;
        line.CutsceneId = cutscene != nullptr ? cutscene->Name() : std::string();
        line.Speaker = box->Speaker();
        line.Text = box->Text();
        if (const Engine::RectTransform* rect = Engine::RectTransform::Of(*object))
        {
            // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 50) and
            // (300, 150) give (200, 100).
            const auto corners = rect->GetWorldCorners();
            line.ScreenCentre =
                Engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
        }
        line.ScreenSpace = true;
        observer->OnDialogueLine(line);
    }
}

} // namespace Ruvadi::Cinematics::Actors
