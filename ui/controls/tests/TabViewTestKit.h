#pragma once
// A tab view on a screen canvas for the tab view tests: a view 400 x 600 at the screen's centre (canvas scale 1)
// with a viewport stretched over it, a content with its pivot on its left edge and a chosen number of pages, each
// with a canvas of its own, and a header of tab buttons. Frames run on a 0.05 s clock. Test-only.

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/TabButton.h"
#include "ui/controls/TabView.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Testing
{

inline constexpr Engine::Color kActive{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Engine::Color kInactive{0.5f, 0.5f, 0.5f, 1.0f};

class TabViewScene
{
public:
    static constexpr double kFrameSeconds = 0.05;

    explicit TabViewScene(int pages = 5)
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& view = Rect("tabs", &canvas);
        (void)view.SetSizeDelta({400, 600});
        Viewport = &Rect("viewport", &view.Owner());
        Stretch(*Viewport);
        Content = &Rect("content", &Viewport->Owner());
        (void)Content->SetPivot({0, 1});
        Header = &Rect("header", &canvas);
        View = &view.Owner().AddComponent<TabView>();
        View->SetViewport(Viewport);
        View->SetContent(Content);
        View->SetHeader(Header);
        for (int i = 0; i < pages; ++i)
            AddPage();
    }

    // A page with a canvas and a header button with a title.
    Engine::RectTransform& AddPage()
    {
        const std::string n = std::to_string(Pages.size());
        auto& page = Rect("page " + n, &Content->Owner());
        Canvases.push_back(&page.Owner().AddComponent<Engine::Canvas>());
        Pages.push_back(&page);
        auto& button = m_scene.Object("tab " + n, &Header->Owner());
        auto& title = m_scene.Object("title", &button).AddComponent<Engine::Text>();
        Titles.push_back(&title);
        auto& tab = button.AddComponent<TabButton>();
        tab.SetTitleText(&title);
        tab.SetColors(kActive, kInactive);
        Buttons.push_back(&tab);
        return page;
    }

    // One frame of kFrameSeconds (the runtime's first frame has no frame time).
    void Frame()
    {
        m_scene.Clock().Advance(kFrameSeconds);
        m_scene.Runtime().Tick();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the glide rests (bounded).
    void Settle()
    {
        for (int i = 0; i < 400 && (View->Velocity() != 0.0f || View->DistanceToTargetIndex() != 0.0f); ++i)
            Frame();
    }

    [[nodiscard]] std::vector<bool> CanvasStates() const
    {
        std::vector<bool> states;
        for (const auto* canvas : Canvases)
            states.push_back(canvas->Enabled());
        return states;
    }
    [[nodiscard]] std::vector<bool> ButtonStates() const
    {
        std::vector<bool> states;
        for (const auto* button : Buttons)
            states.push_back(button->Selected());
        return states;
    }

    [[nodiscard]] static Engine::PointerEventData Pointer(float deltaX,
                                                          Engine::PointerButton button = Engine::PointerButton::Left)
    {
        Engine::PointerEventData data;
        data.Button = button;
        data.Delta = {deltaX, 0};
        return data;
    }
    // Drags the view by the deltas, a frame after each step, then releases it.
    void Swipe(const std::vector<float>& deltas)
    {
        auto begin = Pointer(0);
        View->OnBeginDrag(begin);
        for (const float delta : deltas)
        {
            auto step = Pointer(delta);
            View->OnDrag(step);
            Frame();
        }
        auto end = Pointer(0);
        View->OnEndDrag(end);
    }

    Framework::Testing::ControlScene& Scene() { return m_scene; }
    Engine::GameObject& Object(std::string name, Engine::GameObject* parent = nullptr)
    {
        return m_scene.Object(std::move(name), parent);
    }

    TabView* View = nullptr;
    Engine::RectTransform* Viewport = nullptr;
    Engine::RectTransform* Content = nullptr;
    Engine::RectTransform* Header = nullptr;
    std::vector<Engine::RectTransform*> Pages;
    std::vector<Engine::Canvas*> Canvases;
    std::vector<TabButton*> Buttons;
    std::vector<Engine::Text*> Titles;

private:
    Engine::RectTransform& Rect(std::string name, Engine::GameObject* parent)
    {
        return m_scene.Object(std::move(name), parent).AddComponent<Engine::RectTransform>();
    }
    static void Stretch(Engine::RectTransform& rect)
    {
        (void)rect.SetAnchors({0, 0}, {1, 1});
        (void)rect.SetSizeDelta({0, 0});
    }

    Framework::Testing::ControlScene m_scene;
};

} // namespace Ruvadi::UI::Controls::Testing
