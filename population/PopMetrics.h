// The names of the population metrics (numbers 1 to 43) in the forms the results need, and
// the reproductive-value weighting of individuals by sex and age.
#pragma once

#include "platform/base/String.h"

#include <vector>

// Request bits of GetPopMetricName.
enum EPopMetricNameBits : unsigned {
    PMN_PLURAL = 0x01,
    PMN_WITH_CODE = 0x04,  // with PMN_CODE: the long form, then the code in brackets
    PMN_LOWER = 0x08,
    PMN_UPPER = 0x10,
    PMN_ABBREVIATED = 0x20,
    PMN_CODE = 0x40,
};
// The metric's text; empty outside 1 to 43. Dates read as years follow "PopYearMode".
CString GetPopMetricName(int metric, unsigned bits);
CString GetPopMetricName(int metric, unsigned bits, bool bYearMode);

// Weights by sex and age: a weight applies up to its age (in days, or in whole years when
// dates are shown as years).
class CPopReproductiveValueWeights {
public:
    struct CEntry {
        int m_nAge;
        double m_fWeight;
    };
    std::vector<CEntry> m_female, m_male;
    double m_fMeanFemale = 1, m_fMeanMale = 1;
    double m_fYoungestFemale = 1, m_fYoungestMale = 1;
    double m_fUnsexed = 1;

    // The weight at an age from one sex's list: the first entry whose age is at least the
    // age, 0 past the last; the mean for age 0 or an empty list.
    static double LookupWeight(const std::vector<CEntry>& list, double mean, int age);
};
void ResetReproductiveValueWeights(CPopReproductiveValueWeights& weights);
// Reads "sex, age, weight" entries separated by ";" (the preference's text); entries that do
// not read are skipped. Returns an empty text.
CString ParseReproductiveValueWeights(CPopReproductiveValueWeights& weights, LPCTSTR text, bool bYears);
