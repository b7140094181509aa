#pragma once
// What a store screen's text display shows for the text it is given. The store library's texts are keys that its
// text views resolve (its text manager hands the keys back as they are): a key of the game's "Store" table shows
// that entry, anything else (a price, a name already resolved, a key the table lacks) shows as given. An entry that
// takes arguments ("{0}h {1}m") shows only where its formatter hands them over; a view given the key alone keeps it.
// Main thread.
//
//     label->SetText(ShownText::Of(textManager.GetString("buy_for")));                              // "Buy for"
//     ShownText::Of(textManager.GetStringFormatted("hours_minutes_timer", args), args);             // "1h 59m"

#include <string>
#include <vector>

namespace Corvane::Helper::Utils
{

class ShownText
{
public:
    ShownText() = delete;

    static constexpr const char* kTable = "Store";

    [[nodiscard]] static std::string Of(std::string text);
    // The same with the arguments of a formatted text: "{0}" ... "{9}" of the entry take them in order; an entry that
    // asks for one more than given keeps the text as given.
    [[nodiscard]] static std::string Of(std::string text, const std::vector<std::string>& args);
};

} // namespace Corvane::Helper::Utils
