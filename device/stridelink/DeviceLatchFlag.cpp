#include "device/stridelink/DeviceLatchFlag.h"

#include "engine/PlayerPrefs.h"

namespace Corvane::Platform::StrideLink::Util
{

bool DeviceLatchFlag::Read()
{
    if (m_prefs.GetInt(m_key, PREF_UNSET) != PREF_UNSET)
        return true;
    Set();
    return false;
}

void DeviceLatchFlag::Set()
{
    m_prefs.SetInt(m_key, PREF_SET);
    m_prefs.Save();
}

void DeviceLatchFlag::Reset()
{
    m_prefs.DeleteKey(m_key);
    m_prefs.Save();
}

} // namespace Corvane::Platform::StrideLink::Util
