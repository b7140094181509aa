#pragma once
// The model side of a text input: its placeholder, the text entered and the feature code's listener of changes.
// The input control reports each change through OnInteraction, which passes the tutorial gate, stores the text and
// calls the listener between the UI interaction triggers. Main thread only.
//
//     auto name = MakeElement<TextInputElement>("input_name", controllerId, std::string("profile-name-hint"));
//     name->SetOnInputChangedListener([this](const std::string& text) { Validate(text); });

#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct TextInputElementData : IElementData
{
    TextInputElementData() = default;
    TextInputElementData(std::string elementId, std::string placeholderInputText, TextReferenceList references)
        : _elementId(std::move(elementId)), _placeholderInputText(std::move(placeholderInputText)),
          _references(std::move(references))
    {
    }

    std::string _elementId;
    std::string _placeholderInputText; // the placeholder or its text key
    bool _isActive = true;
    std::string _inputText;
    TextReferenceList _references; // values for the tokens of the text
};

class ITextInputElement
{
public:
    virtual ~ITextInputElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetPlaceholderInputText(std::string str) = 0;
    virtual void SetOnInputChangedListener(std::function<void(const std::string&)> listener) = 0;
    virtual void SetInputText(std::string str, TextReferenceList references) = 0;
    [[nodiscard]] virtual std::string GetInputText() const = 0;
};

// Every setter tells the control in the next update pass.
class TextInputElement final : public BaseElement<TextInputElementData>,
                               public ITextInputElement,
                               public IUIElementInteractable<std::string>
{
public:
    TextInputElement(ElementKey key, std::string id, std::string controllerId, std::string placeholderText)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = TextInputElementData(_id, std::move(placeholderText), {});
        TriggerUpdateDeferred();
    }

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override { Write(_data._isActive, active); }
    void SetPlaceholderInputText(std::string str) override { Write(_data._placeholderInputText, std::move(str)); }
    void SetOnInputChangedListener(std::function<void(const std::string&)> listener) override
    {
        Write(_onInputChanged, std::move(listener));
    }
    void SetInputText(std::string str, TextReferenceList references) override
    {
        _data._references = std::move(references);
        Write(_data._inputText, std::move(str));
    }
    [[nodiscard]] std::string GetInputText() const override { return _data._inputText; }

    // The text as the player left it. Stored without telling the control, which shows it already.
    void OnInteraction(std::string str) override
    {
        // The tutorial manager may keep the continuation until the server confirms the step, so it keeps the
        // element too.
        auto self = std::static_pointer_cast<TextInputElement>(shared_from_this());
        TutorialGate(_data._elementId, -1,
                     [self, str = std::move(str)]
                     {
                         self->_data._inputText = str;
                         // A copy: the listener may set the next one while it runs.
                         const std::function<void(const std::string&)> listener = self->_onInputChanged;
                         self->RunInteraction(
                             [&]
                             {
                                 if (listener)
                                     listener(str);
                             });
                     });
    }

private:
    template <typename Field, typename Value> void Write(Field& field, Value value)
    {
        field = std::move(value);
        TriggerUpdateDeferred();
    }

    std::function<void(const std::string&)> _onInputChanged;
};

} // namespace Ruvadi::UI::Framework
