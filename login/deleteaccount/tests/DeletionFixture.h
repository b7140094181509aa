/*
 * Drives the deletion flow frame by frame against scripted server replies. A test sets the
 * replies, starts the flow with StartFlow, then alternates player actions with Step until Finish
 * sees the outcome completed. RPC bodies end up in ScriptedCrm, which records each request and
 * looks its answer up by action number at that moment, so a script changed midway affects later
 * requests only. Device-lock answers travel through a separate dispatcher, which is why the
 * stepping methods wait for it before running a frame. SetUp swaps two process-wide singletons,
 * and TearDown puts them back in reverse order.
 */
#pragma once
// The account deletion's tests: the deletion template instantiated on a runtime whose plug-in stand-in answers the
// CRM proxy from a script per method, whose content folder holds the screens' documents (the app's, unless the test
// names another before SetUp), the device-lock check on its Android stand-in, and a player that answers each opened
// screen as the test says. Test-only.

#include "core/Singleton.h"
#include "engine/FakeManagedProxyManager.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "login/deleteaccount/DeleteAccountManager.h"
#include "login/deleteaccount/DeleteAccountScreen.h"
#include "login/deleteaccount/DeleteAccountTemplates.h"
#include "login/device/FakePhoneAuthApi.h"
#include "login/device/PhoneAuthManager.h"
#include "login/gui/GuiController.h"
#include "login/gui/InputBlockingManager.h"
#include "login/gui/InputEventService.h"
#include "login/tests/FutureOutcome.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/tests/RecordingStream.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/CrmRpcClient.msg.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::DeleteAccount::Testing
{

// The CRM proxy's server side: one answer per method (an envelope status and the inner reply), and the methods
// asked for, in order.
struct ScriptedCrm
{
    // The defaults double as the answer for a method no test has scripted: an OK envelope around
    // an empty payload.
    struct Answer
    {
        Internal::Protos::CrmProxyResponseProto::Types::Status Envelope =
            Internal::Protos::CrmProxyResponseProto::Types::Status::OK;
        std::string Inner;
    };
    std::map<std::uint32_t, Answer> Answers;
    // Holds repeated and unscripted methods too, since an action is recorded before its answer is
    // looked up.
    std::vector<std::uint32_t> Asked;
    std::vector<Internal::Protos::DeleteAccountRequest> Deletions;

    // Static because the handler is registered as a plain function with a separate user pointer.
    // That pointer must be the ScriptedCrm given to SetRpcHandler, and the object must stay at the
    // same address while the handler is registered.
    static std::int32_t OnRpc(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                              Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<ScriptedCrm*>(user);
        return Ruvadi::Plugin::FakeGame::AnswerAtBoundary(body, size, write, writeContext,
                                                          [&](std::string_view request, std::string& reply)
                                                          {
                                                              reply = self.Reply(request);
                                                              return 1;
                                                          });
    }

    std::string Reply(std::string_view request)
    {
        Internal::Protos::CrmProxyResponseProto envelope;
        const auto parsed = Internal::Protos::CrmProxyRequestProto::ParseFrom(request);
        // A request that does not parse gets a default envelope and leaves no trace in Asked.
        if (!parsed)
            return envelope.ToByteArray();
        Asked.push_back(parsed->Action);
        // A deletion whose payload does not parse still counts in Asked but adds nothing to
        // Deletions, so the two can differ in number.
        if (parsed->Action == 1)
            if (auto deletion = Internal::Protos::DeleteAccountRequest::ParseFrom(parsed->Payload))
                Deletions.push_back(*deletion);
        // The lookup inserts a default Answer for an unknown action. With only 1 and 3 scripted,
        // action 7 gets status OK and an empty payload, and Answers then holds three entries.
        const auto& answer = Answers[parsed->Action];
        envelope.Status = answer.Envelope;
        envelope.Payload = answer.Inner;
        return envelope.ToByteArray();
    }
};

class DeletionFixture : public Mirrin::Testing::PluginFixture
{
public:
    using Outcome = Auth::Testing::Outcome<DeleteAccountResult>;
    using EmailStatus = Internal::Protos::DeleteAccountEmailOnFileResponse::Types::Status;
    using DeletionStatus = Internal::Protos::DeleteAccountResponse::Types::Status;

protected:
    // These two numbers are keys into Crm.Answers and must equal the Action the client sends;
    // ScriptedCrm::Reply also tests for the 1 directly.
    static constexpr std::uint32_t kDeleteAccount = 1;
    static constexpr std::uint32_t kEmailOnFile = 3;

    void SetUp() override
    {
        PluginFixture::SetUp();
        if (App.ContentPath.empty())
            App.ContentPath = RUVADI_APP_CONTENT_DIR;
        // Log streams are shared by the whole process, so earlier ones are dropped first. The
        // Verbose level lets ChannelLines see the most detailed lines as well.
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(Log);
        Rpc = &Start().RpcManager();
        // Kept in an optional so that TearDown can end the swap at a chosen point instead of
        // waiting for the fixture's destruction.
        m_runtimeSwap.emplace(Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(*m_runtime));
        Fake.SetRpcHandler(680000, &ScriptedCrm::OnRpc, &Crm);
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, Ruvadi::Engine::FakeManagedProxyManager::ClassName,
                                                m_dispatcher);
        PhoneAuth::FakePhoneAuthApi::Install(PhoneApi, m_bridge, *m_dispatcher);
        m_proxies = std::make_unique<NativeUtil::NativeProxyManager>(m_bridge, *m_runtime);
        m_phoneAuth = std::make_shared<PhoneAuth::PhoneAuthManager>(*m_proxies, m_bridge);
        m_phoneAuthSwap.emplace(Ruvadi::Core::Singleton<PhoneAuth::IPhoneAuthManager>::Temp(m_phoneAuth));
        // Instantiated only after both singletons are swapped, so components that look them up
        // from here on get the test's instances.
        auto& object = DeleteAccountTemplates::Manager()->Instantiate(*m_runtime);
        Manager = object.GetComponent<DeleteAccountManager>();
        // Stores a string copy of each name, in order of showing, because the view is only
        // borrowed for the call.
        Manager->OnScreenShown().AddListener([this](std::string_view name) { Shown.emplace_back(name); });
        // Default script: no email on file, and the deletion succeeds. A test calls either method
        // again to replace its answer before the request goes out.
        EmailOnFile(EmailStatus::ERROR_EMAIL_NOT_ON_FILE);
        Deletion(DeletionStatus::SUCCESS);
    }

    void TearDown() override
    {
        // The order matters. The singleton is restored before the fixture drops its own reference,
        // and the dispatcher finishes pending work while the proxy manager, which PhoneAuthManager
        // was given by reference, still exists.
        m_phoneAuthSwap.reset();
        m_phoneAuth.reset();
        m_dispatcher->WaitIdle();
        m_proxies.reset();
        m_runtimeSwap.reset();
        Debugging::LogService::ClearLogStreams();
        PluginFixture::TearDown();
    }

    void EmailOnFile(EmailStatus status, std::string email = "on.file@example.com", bool apple = false)
    {
        Internal::Protos::DeleteAccountEmailOnFileResponse reply;
        reply.Status = status;
        reply.ConfirmationEmail = std::move(email);
        reply.HasAppleProvider = apple;
        reply.ErrorMessage = "from the script";
        // The envelope stays OK whatever the status, so the scripted result sits in the inner
        // reply. To script a failing envelope, a test assigns Crm.Answers itself.
        Crm.Answers[kEmailOnFile] = {ScriptedCrm::Answer{}.Envelope, reply.ToByteArray()};
    }
    void Deletion(DeletionStatus status)
    {
        Internal::Protos::DeleteAccountResponse reply;
        reply.Status = status;
        reply.ErrorMessage = "from the script";
        Crm.Answers[kDeleteAccount] = {ScriptedCrm::Answer{}.Envelope, reply.ToByteArray()};
    }

    // Returns an outcome that is filled in as the flow proceeds; the caller still has to run
    // frames, for instance through Press and Finish.
    std::shared_ptr<Outcome> StartFlow(std::string codename = "RUVADI",
                                       DeleteAccountLanguage language = DeleteAccountLanguage::English)
    {
        Manager->Initialize(*Rpc, nullptr, std::move(codename), language, false);
        return Auth::Testing::Watch(Manager->StartDelete());
    }

    void Step()
    {
        // Waiting first means the device-lock answers already produced are there for this frame to
        // handle.
        m_dispatcher->WaitIdle();
        Frame();
    }

    // A frame in which the stand-in delivers no RPC reply (the device-lock answers still arrive).
    void StepHoldingReplies()
    {
        m_dispatcher->WaitIdle();
        // Advances the clock and ticks the runtime directly instead of calling Frame. Thirty such
        // calls move the clock by one second.
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }

    [[nodiscard]] bool InputBlocked() const
    {
        auto* input = Manager->inputEventService.Get();
        auto* blocker = input != nullptr ? input->GetInputBlockingManager() : nullptr;
        // False also covers a missing input service or blocking manager, so it does not prove that
        // a blocker exists.
        return blocker != nullptr && blocker->IsShowing();
    }

    // Frames until the current screen has opened and takes input (at most 60).
    DeleteAccountScreen* OpenScreen()
    {
        for (int frame = 0; frame < 60; ++frame)
        {
            auto* screen = dynamic_cast<DeleteAccountScreen*>(Manager->CurrentScreen());
            // Being open is not enough: a screen still running a step is skipped too. The check
            // comes before the step, so a screen that is already ready costs no frame, and after
            // 60 checks the result is null.
            if (screen != nullptr && screen->CurrentState() == GuiFrameworkCommon::TransitionState::OpenComplete &&
                !screen->StepRunning())
                return screen;
            Step();
        }
        return nullptr;
    }

    // Presses the named button of the current screen once it has opened; false when there is no such live button.
    bool Press(std::string_view button)
    {
        // This may run up to 60 frames before the press, but none after it, so effects that need a
        // frame show only after the next Step.
        auto* screen = OpenScreen();
        auto* object = screen != nullptr ? DeleteAccountTemplates::Find(screen->Owner(), button) : nullptr;
        auto* press = object != nullptr ? object->GetComponent<Ruvadi::Engine::Button>() : nullptr;
        if (press == nullptr || !press->IsInteractable())
            return false;
        press->Press();
        return true;
    }

    [[nodiscard]] Ruvadi::Engine::InputField* NameInput()
    {
        auto* screen = OpenScreen();
        auto* object = screen != nullptr ? DeleteAccountTemplates::Find(screen->Owner(), "NameInput") : nullptr;
        return object != nullptr ? object->GetComponent<Ruvadi::Engine::InputField>() : nullptr;
    }

    void Type(const std::string& text)
    {
        auto* input = NameInput();
        // A fatal assertion leaves only this method; the test body goes on with the failure
        // recorded.
        ASSERT_NE(input, nullptr);
        input->SetText(text);
    }

    // Frames until the outcome completed (at most 60).
    void Finish(const Outcome& outcome)
    {
        // Gives up silently after 60 frames, so the caller must check Completed. An outcome that
        // is already complete costs no frame.
        for (int frame = 0; frame < 60 && !outcome.Completed; ++frame)
            Step();
    }

    [[nodiscard]] int ChannelLines(std::string_view channel, std::string_view text) const
    {
        int count = 0;
        for (const auto& line : Log->Lines)
            count += line.Channel == channel && line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> Log = std::make_shared<Debugging::Testing::RecordingStream>();
    Mirrin::Rpc::IRpcManager* Rpc = nullptr;
    ScriptedCrm Crm;
    std::shared_ptr<PhoneAuth::FakePhoneAuthApi> PhoneApi = std::make_shared<PhoneAuth::FakePhoneAuthApi>();
    // Borrowed from the object instantiated in SetUp, and null before that.
    DeleteAccountManager* Manager = nullptr;
    std::vector<std::string> Shown;

private:
    std::optional<Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore> m_runtimeSwap;
    // Declared before the proxy and phone auth managers, which are built on it, so it is destroyed
    // after them.
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager> m_dispatcher =
        std::make_shared<Ruvadi::Engine::FakeManagedProxyManager>();
    std::unique_ptr<NativeUtil::NativeProxyManager> m_proxies;
    std::shared_ptr<PhoneAuth::PhoneAuthManager> m_phoneAuth;
    std::optional<Ruvadi::Core::Singleton<PhoneAuth::IPhoneAuthManager>::Restore> m_phoneAuthSwap;
};

} // namespace Corvane::Platform::DeleteAccount::Testing
