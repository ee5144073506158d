/*
 * Builds display names for numbered metrics and turns a preference text into reproductive weights
 * by sex and age. A name request picks one form from a fixed table, expands embedded terms and
 * then changes case; a request for name plus code calls itself once for each half. Weight parsing
 * fills one age-sorted list per sex along with summary values. The valuation of an individual then
 * chooses between its own stored weight, the unsexed value, a sex's mean and an age lookup. That
 * lookup depends on the sorting done while parsing.
 */
#include "population/PopMetrics.h"

#include "platform/base/Settings.h"

#include "foundation/Duration.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "population/Pop.h"

#include <algorithm>
#include <cctype>

namespace {

struct CMetricName {
    int number;
    const char* singular;
    const char* plural;       // null: as the singular
    const char* abbreviated;  // null: as the long form
    // Null when there is no separate form; a plural abbreviated request then gets the singular
    // abbreviation, as "Ped. Comp. Index" for metric 8.
    const char* abbreviatedPlural;
    const char* code;
};

// Lookups go by position: metric n must sit at index n - 1, so entries cannot be reordered or left
// out.
const CMetricName METRIC_NAMES[] = {
    {1, "Gene Diversity Delta", "Gene Diversity Deltas", nullptr, nullptr, "GDD"},
    {2, "Parental Mean Kinship Delta", "Parental Mean Kinship Deltas", nullptr, nullptr, "MKD"},
    {3, "Mean Parental Mean Kinship", "Mean Parental Mean Kinships", nullptr, nullptr, "AMK"},
    {4, "Minimum Parental Mean Kinship", "Minimum Parental Mean Kinships", "Min Parental Mean Kinship",
     "Min Parental Mean Kinships", "MMK"},
    {5, "Mean Parental Genome Uniqueness", "Mean Parental Genome Uniquenesses", "Mean Parental Genome Uniq",
     "Mean Parental Genome Uniqs", "AGU"},
    {6, "Maximum Parental Genome Uniqueness", "Maximum Parental Genome Uniquenesses", "Max Parental Genome Uniq",
     "Max Parental Genome Uniqs", "MGU"},
    {7, "Inbreeding", nullptr, nullptr, nullptr, "F"},
    {8, "Pedigree Completeness Index", nullptr, "Ped. Comp. Index", nullptr, "PCI"},
    {9, "Ancestral Inbreeding", nullptr, nullptr, nullptr, "AF"},
    {10, "Mean Kinship", "Mean Kinships", nullptr, nullptr, "MK"},
    {11, "Desired Influence", nullptr, nullptr, nullptr, "DI"},
    {12, "Unwanted Influence", nullptr, nullptr, nullptr, "UI"},
    {13, "Gene Diversity", "Gene Diversities", "Gene Div", "Gene Divs", "GD"},
    {14, "Founder Equivalents", nullptr, "Founder Equivs", nullptr, "fe"},
    {15, "Founder Genome Equivalents", nullptr, "Founder Genome Equivs", nullptr, "fg"},
    {16, "#Effective Ancestors", nullptr, nullptr, nullptr, "fa"},
    {17, "Genome Uniqueness", "Genome Uniquenesses", "Genome Uniq", "Genome Uniqs", "GU"},
    {18, "Founder Genome Uniqueness", "Founder Genome Uniquenesses", "Founder Genome Uniq", "Founder Genome Uniqs",
     "FGU"},
    {19, "Contribution", "Contributions", "Cont", "Conts", "C"},
    {20, "Marginal Contribution", "Marginal Contributions", "Marginal Cont", "Marginal Cont", "MC"},
    {21, "Overall Contribution", "Overall Contributions", "Overall Cont", "Overall Conts", "OC"},
    {22, "Alleles Retained", nullptr, nullptr, nullptr, "AR"},
    {23, "Mean Kinship", "Mean Kinships", nullptr, nullptr, "MK"},
    {24, "Reproductive Value", "Reproductive Values", nullptr, nullptr, "Vx"},
    {25, "Inbreeding", nullptr, nullptr, nullptr, "F"},
    {26, "Pedigree Completeness Index", nullptr, "Ped. Comp. Index", nullptr, "PCI"},
    {27, "Ancestral Inbreeding", nullptr, nullptr, nullptr, "AF"},
    {28, "Summary Founder Genome Uniqueness", "Summary Founder Genome Uniquenesses", "Summary Founder Genome Uniq",
     "Summary Founder Genome Uniqs", "SFGU"},
    {29, "~DateOfBirth~", nullptr, nullptr, nullptr, "~DOB~"},
    {30, "~DateOfDeath~", nullptr, nullptr, nullptr, "~DOD~"},
    {31, "#Offspring", nullptr, nullptr, nullptr, "ON"},
    {32, "Full Generations", nullptr, "Full Gens", nullptr, "GF"},
    {33, "Max Generations", nullptr, "Max Gens", nullptr, "GM"},
    {34, "Equivalent Complete Generations", nullptr, "Equiv Complete Gens", nullptr, "ECG"},
    {35, "Pedigree Completeness", nullptr, "Ped. Comp.", nullptr, "PC"},
    {36, "Full Siblings", nullptr, "Full Sibs", nullptr, "SF"},
    {37, "~Litter~ Siblings", nullptr, "~Litter~ Sibs", nullptr, "SL"},
    {38, "Half Siblings", nullptr, "Half Sibs", nullptr, "SH"},
    {39, "~Father~ Siblings", nullptr, "~Father~ Sibs", nullptr, "SS"},
    {40, "~Mother~ Siblings", nullptr, "~Mother~ Sibs", nullptr, "SD"},
    {41, "All Siblings", nullptr, "All Sibs", nullptr, "S"},
    {42, "Rank", "Ranks", nullptr, nullptr, "R"},
    {43, "Rank Value", "Rank Values", nullptr, nullptr, "RV"},
};
// Checks the count only, not the order; the range test in GetPopMetricName uses the same 43, so
// both change together.
static_assert(sizeof(METRIC_NAMES) / sizeof(METRIC_NAMES[0]) == 43, "one entry per metric number");

constexpr int METRIC_DATE_OF_BIRTH = 29;

}  // namespace

CString GetPopMetricName(int metric, unsigned bits)
{
    return GetPopMetricName(metric, bits, CProfile::Get().GetProfileInt("Preferences", "PopYearMode", 0) != 0);
}

CString GetPopMetricName(int metric, unsigned bits, bool bYearMode)
{
    if (metric < 1 || metric > 43)
        return CString();
    // Joins two results: PMN_CODE with PMN_LOWER for metric 10 gives "mean kinship (MK)". The
    // first call drops PMN_CODE and the second passes nothing else, so neither comes back into
    // this branch.
    if ((bits & PMN_CODE) && (bits & (PMN_WITH_CODE | PMN_LOWER | PMN_UPPER))) {
        CString text = GetPopMetricName(metric, bits & ~(PMN_CODE | PMN_WITH_CODE), bYearMode);
        text += " (";
        text += GetPopMetricName(metric, PMN_CODE, bYearMode);
        text += ")";
        return text;
    }
    const CMetricName& m = METRIC_NAMES[metric - 1];
    const bool plural = bits & PMN_PLURAL;
    const char* form;
    // The order decides: a code wins over all long forms, and the year wording for metric 29 wins
    // over the plural and abbreviated bits, which it ignores.
    if (bits & PMN_CODE)
        form = metric == METRIC_DATE_OF_BIRTH && bYearMode ? "YOB" : m.code;
    else if (metric == METRIC_DATE_OF_BIRTH && bYearMode)
        form = "Year Of Birth";
    else if ((bits & PMN_ABBREVIATED) && m.abbreviated)
        form = plural && m.abbreviatedPlural ? m.abbreviatedPlural : m.abbreviated;
    else
        form = plural && m.plural ? m.plural : m.singular;
    CString text = form;
    // Terms are expanded before the case change so that the words put in for "~Litter~" and the
    // like are lowered or raised with the rest.
    if (text.Find('~') >= 0)
        text = ExpandTerms(text);
    if (!(bits & PMN_CODE)) {
        if (bits & PMN_LOWER)
            text = ToLowerText(text);
        else if (bits & PMN_UPPER)
            text = ToUpperText(text);
    }
    return text;
}

void ResetReproductiveValueWeights(CPopReproductiveValueWeights& w)
{
    w = CPopReproductiveValueWeights();
}

// Every call starts from the defaults, so a text without a readable entry leaves all means and
// youngest weights at 1 and both lists empty.
CString ParseReproductiveValueWeights(CPopReproductiveValueWeights& w, LPCTSTR text, bool bYears)
{
    ResetReproductiveValueWeights(w);
    CStringArray parts;
    SplitStringAtChars(text, parts, ";", 0, -1, '(', ')');
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        CString part = parts[i];
        TrimString(part);
        if (part.IsEmpty())
            continue;
        CStringArray fields;
        // Fields are taken by position, so empty ones are kept; otherwise a blank age would move
        // the weight into its place.
        SplitStringAtChars(part, fields, ",", SPLIT_KEEPEMPTY, -1, '(', ')');
        if (fields.GetSize() < 3)
            continue;
        bool male = false, female = false;
        const CString sex = ToUpperText(fields[0]);
        // The letters are looked for anywhere in the field, so "MF" adds the same entry to both
        // lists.
        for (int c = 0; c < sex.GetLength(); ++c) {
            male |= sex[c] == 'M';
            female |= sex[c] == 'F';
        }
        if (!male && !female)
            continue;
        CString age = fields[1], weight = fields[2];
        TrimString(age);
        TrimString(weight);
        CDuration duration;
        if (!duration.Parse(age))
            continue;
        double value;
        if (weight.IsEmpty() || !StrToDouble(weight, value))
            continue;
        value = std::clamp(value, 0.0, 1.0);
        // The age unit is fixed here. Later lookups compare it directly with a difference of
        // dates, so bYears must agree with how those dates are counted.
        const CPopReproductiveValueWeights::CEntry entry{bYears ? duration.ToYears() : duration.ToDays(), value};
        if (male)
            w.m_male.push_back(entry);
        if (female)
            w.m_female.push_back(entry);
    }
    // Each entry counts equally in the mean, however long its age span. Ages 1, 5 and 8 with
    // weights 0.2, 1.0 and 0.3 give a mean of 0.5 and a youngest weight of 0.2. An empty list
    // returns early, which keeps the defaults and avoids dividing by zero.
    auto finish = [](std::vector<CPopReproductiveValueWeights::CEntry>& list, double& mean, double& youngest) {
        if (list.empty())
            return;
        // LookupWeight stops at the first age that is high enough, so it needs this ascending
        // order.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.m_nAge < b.m_nAge; });
        double sum = 0;
        for (const auto& e : list)
            sum += e.m_fWeight;
        mean = sum / static_cast<double>(list.size());
        youngest = list.front().m_fWeight;
    };
    finish(w.m_male, w.m_fMeanMale, w.m_fYoungestMale);
    finish(w.m_female, w.m_fMeanFemale, w.m_fYoungestFemale);
    // A sex without entries still contributes its default 1: a youngest male weight of 0.2 and no
    // female entries give 0.6.
    w.m_fUnsexed = (w.m_fYoungestMale + w.m_fYoungestFemale) / 2;
    return CString();
}

double CPopReproductiveValueWeights::LookupWeight(const std::vector<CEntry>& list, double mean, int age)
{
    if (age == 0 || list.empty())
        return mean;
    // With ages 1, 5 and 8, an age of 3 takes the weight listed for 5, an age of 8 that for 8, and
    // an age of 9 falls through to 0.
    for (const CEntry& e : list)
        if (e.m_nAge >= age)
            return e.m_fWeight;
    return 0;
}

double CPop::CIndi::GetReproductiveValue(const CPopReproductiveValueWeights& w, int nReferencePoint) const
{
    double value;
    // An individual's own weight comes first and bypasses the age and death tests below; only the
    // final clamp still applies to it.
    if (m_nFlags & IndiHasReproductiveWeight) {
        value = m_fReproductiveWeight;
    } else if (!IsAnimal()) {
        value = w.m_fUnsexed;
    } else {
        // Without the male flag an animal is weighed from the female list.
        const bool male = m_nFlags & IndiMale;
        const auto& list = male ? w.m_male : w.m_female;
        const double mean = male ? w.m_fMeanMale : w.m_fMeanFemale;
        // A date of 0 means unknown and gives the mean. A reference point before the date gives 0,
        // and one equal to it makes the age 0, which again gives the mean.
        if (!m_nDate)
            value = mean;
        else if (nReferencePoint < m_nDate)
            value = 0;
        else
            value = CPopReproductiveValueWeights::LookupWeight(list, mean, nReferencePoint - m_nDate);
        // Applied last so that it overrides any age weight. A death on the reference point itself
        // still counts as alive.
        if (m_nDateOfDeath && m_nDateOfDeath < nReferencePoint)
            value = 0;
    }
    return std::clamp(value, 0.0, 1.0);
}
