#include "ui/controls/BasicTextUIControl.h"

#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "ui/framework/text/TextRider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& BasicTextUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void BasicTextUIControl::FindComponents()
{
    _rider = Engine::MakeWeakRef(Owner().GetComponent<Framework::Text::TextRider>());
    _text = Engine::MakeWeakRef(Owner().GetComponent<Engine::Text>());
}

void BasicTextUIControl::Render(const Framework::TextElementData& r)
{
    // On every record: the references may change while the key stays.
    SetText(r._text, r._references);
    if (!Engine::Color::Approximately(r._color, _data._color))
        SetColor(r._color);
    if (r._style != _data._style)
        SetStyle(r._style);
    if (r._materialId != _data._materialId)
        SetMaterial(r._materialId);
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : r._isActive);
}

Engine::Text* BasicTextUIControl::Display()
{
    if (!_text.IsAlive())
        _text = Engine::MakeWeakRef(Owner().GetComponent<Engine::Text>());
    return _text.Get();
}

void BasicTextUIControl::SetText(const std::string& str, const Framework::TextReferenceList& references)
{
    if (auto* rider = _rider.Get())
    {
        // An empty record shows nothing: without a template key the rider would show its last key again (a reused
        // row that once held a key with values would show that key without them).
        if (str.empty() && rider->InitialKey.empty())
        {
            if (auto* display = Display())
                display->SetText(str);
            return;
        }
        // A record without references resolves its key without values, not with those of an earlier record.
        const std::vector<Framework::TextReference> none;
        rider->UpdateText(str, references != nullptr ? references.get() : &none);
        return;
    }
    if (auto* display = Display())
        display->SetText(str);
    else
        Log().Warning("Attempted to set text on a text control with no text object: {0}", Id());
}

void BasicTextUIControl::SetColor(Engine::Color color)
{
    if (auto* display = Display())
        display->SetColor(color);
}

void BasicTextUIControl::SetStyle(Engine::FontStyles fontStyle)
{
    if (auto* display = Display())
        display->SetFontStyle(fontStyle);
}

void BasicTextUIControl::SetMaterial(const std::string& materialId)
{
    // Only the latest key's material is set: an earlier load that finishes later is stale, also when the later
    // key is empty.
    const std::uint64_t request = ++m_materialRequest;
    if (materialId.empty())
        return;
    // The load is not released: the content system keeps the material while a text shows it.
    const auto load = GetRuntime().Content().LoadAsync<Engine::Material>(materialId);
    load.OnCompleted(
        [self = Engine::MakeWeakRef(this), materialId,
         request](const Engine::AsyncOperationHandle<Engine::Material>& done)
        {
            auto* control = self.Get();
            if (control == nullptr || control->m_materialRequest != request)
                return;
            control->Guarded(
                "material load",
                [&]
                {
                    if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                    {
                        control->Log().Error("Was unable to load material from path: {0}", materialId);
                        return;
                    }
                    if (auto* display = control->Display())
                    {
                        // Shared with the load, which owns the material.
                        display->SetMaterial(std::shared_ptr<Engine::Material>(
                            std::make_shared<Engine::AsyncOperationHandle<Engine::Material>>(done), done.Result()));
                    }
                });
        });
}

} // namespace Ruvadi::UI::Controls
