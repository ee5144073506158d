// What the text import tests share: a breeding database of animals, a script that answers
// the import's questions, title and registering-body lookups, and layouts of named columns.
#pragma once

#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "fields/TextFieldVal.h"

#include "exchange/ImportReport.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/text/TextImport.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Answers the questions from queues; an empty queue answers as the defaults do.
class CImportScript : public CImportQuestions {
public:
    void ShowMessage(const CString& text) override { m_messages.push_back(text); }
    // The text and the preset are recorded before the queue is looked at, so a test sees each
    // clash even when it queued no answer. A queued entry without a choice is a cancel.
    std::optional<EImportResolve> AskClash(const CString& message, EImportResolve preset, BOOL& bSameForAll) override
    {
        m_clashMessages.push_back(message);
        m_clashPresets.push_back(preset);
        if (m_clashes.empty())
            return CImportQuestions::AskClash(message, preset, bSameForAll);
        const auto [choice, same] = m_clashes.front();
        m_clashes.pop_front();
        // The flag is written only along with a real choice; on a queued cancel the caller's value
        // stays as it was.
        if (choice)
            bSameForAll = same;
        return choice;
    }
    EImportAnswer AskNearMatch(const CString& message) override
    {
        m_messages.push_back(message);
        return Next(m_nearMatches, EImportAnswer::Cancel);
    }
    // Each call adds one entry to m_decodeRunning, but m_messages is shared with other questions,
    // so the same index in the two lists need not belong to the same call.
    int AskDecodeError(const CString& message, BOOL bRunning) override
    {
        m_messages.push_back(message);
        m_decodeRunning.push_back(bRunning);
        return Next(m_decodeChoices, 0);
    }
    EImportAnswer AskClearTags(const CString& message) override
    {
        m_messages.push_back(message);
        return Next(m_clearTags, EImportAnswer::No);
    }
    BOOL AskAddAll(const CString& message) override
    {
        m_addAllWarnings.push_back(message);
        return Next(m_addAll, TRUE);
    }
    // Records the first import line the engine gives, or an empty text when it gives none, so
    // m_shown grows by exactly one per call and its size counts the steps asked for.
    CImportStep AskStep(CImportEngine& engine) override
    {
        CStringArray lines;
        engine.GetImportLines(lines);
        m_shown.push_back(lines.GetSize() ? lines[0] : CString());
        return Next(m_steps, CImportStep());
    }

    // The record number is stored before the test, so the record that cancels is in m_runRecords
    // too. With m_nCancelRunAt = 3, calls for records 1, 2 and 3 return TRUE, TRUE and FALSE, and
    // the list holds 1, 2, 3. The default of 0 never cancels.
    BOOL ContinueRun(int nRecordNumber) override
    {
        m_runRecords.push_back(nRecordNumber);
        return m_nCancelRunAt <= 0 || nRecordNumber != m_nCancelRunAt;
    }
    // T is deduced from both arguments, so the fallback must have exactly the queue's element
    // type. Each call uses up one answer, which means a test queues them in the order the
    // questions come.
    template <class T> static T Next(std::deque<T>& q, T fallback)
    {
        if (q.empty())
            return fallback;
        // Copied before pop_front, which destroys the element that front refers to.
        T v = q.front();
        q.pop_front();
        return v;
    }

    std::deque<std::pair<std::optional<EImportResolve>, BOOL>> m_clashes;  // none: Cancel
    std::deque<EImportAnswer> m_nearMatches;
    std::deque<int> m_decodeChoices;
    std::deque<EImportAnswer> m_clearTags;
    std::deque<BOOL> m_addAll;
    std::deque<CImportStep> m_steps;
    // m_messages takes shown messages and the near-match, decoding and clear-tags questions in the
    // order they come; clashes and add-all warnings have lists of their own.
    std::vector<CString> m_messages, m_clashMessages, m_addAllWarnings, m_shown;
    std::vector<EImportResolve> m_clashPresets;
    std::vector<BOOL> m_decodeRunning;
    int m_nCancelRunAt = 0;  // the progress window's Cancel before this record (0: none)
    std::vector<int> m_runRecords;
};

// The first number fills both the start of the range and the value: Step(kind, 3) gives start 3,
// end 0 and value 3.
inline CImportStep Step(CImportStep::EKind kind, int a = 0, int b = 0, const char* text = "")
{
    CImportStep s;
    s.m_kind = kind;
    s.m_nRangeStart = a;
    s.m_nRangeEnd = b;
    s.m_nValue = a;
    s.m_strText = text;
    return s;
}

// The title and registering-body databases of the tests.
class CTestLookups : public CImportLookups {
public:
    // Rows are full title, short title, style, compared without regard to case; the first match
    // wins. "champion" gives "CH" and "Gold". When nothing matches, the output texts are left
    // untouched.
    BOOL FindTitleByFull(const CString& full, CString& shortTitle, CString& style) override
    {
        for (const auto& t : m_titles)
            if (t[0].CompareNoCase(full) == 0) {
                shortTitle = t[1], style = t[2];
                return TRUE;
            }
        return FALSE;
    }
    BOOL FindTitleByShort(const CString& shortTitle, CString& full, CString& style) override
    {
        for (const auto& t : m_titles)
            if (t[1].CompareNoCase(shortTitle) == 0) {
                full = t[0], style = t[2];
                return TRUE;
            }
        return FALSE;
    }
    // Added titles go to m_added and not to m_titles, so a test can see what was added, but a
    // later search here does not find them.
    void AddTitle(const CString& full, const CString& shortTitle, const CString& style) override
    {
        m_added.push_back({full, shortTitle, style});
    }
    BOOL CanAddTitles() const override { return TRUE; }
    void GetRegisteringBodyNames(CStringArray& names) override
    {
        names.RemoveAll();
        for (const auto& n : m_bodies)
            names.Add(n);
    }
    BOOL LookupTable(const CString& file, const CString& text, CString& out) override
    {
        // The key is the file and the text joined by a bar, matched with case. The table starts
        // empty, so a test must fill it before a lookup can succeed.
        auto it = m_table.find(std::string((file + "|" + text).GetString()));
        if (it == m_table.end())
            return FALSE;
        out = it->second.c_str();
        return TRUE;
    }

    void GetBreedKeyFields(std::vector<EField>& fields) override { fields = {a_str_breeddb_full, a_str_breeddb_short}; }
    // The breeds: full breed, short breed, group.
    BOOL FindBreed(EField keyField, const CString& text, std::vector<std::pair<EField, CString>>& linked) override
    {
        linked.clear();
        // Any key field other than the full breed is treated as the short one.
        const size_t key = keyField == a_str_breeddb_full ? 0 : 1;
        for (const auto& b : m_breeds)
            if (b[key].CompareNoCase(text) == 0) {
                // The breed's other name is linked, never the one searched by: "SB" as the short
                // breed gives "Self Black" as the full breed, then the group "Selfs".
                linked.emplace_back(key == 0 ? a_str_breeddb_short : a_str_breeddb_full, b[1 - key]);
                linked.emplace_back(a_str_breeddb_group, b[2]);
                return TRUE;
            }
        return FALSE;
    }

    std::vector<std::vector<CString>> m_titles = {{"Champion", "CH", "Gold"}, {"Grand Champion", "GR CH", "Red"}};
    std::vector<std::vector<CString>> m_breeds = {{"Self Black", "SB", "Selfs"}, {"Dutch Red", "DR", "Marked"}};
    std::vector<std::vector<CString>> m_added;
    std::vector<CString> m_bodies = {"ACBA", "BCC"};
    std::map<std::string, std::string> m_table;
};

// A column of the animals: a field, or a field of the record a link field names.
inline CString Column(EField field, EField sub = FIELD_NONE, const char* params = "", int width = 1, int column = 1)
{
    CString s;
    // Field 15 with sub 0, width 10 and column 1 becomes "+;15;0;10;1;". The casts give the
    // variable arguments the int that %d expects.
    s.Format("+;%d;%d;%d;%d;%s", static_cast<int>(field), static_cast<int>(sub), width, column, params);
    return s;
}

inline CImportTextFileLayout CsvLayout(std::initializer_list<CString> columns, BOOL bHeader = TRUE)
{
    CImportTextFileLayout layout;
    // Kind 2 quotes with double quotes; the delimiter kind is left at the layout's default.
    layout.m_nQuoteKind = 2;
    layout.m_bIgnoreHeaderLine = bHeader;
    for (const CString& c : columns)
        layout.m_columns.Add(c);
    return layout;
}

// Compares the name with case and returns the first entry that has it, or ENTRY_NONE. Starting
// each search at e + 1 keeps it from finding the same entry again.
inline int FindAnimal(CAnimalTestDoc& doc, const char* name)
{
    CReg& reg = doc.Animals();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        if (reg.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
            return e;
    return ENTRY_NONE;
}

// One import with all it needs. The script, lookups and outcome live as long as the struct, so a
// second run goes on with the answers still queued and adds to the messages already recorded.
struct CImportRun {
    CImportScript script;
    CTestLookups lookups;
    CImportReport report;
    CImportOutcome outcome;
    CImportTextFileSettings settings;
    CImportRunOptions options;

    BOOL Run(CRegDoc& doc, const CImportTextFileLayout& layout, const std::string& text)
    {
        // Only this overload starts a new report; the one taking bytes adds to whatever the report
        // already holds.
        report = CImportReport();
        return Run(doc, layout, reinterpret_cast<const BYTE*>(text.data()), text.size());
    }
    BOOL Run(CRegDoc& doc, const CImportTextFileLayout& layout, const BYTE* pData, size_t nSize)
    {
        // The context is local and works on the members by reference or pointer, so a test reads
        // the report, outcome and script after it is gone. Options and settings must be set before
        // Run.
        CImportContext context(doc, script, report, "animals.csv", &lookups);
        context.m_options = options;
        context.m_pOutcome = &outcome;
        return RunTextImport(context, breg_animals, settings, layout, pData, nSize);
    }
};
