// A breeding database for the tests of the animal kind: register 0 stands in for the contacts
// (the tests' own record kind), register 1 holds the animals with their standard indexes.
// Animals are added in change batches, as the program adds them.
#pragma once

#include "platform/base/Settings.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/ProgressDisplay.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalRegTransientState.h"

#include "tests/support/TestKind.h"

#include <climits>
#include <vector>

class CAnimalTestDoc : public CRegDoc {
public:
    explicit CAnimalTestDoc(bool bIndexes = true)
    {
        for (CEntConfig* pConfig : {&GetTestKindConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        if (bIndexes)
            NotifyEntKinds();
    }
    CReg& Animals() const { return *GetReg(breg_animals); }
    CAnimalRegTransientState& State() const { return *GetAnimalState(Animals()); }
    CAnimalEnt& Ent(int n) const { return *static_cast<CAnimalEnt*>(Animals().GetEnt(n)); }
};

// A database whose record view shows the animals: the index and the record selected in it,
// and what the document asked the view to show or check.
class CAnimalViewDoc : public CAnimalTestDoc {
public:
    int GetActiveRegNo() const override { return breg_animals; }
    BOOL GetActiveViewPosition(CString& index, int& nEntry) const override
    {
        index = m_strIndex;
        nEntry = m_nSelected;
        return TRUE;
    }
    BOOL ShowHistoryElt(const CRegDocHistoryElt& elt) override
    {
        m_shown.push_back(elt);
        return TRUE;
    }
    void CheckTagChangeVisibility(int nRegNo, int nEntry) override { m_checked.push_back({nRegNo, nEntry}); }

    CString m_strIndex;
    int m_nSelected = ENTRY_NONE;
    std::vector<CRegDocHistoryElt> m_shown;
    std::vector<std::pair<int, int>> m_checked;
};

// A progress display that counts what it is told and answers Cancel once it has been pumped
// more often than allowed.
class CScriptedProgress : public CProgressDisplay {
public:
    explicit CScriptedProgress(int nCancelAfter = INT_MAX) : m_nCancelAfter(nCancelAfter) {}
    void Start(CWnd*, UINT, LPCTSTR, DWORD) override { ++s_nStarted; }
    void SetRange(int, int) override {}
    void Advance(int n) override { m_nSteps += n; }
    void SetMessageId(UINT) override {}
    void SetMessage(LPCTSTR) override {}
    BOOL PumpMessages() override { return ++m_nPumps > m_nCancelAfter; }

    static inline int s_nStarted = 0;  // over every display, for those a factory makes
    long long m_nSteps = 0;
    int m_nPumps = 0;
    int m_nCancelAfter;
};

// One animal to add: name, sex (sex_male, sex_female, sex_unknown), parents, date of birth.
struct SAnimal {
    CString name;
    int sex = sex_unknown;
    int father = ENTRY_NONE;
    int mother = ENTRY_NONE;
    int year = 0, month = 0, day = 0;
};

inline void FillAnimal(CEnt& e, const SAnimal& a)
{
    if (!a.name.IsEmpty())
        e.SetTextFieldVal(a_str_name, a.name);
    if (a.sex != sex_unknown)
        e.SetBOOLFieldVal(a_flag_male, a.sex == sex_male);
    if (a.father != ENTRY_NONE)
        e.SetRefFieldVal(a_refanimal_father, a.father);
    if (a.mother != ENTRY_NONE)
        e.SetRefFieldVal(a_refanimal_mother, a.mother);
    if (a.year)
        e.SetDateFieldVal(a_date_birth, a.year, a.month, a.day);
}

// Adds the animals in one batch; an animal may name an earlier one of the list as a parent by
// its index written as -(index + 1).
inline std::vector<int> AddAnimals(CAnimalTestDoc& doc, const std::vector<SAnimal>& animals)
{
    std::vector<int> entries;
    CRegDocBatch batch(&doc);
    CReg& reg = doc.Animals();
    for (SAnimal a : animals) {
        if (a.father < 0)
            a.father = entries[size_t(-a.father - 1)];
        if (a.mother < 0)
            a.mother = entries[size_t(-a.mother - 1)];
        CEnt* e = reg.NewEnt();
        FillAnimal(*e, a);
        entries.push_back(e->GetEntryNo());
        reg.AddNewEnt(e);
    }
    batch.End(1, 0, 0);
    return entries;
}

inline int AddAnimal(CAnimalTestDoc& doc, const SAnimal& a)
{
    return AddAnimals(doc, {a})[0];
}

// Changes one animal in a batch of its own.
template <class Fn> void EditAnimal(CAnimalTestDoc& doc, int n, Fn fn)
{
    CRegDocBatch batch(&doc);
    CEnt* e = doc.Animals().BeginEditEnt(n);
    fn(*e);
    doc.Animals().StoreEditedEnt(e);
    batch.End(1, 0, 0);
}

// Sets a preference for the life of the object and puts the old value back.
class CScopedPref {
public:
    CScopedPref(LPCTSTR key, LPCTSTR value) : m_key(key)
    {
        m_bHad = CProfile::Get().GetProfileString("Preferences", key, "\x01") != "\x01";
        m_old = CProfile::Get().GetProfileString("Preferences", key, "");
        CProfile::Get().WriteProfileString("Preferences", key, value);
    }
    CScopedPref(LPCTSTR key, int value) : CScopedPref(key, Number(value)) {}
    ~CScopedPref() { CProfile::Get().WriteProfileString("Preferences", m_key, m_bHad ? m_old.GetString() : nullptr); }
    CScopedPref(const CScopedPref&) = delete;
    CScopedPref& operator=(const CScopedPref&) = delete;

private:
    static CString Number(int value)
    {
        CString s;
        s.Format("%d", value);
        return s;
    }
    CString m_key;
    CString m_old;
    bool m_bHad = false;
};

// Makes the program's standard gene configuration the current one; FALSE with the error.
inline bool LoadStandardGeneConfiguration(CString& error)
{
    CStringArray lines;
    if (!ReadGeneConfigurationLines(GetStandardGeneConfigurationPath(), 15, lines, FALSE)) {
        error = "the standard gene configuration cannot be read";
        return false;
    }
    CString text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        text += lines[i] + "\n";
    auto set = LoadGeneConfigurationText(text, error);
    if (!set)
        return false;
    SetCurrentGeneConfiguration(std::move(set));
    return true;
}
