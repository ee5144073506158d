// The breeding database's lists of bare names, the vocabularies of the care, show and
// accounting records: expense and income types, vaccination types, class placings, class
// types, kinds of show and show statuses; and the list of VAT codes. An entry of a name list
// is nothing but its name: its stored text is the packed list ["a"] and its id the list's.
#pragma once

#include "foundation/ConfigObject.h"

#include "breeding/document/PvDocConfigObjectMapMgr.h"

// The entry of a name list: one body for all seven, each list a class of its own.
class COneNameEntry : public CConfigObject {
    DECLARE_DYNAMIC(COneNameEntry)

public:
    CConfigObject* Clone() const override;
    // The same class and id.
    BOOL IsEqual(const CCloneableObject& other) const override;
    // Expense, income and vaccination types take their list's id; the show lists keep theirs.
    void Reset() override;
    CString SaveToString() const override;
    // Exactly the one entry "a".
    BOOL LoadFromString(const CString& text) override;
    CString GetSummary() const override { return CString(); }
    // Nothing to edit: a new name needs only its name.
    BOOL EditProperties(CWnd*, const CString&, BOOL, void*, LPARAM) override { return TRUE; }
    // The id the list gives its entries; -1 for the show lists.
    virtual int GetListId() const { return -1; }
};

#define PEDIVAR_ONE_NAME_ENTRY(Class, nId)                                                                             \
    class Class : public COneNameEntry {                                                                               \
        DECLARE_DYNCREATE(Class)                                                                                       \
                                                                                                                       \
    public:                                                                                                            \
        Class() { Reset(); }                                                                                           \
        int GetListId() const override { return nId; }                                                                 \
    };
PEDIVAR_ONE_NAME_ENTRY(CExpenseType, 57)
PEDIVAR_ONE_NAME_ENTRY(CIncomeType, 58)
PEDIVAR_ONE_NAME_ENTRY(CJabType, 59)
PEDIVAR_ONE_NAME_ENTRY(CShowClassPlacing, -1)
PEDIVAR_ONE_NAME_ENTRY(CShowClassType, -1)
PEDIVAR_ONE_NAME_ENTRY(CShowKind, -1)
PEDIVAR_ONE_NAME_ENTRY(CShowStatus, -1)
#undef PEDIVAR_ONE_NAME_ENTRY

// When a list's default pass runs and when it writes a default name.
enum EOneNameDefaults : int {
    onedef_always_absent,                // every pass; names that are missing
    onedef_always_absent_or_unreadable,  // every pass; names missing or not reading back
    onedef_empty_absent_or_unreadable,   // only while the list is empty
    onedef_empty_absent,
};

// One row of the seven lists.
struct SOneNameList {
    int nList;  // EPvDocList
    LPCTSTR singular;
    LPCTSTR plural;
    LPCTSTR description;
    LPCTSTR buttonNoun;  // null: none
    LPCTSTR defaults;    // comma-separated, brackets protecting commas
    BOOL bTerms;         // the default names pass through the terminology layer
    EOneNameDefaults when;
    LPCTSTR fixedNames;  // comma-separated; null: none
    BOOL bWideNames;     // the show lists accept more characters
};

class COneNameListMapMgr : public CPvDocConfigObjectMapMgr {
public:
    explicit COneNameListMapMgr(const SOneNameList& list);
    void CreateDefaults(DWORD dwKindArg) override;
    // The internally defined names, terms expanded; they cannot be deleted or renamed.
    void GetFixedNames(CStringArray& names) const override;
    const SOneNameList& GetList() const { return m_list; }

private:
    const SOneNameList& m_list;
};

// The VAT code list, with the four default codes (records/acct/VATCode.h).
class CVATCodeMapMgr : public CPvDocConfigObjectMapMgr {
public:
    CVATCodeMapMgr();
    void CreateDefaults(DWORD dwKindArg) override;
    // "Standard", "Zero-rated", "Exempt", "Not Registered": the accounting records find them by
    // name, so they cannot be deleted or renamed; their code and rate are the user's to edit.
    void GetUndeletableNames(CStringArray& names) const override;
};

// The manager of a name list or of the VAT codes; null for another list.
CPvDocConfigObjectMapMgr* NewOneNameListMapMgr(int nList);
