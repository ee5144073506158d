// What the tests of the breeding database share: a host that records what the document asks
// of its windows and answers its questions from a script, a clock the tests move, animals
// added in batches, and the file helpers of the register tests.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "resources/Resources.h"

#include "foundation/Preferences.h"

#include "database/RegDocBatch.h"
#include "registers/Cluster.h"
#include "registers/Reg.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/registers/RegTestDoc.h"

#include <deque>
#include <utility>
#include <vector>

// Records what the document asks of the program around it; its questions are answered from
// the queues (cancelled once a queue is empty).
class CPvTestHost : public CPvDocHost {
public:
    BOOL HasView() override { return m_bHasView; }
    void UpdateAllViews(LPARAM lHint) override { m_viewUpdates.push_back(static_cast<int>(lHint)); }
    void PostInitialUpdate() override { ++m_nInitialUpdates; }
    void SendAutoSaveCommand(CPvDoc& doc) override
    {
        ++m_nAutoSaves;
        CPvDocHost::SendAutoSaveCommand(doc);
    }
    BOOL DoSaveAs() override
    {
        ++m_nSaveAs;
        return FALSE;
    }
    int AskNewDatabaseStart() override { return Next(m_starts, int(startEmpty)); }
    int AskImportRecordTypes() override { return Next(m_importKinds, -1); }
    BOOL RunNewDatabaseTextImport(int nRegNo) override
    {
        m_imports.push_back(nRegNo);
        return Next(m_importResults, FALSE);
    }
    CString GetTutorialPath(int nTutorial) override
    {
        return nTutorial == tutorialPopulation ? m_popTutorial : m_importTutorial;
    }
    void OpenWithDesktop(const CString& path) override { m_opened.push_back(path); }
    BOOL ChooseImportDatabase(const CString& title, CString& path) override
    {
        m_titles.push_back(title);
        path = m_importPath;
        return !m_importPath.IsEmpty();
    }
    int AskConfigImportMode(const CString& question) override
    {
        m_questions.push_back(question);
        return Next(m_modes, -1);
    }
    int ChooseConfigItems(const CStringArray& names, CStringArray& chosen) override
    {
        std::vector<CString> offered;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            offered.push_back(names[i]);
        m_offered.push_back(offered);
        chosen.RemoveAll();
        if (m_choices.empty())
            return itemsCancel;
        auto [result, picks] = m_choices.front();
        m_choices.pop_front();
        for (const CString& p : picks)
            chosen.Add(p);
        return result;
    }

    BOOL m_bHasView = TRUE;
    std::vector<int> m_viewUpdates;
    int m_nInitialUpdates = 0;
    int m_nAutoSaves = 0;
    int m_nSaveAs = 0;
    std::deque<int> m_starts, m_importKinds, m_modes;
    std::deque<BOOL> m_importResults;
    std::vector<int> m_imports;
    CString m_importTutorial, m_popTutorial;
    std::vector<CString> m_opened;
    CString m_importPath;
    std::vector<CString> m_titles, m_questions;
    std::vector<std::vector<CString>> m_offered;
    std::deque<std::pair<int, std::vector<CString>>> m_choices;

private:
    template <class T> static T Next(std::deque<T>& q, T fallback)
    {
        if (q.empty())
            return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

// The document's clock, set by the test for its life.
class CTestClock {
public:
    explicit CTestClock(long long start = 1'000'000) : m_previous(CPvDoc::s_pfnNow)
    {
        s_now = start;
        CPvDoc::s_pfnNow = [] { return s_now; };
    }
    ~CTestClock() { CPvDoc::s_pfnNow = m_previous; }
    CTestClock(const CTestClock&) = delete;
    CTestClock& operator=(const CTestClock&) = delete;
    void Advance(long long seconds) { s_now += seconds; }

    static inline long long s_now = 0;

private:
    long long (*m_previous)();
};

// A preference for the life of the object (in the settings store and the program's values).
class CPrefScope {
public:
    CPrefScope(LPCTSTR name, int value) : m_name(name)
    {
        m_old = CProfile::Get().GetProfileString("Preferences", name, "\x01");
        CProfile::Get().WriteProfileInt("Preferences", name, value);
        ExchangePreferencesWithStore(TRUE);
    }
    ~CPrefScope()
    {
        CProfile::Get().WriteProfileString("Preferences", m_name, m_old == "\x01" ? nullptr : m_old.GetString());
        ExchangePreferencesWithStore(TRUE);
    }
    CPrefScope(const CPrefScope&) = delete;
    CPrefScope& operator=(const CPrefScope&) = delete;

private:
    CString m_name;
    CString m_old;
};

// Adds an animal in a batch of its own; sex 1 male, 0 female, 2 not set.
inline int AddTestAnimal(CPvDoc& doc, LPCTSTR name, int sex = 2, int father = ENTRY_NONE, int mother = ENTRY_NONE)
{
    CRegDocBatch batch(&doc);
    CReg& reg = *doc.GetReg(breg_animals);
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(a_str_name, name);
    if (sex != 2)
        e->SetBOOLFieldVal(a_flag_male, sex == 1);
    if (father != ENTRY_NONE)
        e->SetRefFieldVal(a_refanimal_father, father);
    if (mother != ENTRY_NONE)
        e->SetRefFieldVal(a_refanimal_mother, mother);
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    batch.Commit();
    return n;
}

// Parents that fill the animals' first cluster with fillers after them (a database that has no
// animals yet), so that the next animal added is the first of the second cluster: a damaged
// first cluster then holds the parents of a sound record. Gives the sire and the dam.
inline std::pair<int, int> AddParentsFillingFirstCluster(CPvDoc& doc)
{
    const int sire = AddTestAnimal(doc, "Old Sire", 1);
    const int dam = AddTestAnimal(doc, "Old Dam", 0);
    while (doc.GetReg(breg_animals)->GetEntCount() < CCluster::nSlots)
        AddTestAnimal(doc, "Filler");
    return {sire, dam};
}

// A new, empty breeding database with the test host, its first-run choice "empty" and no
// questions on the way (the auto-save note is answered).
inline void MakeEmptyDatabase(CPvDoc& doc, CPvTestHost& host)
{
    doc.SetHost(&host);
    CMessageBoxScript script;
    doc.OnNewDocument();
}
