// The popup templates built from a table of rows over documents in a scratch content folder: each popup's document
// in table order under an active canvas, its view controls bound by id, a damaged document left out alone, and the
// animators of the shown popups stepped each frame.

#include "ui/screens/templates/PopupTemplates.h"

#include "engine/AssetTable.h"
#include "engine/ManualClock.h"
#include "engine/ObjectCloner.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/tests/TestRuntime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/VertexHelper.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/CustomAngleFilledImageUIControl.h"
#include "ui/controls/RectUIControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

constexpr const char* kPanel = R"({"name": "NAME", "children": [
  {"name": "rect_main", "active": false, "children": [
    {"name": "btn_close", "components": [{"type": "Image", "color": "#202020"}]}]}]})";

void BindFirst(PopupDocument& popup)
{
    popup.Add<Controls::RectUIControl>("rect_main", "First_Controller", "rect_main");
    popup.AddButton("rect_main/btn_close", "First_Controller", "btn_close");
    popup.Add<Controls::RectUIControl>("rect_main/missing", "First_Controller", "missing");
}

void BindLast(PopupDocument& popup)
{
    popup.Add<Controls::RectUIControl>("rect_main", "Last_Controller", "rect_main");
}

class PopupTemplatesTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        std::filesystem::create_directories(m_folder.Path() / "ui" / "popups");
        for (const char* name : {"First", "Middle", "Prompt", "Last"})
        {
            std::string text = kPanel;
            text.replace(text.find("NAME"), 4, name);
            Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / (std::string(name) + ".layout.json"), text);
        }
        Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / "Middle.layout.json", R"({"name": "M", "ch)");
        Engine::AppInfo app;
        app.ContentPath = m_folder.Path().string();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
    }

    static constexpr PopupTemplates::Row kRows[] = {
        {PopupTemplates::kPopupTemplate, "ui/popups/First.layout", &BindFirst},
        {PopupTemplates::kPopupTemplate, "ui/popups/Middle.layout", &BindLast},
        {PopupTemplates::kPromptTemplate, "ui/popups/Prompt.layout", nullptr},
        {PopupTemplates::kPopupTemplate, "ui/popups/Last.layout", &BindLast},
    };

    static std::vector<std::string> ChildNames(const Engine::GameObject& object)
    {
        std::vector<std::string> names;
        for (const auto* child : object.GetTransform().Children())
            names.push_back(child->Owner().Name());
        return names;
    }

    // The scratch folder as the run's content, with a picture from the app's content that documents can name.
    void RegisterFolderWithAPicture()
    {
        std::filesystem::copy_file(std::filesystem::path(RUVADI_APP_CONTENT_DIR) / "UI_Icon_FieldCap.png",
                                   m_folder.Path() / "UI_Icon_FieldCap.png");
        std::string error;
        (void)Engine::LayoutContent::RegisterFolder(Runtime->Content(), m_folder.Path(), &error,
                                                    Engine::ContentFolder::Keys::AlsoWithoutExtension);
        ASSERT_TRUE(error.empty()) << error;
    }

    Engine::Testing::ScratchFolder m_folder{"popup-templates-"};
};

TEST_F(PopupTemplatesTest, BuildsTheTemplatesPopupsInTableOrderUnderAnActiveScaledCanvas)
{
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    EXPECT_EQ(popup.Name(), "prefab_popup");
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_NE(popup.GetComponent<Engine::Canvas>(), nullptr);
    ASSERT_NE(popup.GetComponent<Engine::CanvasScaler>(), nullptr);
    EXPECT_EQ(popup.GetComponent<Engine::CanvasScaler>()->ScaleMode(), Engine::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(ChildNames(popup), (std::vector<std::string>{"First", "Last"}));

    Engine::GameObject& prompt = PopupTemplates::Build(*Runtime, PopupTemplates::kPromptTemplate, kRows);
    EXPECT_EQ(prompt.Name(), "prefab_prompt");
    EXPECT_EQ(ChildNames(prompt), (std::vector<std::string>{"Prompt"}));
}

TEST_F(PopupTemplatesTest, BindsEachPopupsControlsByControllerAndElementId)
{
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    std::vector<std::string> ids;
    for (const auto* control : popup.GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"First_Controller.rect_main", "First_Controller.btn_close",
                                             "Last_Controller.rect_main"}));
    const auto* button =
        popup.GetTransform().Children().front()->Owner().GetComponentInChildren<Controls::BasicButtonUIControl>(
            Engine::IncludeInactive::Yes);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->TargetGraphic(), button->Owner().GetComponent<Engine::Image>());
}

TEST_F(PopupTemplatesTest, ADamagedDocumentOrAMissingNodeIsOneErrorEachAndTheRestBuilds)
{
    Console.clear();
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    EXPECT_EQ(LinesContaining("ui/popups/Middle.layout"), 1) << testing::PrintToString(Console);
    EXPECT_EQ(LinesContaining("the popup is left out of prefab_popup"), 1);
    EXPECT_EQ(LinesContaining("popup ui/popups/First.layout"), 1) << testing::PrintToString(Console);
    EXPECT_EQ(ChildNames(popup).size(), 2u);
}

// What the graphic draws now: its mesh built as the canvas builds it before drawing; empty when it draws nothing.
std::vector<Engine::UIVertex> Drawn(Engine::Graphic& graphic)
{
    graphic.SetVerticesDirty();
    graphic.Rebuild(Engine::CanvasUpdate::PreRender);
    return graphic.Mesh().Vertices();
}

// The images of the node that are on.
std::vector<const Engine::Image*> EnabledImages(const Engine::GameObject& node)
{
    std::vector<const Engine::Image*> drawn;
    for (const Engine::Image* image : node.GetComponents<Engine::Image>())
        if (image->Enabled())
            drawn.push_back(image);
    return drawn;
}

// A picture document: an icon authored with its colour and aspect, a filled bar, and a node with no image of its own.
constexpr const char* kPictures = R"({"name": "Pictures", "children": [
  {"name": "img_icon", "components": [{"type": "Image", "color": "#3070C0", "preserveAspect": true}]},
  {"name": "img_fill", "components": [{"type": "Image", "color": "#20A040", "imageType": "Filled", "fillAmount": 0.25}]},
  {"name": "img_bare"}]})";

void BindPictures(PopupDocument& popup)
{
    popup.Add<Controls::BasicImageUIControl>("img_icon", "Pictures_Controller", "img_icon");
    popup.Add<Controls::CustomAngleFilledImageUIControl>("img_fill", "Pictures_Controller", "img_fill");
    popup.Add<Controls::BasicImageUIControl>("img_bare", "Pictures_Controller", "img_bare");
}

// A picture control added through the document takes over its node's authored image, whatever the popup: one image
// draws on the node, with the authored look, and a node without an image draws nothing until the popup sets a
// picture, which then shows as it is (the image's own white).
TEST_F(PopupTemplatesTest, APictureControlIsTheOnlyImageItsNodeDrawsAndKeepsTheAuthoredLook)
{
    Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / "Pictures.layout.json", kPictures);
    static constexpr PopupTemplates::Row kPictureRows[] = {
        {PopupTemplates::kPopupTemplate, "ui/popups/Pictures.layout", &BindPictures}};
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kPictureRows);

    struct Expected
    {
        const char* Path;
        Engine::Color Colour;
    };
    for (const Expected& e : {Expected{"Pictures/img_icon", *Engine::Color::FromHex("#3070C0")},
                              Expected{"Pictures/img_fill", *Engine::Color::FromHex("#20A040")},
                              Expected{"Pictures/img_bare", Engine::Color::White()}})
    {
        SCOPED_TRACE(e.Path);
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(popup, e.Path);
        ASSERT_NE(node, nullptr);
        const auto* control = node->GetComponent<Controls::BasicImageUIControl>();
        ASSERT_NE(control, nullptr);
        const std::vector<const Engine::Image*> drawn = EnabledImages(*node);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn.front(), control);
        EXPECT_EQ(control->Color(), e.Colour);
        EXPECT_FALSE(control->RaycastTarget());
    }
    // The authored images draw without a picture (a plain icon box, a bar); the bare node draws nothing until the
    // popup gives it one.
    const auto control = [&popup](const char* path)
    {
        return Engine::LayoutPaths::FindObject(popup, path)->GetComponent<Controls::BasicImageUIControl>();
    };
    auto* bare = control("Pictures/img_bare");
    EXPECT_FALSE(Drawn(*control("Pictures/img_icon")).empty());
    EXPECT_FALSE(Drawn(*control("Pictures/img_fill")).empty());
    EXPECT_TRUE(Drawn(*bare).empty());
    bare->SetImageFromTexture(std::make_shared<Engine::Texture2D>(4, 4));
    const std::vector<Engine::UIVertex> picture = Drawn(*bare);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.front().Color, (Engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(control("Pictures/img_icon")->PreserveAspect());
    EXPECT_EQ(control("Pictures/img_fill")->GetType(), Engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(control("Pictures/img_fill")->FillAmount(), 0.25f);
}

// A picture the document names loads after the popup is bound: it goes to the control when it is there, and the
// document's image, which turns itself on when its picture arrives, draws no second time. Until then nothing draws in
// its place. A picture the popup set first stays.
TEST_F(PopupTemplatesTest, APictureTheDocumentNamesGoesToTheControlOnceItHasLoaded)
{
    ASSERT_NO_FATAL_FAILURE(RegisterFolderWithAPicture());
    Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / "Pictures.layout.json",
                               R"({"name": "Pictures", "children": [
  {"name": "img_icon", "components": [{"type": "Image", "sprite": "UI_Icon_FieldCap", "color": "#FFFFFF"}]},
  {"name": "img_set", "components": [{"type": "Image", "sprite": "UI_Icon_FieldCap", "color": "#FFFFFF"}]},
  {"name": "img_never", "components": [{"type": "Image", "sprite": "UI_Icon_NotInTheContent", "color": "#FFFFFF"}]}]})");
    static constexpr PopupTemplates::Row kPictureRows[] = {
        {PopupTemplates::kPopupTemplate, "ui/popups/Pictures.layout",
         [](PopupDocument& popup)
         {
             popup.Add<Controls::BasicImageUIControl>("img_icon", "Pictures_Controller", "img_icon");
             popup.Add<Controls::BasicImageUIControl>("img_set", "Pictures_Controller", "img_set");
             popup.Add<Controls::BasicImageUIControl>("img_never", "Pictures_Controller", "img_never");
         }}};
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kPictureRows);
    Engine::GameObject* icon = Engine::LayoutPaths::FindObject(popup, "Pictures/img_icon");
    Engine::GameObject* set = Engine::LayoutPaths::FindObject(popup, "Pictures/img_set");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(set, nullptr);
    auto* iconControl = icon->GetComponent<Controls::BasicImageUIControl>();
    auto* setControl = set->GetComponent<Controls::BasicImageUIControl>();
    EXPECT_TRUE(Drawn(*iconControl).empty()); // no white square while the picture loads
    setControl->SetImageFromTexture(std::make_shared<Engine::Texture2D>(4, 4));
    const Engine::Sprite* own = setControl->OwnSprite();
    ASSERT_NE(own, nullptr);
    // A picture the popup sets where the document's never loads (a reward's icon over a row's missing default).
    Engine::GameObject* never = Engine::LayoutPaths::FindObject(popup, "Pictures/img_never");
    ASSERT_NE(never, nullptr);
    auto* neverControl = never->GetComponent<Controls::BasicImageUIControl>();
    neverControl->SetImageFromTexture(std::make_shared<Engine::Texture2D>(4, 4));

    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(EnabledImages(*icon), (std::vector<const Engine::Image*>{iconControl}));
    ASSERT_NE(iconControl->GetSprite(), nullptr);
    EXPECT_EQ(iconControl->GetSprite()->Name(), "UI_Icon_FieldCap");
    EXPECT_EQ(iconControl->Color(), Engine::Color::White());
    EXPECT_FALSE(Drawn(*iconControl).empty());
    EXPECT_EQ(EnabledImages(*set), (std::vector<const Engine::Image*>{setControl}));
    EXPECT_EQ(setControl->GetSprite(), own);
    EXPECT_EQ(setControl->Color(), Engine::Color::White());
    EXPECT_EQ(EnabledImages(*never), (std::vector<const Engine::Image*>{neverControl}));
    EXPECT_EQ(neverControl->Color(), Engine::Color::White());
    EXPECT_FALSE(Drawn(*neverControl).empty());
}

// A list's rows are copies of a bound template row, made before any picture is there. On each copy, the icon of a
// node without an image and the icon whose document picture is still loading draw nothing at first; then each draws
// its picture (the one the popup sets, the one the document names) in the document's colour, and the copy's
// document image never draws beside it.
TEST_F(PopupTemplatesTest, ACopiedRowsIconsDrawTheirPicturesInTheDocumentsColour)
{
    ASSERT_NO_FATAL_FAILURE(RegisterFolderWithAPicture());
    // The row is a document of its own, as a list's row is.
    Engine::Testing::WriteFile(m_folder.Path() / "ui" / "popups" / "Row.layout.json",
                               R"({"name": "Row", "components": [{"type": "Image", "color": "#202830"}], "children": [
  {"name": "img_reward"},
  {"name": "img_badge", "components": [{"type": "Image", "sprite": "UI_Icon_FieldCap", "color": "#3070C0"}]}]})");
    static constexpr PopupTemplates::Row kRowRows[] = {
        {PopupTemplates::kPopupTemplate, "ui/popups/Row.layout",
         [](PopupDocument& popup)
         {
             popup.Add<Controls::BasicImageUIControl>("img_reward", "Rows_Controller", "img_reward");
             popup.Add<Controls::BasicImageUIControl>("img_badge", "Rows_Controller", "img_badge");
         }}};
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRowRows);
    Engine::GameObject* templateRow = Engine::LayoutPaths::FindObject(popup, "Row");
    ASSERT_NE(templateRow, nullptr);
    std::vector<Engine::GameObject*> copies;
    for (int row = 0; row < 2; ++row)
        copies.push_back(&Engine::ObjectCloner::Clone(*Runtime, *templateRow, &popup.GetTransform()));

    const auto control = [](Engine::GameObject& row, const char* path)
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(row, path);
        return node != nullptr ? node->GetComponent<Controls::BasicImageUIControl>() : nullptr;
    };
    for (Engine::GameObject* copy : copies)
    {
        Controls::BasicImageUIControl* reward = control(*copy, "img_reward");
        Controls::BasicImageUIControl* badge = control(*copy, "img_badge");
        ASSERT_NE(reward, nullptr);
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(Drawn(*reward).empty());
        EXPECT_TRUE(Drawn(*badge).empty());
        reward->SetImageFromTexture(std::make_shared<Engine::Texture2D>(4, 4)); // the item's icon, set by the popup
    }
    for (int frame = 0; frame < 5; ++frame)
        Frame();

    const Engine::Color32 tint{0x30, 0x70, 0xC0, 255};
    const Engine::Color32 white{255, 255, 255, 255};
    for (Engine::GameObject* copy : copies)
    {
        EXPECT_NE(control(*copy, "img_reward")->OwnSprite(), nullptr);
        for (const auto& [path, colour] : {std::pair{"img_reward", white}, std::pair{"img_badge", tint}})
        {
            SCOPED_TRACE(path);
            Controls::BasicImageUIControl* icon = control(*copy, path);
            ASSERT_NE(icon, nullptr);
            ASSERT_NE(icon->GetSprite(), nullptr);
            if (icon->OwnSprite() == nullptr)
                EXPECT_EQ(icon->GetSprite()->Name(), "UI_Icon_FieldCap");
            EXPECT_EQ(EnabledImages(icon->Owner()), (std::vector<const Engine::Image*>{icon}));
            const std::vector<Engine::UIVertex> picture = Drawn(*icon);
            ASSERT_FALSE(picture.empty());
            for (const Engine::UIVertex& vertex : picture)
                EXPECT_EQ(vertex.Color, colour);
        }
    }
}

TEST_F(PopupTemplatesTest, TheCanvasStepsTheAnimatorsOfItsShownPopupsOnly)
{
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, kRows);
    const auto addAnimator = [](Engine::GameObject& node)
    {
        auto& animator = node.AddComponent<Engine::Animator>();
        (void)animator.AddState("Playing", 1.0F, false);
        return &animator;
    };
    Engine::GameObject& first = popup.GetTransform().Children().front()->Owner();
    Engine::GameObject& hiddenPanel = first.GetTransform().Children().front()->Owner(); // "rect_main", inactive
    Engine::Animator* shown = addAnimator(first);
    Engine::Animator* hidden = addAnimator(hiddenPanel);
    for (int frame = 0; frame < 15; ++frame)
        Frame(1.0 / 30);
    EXPECT_NEAR(shown->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5F, 0.05F);
    EXPECT_EQ(hidden->GetCurrentAnimatorStateInfo().NormalizedTime, 0.0F);

    // A panel that opens starts stepping; so does an animator added after the build, as a list's rows are.
    hiddenPanel.SetActive(true);
    Engine::Animator* later = addAnimator(popup.GetTransform().Children().back()->Owner());
    for (int frame = 0; frame < 6; ++frame)
        Frame(1.0 / 30);
    EXPECT_NEAR(hidden->GetCurrentAnimatorStateInfo().NormalizedTime, 0.2F, 0.05F);
    EXPECT_NEAR(later->GetCurrentAnimatorStateInfo().NormalizedTime, 0.2F, 0.05F);
}

TEST(PopupTemplatesContent, BothTemplatesInstantiateFromTheContentAsActiveCanvasesNamedAfterTheirIds)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    PopupTemplates::Register(runtime);
    for (const std::string_view id : PopupTemplates::kTemplates)
    {
        SCOPED_TRACE(std::string(id));
        auto made = runtime.Content().InstantiateAsync(id, nullptr, false);
        for (int i = 0; i < 10 && !made.IsDone(); ++i)
        {
            clock->Advance(1.0 / 30);
            runtime.Tick();
        }
        ASSERT_EQ(made.Status(), Engine::AsyncOperationStatus::Succeeded);
        ASSERT_NE(made.Result(), nullptr);
        EXPECT_EQ(made.Result()->Name(), id);
        EXPECT_TRUE(made.Result()->ActiveSelf());
        EXPECT_NE(made.Result()->GetComponent<Engine::Canvas>(), nullptr);
    }
}

} // namespace
} // namespace Ruvadi::UI::Screens
