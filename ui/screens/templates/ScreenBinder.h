#pragma once
// What the screens' view builders share to put view controls on a document: a binder that adds them under one
// controller id ("<controller id>.<element>"), or, in a row document, by element name alone (the list control gives
// them the row's ids); and the object template of a row document whose controls a bind function adds. A node the
// binder does not find is left out with one error naming the document (PopupDocument). Main thread only.
//
//     const ScreenBinder screen(document, InboxController::_controllerId);
//     screen.Button("Content/Header/inbox_back_button", "inbox_back_button");
//     const auto row = ScreenBinder::RowTemplate(runtime, "ui/scenes/InboxNewsRow.layout", &BindNewsRow, Log());
//     screen.List("Content/Pages/inbox_page_0/inbox_news_list", "inbox_news_list", "messages_sub_", row);

#include "ui/screens/templates/PopupTemplates.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{
class NonScrollingListUIControl;
}

namespace Ruvadi::UI::Screens
{

class ScreenBinder
{
public:
    // controllerId "": a row document's binder.
    ScreenBinder(const PopupDocument& document, const char* controllerId)
        : m_document(document), m_controllerId(controllerId)
    {
    }

    template <typename Control> Control* Add(const std::string& path, const std::string& element) const
    {
        auto* control = m_document.Add<Control>(path, m_controllerId, element);
        Name(control, element);
        return control;
    }
    // A text control, with the text rider its node needs.
    void Text(const std::string& path, const std::string& element) const;
    void Button(const std::string& path, const std::string& element) const;
    // A list without a scroll view whose rows are `row`, made under the node (its size fitter, if any, kept in step).
    Controls::NonScrollingListUIControl* List(const std::string& path, const std::string& element, const char* prefix,
                                              std::shared_ptr<const Engine::ObjectTemplate> row) const;

    // The row document at the key with the controls `bind` adds, named by element alone; null, with an error in
    // `log` naming the document, when it does not load.
    [[nodiscard]] static std::shared_ptr<const Engine::ObjectTemplate>
    RowTemplate(Engine::Runtime& runtime, const char* key, std::function<void(const ScreenBinder&)> bind,
                const Core::LogGroup& log);

private:
    template <typename Control> void Name(Control* control, const std::string& element) const
    {
        if (control != nullptr && *m_controllerId == '\0')
            control->SetId(element);
    }

    const PopupDocument& m_document;
    const char* m_controllerId; // "" in a row document
};

} // namespace Ruvadi::UI::Screens
