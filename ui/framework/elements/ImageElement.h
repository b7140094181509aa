#pragma once
// The model side of an image: the picture (an address, an image of an atlas, a texture or a URL to download), its
// fill, tint, position, size and effects. Main thread only.
//
//     auto portrait = MakeElement<ImageElement>("img_portrait", controllerId, std::string("portraits/ruvadi"), 1.0f);
//     portrait->SetImageURL(url, onLoaded, onFailed);

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::UI::Framework
{

struct ImageElementData : IElementData
{
    // The position of an image left where its screen placed it.
    static constexpr Engine::Vector2 DefaultPosition{999999.0f, 999999.0f};

    ImageElementData() = default;
    ImageElementData(std::string elementId, std::string imagePath, float fillValue, Engine::Color color,
                     std::function<void(const std::string&)> loadCompleteAction,
                     std::function<void(const std::string&)> loadFailedAction, std::string url)
        : _elementId(std::move(elementId)), _fillValue(fillValue), _imagePath(std::move(imagePath)), _color(color),
          _loadCompleteAction(std::move(loadCompleteAction)), _loadFailedAction(std::move(loadFailedAction)),
          _url(std::move(url))
    {
    }

    std::string _elementId;
    bool _isActive = true;
    float _fillValue = 0.0f;
    Engine::Vector3 _fillValueByScale{1.0f, 1.0f, 1.0f}; // the fill as a scale of the image
    std::string _imagePath;                              // an image address, or the image's id inside _atlasPath
    std::string _atlasPath;
    std::shared_ptr<Engine::Texture2D> _texture; // shown as it is; null: none
    Engine::Color _color;                        // all zero: the control keeps its colour
    Engine::Vector2 _position = DefaultPosition; // anchored position
    Engine::Vector2 _scaleMultiplier{1.0f, 1.0f};
    bool _grayscaleEnabled = false;
    bool _shadowEnabled = false;
    std::function<void(const std::string&)> _loadCompleteAction;
    std::function<void(const std::string&)> _loadFailedAction; // told the URL whose download failed
    std::string _url;
    // Download _url once more even when it has not changed; the image control consumes the request with the one
    // download it starts.
    bool _forceDownload = false;
};

class IImageElement
{
public:
    virtual ~IImageElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetFillAmount(float value) = 0;
    virtual void SetFillAmountByScale(Engine::Vector3 scale) = 0;
    virtual void SetColor(Engine::Color color) = 0;
    virtual void ClearColor() = 0;
    [[nodiscard]] virtual ImageElementData Data() const = 0;
    // No path (nullopt) is refused with an error and changes nothing; an empty path is a path.
    virtual void SetImagePath(std::optional<std::string> path,
                              std::function<void(const std::string&)> loadCompleteCallback) = 0;
    virtual void SetImageFromAtlas(std::string imageId, std::string atlasPath) = 0;
    virtual void SetImageFromTexture(std::shared_ptr<Engine::Texture2D> texture) = 0;
    virtual void SetPosition(Engine::Vector2 position) = 0;
    virtual void SetImageURL(std::string url, std::function<void(const std::string&)> loadCompleteCallback,
                             std::function<void(const std::string&)> loadFailedCallback) = 0;
    virtual void ForceDownload() = 0;
    virtual void SetSizeByScale(Engine::Vector2 scaleFactor) = 0;
    virtual void EnableGrayscale(bool enable) = 0;
    virtual void EnableShadow(bool enable) = 0;
};

class ImageElement final : public BaseElement<ImageElementData>, public IImageElement
{
public:
    ImageElement(ElementKey key, std::string id, std::string controllerId, std::string imagePath, float fillAmount);

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override { Write(_data._isActive, active); }
    void SetFillAmount(float value) override { Write(_data._fillValue, value); }
    void SetFillAmountByScale(Engine::Vector3 scale) override { Write(_data._fillValueByScale, scale); }
    void SetColor(Engine::Color color) override { Write(_data._color, color); }
    void ClearColor() override { Write(_data._color, Engine::Color::Clear()); }
    [[nodiscard]] ImageElementData Data() const override { return GetData(); }
    void SetImagePath(std::optional<std::string> path,
                      std::function<void(const std::string&)> loadCompleteCallback) override;
    void SetImageFromAtlas(std::string imageId, std::string atlasPath) override
    {
        _data._atlasPath = std::move(atlasPath);
        Write(_data._imagePath, std::move(imageId));
    }
    void SetImageFromTexture(std::shared_ptr<Engine::Texture2D> texture) override
    {
        Write(_data._texture, std::move(texture));
    }
    void SetPosition(Engine::Vector2 position) override { Write(_data._position, position); }
    void SetImageURL(std::string url, std::function<void(const std::string&)> loadCompleteCallback,
                     std::function<void(const std::string&)> loadFailedCallback) override
    {
        _data._loadCompleteAction = std::move(loadCompleteCallback);
        _data._loadFailedAction = std::move(loadFailedCallback);
        Write(_data._url, std::move(url));
    }
    void ForceDownload() override { Write(_data._forceDownload, true); }
    // The view that starts the forced download takes the request: the flag clears without a notification, so the
    // records that follow ask for nothing and the next ForceDownload is a new request.
    void TakeForcedDownload() { _data._forceDownload = false; }
    void SetSizeByScale(Engine::Vector2 scaleFactor) override { Write(_data._scaleMultiplier, scaleFactor); }
    void EnableGrayscale(bool enable) override { Write(_data._grayscaleEnabled, enable); }
    void EnableShadow(bool enable) override { Write(_data._shadowEnabled, enable); }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    template <typename Field, typename Value> void Write(Field& field, Value value)
    {
        field = std::move(value);
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
