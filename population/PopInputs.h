// The inputs of the population analyses: filter specifications, generations and the
// reference date, with their text forms and the per-database "pop_" settings that remember
// them between runs; and the description lines of an analysis dialog.
#pragma once

#include "platform/base/String.h"

#include "population/Pop.h"
#include "population/PopReferenceDate.h"

#include <utility>
#include <vector>

class CRegDocSettings;

// An age or period as typed: a duration, or whole years in year mode.
class CPopAgeLimit {
public:
    // Unit 1 and amount 0 when the text does not read; in year mode only whole years remain.
    void Parse(LPCTSTR text, bool bYearMode);
    // "%s year(s)" in year mode, else the duration's text.
    CString GetText(bool bYearMode) const;
    // The limit as a count of days, or of years in year mode.
    int ToCount(bool bYearMode) const;

    int m_nUnit = 1;  // 0 years, 1 months, 2 weeks, 3 days
    int m_nAmount = 0;
};

// The animal or mating input filter, and each part of the parent filter.
struct CPopFilterSpec {
    enum EAnimalFlags {
        AnimalActive = 0x1,
        AnimalMinAge = 0x2,
        AnimalMaxAge = 0x4,
        AnimalNotDead = 0x8,
        AnimalNotNeutered = 0x10,
        AnimalConditions = 0x20,
        ParentTagged = 0x40,
    };
    enum EMatingFlags { MatingMinPeriod = 0x1, MatingMaxPeriod = 0x2, MatingConditions = 0x4 };
    static constexpr int ANIMAL_DEFAULT_FLAGS = AnimalNotDead | AnimalNotNeutered;

    int m_nFlags = 0;
    CString m_strMin, m_strMax, m_strConditions;

    // "a", flags, the three texts. FALSE for a text that does not unpack or whose number
    // does not read; a form of another layout gives the default flags and empty texts.
    BOOL ParseAnimal(LPCTSTR text) { return Parse(text, ANIMAL_DEFAULT_FLAGS); }
    BOOL ParseMating(LPCTSTR text) { return Parse(text, 0); }
    BOOL Parse(LPCTSTR text, int defaultFlags);
    CString ToText() const;
};

struct CPopTrialMatingFilterSpec {
    enum { TrialMatingConditions = 0x1 };
    int m_nFlags = 0;
    CString m_strConditions;
    BOOL Parse(LPCTSTR text);
    CString ToText() const;
};

struct CPopParentFilterSpec {
    CPopFilterSpec m_sire, m_dam;
    // The defaults: each part not dead and not neutered; sires 1 to 10 years, dams 1 to 5.
    static CPopParentFilterSpec Default();
    BOOL Parse(LPCTSTR text);
    CString ToText() const;
};

struct CPopInfluenceFilterSpec {
    enum { InfluenceTagged = 0x1, InfluenceMinAge = 0x2, InfluenceMaxAge = 0x4, InfluenceConditions = 0x8 };
    int m_nFlags = 0;
    CString m_strMin, m_strMax, m_strConditions, m_strIndex;
    BOOL Parse(LPCTSTR text);
    CString ToText() const;
};

// The text forms of a generations specification: "a", "A"/"N"/"S", n; and "All", "None" or n.
BOOL ParsePopGens(CPopGens& gens, LPCTSTR text);
CString PopGensToText(const CPopGens& gens);
CString GetPopGensText(const CPopGens& gens);

// The bits that choose inputs to load, save or copy.
enum EPopInputMask : unsigned {
    PopInputChoice = 0x1,
    PopInputAnimalFilter = 0x2,
    PopInputMatingFilter = 0x4,
    PopInputTrialMatingFilter = 0x8,
    PopInputAncestorGens = 0x10,
    PopInputReferenceDate = 0x20,
    PopInputDescendantGens = 0x40,
    PopInputIncludeAncestors = 0x80,
    PopInputParentFilter = 0x10000,
    PopInputInfluenceFilters = 0x20000,
};

// The inputs as an analysis dialog holds them.
struct CPopAnalysisDialogInputs {
    int m_nInputChoice = 0;  // the scope code; 0 none chosen
    CPopFilterSpec m_animalFilter;
    CPopFilterSpec m_matingFilter;
    CPopTrialMatingFilterSpec m_trialMatingFilter;
    CPopGens m_ancestors;
    CPopReferenceDate m_referenceDate;
    CPopGens m_descendants;
    int m_nIncludeAncestors = 1;
    // The prospective-mating analyses' inputs.
    CPopParentFilterSpec m_parentFilter;
    CPopInfluenceFilterSpec m_desiredInfluence, m_unwantedInfluence;
};

// The saved inputs of one analysis command: loaded from the database's settings before its
// dialog runs and saved after it closes with OK.
class CPopAnalysisCmdHelper {
public:
    // The register number of the inputs shared by every analysis.
    static constexpr int SHARED_REG = 1;

    CPopAnalysisCmdHelper(UINT nCommand, CRegDocSettings* pSettings, int nCommandReg);
    virtual ~CPopAnalysisCmdHelper() = default;
    virtual void LoadInputs(unsigned mask);
    virtual void SaveInputs(unsigned mask);
    virtual void PutInputs(CPopAnalysisDialogInputs& dialog, unsigned mask) const;
    virtual void TakeInputs(const CPopAnalysisDialogInputs& dialog, unsigned mask);

    UINT m_nCommand;
    CRegDocSettings* m_pSettings;
    int m_nSharedReg = SHARED_REG;
    int m_nCommandReg;
    int m_nInputChoice = 1;
    CPopFilterSpec m_animalFilter;
    CPopFilterSpec m_matingFilter;
    CPopTrialMatingFilterSpec m_trialMatingFilter;
    CPopGens m_ancestors;
    CString m_strReferenceDate;
    CPopGens m_descendants;
    int m_nIncludeAncestors = 1;
};

class CPopPairingsAnalysisCmdHelper : public CPopAnalysisCmdHelper {
public:
    using CPopAnalysisCmdHelper::CPopAnalysisCmdHelper;
    void LoadInputs(unsigned mask) override;
    void SaveInputs(unsigned mask) override;
    void PutInputs(CPopAnalysisDialogInputs& dialog, unsigned mask) const override;
    void TakeInputs(const CPopAnalysisDialogInputs& dialog, unsigned mask) override;

    CPopParentFilterSpec m_parentFilter = CPopParentFilterSpec::Default();
    CPopInfluenceFilterSpec m_desiredInfluence, m_unwantedInfluence;
};

// The description lines of an analysis dialog, by key. In sentence mode each line is trimmed,
// begins with a capital and ends with a full stop.
class CPopInputDescriptions {
public:
    explicit CPopInputDescriptions(bool bSentences = true) : m_bSentences(bSentences) {}
    void SetLine(int key, LPCTSTR text);
    CString GetLine(int key) const;
    const std::vector<std::pair<int, CString>>& GetLines() const { return m_lines; }
    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool bChanged) { m_bChanged = bChanged; }

private:
    bool m_bSentences;
    bool m_bChanged = false;
    std::vector<std::pair<int, CString>> m_lines;
};
