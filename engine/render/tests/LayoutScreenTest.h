#pragma once
// Tests of laid-out screens: a runtime on a phone screen (the test's parameter, kPhoneScreens) with the default
// fonts and the app's content folder, a screen document shown under the shared screen canvas, and the legibility
// check of what the screen shows. A test target gets the folder with ruvadi_use_app_content(<target>).
//
//     class MyScreens : public Engine::LayoutScreenTest {};
//     TEST_P(MyScreens, IntroIsLegible) {
//         ASSERT_NE(Show("ui/deleteaccount/Intro.layout"), nullptr);
//         const auto shown = CheckScreen();
//         EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
//     }
//     INSTANTIATE_TEST_SUITE_P(Phones, MyScreens, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
//                              Engine::LayoutScreenTest::SizeName);

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/ScreenCheck.h"
#include "engine/render/Screenshot.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#ifndef RUVADI_APP_CONTENT_DIR
#error "ruvadi_use_app_content(<test target>) gives the test the app's content folder"
#endif

namespace Ruvadi::Engine
{

class LayoutScreenTest : public TestRuntime, public testing::WithParamInterface<ScreenSize>
{
public:
    // The portrait phones every screen must fit: a tall 1080 p one and a wider 1440 p one.
    static constexpr ScreenSize kPhoneScreens[] = {{1080, 2340}, {1440, 2560}};
    // The canvas the screens are shown under: the scenes' scaler over a 1080 x 2340 reference.
    static constexpr const char* kScreenCanvas = "ui/ScreenCanvas.layout";

    static std::string SizeName(const testing::TestParamInfo<ScreenSize>& info)
    {
        return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
    }

protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
    }

    // A new runtime (on the same clock and screen) whose content folder is that one: for a damaged copy of a
    // document in a scratch folder.
    void UseContentFolder(const std::filesystem::path& folder)
    {
        AppInfo app;
        app.ContentPath = folder.string();
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, DeviceInfo{});
        ScreenInfo screen;
        screen.Width = GetParam().Width;
        screen.Height = GetParam().Height;
        ASSERT_TRUE(Runtime->SetScreen(screen));
        ASSERT_NE(DefaultFonts::Install(*Runtime), nullptr) << "the default fonts of fonts-dejavu-core";
    }

    // The screen document at the key, built under a new screen canvas; null, with a test failure naming the
    // reason, when it does not load.
    GameObject* Show(std::string_view key)
    {
        std::string error;
        const auto canvas = LayoutContent::Load(*Runtime, kScreenCanvas, &error);
        const auto screen = canvas != nullptr ? LayoutContent::Load(*Runtime, key, &error) : nullptr;
        if (screen == nullptr)
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        Canvas = &canvas->Instantiate(*Runtime);
        return &screen->Instantiate(*Runtime, &Canvas->GetTransform());
    }

    // A document that brings its own canvas, as a scene's does: built alone at the root, not under the screens'
    // canvas. Null (and a failure) when it does not load.
    GameObject* ShowDocument(std::string_view key)
    {
        std::string error;
        const auto document = LayoutContent::Load(*Runtime, key, &error);
        if (document == nullptr)
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        return &document->Instantiate(*Runtime);
    }

    // The text at the path under root shows text (a failure when the path finds no text).
    static void SetText(GameObject& root, const std::string& path, const std::string& text)
    {
        auto* shown = LayoutPaths::Find<Text>(root, path);
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
    }

    // The screen after two frames (layouts settle), dumped and checked.
    [[nodiscard]] ScreenCheckResult
    CheckScreen(std::span<const LegibilityException> exceptions = Legibility::Exceptions())
    {
        Frame();
        Frame();
        return ScreenCheck::Run(*Runtime, exceptions);
    }

    // With RUVADI_SCREEN_PICTURES set to a folder, the picture and the dump of what was checked, as
    // NAME-WxH.png and NAME-WxH.jsonl, to look at and to check again with ruvadi-ui-check --picture.
    void KeepPicture(const ScreenCheckResult& shown, std::string_view name) const
    {
        const char* folder = std::getenv("RUVADI_SCREEN_PICTURES");
        if (folder == nullptr || *folder == '\0')
            return;
        const auto path = std::filesystem::path(folder) / (std::string(name) + "-" + std::to_string(GetParam().Width) +
                                                           "x" + std::to_string(GetParam().Height) + ".png");
        EXPECT_EQ(Screenshot::Write(path.string(), shown.Picture), std::nullopt);
        EXPECT_EQ(UiDump::Write(std::filesystem::path(path).replace_extension(".jsonl").string(), shown.Dump),
                  std::nullopt);
    }

    GameObject* Canvas = nullptr;
};

} // namespace Ruvadi::Engine
