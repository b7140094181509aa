/*
 * Runs the social introductions' widgets: texts are initialised through label references that may
 * be null, pictures are built through one shared helper, and the consent answer is sent to the
 * account services. An answer travels from SetConsent to CompleteOnboarding to HandleClose, with a
 * service reply between the steps. Any failure on that path leaves it through Fail, so HandleClose
 * is not reached. Setters and Initialize must come before the buttons are used, because the
 * services, callbacks and introduction list are stored there.
 */
#include "contacts/crossgame/OnboardingWidgets.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/Extensions.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/OnboardingHelperServices.h"
#include "contacts/crossgame/SelectedTabIndicator.h"
#include "contacts/crossgame/SocialException.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "login/gui/InputBlock.h"
#include "login/gui/InputEventService.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/IAccountSettingsService.h"

#include <string>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Extensions::ActionExt;
using GuiFrameworkCommon::InputBlock;

// The label's text as given, or its template key's when the given one is empty.
void DescriptionFrom(LocalizedText* label, const ServiceLocator& serviceLocator, const std::string& custom)
{
    // A template may lack this label; it is then skipped, as in Show.
    if (label == nullptr)
        return;
    // A custom text bypasses the label's Initialize and is written straight to its text part. If
    // the label has no text part, the custom description is dropped without an error.
    if (custom.empty())
        label->Initialize(serviceLocator);
    else if (auto* text = label->GetText())
        text->SetText(custom);
}

void Show(LocalizedText* label, const ServiceLocator& serviceLocator)
{
    if (label != nullptr)
        label->Initialize(serviceLocator);
}

} // namespace

void OnboardingPicture::SetContainer(Ruvadi::Engine::Transform* container)
{
    // Keeps the transform's owning object and not the transform itself; Make asks that object for
    // its transform again. Passing null clears the container, after which Make builds nothing.
    m_container = container != nullptr ? &container->Owner() : nullptr;
}

void OnboardingPicture::Make(Ruvadi::Engine::Runtime& runtime, const PictureTemplate& custom)
{
    // The first picture wins: a later call with another template changes neither the instance nor
    // the custom mark.
    if (m_instance.Get() != nullptr)
        return;
    const PictureTemplate& from = custom != nullptr ? custom : m_default;
    Ruvadi::Engine::GameObject* container = m_container.Get();
    // Without a template or a container nothing is recorded, so a later Make can still succeed
    // once both are there.
    if (from == nullptr || container == nullptr)
        return;
    m_instance = &from->Instantiate(runtime, &container->GetTransform());
    // Set after the instance exists, so a call that built nothing does not report a custom
    // picture.
    m_custom = custom != nullptr;
}

void OnboardingFeatureWidget::SetTexts(LocalizedText* title, LocalizedText* description)
{
    m_featureTitle = Ruvadi::Engine::MakeWeakRef(title);
    m_featureDescription = Ruvadi::Engine::MakeWeakRef(description);
}

void OnboardingFeatureWidget::Initialize(const ServiceLocator& serviceLocator,
                                         const PictureTemplate& featureImageTemplate)
{
    InitializeFeatureImage(featureImageTemplate);
    Show(m_featureTitle.Get(), serviceLocator);
    Show(m_featureDescription.Get(), serviceLocator);
}

void OnboardingFeatureWidget::InitializeFeatureImage(const PictureTemplate& featureImageTemplate)
{
    // Shares the picture holder with Initialize, so calling this first fixes the picture and
    // Initialize then only fills the texts.
    m_picture.Make(GetRuntime(), featureImageTemplate);
}

void OnboardingProgressIndicator::SetIndicator(SelectedTabIndicator* indicator)
{
    m_indicator = Ruvadi::Engine::MakeWeakRef(indicator);
}

void OnboardingProgressIndicator::Initialize(int maxImages, int startingIndex)
{
    // Without an indicator the call does nothing, and the read methods below fall back to 0 or
    // false.
    if (auto* indicator = m_indicator.Get())
        indicator->Initialize(maxImages, startingIndex);
}

void OnboardingProgressIndicator::SetIndex(int index)
{
    if (auto* indicator = m_indicator.Get())
        indicator->SetIndex(index);
}

int OnboardingProgressIndicator::CurrentIndex() const
{
    const auto* indicator = m_indicator.Get();
    // 0 stands both for the first dot and for a missing indicator; DotCount tells them apart, as
    // it is 0 in the latter case.
    return indicator != nullptr ? indicator->CurrentIndex() : 0;
}

int OnboardingProgressIndicator::DotCount() const
{
    const auto* indicator = m_indicator.Get();
    return indicator != nullptr ? indicator->ImageCount() : 0;
}

bool OnboardingProgressIndicator::IsOn(int index) const
{
    const auto* indicator = m_indicator.Get();
    // A missing indicator and a missing dot both end as null here, so the return line needs a
    // single check.
    const auto* dot = indicator != nullptr ? indicator->ProgressImage(index) : nullptr;
    return dot != nullptr && dot->IsOn();
}

void OnlineStatusOnboardingGuiController::SetTexts(LocalizedText* title, LocalizedText* description,
                                                   LocalizedText* continueButton)
{
    m_titleText = Ruvadi::Engine::MakeWeakRef(title);
    m_descriptionText = Ruvadi::Engine::MakeWeakRef(description);
    m_continueButtonText = Ruvadi::Engine::MakeWeakRef(continueButton);
}

void OnlineStatusOnboardingGuiController::Initialize(const ServiceLocator& serviceLocator,
                                                     const PictureTemplate& customPicture,
                                                     const std::string& customDescription)
{
    Show(m_titleText.Get(), serviceLocator);
    // An empty customDescription selects the template's own text; the host cannot ask for a blank
    // description this way.
    DescriptionFrom(m_descriptionText.Get(), serviceLocator, customDescription);
    Show(m_continueButtonText.Get(), serviceLocator);
    m_picture.Make(GetRuntime(), customPicture);
}

void OnlineToggleOnboardingGuiController::SetTexts(const Texts& texts)
{
    m_titleText = Ruvadi::Engine::MakeWeakRef(texts.Title);
    m_descriptionText = Ruvadi::Engine::MakeWeakRef(texts.Description);
    m_privacyText = Ruvadi::Engine::MakeWeakRef(texts.Privacy);
    m_confirmButtonText = Ruvadi::Engine::MakeWeakRef(texts.ConfirmButton);
    m_declineButtonText = Ruvadi::Engine::MakeWeakRef(texts.DeclineButton);
}

void OnlineToggleOnboardingGuiController::Initialize(
    const ServiceLocator& serviceLocator, std::vector<OnboardingType> onboardingTypes,
    const PictureTemplate& customPicture, const std::string& customDescription, std::function<void()> onClose,
    std::function<void()> onToggleConfirm, std::function<void()> onToggleDecline, ErrorCallback onError)
{
    Show(m_titleText.Get(), serviceLocator);
    DescriptionFrom(m_descriptionText.Get(), serviceLocator, customDescription);
    Show(m_confirmButtonText.Get(), serviceLocator);
    Show(m_declineButtonText.Get(), serviceLocator);
    Show(m_privacyText.Get(), serviceLocator);
    // Held weakly, while the two services below are plain pointers: those must outlive this part's
    // use of them. Either may be null after this call, which is checked when an answer is given
    // and not here.
    m_inputEventService = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_picture.Make(GetRuntime(), customPicture);
    m_onboardingHelperService = serviceLocator.TryGet<OnboardingHelperService>();
    m_accountSettingsService = serviceLocator.TryGet<SocialClientApis::IAccountSettingsService>();
    m_onClose = std::move(onClose);
    m_onToggleConfirm = std::move(onToggleConfirm);
    m_onToggleDecline = std::move(onToggleDecline);
    m_onError = std::move(onError);
    // The list is kept for the second request, which starts after the consent reply, long after
    // the caller's arguments are gone.
    m_onboardingTypes = std::move(onboardingTypes);
}

void OnlineToggleOnboardingGuiController::OnConfirmToggle()
{
    SetConsent(true);
}

void OnlineToggleOnboardingGuiController::OnDeclineToggle()
{
    SetConsent(false);
}

void OnlineToggleOnboardingGuiController::Fail(const Promises::ExceptionPtr& error)
{
    // The callback may close and destroy the owner (and this part with it): nothing of this part is read after it.
    const auto onError = m_onError;
    ActionExt::SafeInvoke(onError, error);
}

std::function<void(const Promises::ExceptionPtr&)>
OnlineToggleOnboardingGuiController::FailureStep(std::shared_ptr<GuiFrameworkCommon::InputBlock> block)
{
    // WhileAlive passes the live part in as an argument, so the lambda captures the block and not
    // this. The block is shared with the request's other handlers, which keeps it valid whichever
    // of them runs.
    return WhileAlive(
        *this,
        [block = std::move(block)](OnlineToggleOnboardingGuiController& live, const Promises::ExceptionPtr& error)
        {
            block->Lower();
            live.Fail(error);
        });
}

// First of the two requests behind an answer. Both buttons come here, and the answer is captured
// by the reply handler, so the later steps use the value that was sent.
void OnlineToggleOnboardingGuiController::SetConsent(bool onlineStatusOptIn)
{
    m_optInStatus = onlineStatusOptIn;
    // Checked before the block is raised, so this early exit has no block to lower.
    if (m_accountSettingsService == nullptr)
    {
        Fail(Promises::MakeException<SocialException>(
            "OnlineToggleOnboardingGuiController has no IAccountSettingsService: it was not registered when the "
            "consent question was initialised."));
        return;
    }
    // Each outcome lowers the block before it acts (the next step may close the owner); the completion handler lowers
    // it when this part has gone before the reply.
    auto block = InputBlock::Raise(m_inputEventService.Get());
    m_accountSettingsService->SetAccountSettings(onlineStatusOptIn, std::nullopt, std::nullopt, std::nullopt, "")
        .OnSucceeded(WhileAlive(*this,
                                [block, onlineStatusOptIn](OnlineToggleOnboardingGuiController& live,
                                                           const Protos::SetAccountSettingsOutProto& reply)
                                {
                                    using Result = Protos::SetAccountSettingsOutProto::Types::Result;
                                    block->Lower();
                                    // A request can succeed as a call and still be refused. Such a
                                    // reply is turned into an exception whose text is the prefix
                                    // followed by the result's name, or its number, so the host
                                    // gets refusals and failed calls through the same callback.
                                    if (reply.Result == Result::SUCCESS)
                                        live.CompleteOnboarding(onlineStatusOptIn);
                                    else
                                        live.Fail(Promises::MakeException<SocialException>(
                                            std::string(kConsentFailedPrefix) +
                                            Ruvadi::Protocol::EnumNameOrNumber(reply.Result)));
                                }))
        .OnFailed(FailureStep(block))
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void OnlineToggleOnboardingGuiController::CompleteOnboarding(bool optInStatus)
{
    // Tested before the helper service, so a consent question without introductions closes
    // normally even when that service is absent.
    if (m_onboardingTypes.empty())
    {
        HandleClose(optInStatus);
        return;
    }
    if (m_onboardingHelperService == nullptr)
    {
        Fail(Promises::MakeException<SocialException>(
            "OnlineToggleOnboardingGuiController has no OnboardingHelperService: it was not registered when the "
            "consent question was initialised."));
        return;
    }
    // The consent request's block was lowered before this method was called, so the second request
    // needs its own. Lower can run twice on one block, in an outcome handler and again on
    // completion, so it has to tolerate the repeat.
    auto block = InputBlock::Raise(m_inputEventService.Get());
    // The consent is already saved at this point. If this request fails, the error is reported but
    // the saved answer is not rolled back, and neither the close nor the confirm or decline
    // callback runs from here.
    m_onboardingHelperService->CompleteOnboardings(m_onboardingTypes)
        .OnSucceeded(WhileAlive(*this,
                                [block, optInStatus](OnlineToggleOnboardingGuiController& live)
                                {
                                    block->Lower();
                                    live.HandleClose(optInStatus);
                                }))
        .OnFailed(FailureStep(block))
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void OnlineToggleOnboardingGuiController::HandleClose(bool optInStatus)
{
    // Closing may destroy the owner and this part: the callbacks are taken first.
    const auto onClose = m_onClose;
    // For example, optInStatus false runs onClose and then the decline callback; the confirm
    // callback is left alone.
    const auto after = optInStatus ? m_onToggleConfirm : m_onToggleDecline;
    ActionExt::SafeInvoke(onClose);
    ActionExt::SafeInvoke(after);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
