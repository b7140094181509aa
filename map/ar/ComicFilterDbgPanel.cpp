/*
 * Finds a comic filter to edit, or makes one on a disabled camera, and builds a canvas of settings
 * controls for it. Showing fills m_canvas, and m_preview when a filter had to be made; hiding
 * destroys what those two refs hold, and the destructor goes the same way. A filter found in the
 * run is only borrowed and stays when the panel goes. Drawing reads the controls under the canvas,
 * so the labels tell what the panel shows and not what the filter stores.
 */
#include "map/ar/ComicFilterDbgPanel.h"

#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ComicFilterSettings.h"

#include <cstddef>

namespace Ruvadi::Map::AR
{

// Takes the first usable filter in the runtime's object order, so with two live filters the later
// one is not edited.
ARComicFilter* ComicFilterDbgPanel::LiveFilter() const
{
    for (Engine::GameObject* object : m_runtime.AllObjects())
        if (object != nullptr && !object->IsDestroyed())
            if (auto* filter = object->GetComponent<ARComicFilter>(); filter != nullptr && !filter->IsDestroyed())
                return filter;
    return nullptr;
}

void ComicFilterDbgPanel::OnShow()
{
    // A second show must not build another canvas: m_canvas holds one object, and OnHide could no
    // longer reach the first.
    if (m_canvas.Get() != nullptr)
        return;
    ARComicFilter* filter = LiveFilter();
    if (filter == nullptr)
    {
        // No AR camera: a preview camera of its own, drawing nothing, so the panel still edits a filter.
        auto& preview = m_runtime.CreateObject(kPreviewName, &m_runtime.PersistentScene());
        auto& camera = preview.AddComponent<Engine::Camera>();
        camera.CullingMask = 0;
        camera.SetEnabled(false);
        filter = &preview.AddComponent<ARComicFilter>();
        m_preview = &preview;
    }
    auto& canvas = m_runtime.CreateObject(kCanvasName, &m_runtime.PersistentScene());
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    (void)ComicFilterSettings::Build(canvas, *filter);
    m_canvas = &canvas;
}

void ComicFilterDbgPanel::OnHide()
{
    // Empty refs are skipped, so hiding twice, or destroying a panel that was never shown, does
    // nothing.
    for (Engine::ObjectRef* made : {&m_canvas, &m_preview})
    {
        if (Engine::GameObject* object = made->Get())
            m_runtime.Destroy(*object);
        made->Reset();
    }
}

ComicFilterSettings* ComicFilterDbgPanel::Settings() const
{
    Engine::GameObject* canvas = m_canvas.Get();
    return canvas != nullptr ? canvas->GetComponent<ComicFilterSettings>() : nullptr;
}

void ComicFilterDbgPanel::Draw()
{
    Engine::GameObject* canvas = m_canvas.Get();
    if (canvas == nullptr)
        return;
    auto& gui = m_runtime.Gui();
    const ARComicFilter* filter = Settings() != nullptr ? Settings()->Filter() : nullptr;
    gui.Label(Core::Format("Filter: {0}", filter != nullptr ? filter->Owner().Name() : std::string("none")));
    // Build parents each control directly to the canvas, so its direct children are enough; a
    // child with none of the three control types gets no label.
    for (const Engine::Transform* child : canvas->GetTransform().Children())
    {
        const Engine::GameObject& control = child->Owner();
        std::string shown;
        if (const auto* slider = control.GetComponent<Engine::Slider>())
            shown = Core::Format("{0} ({1} to {2})", slider->Value(), slider->MinValue(), slider->MaxValue());
        else if (const auto* input = control.GetComponent<Engine::InputField>())
            shown = input->GetText();
        else if (const auto* dropdown = control.GetComponent<Engine::Dropdown>())
        {
            const auto& options = dropdown->Options();
            // A negative value becomes a huge unsigned number, so the one comparison below refuses
            // it together with an index past the end; both show as empty text.
            const auto chosen = static_cast<std::size_t>(dropdown->Value());
            shown = chosen < options.size() ? options[chosen].Text : std::string();
        }
        else
            continue;
        gui.Label(Core::Format("{0}: {1}", control.Name(), shown));
    }
}

} // namespace Ruvadi::Map::AR
