// The preferences the population analyses read (section "Preferences" of the program's
// settings), with their defaults.
#pragma once

#include "platform/base/String.h"

struct CPopPreferences {
    int m_nLimitF = 30;
    int m_nLimitPCI = 80;
    int m_bExcludeZeroReproductiveWeight = 0;
    CString m_strReproductiveWeightDefaults = "M, 7y, 1.0; M, 10y, 0.5; F, 5y, 1.0; F, 7y, 0.25";
    int m_nGenedropThresholdGU = 1;
    int m_nGenedropRounds = 10;  // thousands of drops
    int m_nPCIMaxGens = 10;
    int m_nFounderGUDefault = 100;
    int m_nImmigrantGUDefault = 100;
    int m_bUseSymbols = 0;
    int m_bYearMode = 0;                 // dates shown, and compared, as years
    int m_nReproductiveWeightField = 1;  // field id of the reproductive weight; 0 or 1: none
    int m_nFounderGUField = 1;           // field id of the founder genome uniqueness; 0 or 1: none
    int m_nAugStringGroups = 0;          // bit i chooses augmentation group i
    int m_nInbreedingPrecision = 1;      // decimals of percentages

    // Reads every value from the settings; a missing one keeps its default.
    void Load();
};
