#pragma once
// The full-screen roster: one row per list row, each as tall as its share of the content's height, all shrunk by a
// factor that grows with the number of rows (within bounds), with the portrait side and the background colour
// alternating row by row. Each row's FullScreenItemContainer lays the row out. Main thread only.

#include "core/LogGroup.h"
#include "engine/Color.h"
#include "ui/controls/ScrollViewListUIControl.h"

#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls
{

class FullScreenListUIControl final : public ScrollViewListUIControl<kPlainListTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.list_ui_control";

    // What one row's container is given.
    struct RowSetup
    {
        float Size = 0.0f;
        float ScaleFactor = 1.0f;
        bool ShowPortraitOnLeft = true;
        Engine::Color BackgroundColor;
    };
    // The set-up of row `index` of `count` rows in a content `contentHeight` high: the height |contentHeight /
    // count| (0 without rows), the scale 1 - scaleFactor x count within [minScale, maxScale], the portrait on the
    // left for even rows, and the colour index mod n of n >= 1 colours, else opaque green.
    [[nodiscard]] static RowSetup RowLayout(float contentHeight, int count, int index,
                                            const std::vector<Engine::Color>& colours, float scaleFactor,
                                            float minScaleFactor, float maxScaleFactor);

    void SetBackgroundColors(std::vector<Engine::Color> colours) { _backgrounColorList = std::move(colours); }
    void SetScaleFactors(float scaleFactor, float minScaleFactor, float maxScaleFactor)
    {
        _scaleFactor = scaleFactor;
        _minScaleFactor = minScaleFactor;
        _maxScaleFactor = maxScaleFactor;
    }

    // A copy for a copy of the object: a list's template settings, the colours and the scale factors.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void OnListData(const Record& record, bool fromRegister) override;
    void SetUpRow(Engine::GameObject& row, int index, const Record& record) override;

private:
    std::vector<Engine::Color> _backgrounColorList;
    float _scaleFactor = 0.1f;
    float _minScaleFactor = 0.5f;
    float _maxScaleFactor = 1.0f;
};

} // namespace Ruvadi::UI::Controls
