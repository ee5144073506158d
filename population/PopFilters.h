// The filters that decide which individuals an analysis takes in, built from the saved
// specifications: ages and periods as counts of days (of years in year mode), conditions as a
// record search. And the sentences that describe a filter to the user.
#pragma once

#include "platform/base/String.h"

#include "database/EntMatchData.h"

#include "population/PopInputs.h"

#include <memory>

class CRegDoc;
class CReg;

// Stepped before every record that a condition test fetches: every so many fetches the
// document releases the records it keeps unpacked.
class CPopRecordFetchCounter {
public:
    explicit CPopRecordFetchCounter(CRegDoc* pDoc = nullptr, int nLimit = 1000) : m_pDoc(pDoc), m_nLimit(nLimit) {}
    void Step();
    int GetCount() const { return m_nCount; }

private:
    CRegDoc* m_pDoc;
    int m_nLimit;
    int m_nCount = 0;
};

// The readable form of a record search over the register's fields.
CString DescribePopSearch(CReg* pReg, const CEntMatchData& search);

// The part shared by the filters: flags, the two counts and the conditions.
class CPopFilterBase {
public:
    int m_nFlags = 0;
    int m_nMin = 0, m_nMax = 0;  // days, or years in year mode
    CPopAgeLimit m_min, m_max;
    CEntMatchData m_conditions;
    bool m_bYearMode = false;

protected:
    void Build(int flags, LPCTSTR min, LPCTSTR max, LPCTSTR conditions, bool bYearMode);
    // Whether the record of the individual meets the conditions (fetched through the counter).
    bool MeetsConditions(CPopRecordFetchCounter& counter, const CPop& pop, const CPop::CIndi& indi) const;
};

class CPopAnimalFilter : public CPopFilterBase {
public:
    void Build(const CPopFilterSpec& spec, bool bYearMode);
    bool Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int nReferencePoint) const;
    CString Describe(CReg* pReg) const;
};

class CPopMatingFilter : public CPopFilterBase {
public:
    void Build(const CPopFilterSpec& spec, bool bYearMode);
    bool Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int nReferencePoint) const;
    CString Describe(CReg* pReg) const;
};

class CPopTrialMatingFilter : public CPopFilterBase {
public:
    void Build(const CPopTrialMatingFilterSpec& spec);
    bool Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int nReferencePoint) const;
    CString Describe(CReg* pReg) const;
};

// One part of the parent filter: a sire part or a dam part.
class CPopParentFilterPart : public CPopFilterBase {
public:
    void Build(const CPopFilterSpec& spec, bool bYearMode);
    bool Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int nReferencePoint) const;
    // The side's items joined with ", ": "be active breeding stock, not recorded as dead" ...;
    // empty when the side restricts nothing.
    CString Describe(CReg* pReg) const;
};

// The text extended by the side's sentence ("~Fathers~ must be ..."), after a blank when the
// text has one already; a side without restrictions adds nothing.
CString DescribePopParentSide(const CPopParentFilterPart& side, CReg* pReg, LPCTSTR plural, const CString& text);

class CPopParentFilter {
public:
    void Build(const CPopParentFilterSpec& spec, bool bYearMode);
    bool MatchesSire(CPopRecordFetchCounter& c, const CPop& pop, int n, int ref) const
    {
        return m_sire.Matches(c, pop, n, ref);
    }
    bool MatchesDam(CPopRecordFetchCounter& c, const CPop& pop, int n, int ref) const
    {
        return m_dam.Matches(c, pop, n, ref);
    }
    // The sire side's sentence, then the dam side's, each when included.
    CString Describe(CReg* pReg, bool bSires, bool bDams) const;

    CPopParentFilterPart m_sire, m_dam;
};

class CPopInfluenceFilter : public CPopFilterBase {
public:
    void Build(const CPopInfluenceFilterSpec& spec, bool bYearMode);
    bool Matches(CPopRecordFetchCounter& counter, const CPop& pop, int n, int nReferencePoint) const;
    CString Describe(CReg* pReg) const;

    CString m_strIndex;
};
