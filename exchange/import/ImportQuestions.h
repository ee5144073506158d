// What the import engine asks the user, and the lookup databases it consults. The dialogs of
// exchange/window answer in the program; a test answers from a script. The defaults answer
// as a user who cancels every question would, and know no titles or registering bodies.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include "fields/EntryNo.h"
#include "fields/FieldId.h"

#include <optional>
#include <utility>
#include <vector>

class CReg;
class CRegIndex;
class CImportEngine;

// The answer to a clash with an existing record, or how a link is resolved.
enum class EImportResolve : int {
    Insert = 0,                 // a new record (for a link: a new linked record)
    NoData = 1,                 // the import gives no data for the link
    MergePriorityImport = 2,    // "&Merge, with priority to the imported data, or"
    MergePriorityExisting = 3,  // "Merge, with &priority to the existing data, or"
    IgnoreImport = 4,           // "&Ignore the imported data, or"
    Overwrite = 5,              // "&Overwrite with the imported data, or"; a link to the record chosen
    Examine = 6,                // "&Examine the import data and then decide"
};

// Answers of the message-box questions.
enum class EImportAnswer : int { Yes, YesToAll, No, NoToAll, Cancel };

// What the user does with the record the step-through dialog shows.
struct CImportStep {
    enum EKind { Add, AddAll, AddRange, Skip, SkipAll, EditField, Cancel };
    EKind m_kind = Cancel;
    int m_nRangeStart = 0;  // Add Range: record numbers from 1; 0 end means to the end
    int m_nRangeEnd = 0;
    int m_nValue = -1;  // Edit Field: the line of the import record
    CString m_strText;  // Edit Field: the new text of that value
};

class CImportQuestions {
public:
    virtual ~CImportQuestions() = default;

    // A message shown as it stands (a record that cannot be made, a missing field ...).
    virtual void ShowMessage(const CString& text) { (void)text; }
    // The clash dialog, preset on the last choice: the choice made with OK (bSameForAll comes
    // preset and goes back), or none when the user cancelled it.
    virtual std::optional<EImportResolve> AskClash(const CString& message, EImportResolve preset, BOOL& bSameForAll)
    {
        (void)message, (void)preset, (void)bSameForAll;
        return std::nullopt;
    }
    // "Resolve Ambiguity": Yes, Yes to all, No, No to all or Cancel.
    virtual EImportAnswer AskNearMatch(const CString& message)
    {
        (void)message;
        return EImportAnswer::Cancel;
    }
    // "Resolve Ambiguous Link": Yes, No or Cancel.
    virtual EImportAnswer AskAmbiguousLink(const CString& message)
    {
        (void)message;
        return EImportAnswer::Cancel;
    }
    // Whether the same ambiguous reference is resolved the same way from now on.
    virtual BOOL AskRememberLink() { return FALSE; }
    // The "Select Record" dialog over the index, without nExclude; ENTRY_NONE for Cancel.
    virtual int SelectRecord(CReg& reg, CRegIndex& index, int nPreselect, int nExclude, const CString& caption,
                             const CString& message)
    {
        (void)reg, (void)index, (void)nPreselect, (void)nExclude, (void)caption, (void)message;
        return ENTRY_NONE;
    }
    // The "Select Record" dialog listing only the offered records, in the index's order, the
    // first offered (the one the automatic mode takes) preselected; ENTRY_NONE for Cancel.
    virtual int SelectAmong(CReg& reg, CRegIndex& index, const std::vector<int>& offered, const CString& caption,
                            const CString& message)
    {
        (void)reg, (void)index, (void)offered, (void)caption, (void)message;
        return ENTRY_NONE;
    }
    // "Import Field Error": 0 cancel the import, 1 examine the record, 2 ignore the field for
    // this record, 3 ignore field errors in all records; 2 and 3 only while a run goes on.
    virtual int AskDecodeError(const CString& message, BOOL bRunning)
    {
        (void)message, (void)bRunning;
        return 0;
    }
    // "There are already tagged records(%s) ...": Yes, No or Cancel.
    virtual EImportAnswer AskClearTags(const CString& message)
    {
        (void)message;
        return EImportAnswer::No;
    }
    // The chunk warning before Add All in manual mode: TRUE to go on.
    virtual BOOL AskAddAll(const CString& message)
    {
        (void)message;
        return TRUE;
    }
    // Between the records of an automatic run (Add All, Add Range, automatic mode): the record
    // about to be processed. FALSE when the user cancelled the import, which is then rolled
    // back whole.
    virtual BOOL ContinueRun(int nRecordNumber)
    {
        (void)nRecordNumber;
        return TRUE;
    }
    // "Would you like to include columns for the imported fields in the main window?"
    virtual BOOL AskDisplayImportedColumns() { return FALSE; }
    // The record stands shown (manual mode, or a record the engine could not add by itself).
    virtual CImportStep AskStep(CImportEngine& engine)
    {
        (void)engine;
        return CImportStep();
    }
};

// The lookup databases of the breeding database, as the import completes records from them.
class CImportLookups {
public:
    virtual ~CImportLookups() = default;
    // The animal-title database: by full title (giving the short title and highlight style)
    // or by short title (giving the full title and style).
    virtual BOOL FindTitleByFull(const CString& full, CString& shortTitle, CString& style)
    {
        (void)full, (void)shortTitle, (void)style;
        return FALSE;
    }
    virtual BOOL FindTitleByShort(const CString& shortTitle, CString& full, CString& style)
    {
        (void)shortTitle, (void)full, (void)style;
        return FALSE;
    }
    // Adds a title pair; called only for titles of records the import kept.
    virtual void AddTitle(const CString& full, const CString& shortTitle, const CString& style)
    {
        (void)full, (void)shortTitle, (void)style;
    }
    // Whether titles may be added at all (only in the breeding database).
    virtual BOOL CanAddTitles() const { return FALSE; }
    virtual void GetRegisteringBodyNames(CStringArray& names) { names.RemoveAll(); }
    // A contact title such as "Mr" or "Dr" (the person-name splitter's front words).
    virtual BOOL IsContactTitle(const CString& word);
    // Replacement of a text by a lookup table file (LookupTable.h); FALSE when unknown.
    virtual BOOL LookupTable(const CString& file, const CString& text, CString& out);
    // The breed database's fields whose text names an entry (the full and the short breed), in
    // the order of its table of linked fields.
    virtual void GetBreedKeyFields(std::vector<EField>& fields) { fields.clear(); }
    // The breed entry whose key field holds the text (case ignored): the texts of its other
    // linked fields, each with its field. FALSE when there is no such entry.
    virtual BOOL FindBreed(EField keyField, const CString& text, std::vector<std::pair<EField, CString>>& linked)
    {
        (void)keyField, (void)text, (void)linked;
        return FALSE;
    }
};
