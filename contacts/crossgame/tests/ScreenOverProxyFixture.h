#pragma once
// The fixture of the cross-game screen tests: the real social services over the plug-in stand-in and a scripted
// social proxy (SocialProxyFixture), the runtime reading the app's own content and streaming assets where they are
// kept, and the culture pinned to "en-US" (restored after each test). Test-only.

#include "contacts/common/CultureInfo.h"
#include "social/client/tests/SocialProxyFixture.h"

namespace Corvane::Platform::CrossGameSocial::Testing
{

class ScreenOverProxyFixture : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        App.ContentPath = RUVADI_APP_CONTENT_SOURCE;
        App.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        m_culture = Internal::CultureInfo::CurrentUICulture();
        Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
        SocialProxyFixture::SetUp();
    }
    void TearDown() override
    {
        SocialProxyFixture::TearDown();
        Internal::CultureInfo::SetCurrentUICulture(m_culture);
    }
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

private:
    Internal::CultureInfo m_culture;
};

} // namespace Corvane::Platform::CrossGameSocial::Testing
