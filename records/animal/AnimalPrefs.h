// The preferences the animal kind reads, with their defaults, in one place.
#pragma once

#include "platform/base/String.h"

namespace animalpref {
// Whole-number and text preferences of the "Preferences" section.
int GetInt(LPCTSTR pszKey, int nDefault);
CString GetString(LPCTSTR pszKey, LPCTSTR pszDefault = "");

// Inbreeding: generations (2..60), decimal places of percentages (1..5), the method (1..4)
// and the work buffer of the relaxed methods in megabytes (at least 1).
int InbreedingGens();
int InbreedingPrecision();
int InbreedingOptimization();
int InbreedingBufferMegs();
// Generation gaps in months; 0 is no limit.
int MinGenGap();
int MaxGenGap();
// Names alike above this percentage count as similar.
int SimilarityThreshold();
bool UseNameSimilarityCache();
// Whether the pairs the assumed rules add are shown with the phenotype (off by default).
bool DisplayAssumedGenotypes();
}  // namespace animalpref
