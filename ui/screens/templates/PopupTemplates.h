#pragma once
// The popup templates "prefab_popup" and "prefab_prompt": object templates of the content table that the UI manager
// instantiates once at its start-up and keeps for the whole run. Each is an active canvas, scaled as the screens'
// canvas is, holding one layout document per popup of its rows, in table order; after each document its binder
// adds the view controls that show its controller's elements ("<controller id>.<element id>"), which the UI manager
// registers when it keeps the instance. A popup's document authors its panel inactive, so nothing shows until its
// controller opens it. The canvas steps the animators of its shown popups on game time, rows added later included. A
// document that is missing or damaged leaves that popup out with one error; the others still build. Registered from the
// app, which owns the runtime's content. Main thread only.
//
//     // a row of kRows in PopupTemplates.cpp:
//     {PopupTemplates::kPopupTemplate, "ui/popups/NewsPopup.layout", &NewsPopupView::Bind},
//     // the binder:
//     void NewsPopupView::Bind(PopupDocument& popup)
//     {
//         popup.Add<Controls::RectUIControl>("rect_main", NewsPopupController::kId, "rect_main");
//         popup.AddButton("rect_main/btn_close", NewsPopupController::kId, "btn_close");
//     }

#include "engine/GameObject.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Controls
{
class BasicButtonUIControl;
class BasicImageUIControl;
} // namespace Ruvadi::UI::Controls

namespace Ruvadi::UI::Screens
{

// One popup's built document, handed to its binder.
class PopupDocument
{
public:
    PopupDocument(Engine::GameObject& root, std::string_view documentKey) : m_root(root), m_key(documentKey) {}

    [[nodiscard]] Engine::GameObject& Root() const { return m_root; }
    [[nodiscard]] std::string_view Key() const { return m_key; }

    // The node at the path from the document's root ("." the root), or null with an error naming the document.
    [[nodiscard]] Engine::GameObject* Node(std::string_view path) const;

    // Adds a view control of type Control on the node at the path, bound to "<controllerId>.<element>"; null (the
    // error logged) when the document has no such node, and the popup goes on without that control. A picture control
    // takes over the node's authored image: it starts with the authored colour and sprite and the authored image no
    // longer draws, so no plain rectangle shows under or instead of the picture.
    template <typename Control>
    Control* Add(std::string_view path, std::string_view controllerId, std::string_view element) const
    {
        Engine::GameObject* node = Node(path);
        if (node == nullptr)
            return nullptr;
        auto& control = node->AddComponent<Control>();
        control.SetId(ElementId(controllerId, element));
        if constexpr (std::is_base_of_v<Controls::BasicImageUIControl, Control>)
            control.TakeOverAuthoredImage();
        return &control;
    }
    // A button control whose target graphic is the node's own image.
    Controls::BasicButtonUIControl* AddButton(std::string_view path, std::string_view controllerId,
                                              std::string_view element) const;

    [[nodiscard]] static std::string ElementId(std::string_view controllerId, std::string_view element);

private:
    Engine::GameObject& m_root;
    std::string_view m_key;
};

class PopupTemplates
{
public:
    static constexpr std::string_view kPopupTemplate = "prefab_popup";
    static constexpr std::string_view kPromptTemplate = "prefab_prompt";
    static constexpr std::string_view kTemplates[] = {kPopupTemplate, kPromptTemplate};

    struct Row
    {
        std::string_view TemplateId;  // the template the popup goes in
        std::string_view Document;    // its layout document's key in the content folder
        void (*Bind)(PopupDocument&); // adds its view controls; none: the document alone
    };

    // The popups of both templates, in the order they are built.
    [[nodiscard]] static std::span<const Row> Rows();

    // Registers both templates in the runtime's content, built from Rows().
    static void Register(Engine::Runtime& runtime);
    // The same with the popups of folders built after this one (the economy's) among them, before the toast banner,
    // which draws over every popup. The rows are copied.
    static void Register(Engine::Runtime& runtime, std::span<const Row> laterRows);
    // The template's canvas with the documents of the rows that name it; a run without a content folder builds
    // the canvas alone.
    static Engine::GameObject& Build(Engine::Runtime& runtime, std::string_view templateId, std::span<const Row> rows);
};

} // namespace Ruvadi::UI::Screens
