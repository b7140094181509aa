#pragma once
// The model side of a text: the text or its text key with the values for its tokens, colour, font material and
// style. The control hears of every change in the next update pass, of the first values too. Main thread only.
//
//     auto title = MakeElement<TextElement>("txt_title", controllerId, std::string("store-title"),
//     TextReferenceList{}); title->SetStyle(Engine::FontStyles::Bold);

#include "engine/Color.h"
#include "engine/ui/Text.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct TextElementData : IElementData
{
    TextElementData() = default;
    TextElementData(std::string elementId, std::string text, TextReferenceList references, Engine::Color color,
                    Engine::FontStyles style)
        : _elementId(std::move(elementId)), _text(std::move(text)), _color(color), _style(style),
          _references(std::move(references))
    {
    }

    [[nodiscard]] const std::string& ElementId() const { return _elementId; }

    std::string _elementId;
    std::string _text; // the text or its text key
    bool _isActive = true;
    Engine::Color _color;    // all zero: the control keeps its colour
    std::string _materialId; // a font material; empty: the text's own
    Engine::FontStyles _style = Engine::FontStyles::Normal;
    TextReferenceList _references;
};

class ITextElement
{
public:
    virtual ~ITextElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    [[nodiscard]] virtual TextElementData Data() const = 0;
    virtual void SetText(std::string str, TextReferenceList references) = 0;
    virtual void SetColor(Engine::Color color) = 0;
    virtual void SetStyle(Engine::FontStyles style) = 0;
    virtual void SetMaterial(std::string materialId) = 0;
};

// Every setter tells the control in the next update pass.
class TextElement final : public BaseElement<TextElementData>, public ITextElement
{
public:
    static constexpr std::string_view DEFAULT_TEXT = "";

    TextElement(ElementKey key, std::string id, std::string controllerId, std::string text = std::string(DEFAULT_TEXT),
                TextReferenceList references = {})
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = TextElementData(_id, std::move(text), std::move(references), Engine::Color::Clear(),
                                Engine::FontStyles::Normal);
        TriggerUpdateDeferred();
    }

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override { Write(_data._isActive, active); }
    [[nodiscard]] TextElementData Data() const override { return GetData(); }
    void SetText(std::string str, TextReferenceList references) override
    {
        _data._references = std::move(references);
        Write(_data._text, std::move(str));
    }
    void SetColor(Engine::Color color) override { Write(_data._color, color); }
    void SetStyle(Engine::FontStyles style) override { Write(_data._style, style); }
    void SetMaterial(std::string materialId) override { Write(_data._materialId, std::move(materialId)); }

private:
    template <typename Field, typename Value> void Write(Field& field, Value value)
    {
        field = std::move(value);
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
