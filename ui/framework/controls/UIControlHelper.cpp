/*
 * Serves the UI controls with ids, element records, answers to information requests and picture
 * downloads. Answers to control requests are delayed through the UI manager and look the control
 * up again when they run, since it may have gone by then. A download is a routine on the frame
 * loop's object that shares a State with the optional handle; whichever side ends it first empties
 * the State, and the other finds nothing left to do. StartTextureDownload is the common path, and
 * its two callers differ in whether they keep a handle.
 */
#include "ui/framework/controls/UIControlHelper.h"

#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/constants/UIConst.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureRequest.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controls/IUIWebSettings.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"

#include <cctype>
#include <exception>
#include <utility>

namespace Ruvadi::UI::Framework
{

namespace
{

using Core::Constants::UIConst;

// A control that is an engine component and has been destroyed reads as gone, even while a handle keeps it.
IUIControl* LiveControl(const std::weak_ptr<IUIControl>& control)
{
    // The strong handle lasts only for this call, so the returned pointer is borrowed: use it at
    // once and do not store it.
    const auto held = control.lock();
    if (held == nullptr)
        return nullptr;
    // The interface does not derive from Component, so the cast looks at the whole object. A
    // control that is no component counts as live for as long as its memory does.
    if (const auto* component = dynamic_cast<const Engine::Component*>(held.get());
        component != nullptr && component->IsDestroyed())
        return nullptr;
    return held.get();
}

// Picture downloads go over TLS only: any other scheme (http, file, ...) is refused before anything is requested.
bool IsHttpsUrl(std::string_view url)
{
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size())
        return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i])
            return false;
    return true;
}

// Keeps the downloaded sprite for as long as its image's object lives: the image only borrows the sprite it shows.
class DownloadedSprite final : public Engine::Component
{
public:
    std::shared_ptr<Engine::Sprite> Sprite;
};

// The routine host beside the frame loop's own component, on its persistent object; null when the loop has none.
Engine::RoutineHost* DownloadHost()
{
    auto* loop = Core::Singleton<Core::IUpdateManager>::Get(); // Get: a run without the frame loop cannot download
    if (loop == nullptr)
        return nullptr;
    auto& mono = loop->GetMonoBehavior();
    if (mono.IsDestroyed())
        return nullptr;
    auto& object = mono.Owner();
    // A host already on the object is reused, so downloads share one; it is added by the first
    // download that needs it.
    if (auto* host = object.GetComponent<Engine::RoutineHost>())
        return host;
    return &object.AddComponent<Engine::RoutineHost>();
}

void Apply(Engine::Image& image, const std::shared_ptr<Engine::Texture2D>& texture)
{
    // One keeper per object is enough: a later download replaces the sprite held by the earlier
    // one.
    auto* keeper = image.Owner().GetComponent<DownloadedSprite>();
    if (keeper == nullptr)
        keeper = &image.Owner().AddComponent<DownloadedSprite>();
    // The image receives a raw pointer, so the keeper has to own the sprite first. The two steps
    // belong together, since this assignment gives up the keeper's hold on the previous sprite.
    keeper->Sprite = UIControlHelper::GetSpriteFromTexture2D(texture);
    image.SetSprite(keeper->Sprite.get());
}

} // namespace

const Core::LogGroup& UIControlHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.ui_control_helper", Core::LogLevel::Error);
    return s_log;
}

std::string UIControlHelper::CharacterControlId(std::string_view characterId, std::string_view originalId)
{
    // Character "hero" and original id "Portrait" give the controller id followed by
    // ".hero_Portrait". The last separator is an underscore, unlike the dots of the other ids.
    std::string id(UIConst::CharacterControllerId);
    id += '.';
    id += characterId;
    id += '_';
    id += originalId;
    return id;
}

std::string UIControlHelper::GetUIControlIdInList(IUIControl& uiControl, int index,
                                                  std::string_view subControllerPrefix, std::string_view defaultId,
                                                  const std::vector<std::string>* idList)
{
    // Builds on the original id, not the current one: a control reused for another row would
    // otherwise collect a further prefix with each rewrite.
    const std::string originalId = uiControl.OriginalId();
    // With default id "Menu", prefix "Row", index 2 and original id "Title" this gives
    // "Menu.Row2.Title". It is also the fallback for a Character control whose list cannot supply
    // an id.
    std::string id(defaultId);
    id += '.';
    id += subControllerPrefix;
    id += std::to_string(index);
    id += '.';
    id += originalId;
    if (uiControl.UIType() != UIControlType::Character)
        return id;
    if (idList == nullptr)
    {
        Log().Error("UI Control {0} is tagged as Character but charIdList is null.", uiControl.Id());
        return id;
    }
    // The list entry replaces the whole generic id: with two ids, index 1 picks the second, while
    // -1 or 2 logs an error and returns the generic form.
    if (index >= 0 && static_cast<std::size_t>(index) < idList->size())
        return CharacterControlId((*idList)[static_cast<std::size_t>(index)], originalId);
    Log().Error("Id list has count {0} and the index selected is {1}. Could not retrieve the correct id in list.",
                idList->size(), index);
    return id;
}

std::string UIControlHelper::GenerateUIControlIdForSubController(IUIControl& uiControl,
                                                                 std::string_view subControllerId,
                                                                 std::string_view defaultId)
{
    const std::string originalId = uiControl.OriginalId();
    // For a Character control the sub-controller's id is taken as the character id, and defaultId
    // plays no part.
    if (uiControl.UIType() == UIControlType::Character)
        return CharacterControlId(subControllerId, originalId);
    std::string id(defaultId);
    id += '.';
    id += subControllerId;
    id += '.';
    id += originalId;
    return id;
}

const Protos::Gmt::UIElementProto* UIControlHelper::GetUIElementProto(std::string_view id)
{
    // A registered index has the last word: when it finds nothing, the templates are not walked as
    // well.
    if (const auto* index = Core::Singleton<IUIElementProtoIndex>::Get()) // Get: without the index, the walk
        return index->Find(id);
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: before the templates, no record
    return templates != nullptr ? UIElementProtoIndex::Walk(*templates, id) : nullptr;
}

std::shared_ptr<Engine::Sprite>
UIControlHelper::GetSpriteFromTexture2D(const std::shared_ptr<Engine::Texture2D>& texture)
{
    // No texture gives no sprite, so a caller has to expect null.
    if (texture == nullptr)
        return nullptr;
    return Engine::Sprite::FromTexture(texture->Name(), texture);
}

void UIControlHelper::InvokeUIControlInfoCallback(const EvtUIControlInfoRequest& evt, const std::string& id,
                                                  std::weak_ptr<IUIControl> uiControl, Engine::GameObject& go,
                                                  Engine::Camera* cam)
{
    auto& ui = Core::Singleton<IUIManager>::Require();
    // The action runs after this function has returned, so it carries its own copies of the event
    // and the id. Control and camera are held weakly, so waiting does not prolong the life of
    // either.
    ui.InvokeActionOnUIControlOnDelay(
        evt.AnswerDelay(),
        [evt, id, control = std::move(uiControl), object = &go, camera = Engine::MakeWeakRef(cam)]()
        {
            // The object is the control's own: while the control lives, so does it.
            IUIControl* live = LiveControl(control);
            UIControlHelper::UIControlInfoCallback(evt, id, live, live != nullptr ? object : nullptr, camera.Get());
        });
}

void UIControlHelper::UIControlInfoCallback(const EvtUIControlInfoRequest& evt, const std::string& id,
                                            IUIControl* uiControl, Engine::GameObject* go, Engine::Camera* cam)
{
    // A control that went during the delay ends here: the error is logged and the requester gets
    // no answer.
    if (uiControl == nullptr || go == nullptr)
    {
        Log().Error("UI control with id {0} is null!", id);
        return;
    }
    // A missing camera is only worth a warning here and the callback still runs with null, whereas
    // InvokeGameObjectInfoCallback gives up without answering.
    if (cam == nullptr)
        Log().Warning("World Camera for canvas on element with id {0} could not be found.", id);
    // The pulse highlight belongs to the screens' components; a control without one answers with none.
    Engine::Component* pulse = nullptr;
    if (evt.UIInfoUpdateCallback)
        evt.UIInfoUpdateCallback(id, uiControl, *go, cam, pulse);
}

void UIControlHelper::InvokeGameObjectInfoCallback(const EvtUIControlInfoRequest& evt, const std::string& entityId,
                                                   Engine::GameObject& go, Engine::Camera* cam)
{
    if (cam == nullptr)
    {
        Log().Error("World Camera could not be found.");
        return;
    }
    // The control argument is null because the answer is about a plain scene object; a callback
    // that serves both kinds has to allow for that.
    if (evt.UIInfoUpdateCallback)
        evt.UIInfoUpdateCallback(entityId, nullptr, go, cam, nullptr);
}

// What a download's handle and its routine share. The routine keeps it until it ends; the handle empties it.
struct TextureDownload::State
{
    // Kept apart from the request, so the handle can still report the address after the request
    // has gone.
    std::string Url;
    std::unique_ptr<Engine::TextureRequest> Request;
    UIControlHelper::TextureDownloadCompletion OnDone;
    bool Done = false;

    // May run several times, from the handle, the routine or the routine's second callback; a
    // repeat finds everything already empty.
    void End()
    {
        Done = true;
        OnDone = nullptr;
        Request.reset(); // ends the transfer: its completion is dropped with it
    }
};

TextureDownload::TextureDownload(std::shared_ptr<State> state) : m_state(std::move(state)) {}

// Only the transfer ends here. The routine may still hold the State, sees the empty Request at its
// next step and finishes.
TextureDownload::~TextureDownload()
{
    Cancel();
}

void TextureDownload::Cancel()
{
    if (m_state != nullptr)
        m_state->End();
}

bool TextureDownload::IsDone() const
{
    // A handle built without a State reads as done, and its Url is the empty text.
    return m_state == nullptr || m_state->Done;
}

const std::string& TextureDownload::Url() const
{
    // The function returns a reference, so the empty text needs static storage; a local would
    // dangle.
    static const std::string s_none;
    return m_state != nullptr ? m_state->Url : s_none;
}

namespace
{

// Starts the download's routine; the routine owns the state, the caller may keep it to end the download.
Core::Result<std::shared_ptr<TextureDownload::State>>
StartTextureDownload(std::string url, UIControlHelper::TextureDownloadCompletion onDone)
{
    using Failure = Core::Result<std::shared_ptr<TextureDownload::State>>;
    // Checked before the host is looked up or a request is built, so a refused address leaves
    // nothing behind.
    if (!IsHttpsUrl(url))
        return Failure::Fail(Core::ErrorCode::InvalidInput, "only https addresses are fetched");
    auto* host = DownloadHost();
    if (host == nullptr)
        return Failure::Fail(Core::ErrorCode::Unsupported, "no frame loop to run the download");
    auto state = std::make_shared<TextureDownload::State>();
    // Copied before the address is moved into the request below.
    state->Url = url;
    state->OnDone = std::move(onDone);
    state->Request = Engine::TextureRequest::Get(std::move(url));
    // These defaults hold when no web settings are registered; otherwise both limits are replaced
    // together.
    std::size_t maxBytes = IUIWebSettings::kDefaultMaxResponseBytes;
    long timeoutSeconds = IUIWebSettings::kDefaultTimeoutSeconds;
    if (const auto* settings = Core::Singleton<IUIWebSettings>::Get()) // Get: none, the system's roots
    {
        // An empty file name leaves the request's certificate setup as it is.
        if (auto caFile = settings->TrustedCaFile(); !caFile.empty())
            state->Request->SetCaCertificateFile(std::move(caFile));
        maxBytes = settings->MaxResponseBytes();
        timeoutSeconds = settings->TimeoutSeconds();
    }
    state->Request->SetMaxResponseBytes(maxBytes);
    state->Request->SetTimeoutSeconds(timeoutSeconds);
    // The routine runs in two steps: the first sends the request and waits, the second delivers
    // the result. The sent flag lives inside the lambda between the steps, which is why the lambda
    // is mutable.
    const auto id = host->StartRoutine(
        [state, runtime = &host->GetRuntime(), sent = false]() mutable
        {
            // Tested at both steps: the handle may cancel before the request is sent or while it
            // is under way.
            if (state->Request == nullptr)
                return Engine::RoutineWait::Finish(); // cancelled
            if (!sent)
            {
                sent = true;
                state->Request->Send(*runtime, {});
                // The wait also ends when the Request disappears; otherwise the routine of a
                // cancelled download would never wake to finish.
                return Engine::RoutineWait::Until([state]()
                                                  { return state->Request == nullptr || state->Request->IsDone(); });
            }
            // Taken out first: the completion may drop the handle, or start the requester's next download.
            const std::unique_ptr<Engine::TextureRequest> request = std::move(state->Request);
            const UIControlHelper::TextureDownloadCompletion done = std::move(state->OnDone);
            // Marks the download done before the completion runs, so IsDone is already true inside
            // it and a Cancel from there has nothing left to drop. The request stays readable
            // through the local that now owns it.
            state->End();
            if (!done)
                return Engine::RoutineWait::Finish();
            // Exceptions from the completion are logged and stop here, so they do not escape into
            // the host that runs the routine.
            try
            {
                done(*request);
            }
            catch (const std::exception& e)
            {
                UIControlHelper::Log().Error("The completion of the download of {0} failed: {1}", request->Url(),
                                             e.what());
            }
            catch (...)
            {
                UIControlHelper::Log().Error("The completion of the download of {0} failed", request->Url());
            }
            return Engine::RoutineWait::Finish();
        },
        [weak = std::weak_ptr<TextureDownload::State>(state)]()
        {
            // The State is held weakly here, so this callback does not keep it alive; if it has
            // already gone there is nothing to end.
            if (auto abandoned = weak.lock())
                abandoned->End();
        });
    if (id == Engine::RoutineHost::kRefused)
        return Failure::Fail(Core::ErrorCode::Unsupported, "no frame loop to run the download");
    return Failure::Ok(std::move(state));
}

} // namespace

Core::Result<std::unique_ptr<TextureDownload>> UIControlHelper::DownloadTexture(std::string url,
                                                                                TextureDownloadCompletion onDone)
{
    auto started = StartTextureDownload(std::move(url), std::move(onDone));
    // The two Result types differ, so the error's code and message are carried over by hand.
    if (!started)
        return Core::Result<std::unique_ptr<TextureDownload>>::Fail(started.Error().Code, started.Error().Message);
    // From here the handle decides: a caller that discards the result destroys it and so cancels
    // the download at once.
    return Core::Result<std::unique_ptr<TextureDownload>>::Ok(std::make_unique<TextureDownload>(std::move(*started)));
}

void UIControlHelper::DownloadAndApplyTexture(std::string url, Engine::Image& image)
{
    // No handle is kept: the download runs to its end, and the image is held weakly.
    auto started =
        StartTextureDownload(url,
                             [target = Engine::MakeWeakRef(&image)](const Engine::TextureRequest& done)
                             {
                                 // A transfer that failed leaves the image with the sprite it had.
                                 if (done.Result() != Engine::TextureRequestResult::Success)
                                 {
                                     Log().Error("Could not download {0} - error: {1}", done.Url(), done.Error());
                                     return;
                                 }
                                 // If the image was destroyed during the transfer, the texture is
                                 // dropped without a message.
                                 if (auto* live = target.Get())
                                     Apply(*live, done.Texture());
                             });
    // Reports only a download that could not start; transfer errors are logged by the completion
    // above. The address was passed as a copy, so it is still whole here.
    if (!started)
        Log().Error("Could not download {0} - error: {1}", url, started.Error().Message);
}

} // namespace Ruvadi::UI::Framework
