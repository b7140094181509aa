/*
 * Lets a test decide when and how each asynchronous service call ends. A scripted service hands
 * its question to a HeldReply and records what the call carried; when the test completes the
 * reply, the waiting code can run inside that same call, before another frame. OnboardingScene
 * owns the services, registers pointers to them in Locator and builds the objects that screens are
 * placed under. A derived fixture has to call its SetUp before it uses Root, Modals, Input or
 * Texts.
 */
#pragma once
// Scripted services for the onboarding's, the dialogs' and the text fitting's tests: each answer is held until the
// test gives it (or given at once when the test set one), and a runtime whose content and texts are the app's own
// sources, so the steps are built from their real layout documents. Test-only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/INativeRequestService.h"
#include "contacts/import/ManualPermissionInfoList.h"
#include "contacts/import/PermissionService.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/tests/ScreenTestScene.h"
#include "platform/promises/PromiseUtil.h"
#include "social/client/IAccountSettingsService.h"
#include "social/client/IOnboardingService.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{

namespace P = Platform::Internal::Protos;
using Promises::Future;
using Promises::Promise;

// One reply a test holds: given at once when Ready is set, else kept until Give or Fail.
template <typename T> class HeldReply
{
public:
    // Stays set after a question, so later ones get the same answer until the test changes it. Ask
    // looks at whether a value is present, so for a bool Ready = false is a real answer. Setting
    // it does not complete questions already waiting.
    std::optional<T> Ready;
    int Asked = 0;

    Future<T> Ask()
    {
        ++Asked;
        if (Ready)
            return Promises::PromiseUtil::GetSucceededFuture(*Ready);
        Future<T> future;
        m_pending.push_back(Promise<T>::Create(future));
        return future;
    }
    void Give(T value)
    {
        // Moved out first, because completing a promise can run code that asks again. The new
        // question then goes into the emptied m_pending and waits for the next Give, instead of
        // growing the vector under this loop. Two waiting questions both get the value; with none
        // waiting it is dropped.
        auto pending = std::move(m_pending);
        for (auto& promise : pending)
            promise.CompleteSucceeded(value);
    }
    void Fail(const std::string& message)
    {
        auto pending = std::move(m_pending);
        for (auto& promise : pending)
            promise.CompleteFailed(std::make_shared<std::runtime_error>(message));
    }
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

private:
    std::vector<Promise<T>> m_pending;
};

class ScriptedNativeRequests final : public INativeRequestService
{
public:
    void Update() override {}
    Future<bool> HasReadContactPermission() override { return Permission.Ask(); }
    Future<bool> RequestReadContactPermission() override { return Request.Ask(); }
    // Only counts. The app keeps its focus, so a test that needs the change makes it with
    // Runtime->SetFocused.
    void OpenAppSettings() override { ++SettingsOpened; }
    Future<std::string> GetNativeVersion() override { return Version.Ask(); }
    Future<std::vector<ContactInfo>> GetContactList() override
    {
        return Promises::PromiseUtil::GetSucceededFuture(std::vector<ContactInfo>());
    }
    bool SendSms(const std::string& address, const std::string& body) override
    {
        // Recorded even when ComposerOpens is false, so the text of a message whose composer did
        // not open can still be checked.
        SentSms.push_back({address, body});
        return ComposerOpens;
    }

    HeldReply<bool> Permission;
    HeldReply<bool> Request;
    HeldReply<std::string> Version;
    int SettingsOpened = 0;
    std::vector<std::pair<std::string, std::string>> SentSms; // number, text
    bool ComposerOpens = true;
};

class ScriptedOnboardingService final : public SocialClientApis::IOnboardingService
{
public:
    Future<std::vector<TutorialType>> GetCompletedTutorials() override { return Completed.Ask(); }
    Future<> CompleteTutorials(std::span<const TutorialType> tutorials) override
    {
        // Appended in call order and not fed back into Completed, which answers only with what the
        // test gives.
        Recorded.insert(Recorded.end(), tutorials.begin(), tutorials.end());
        return Promises::PromiseUtil::GetSucceededFuture();
    }

    HeldReply<std::vector<TutorialType>> Completed;
    std::vector<TutorialType> Recorded; // every tutorial a CompleteTutorials call named
};

class ScriptedAccountSettings final : public SocialClientApis::IAccountSettingsService
{
public:
    void Initialize(SocialClientApis::ISocialService&) override {}
    [[nodiscard]] const std::optional<P::AccountSettingsProto>& CachedAccountSettings() const override
    {
        // Stays empty even after GetAccountSettings was answered, so a caller finds no cached
        // settings here.
        return m_cached;
    }
    Future<P::AccountSettingsProto> GetAccountSettings() override { return Settings.Ask(); }
    Future<P::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<bool> onlineStatus, std::optional<bool> lastPlayed, std::optional<bool> codeName,
                       std::optional<bool> visibleInAbi, const std::string& fullName) override
    {
        // Recorded before the reply, so a test can check what was sent while Stored is still held.
        // The braces fill Update by position and the four optionals share one type, so a changed
        // field order would compile and mix them up.
        Sent.push_back({onlineStatus, lastPlayed, codeName, visibleInAbi, fullName});
        return Stored.Ask();
    }

    struct Update
    {
        std::optional<bool> OnlineStatus, LastPlayed, CodeName, VisibleInAbi;
        std::string FullName;
    };
    HeldReply<P::AccountSettingsProto> Settings;
    HeldReply<P::SetAccountSettingsOutProto> Stored;
    std::vector<Update> Sent;

private:
    std::optional<P::AccountSettingsProto> m_cached;
};

// A runtime that reads the app's content and texts from the sources, a canvas with the library's input service,
// blocker and texts (English), and a locator with them.
class OnboardingScene : public GuiFrameworkCommon::Testing::ScreenTestScene
{
protected:
    void SetUp() override
    {
        ScreenTestScene::SetUp();
        Ruvadi::Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_SOURCE;
        app.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        // Assigned after the base set-up and before the canvas is made, so the canvas and what is
        // built under it belong to the runtime with these content paths.
        Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, Ruvadi::Engine::DeviceInfo{});
        Frame(kFrameSeconds);
        auto& canvas = MakeCanvas("AbiCanvas");
        Root = &canvas.Owner();
        auto& texts = Root->AddComponent<GuiFrameworkCommon::LocalizationManager>();
        texts.SetTableId("cvx-address-book-import");
        texts.SetSupportedLanguages({"English", "Thai"});
        texts.Initialize(Language);
        auto& blocking = Root->AddComponent<GuiFrameworkCommon::InputBlockingManager>();
        Input = &Root->AddComponent<GuiFrameworkCommon::InputEventService>();
        Input->SetInputBlockingManager(&blocking);
        Modals = &MakeRect("Modals", Root).Owner();
        Input->Initialize(&MakeRect("Blockers", Root).Owner().GetTransform(), nullptr);
        Texts = &texts;
        Locator.AddInstance<GuiFrameworkCommon::InputEventService>(Input);
        Locator.AddInstance<GuiFrameworkCommon::LocalizationManager>(Texts);
        Locator.AddInstance<INativeRequestService>(&Native);
        Locator.AddInstance<SocialClientApis::IOnboardingService>(&Onboarding);
        Locator.AddInstance<SocialClientApis::IAccountSettingsService>(&Account);
        // Permissions is initialized from the locator, so the native requests are registered
        // before it; it is registered itself only once initialized.
        Permissions.Initialize(Locator);
        Locator.AddInstance<PermissionService>(&Permissions);
    }
    // Whether the blocker shows (its count above zero).
    [[nodiscard]] bool Blocked() const { return Input->GetInputBlockingManager()->IsShowing(); }

    // Used during SetUp, so a fixture that wants another language sets it before calling this
    // SetUp.
    std::string Language = "English";
    Internal::ServiceLocator Locator{std::string(AbiLog::LogChannelName)};
    ScriptedNativeRequests Native;
    ScriptedOnboardingService Onboarding;
    ScriptedAccountSettings Account;
    // Declared before Permissions, which is constructed with it: members are built in this order
    // and destroyed in reverse.
    Ruvadi::Engine::PlayerPrefs Prefs;
    PermissionService Permissions{Prefs};
    // These four point to objects and components made in Runtime; the fixture does not delete
    // them, and they are null before SetUp.
    Ruvadi::Engine::GameObject* Root = nullptr;
    Ruvadi::Engine::GameObject* Modals = nullptr;
    GuiFrameworkCommon::InputEventService* Input = nullptr;
    GuiFrameworkCommon::LocalizationManager* Texts = nullptr;
};

} // namespace Corvane::Platform::AddressBookImport::Testing
