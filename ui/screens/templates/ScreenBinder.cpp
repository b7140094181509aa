/*
 * Adds view controls to a document's nodes for the screens' view builders, and wraps row documents
 * as templates. Text, Button and List go through the document given to the binder; with an empty
 * controller id each control is then renamed to its bare element. The binder only refers to that
 * document, which must outlive it.
 */
#include "ui/screens/templates/ScreenBinder.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <utility>

namespace Ruvadi::UI::Screens
{

void ScreenBinder::Text(const std::string& path, const std::string& element) const
{
    // The rider goes on before the text control, and a node that already has one keeps it.
    if (Engine::GameObject* node = m_document.Node(path))
        if (node->GetComponent<Framework::Text::TextRider>() == nullptr)
            node->AddComponent<Framework::Text::TextRider>();
    (void)Add<Controls::BasicTextUIControl>(path, element);
}

void ScreenBinder::Button(const std::string& path, const std::string& element) const
{
    Name(m_document.AddButton(path, m_controllerId, element), element);
}

Controls::NonScrollingListUIControl* ScreenBinder::List(const std::string& path, const std::string& element,
                                                        const char* prefix,
                                                        std::shared_ptr<const Engine::ObjectTemplate> row) const
{
    auto* list = Add<Controls::NonScrollingListUIControl>(path, element);
    if (list == nullptr)
        return nullptr;
    list->SetSubControllerPrefix(prefix);
    // The rows are made under the list's own node. The size fitter is optional, so this argument
    // may be null.
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(),
                     list->Owner().GetComponent<Engine::ContentSizeFitter>());
    list->SetLayoutItem(std::move(row));
    return list;
}

std::shared_ptr<const Engine::ObjectTemplate> ScreenBinder::RowTemplate(Engine::Runtime& runtime, const char* key,
                                                                        std::function<void(const ScreenBinder&)> bind,
                                                                        const Core::LogGroup& log)
{
    std::string error;
    auto document = Engine::LayoutContent::Load(runtime, key, &error);
    if (document == nullptr)
    {
        log.Error("{0}: no row of this document is shown", error);
        return nullptr;
    }
    // Each row made runs bind again on its own new objects. The key is captured as a pointer, so
    // its text must live as long as the template, as a string literal does.
    return std::make_shared<Engine::ObjectTemplate>(
        key,
        [document, key, bind = std::move(bind)](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& row = document->Instantiate(engine);
            const PopupDocument rowDocument(row, key);
            // The binder and rowDocument end with this call, so bind must not store the binder or
            // a reference to it.
            bind(ScreenBinder(rowDocument, ""));
            return row;
        });
}

} // namespace Ruvadi::UI::Screens
