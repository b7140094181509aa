#pragma once
// The model side of a raw image: a texture from an address or a URL, shown through a rectangle of its texture
// coordinates, with tint, position and effects. Main thread only.
//
//     auto map = MakeElement<RawImageElement>("raw_map", controllerId, std::string("maps/overview"));
//     map->SetUVRect(Engine::Rect(0.25f, 0.25f, 0.5f, 0.5f));

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct RawImageElementData : IElementData
{
    // The position of an image left where its screen placed it.
    static constexpr Engine::Vector2 DefaultPosition{999999.0f, 999999.0f};

    RawImageElementData() = default;
    RawImageElementData(std::string elementId, std::string imagePath, Engine::Color color,
                        std::function<void(const std::string&)> loadCompleteAction, std::string url)
        : _elementId(std::move(elementId)), _imagePath(std::move(imagePath)), _color(color),
          _loadCompleteAction(std::move(loadCompleteAction)), _url(std::move(url))
    {
    }

    std::string _elementId;
    bool _isActive = true;
    std::string _imagePath;
    Engine::Color _color;                         // all zero: the control keeps its colour
    Engine::Vector2 _position = DefaultPosition;  // anchored position
    Engine::Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // the part of the texture shown, in texture coordinates
    bool _grayscaleEnabled = false;
    bool _shadowEnabled = false;
    std::function<void(const std::string&)> _loadCompleteAction;
    std::string _url;
    // Download _url once more even when it has not changed; the control consumes the request with the one download
    // it starts.
    bool _forceDownload = false;
};

class IRawImageElement
{
public:
    virtual ~IRawImageElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetColor(Engine::Color color) = 0;
    virtual void ClearColor() = 0;
    [[nodiscard]] virtual RawImageElementData Data() const = 0;
    virtual void SetImagePath(std::string path, std::function<void(const std::string&)> loadCompleteCallback) = 0;
    virtual void SetPosition(Engine::Vector2 position) = 0;
    virtual void SetImageURL(std::string url) = 0;
    virtual void ForceDownload() = 0;
    virtual void SetUVRect(Engine::Rect uvRect) = 0;
    virtual void EnableGrayscale(bool enable) = 0;
    virtual void EnableShadow(bool enable) = 0;
};

// Every setter tells the control in the next update pass.
class RawImageElement final : public BaseElement<RawImageElementData>, public IRawImageElement
{
public:
    RawImageElement(ElementKey key, std::string id, std::string controllerId, std::string imagePath)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = RawImageElementData(_id, std::move(imagePath), Engine::Color::Clear(), {}, std::string());
    }

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override { Write(_data._isActive, active); }
    void SetColor(Engine::Color color) override { Write(_data._color, color); }
    void ClearColor() override { Write(_data._color, Engine::Color::Clear()); }
    [[nodiscard]] RawImageElementData Data() const override { return GetData(); }
    void SetImagePath(std::string path, std::function<void(const std::string&)> loadCompleteCallback) override
    {
        _data._loadCompleteAction = std::move(loadCompleteCallback);
        Write(_data._imagePath, std::move(path));
    }
    void SetPosition(Engine::Vector2 position) override { Write(_data._position, position); }
    void SetImageURL(std::string url) override { Write(_data._url, std::move(url)); }
    void ForceDownload() override { Write(_data._forceDownload, true); }
    // The view that starts the forced download takes the request: the flag clears without a notification, so the
    // records that follow ask for nothing and the next ForceDownload is a new request.
    void TakeForcedDownload() { _data._forceDownload = false; }
    void SetUVRect(Engine::Rect uvRect) override { Write(_data._uvRect, uvRect); }
    void EnableGrayscale(bool enable) override { Write(_data._grayscaleEnabled, enable); }
    void EnableShadow(bool enable) override { Write(_data._shadowEnabled, enable); }

private:
    template <typename Field, typename Value> void Write(Field& field, Value value)
    {
        field = std::move(value);
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
