/*
 * Reads preferences from the profile on every call and keeps no copy, so a changed setting counts
 * from the next call. The named getters go through GetInt, which supplies the default, and several
 * then force the number into a range.
 */
#include "records/animal/AnimalPrefs.h"

#include "platform/base/Settings.h"

#include <algorithm>

namespace animalpref {
namespace {
constexpr char kSection[] = "Preferences";
}  // namespace

int GetInt(LPCTSTR pszKey, int nDefault)
{
    return static_cast<int>(CProfile::Get().GetProfileInt(kSection, pszKey, nDefault));
}

CString GetString(LPCTSTR pszKey, LPCTSTR pszDefault)
{
    return CProfile::Get().GetProfileString(kSection, pszKey, pszDefault);
}

int InbreedingGens()
{
    // A stored 1 gives 2 and a stored 100 gives 60.
    return std::clamp(GetInt("InbreedingGens", 10), 2, 60);
}

int InbreedingPrecision()
{
    return std::clamp(GetInt("InbreedingPrecision", 1), 1, 5);
}

int InbreedingOptimization()
{
    return std::clamp(GetInt("InbreedingOptimization", 3), 1, 4);
}

int InbreedingBufferMegs()
{
    // The preferences window offers 1 to 16; a stored value beyond that is damage, and a
    // buffer of gigabytes would only fail.
    return std::clamp(GetInt("InbreedingWorkingBufferSizeInMegs", 4), 1, 64);
}

int MinGenGap()
{
    // A negative stored value becomes 0, which means no limit.
    return std::max(0, GetInt("MinGenGap", 0));
}

int MaxGenGap()
{
    return std::max(0, GetInt("MaxGenGap", 0));
}

int SimilarityThreshold()
{
    return GetInt("SimilarityThreshold", 85);
}

bool UseNameSimilarityCache()
{
    // Any value other than 0 counts as on.
    return GetInt("UseNameSimilarityCache", 1) != 0;
}
bool DisplayAssumedGenotypes()
{
    return GetInt("DisplayAssumedGenotypes", 0) != 0;
}
}  // namespace animalpref
