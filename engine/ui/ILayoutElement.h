#pragma once
// What a component reports to the layout: minimum, preferred and flexible sizes per axis (-1 for unset) and a
// priority; the engine reads an object's sizes over all of its active layout elements. The layout calls the input
// steps bottom-up, horizontal before vertical, before it reads the sizes. Main thread only.

namespace Ruvadi::Engine
{

class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    [[nodiscard]] virtual float MinWidth() const = 0;
    [[nodiscard]] virtual float PreferredWidth() const = 0;
    [[nodiscard]] virtual float FlexibleWidth() const = 0;
    [[nodiscard]] virtual float MinHeight() const = 0;
    [[nodiscard]] virtual float PreferredHeight() const = 0;
    [[nodiscard]] virtual float FlexibleHeight() const = 0;
    [[nodiscard]] virtual int LayoutPriority() const = 0;
};

// A graphic that sizes itself from its content (an image's sprite, a text's lines): it reports preferred sizes
// only, minimum 0, no flexible size and priority 0, and has no input step of its own.
class ContentLayoutElement : public ILayoutElement
{
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float MinWidth() const override { return 0.0f; }
    [[nodiscard]] float FlexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float MinHeight() const override { return 0.0f; }
    [[nodiscard]] float FlexibleHeight() const override { return -1.0f; }
    [[nodiscard]] int LayoutPriority() const override { return 0; }
};

} // namespace Ruvadi::Engine
