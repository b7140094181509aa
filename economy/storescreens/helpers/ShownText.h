#pragma once
// What a store screen's text display shows for the text it is given. The store library's texts are keys that its
// text views resolve (its text manager hands the keys back as they are): a key of the game's "Store" table shows
// that entry, anything else (a price, a name already resolved, a key the table lacks) shows as given. An entry that
// takes arguments ("{0}h {1}m") keeps its key, as the library passes none to its views. Main thread.
//
//     label->SetText(ShownText::Of(textManager.GetString("buy_for")));   // "Buy for"

#include <string>

namespace Corvane::Helper::Utils
{

class ShownText
{
public:
    ShownText() = delete;

    static constexpr const char* kTable = "Store";

    [[nodiscard]] static std::string Of(std::string text);
};

} // namespace Corvane::Helper::Utils
