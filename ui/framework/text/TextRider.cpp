#include "ui/framework/text/TextRider.h"

#include "core/Format.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "ui/framework/text/TextManager.h"

#include <stdexcept>
#include <string>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

// The member's name, or its number for a value that names no table (as the enum's own text would read).
std::string TableName(TableEnum table)
{
    try
    {
        return std::string(TextEnumHelper::EnumToString(table));
    }
    catch (const std::out_of_range&)
    {
        return std::to_string(static_cast<int>(table));
    }
}

bool SystemsBusy()
{
    // Without a system manager (tools, tests) nothing is starting, so there is nothing to wait for.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get();
    return systems != nullptr && systems->IsBusy();
}

} // namespace

void TextRider::UpdateText(std::string_view key, const std::vector<TextReference>* parameterList)
{
    if (IsDestroyed())
    {
        return;
    }
    Engine::Text* display = FindDisplay();
    if (display == nullptr)
    {
        Log.Error("TextRider on '{0}': its text display reference is missing, so the text cannot be updated",
                  Owner().Name());
        return;
    }
    if (key.empty() && KeyLess && _resolvedText)
    {
        return;
    }
    std::string fullKey(key);
    if (fullKey.empty())
    {
        // The initial key of the table while no key has been used; without one there is no key (not "UI.").
        if (!_currentKey.empty())
        {
            fullKey = _currentKey;
        }
        else if (!InitialKey.empty())
        {
            fullKey = Core::Format("{0}.{1}", TableName(Table), InitialKey);
        }
    }
    _currentKey = std::move(fullKey);
    if (_currentKey.empty())
    {
        return;
    }
    if (parameterList != nullptr)
    {
        _parameters = *parameterList;
    }
    display->SetText(TextManager::ShownText(_currentKey, _parameters));
    _resolvedText = true;
}

void TextRider::OnEnable()
{
    // Each enabling shows the text anew; a routine still waiting from an earlier enabling gives way.
    StopRoutine(_cor);
    _cor = StartRoutine([this] { return StartStep(); });
}

void TextRider::OnDestroy()
{
    StopRoutine(_cor);
    _cor = kRefused;
    RoutineHost::OnDestroy();
}

Engine::RoutineWait TextRider::StartStep()
{
    if (SystemsBusy())
    {
        return Engine::RoutineWait::NextFrame();
    }
    if (!InitialKey.empty())
    {
        UpdateText({}, nullptr);
    }
    return Engine::RoutineWait::Finish();
}

Engine::Text* TextRider::FindDisplay()
{
    if (Engine::Text* display = Text.Get())
    {
        return display;
    }
    // Inactive ones count: a screen fills its texts before it is shown.
    Engine::Text* found = Owner().GetComponentInChildren<Engine::Text>(Engine::IncludeInactive::Yes);
    if (found != nullptr)
    {
        Text = Engine::MakeWeakRef(found);
    }
    return found;
}

std::shared_ptr<Engine::Component> TextRider::Clone() const
{
    auto copy = std::make_shared<TextRider>();
    copy->Text = Text;
    copy->InitialKey = InitialKey;
    copy->Context = Context;
    copy->Table = Table;
    copy->KeyLess = KeyLess;
    return copy;
}

void TextRider::OnCloned(const Engine::CloneMap& copies)
{
    Text = copies.Remap(Text);
}

} // namespace Ruvadi::UI::Framework::Text
