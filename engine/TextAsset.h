#pragma once
// A text resource: a name and its text, as the resources built into the application hold them.

#include "engine/DataAsset.h"

#include <string>

namespace Ruvadi::Engine
{

class TextAsset final : public DataAsset
{
public:
    TextAsset(std::string name, std::string text) : DataAsset(std::move(name)), m_text(std::move(text)) {}
    [[nodiscard]] const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace Ruvadi::Engine
