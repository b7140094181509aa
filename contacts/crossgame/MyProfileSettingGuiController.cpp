/*
 * Drives the settings screen from its hidden start to the save on close. Initialize blocks input,
 * starts the name, login and consent blocks side by side and joins their futures; when all
 * succeed, OnInitialize reveals the screen after the last height rebuild. The close event leads to
 * OnCloseSettings, which starts the shown-name update and passes the outcome to the owner's
 * callbacks. Continuations that need the screen are wrapped in WhileAlive, whereas those of the
 * save carry their own copies, since they may outlive it.
 */
#include "contacts/crossgame/MyProfileSettingGuiController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/WebHelper.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LinkAccountWidget.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MyNameSelectionWidget.h"
#include "contacts/crossgame/PlayerSettingsWidget.h"
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

// Gives a text even when no exception object came with the failure, so the watcher of the save is
// not handed an empty message.
std::string MessageOf(const Promises::ExceptionPtr& error)
{
    return error != nullptr ? std::string(error->what()) : std::string("unknown failure");
}

} // namespace

// Help link.

void HelpLinkWidget::Initialize(const ServiceLocator& serviceLocator, const std::string& callingAppKey)
{
    if (auto* text = m_fields.LinkText.Get())
        text->Initialize(serviceLocator);
    const auto* catalogue = serviceLocator.TryGet<const AppInfoList>();
    // A game that the catalogue does not know leaves the template's link in place.
    if (const AppInfo* app = catalogue != nullptr ? catalogue->GetInfoForApp(callingAppKey) : nullptr)
        m_fields.Link = app->HelpArticleLink;
}

void HelpLinkWidget::OnClick()
{
    if (!m_fields.Link.empty())
        WebHelper::SafeOpenUrl(GetRuntime(), m_fields.Link);
}

// The screen.

void MyProfileSettingGuiController::Initialize(ServiceLocator& serviceLocator, const std::string& callingAppKey,
                                               std::function<void()> onClose, std::function<void()> onCloseComplete,
                                               std::function<void()> onUpdateComplete,
                                               std::function<void()> onUpdateFailed)
{
    m_serviceLocator = &serviceLocator;
    InitializeFrom(serviceLocator);
    if (onClose)
        OnClose().AddListener(std::move(onClose));
    // The screen hooks its own close work here itself, so the save runs whether or not the caller
    // passed onClose.
    OnClose().AddListener(WhileAlive(*this, [](MyProfileSettingGuiController& screen) { screen.OnCloseSettings(); }));
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    m_onUpdateComplete = std::move(onUpdateComplete);
    m_onUpdateFailed = std::move(onUpdateFailed);

    // Input is blocked and the screen made transparent before any block starts, so half-built rows
    // are neither seen nor tapped. The block is shared with the completion handler below, which
    // lowers it.
    auto block = BlockInput();
    SetOpacity(0.0f);
    for (const auto& text : {m_fields.SettingTitle, m_fields.CloseButtonText})
    {
        if (auto* live = text.Get())
            live->Initialize(serviceLocator);
    }
    if (auto* help = m_fields.HelpLinkWidget.Get())
        help->Initialize(serviceLocator, callingAppKey);

    auto* height = m_fields.DynamicHeightController.Get();
    auto* names = m_fields.NameSelectionWidget.Get();
    auto* links = m_fields.LinkAccountWidget.Get();
    auto* settings = m_fields.PlayerSettingsWidget.Get();
    // The children are connected before their Initialize calls, because building the name rows
    // already asks for a height rebuild and the outer height has to follow it.
    if (height != nullptr)
    {
        if (names != nullptr && names->GetDynamicHeightController() != nullptr)
            height->ListenToChild(*names->GetDynamicHeightController());
        if (links != nullptr && links->DynamicHeightController() != nullptr)
            height->ListenToChild(*links->DynamicHeightController());
        if (settings != nullptr && settings->GetDynamicHeightController() != nullptr)
            height->ListenToChild(*settings->GetDynamicHeightController());
    }

    // An absent widget becomes a failed future instead of being skipped. The joined future then
    // does not succeed, so OnInitialize is not called and the opacity stays at 0.
    const auto missing = [](std::string_view part)
    {
        return MissingDependencyFuture("MyProfileSettingGuiController", part);
    };
    auto namesReady = names != nullptr ? names->Initialize(serviceLocator) : missing("name selection");
    auto linksReady =
        links != nullptr ? links->Initialize(serviceLocator, m_fields.ModalParent) : missing("link-account widget");
    auto settingsReady =
        settings != nullptr ? settings->Initialize(serviceLocator, m_fields.ModalParent) : missing("player settings");
    // From here on only the joined future is followed, and the three single handles are given
    // back. Revealing hangs on success, but lowering the input block hangs on completion, so a
    // failed block cannot leave the input locked.
    auto all = Promises::PromiseUtil::WhenAll({namesReady, linksReady, settingsReady});
    namesReady.Dispose();
    linksReady.Dispose();
    settingsReady.Dispose();
    all.OnSucceeded(WhileAlive(*this, [](MyProfileSettingGuiController& screen) { screen.OnInitialize(); }))
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void MyProfileSettingGuiController::OnInitialize()
{
    const auto show = [](MyProfileSettingGuiController& screen)
    {
        screen.m_shown = true;
        screen.SetOpacity(1.0f);
    };
    // Ready data does not mean a settled layout: the reveal waits for the last rebuild so that the
    // rows do not jump into place in view. Without a height controller there is nothing to wait
    // for.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->OnLastRebuild(WhileAlive(*this, show));
    else
        show(*this);
}

void MyProfileSettingGuiController::OnCloseSettings()
{
    if (auto* links = m_fields.LinkAccountWidget.Get())
        links->Dispose();
    auto block = BlockInput();
    auto* names = m_fields.NameSelectionWidget.Get();
    // The choice and whether it changed are read now, while the rows exist, and travel into the
    // handlers as values. Opened on "a" and closed on "b", the watcher gets "b" with "SUCCESS";
    // closed on "a", it gets "a" with "UNCHANGED". Without a name widget the key is empty, the
    // result is "UNCHANGED" and onUpdateComplete still runs.
    const std::string selected = names != nullptr ? names->GetCurrentSelectedApp() : std::string();
    const bool changed = names != nullptr && selected != names->CurrentAppOfName();
    auto update = names != nullptr ? names->UpdateSelectedName() : Promises::PromiseUtil::GetSucceededFuture();
    // The owner destroys this screen once its close has played, which can come before the answer: what follows the
    // answer (the profile's reload or redraw, the toast on the profile's manager) holds nothing of this screen.
    auto* errors = m_serviceLocator != nullptr ? m_serviceLocator->TryGet<ErrorControllerManager>() : nullptr;
    update
        .OnSucceeded(
            [block, selected, changed, saved = m_onShownNameSaved, onComplete = m_onUpdateComplete]
            {
                // Input is released before the callbacks, so whatever the owner does in them
                // starts unblocked. The completion handler lowers the same block again, so this
                // code relies on a repeated Lower doing no harm.
                block->Lower();
                if (saved)
                    saved(selected, changed ? "SUCCESS" : "UNCHANGED");
                if (onComplete)
                    onComplete();
            })
        .OnFailed(
            [block, selected, saved = m_onShownNameSaved, onFailed = m_onUpdateFailed,
             toast = Ruvadi::Engine::MakeWeakRef(errors)](const Promises::ExceptionPtr& error)
            {
                block->Lower();
                if (saved)
                    saved(selected, MessageOf(error));
                // The manager is held weakly because it too may be gone when the answer arrives;
                // the toast is then left out, but onUpdateFailed still runs.
                if (auto* live = toast.Get())
                    live->Show(UPDATE_PROFILE_ERROR_KEY, true);
                if (onFailed)
                    onFailed();
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void MyProfileSettingGuiController::SetOpacity(float alpha)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        group->SetAlpha(alpha);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
