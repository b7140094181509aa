#include "engine/GuiRecorder.h"

#include <algorithm>

namespace Ruvadi::Engine
{

void GuiRecorder::BeginPass()
{
    m_elements.clear();
    m_tint = Color::White();
    m_presses = std::move(m_nextPresses);
    m_typing = std::move(m_nextTyping);
    m_nextPresses.clear();
    m_nextTyping.clear();
    m_fields = 0;
}

void GuiRecorder::Add(Kind kind, Rect area, std::string text, bool value)
{
    m_elements.push_back({kind, area, std::move(text), m_tint, value});
}

bool GuiRecorder::TakePress(const std::string& text)
{
    const auto found = std::find(m_presses.begin(), m_presses.end(), text);
    if (found == m_presses.end())
        return false;
    m_presses.erase(found);
    return true;
}

bool GuiRecorder::Button(Rect area, std::string text)
{
    const bool pressed = TakePress(text);
    Add(Kind::Button, area, std::move(text));
    return pressed;
}

bool GuiRecorder::Toggle(Rect area, bool value, std::string text)
{
    const bool pressed = TakePress(text);
    Add(Kind::Toggle, area, std::move(text), value);
    return pressed ? !value : value;
}

std::string GuiRecorder::TextField(Rect area, std::string text)
{
    const int index = m_fields++;
    const auto typed =
        std::find_if(m_typing.begin(), m_typing.end(), [index](const Typing& t) { return t.Field == index; });
    if (typed != m_typing.end())
    {
        text = std::move(typed->Text);
        m_typing.erase(typed);
    }
    Add(Kind::TextField, area, text);
    return text;
}

} // namespace Ruvadi::Engine
