#pragma once
// What the text-fitting benchmarks measure on: one 800x400 label of the box font at size 40 under a canvas, on a
// manual clock, and a right-to-left text of Arabic words. Bench-only.

#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Ruvadi::Bench
{

// `count` Arabic words of five kinds in turn, one space apart.
inline std::string ArabicWords(int count)
{
    const char* words[] = {"\xD8\xB9\xD9\x84\xD9\x8A", "\xD8\xB3\xD9\x84\xD9\x85\xD9\x89", "\xD8\xAD\xD8\xB3\xD9\x86",
                           "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF", "\xD8\xB9\xD9\x85\xD8\xB1"};
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ' ';
        text += words[i % 5];
    }
    return text;
}

struct TextLabelBenchScene
{
    TextLabelBenchScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        runtime = std::make_unique<Engine::Runtime>(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
        auto& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& object = runtime->CreateObject("Label");
        (void)object.GetTransform().SetParent(&canvas.GetTransform());
        auto& rect = object.AddComponent<Engine::RectTransform>();
        (void)rect.SetAnchors({0, 0}, {0, 0});
        (void)rect.SetSizeDelta({800, 400});
        label = &object.AddComponent<Engine::Text>();
        (void)label->SetFontSize(40);
    }
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Text* label = nullptr;
};

} // namespace Ruvadi::Bench
