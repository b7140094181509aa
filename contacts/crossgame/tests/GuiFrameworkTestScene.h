#pragma once
// A runtime that reads the app's content (the screens' layout documents) and the shipped string tables from the
// sources, with the device's culture pinned to "en-US", a canvas carrying an entry screen's framework parts
// (input-event service and blocker, localization manager, error-toast manager, modal parent) registered in a
// registry, and helpers for frames and the back key. Test-only.

#include "contacts/common/CultureInfo.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/GuiFramework.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal::Testing
{

class GuiFrameworkScene : public GuiFrameworkCommon::Testing::ScreenTestScene
{
protected:
    void SetUp() override
    {
        ScreenTestScene::SetUp();
        CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
        Ruvadi::Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_SOURCE;
        app.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, Ruvadi::Engine::DeviceInfo{});
        Frame(kFrameSeconds);
        Root = &MakeCanvas("CrossGameCanvas").Owner();
        Parts = EntryScreenParts::AddTo(*Root);
        Parts.Register(Locator);
        Parts.Initialize(Locator, Root->GetTransform());
    }
    void TearDown() override
    {
        Runtime.reset();
        CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
        ScreenTestScene::TearDown();
    }

    [[nodiscard]] InputEventService& Input() const { return *Parts.InputEvents.Get(); }
    [[nodiscard]] int Blocker() const { return Parts.BlockerCount(); }
    [[nodiscard]] Ruvadi::Engine::Transform& ModalParent() const { return *Parts.ModalParentTransform(); }
    // Presses and releases the device back key over the next two frames.
    void PressBack()
    {
        Runtime->Extension<Ruvadi::Engine::InputState>().Play(
            Ruvadi::Engine::InputScript().KeyPress(Runtime->FrameCount() + 1, Ruvadi::Engine::InputState::kBackKey));
        Step(2);
    }

    ServiceLocator Locator{std::string(kCrossGameSocialLogChannel)};
    Ruvadi::Engine::GameObject* Root = nullptr;
    EntryScreenParts Parts;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal::Testing
