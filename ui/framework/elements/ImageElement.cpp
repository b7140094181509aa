/*
 * Builds an image's starting record and replaces its path together with the callback for that
 * path, announcing the change through a deferred notification.
 */
#include "ui/framework/elements/ImageElement.h"

#include "core/LogGroup.h"

namespace Ruvadi::UI::Framework
{

const Core::LogGroup& ImageElement::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.image_element", Core::LogLevel::Error);
    return s_log;
}

ImageElement::ImageElement(ElementKey key, std::string id, std::string controllerId, std::string imagePath,
                           float fillAmount)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    // Reads _id because the id parameter was already moved into the base.
    _data = ImageElementData(_id, std::move(imagePath), fillAmount, Engine::Color::Clear(), {}, {}, std::string());
}

void ImageElement::SetImagePath(std::optional<std::string> path,
                                std::function<void(const std::string&)> loadCompleteCallback)
{
    if (!path.has_value())
    {
        // The earlier path and its callback stay, and the control is not told: nothing changed.
        Log().Error("Image path was null");
        return;
    }
    // Path and callback change before the single notification; an empty callback drops the earlier
    // one, while the failure callback stays.
    _data._imagePath = std::move(*path);
    _data._loadCompleteAction = std::move(loadCompleteCallback);
    TriggerUpdateDeferred();
}

} // namespace Ruvadi::UI::Framework
