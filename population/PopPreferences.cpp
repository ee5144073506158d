/*
 * Overlays the stored settings on the values the object already holds, one key per field.
 */
#include "population/PopPreferences.h"

#include "platform/base/Settings.h"

namespace {
constexpr char SECTION[] = "Preferences";

void ReadInt(LPCTSTR name, int& value)
{
    // The current value doubles as the fallback, so without a stored PopLimitF a fresh object
    // keeps 30.
    value = static_cast<int>(CProfile::Get().GetProfileInt(SECTION, name, value));
}
}  // namespace

void CPopPreferences::Load()
{
    ReadInt("PopLimitF", m_nLimitF);
    ReadInt("PopLimitPCI", m_nLimitPCI);
    ReadInt("PopExcludeZeroReproductiveWeight", m_bExcludeZeroReproductiveWeight);
    m_strReproductiveWeightDefaults =
        CProfile::Get().GetProfileString(SECTION, "PopReproductiveWeightDefaults", m_strReproductiveWeightDefaults);
    ReadInt("PopGenedropThresholdGU", m_nGenedropThresholdGU);
    ReadInt("PopGenedropRounds", m_nGenedropRounds);
    ReadInt("PopPCIMaxGens", m_nPCIMaxGens);
    ReadInt("PopFounderGUDefault", m_nFounderGUDefault);
    ReadInt("PopImmigrantGUDefault", m_nImmigrantGUDefault);
    ReadInt("PopUseSymbols", m_bUseSymbols);
    // IsPopYearMode reads this same key from the settings at each call, so this copy can differ
    // from it once the setting changes after Load.
    ReadInt("PopYearMode", m_bYearMode);
    ReadInt("PopGDMReproductiveWeightField", m_nReproductiveWeightField);
    ReadInt("PopFounderGUField", m_nFounderGUField);
    ReadInt("PopAugStringGroups", m_nAugStringGroups);
    ReadInt("InbreedingPrecision", m_nInbreedingPrecision);
}
