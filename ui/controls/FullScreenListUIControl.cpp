/*
 * List records go to the base class's BuildRowsIfEdited, and SetUpRow lays out a single row. It
 * takes the content's height and the record's row count, has the static RowLayout turn them into
 * plain values, and passes those to the row's container. RowLayout touches no member, so the
 * arithmetic can be checked without a scene.
 */
#include "ui/controls/FullScreenListUIControl.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/FullScreenItemContainer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Ruvadi::UI::Controls
{

// With a factor of 0.1 and bounds 0.5 and 1, 3 rows in a content 900 high are each 300 high at
// scale 0.7; 8 rows would come to scale 0.2 and are held at 0.5.
FullScreenListUIControl::RowSetup FullScreenListUIControl::RowLayout(float contentHeight, int count, int index,
                                                                     const std::vector<Engine::Color>& colours,
                                                                     float scaleFactor, float minScaleFactor,
                                                                     float maxScaleFactor)
{
    RowSetup setup;
    // The count is tested first to avoid dividing by zero, and a negative content height still
    // gives a positive row: -800 over 4 rows is 200.
    setup.Size = count > 0 ? std::abs(contentHeight / static_cast<float>(count)) : 0.0f;
    // Bounded the way round they are given even when the template gives them crossed.
    setup.ScaleFactor =
        std::min(std::max(1.0f - scaleFactor * static_cast<float>(count), minScaleFactor), maxScaleFactor);
    setup.ShowPortraitOnLeft = index % 2 == 0;
    // The empty test also keeps the modulo from dividing by zero. With 3 colours, row 4 takes
    // colour 1; the index must not be negative, as the cast would make it huge.
    setup.BackgroundColor = colours.empty() ? Engine::Color(0.0f, 1.0f, 0.0f, 1.0f)
                                            : colours[static_cast<std::size_t>(index) % colours.size()];
    return setup;
}

std::shared_ptr<Engine::Component> FullScreenListUIControl::Clone() const
{
    auto copy = NewCopy<FullScreenListUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyListTo(*copy);
    copy->_backgrounColorList = _backgrounColorList;
    copy->_scaleFactor = _scaleFactor;
    copy->_minScaleFactor = _minScaleFactor;
    copy->_maxScaleFactor = _maxScaleFactor;
    return copy;
}

const Core::LogGroup& FullScreenListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void FullScreenListUIControl::OnListData(const Record& record, bool /*fromRegister*/)
{
    BuildRowsIfEdited(record);
}

void FullScreenListUIControl::SetUpRow(Engine::GameObject& row, int index, const Record& record)
{
    // A row whose template has no container stays as it was instantiated.
    auto* container = row.GetComponent<Controls::FullScreenItemContainer>();
    if (container == nullptr)
        return;
    // Without a content the height is 0, so the row gets size 0 but still its scale, side and
    // colour.
    const Engine::RectTransform* content = Content();
    const float height = content != nullptr ? content->SizeDelta().y : 0.0f;
    const RowSetup setup =
        RowLayout(height, record._count, index, _backgrounColorList, _scaleFactor, _minScaleFactor, _maxScaleFactor);
    container->Setup(setup.Size, setup.ScaleFactor, setup.ShowPortraitOnLeft, setup.BackgroundColor);
}

} // namespace Ruvadi::UI::Controls
