#pragma once
// A text carried as its full key and parameter list, for the text manager to resolve where it is shown (the prompt
// data records hold their texts so). Empty fields stand for none; a new wrapper holds neither.
//
//     std::string shown;
//     if (!texts.TryResolveString(wrapper.Key, shown, &wrapper.LocaleParameters)) { shown = wrapper.Key; }

#include "ui/framework/api/TextReference.h"

#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{

struct LocaleWrapper
{
    std::string Key;
    std::vector<TextReference> LocaleParameters;
};

} // namespace Ruvadi::UI::Framework
