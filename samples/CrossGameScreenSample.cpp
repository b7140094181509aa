/*
 * Puts one modal or the error toast over a painted ground and plays the frames for its picture.
 * Run reads the language from the name's ending, builds the ground, registers and initialises the
 * framework's shared parts, and then opens the screen the rest of the name asks for. The frames
 * play only if that screen came up. The exit code is 0 after a good finish, 1 when the finish
 * fails and 2 when the screen could not be made.
 */
#include "samples/CrossGameScreenSample.h"

#include "app/common/AppLog.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/MessageModalController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SystemLanguage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "samples/PlatformScreenSample.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::App
{

namespace
{
namespace CrossGame = Corvane::Platform::CrossGameSocial;
using CrossGame::CrossGameSocialConstants;
} // namespace

int CrossGameScreenSample::Run(const AppOptions& options)
{
    std::string screen = options.CrossGameScreen;
    const bool thai = screen.ends_with("-thai");
    // The ending "-thai" has five characters, so "confirm-thai" becomes "confirm" for the
    // comparisons below. The option itself stays whole, and the log lines print it with the
    // ending.
    if (thai)
        screen.resize(screen.size() - 5);

    // The language is given at construction, ahead of the making of any screen, so that the words
    // are looked up in it from the start.
    PlatformScreenSample sample(options, "CrossGameSocial",
                                thai ? Engine::SystemLanguage::Thai : Engine::SystemLanguage::English);
    Engine::Runtime& runtime = sample.Runtime();
    auto& root = sample.Canvas();

    // A stand-in of the entry screen the framework's screens open over: a header and two cards on its ground.
    const auto panel = [&](const char* name, Engine::Vector2 min, Engine::Vector2 max, Engine::Color colour)
    {
        auto& object = runtime.CreateObject(name);
        (void)object.GetTransform().SetParent(&root.GetTransform());
        // With a size delta of zero the rectangle is exactly the span between its anchors, as
        // fractions of the canvas: the header's 0.88 to 1 is a strip of 12 % of the height.
        auto& rect = object.AddComponent<Engine::RectTransform>();
        (void)rect.SetAnchors(min, max);
        (void)rect.SetSizeDelta({0, 0});
        (void)object.AddComponent<Engine::Image>().SetColor(colour);
    };
    // Covers the whole canvas and is made first, so that the later siblings lie over it.
    panel("Backdrop", {0, 0}, {1, 1}, {0.12f, 0.14f, 0.2f, 1.0f});
    panel("Header", {0, 0.88f}, {1, 1}, {0.2f, 0.3f, 0.5f, 1.0f});
    panel("FirstCard", {0.06f, 0.55f}, {0.94f, 0.8f}, {0.24f, 0.27f, 0.36f, 1.0f});
    panel("SecondCard", {0.06f, 0.2f}, {0.94f, 0.45f}, {0.3f, 0.26f, 0.34f, 1.0f});

    // A local of Run, so it lasts until the frames at the end have played.
    CrossGame::Internal::ServiceLocator locator{std::string(CrossGame::Internal::kCrossGameSocialLogChannel)};
    const auto parts = CrossGame::Internal::EntryScreenParts::AddTo(root);
    // The parts go into the locator first, because Initialize is then handed that same locator.
    parts.Register(locator);
    parts.Initialize(locator, root.GetTransform());

    // Each branch below reports through this one flag; it stays false when a modal cannot be made
    // or there is no error manager.
    bool shown = false;
    if (screen == "confirm")
    {
        auto* modal = CrossGame::Internal::MakeFrom<CrossGame::Internal::ConfirmModalController>(
            runtime, CrossGame::Internal::CrossGameScreenTemplates::ConfirmModal().get(), parts.ModalParentTransform());
        shown = modal != nullptr;
        if (modal != nullptr)
        {
            // As the game link widget asks before it leaves for a store page: a question of its own above its
            // description, the buttons' words below.
            modal->Initialize(
                locator, CrossGame::Internal::SwitchAppModalController::SwitchAppCancelKey,
                CrossGame::Internal::SwitchAppModalController::SwitchAppConfirmKey, {}, {},
                CrossGameSocialConstants::DefaultColor,
                CrossGame::Internal::SwitchAppModalController::SwitchAppTitleKey, {"Talverin", "Google Play"},
                CrossGame::Internal::SwitchAppModalController::SwitchAppDescKey, {"Talverin", "Google Play", "Ruvadi"});
            // Opened only after Initialize has given the modal its words.
            modal->Open();
        }
    }
    else if (screen == "message")
    {
        auto* modal = CrossGame::Internal::MakeFrom<CrossGame::Internal::MessageModalController>(
            runtime, CrossGame::Internal::CrossGameScreenTemplates::MessageModal().get(), parts.ModalParentTransform());
        shown = modal != nullptr;
        if (modal != nullptr)
        {
            // As the screens tell of a refused name: no title (the message says it all) above the OK button.
            modal->Initialize(locator, CrossGameSocialConstants::GenericOkKey, {}, {},
                              CrossGameSocialConstants::BadReceiverNameErrorKey, {}, {}, {});
            modal->Open();
        }
    }
    else if (auto* errors = parts.Errors.Get())
    {
        // Any name other than "confirm" and "message" ends up here, since the command line has
        // already checked it.
        errors->Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
        // No result of Show is used, so success is read from whether the manager holds an instance
        // afterwards.
        shown = errors->Instance() != nullptr;
    }
    if (!shown)
    {
        AppLog().Error("crossgame-screen: the {0} screen could not be made", options.CrossGameScreen);
        return 2;
    }
    AppLog().Info("crossgame-screen: {0} shown", options.CrossGameScreen);

    return sample.RunAndFinish() ? 0 : 1;
}

} // namespace Ruvadi::App
