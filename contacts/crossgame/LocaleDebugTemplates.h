#pragma once
// The debug screen of the cross-game localization: the document "ui/crossgame/CvxLocaleDebug.layout" with a
// LocaleDebugView and its own localization manager (the library's table, English and Thai) on the root. The view
// fills its rows when it starts. Main thread only.
//
//     auto* view = MakeFrom<LocaleDebugView>(runtime, LocaleDebugTemplates::Screen().get(), &parent);

#include "engine/ObjectTemplate.h"

#include <memory>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocaleDebugTemplates
{
public:
    static constexpr std::string_view kLocaleDebugLayout = "ui/crossgame/CvxLocaleDebug.layout";

    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Screen();
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
