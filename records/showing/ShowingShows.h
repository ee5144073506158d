// A show and a class as the show records spell them: the fields that every record of one show
// (or one class) repeats, read from a record, checked, compared, shown, searched for and written
// back. A show is known by its date and its name with case ignored, a class (within its show) by
// its name and type with case ignored and its sex: listing, ordering, merging, deleting and the
// consistency check all use this one identity, so that names differing only in case never make
// two shows that a search by name would treat as one.
#pragma once

#include "platform/base/String.h"

#include "fields/EntryNo.h"

class CEnt;
class CEntMatchData;
class CFieldValArray;
class CReg;

class CShowInfo {
public:
    CShowInfo() = default;
    void Reset() { *this = CShowInfo(); }

    // Every member equal, texts byte for byte: what the consistency check compares.
    bool IsEqual(const CShowInfo& other) const;
    // The same show: equal dates and names equal with case ignored.
    bool IsSameShow(const CShowInfo& other) const { return Compare(other) == 0; }
    // The later date first, then the name in collation order; 0 exactly for the same show.
    int Compare(const CShowInfo& other) const;
    // FALSE with the message for a show without a name or a date year.
    BOOL Validate(CString* pMessage = nullptr) const;
    // "name, date".
    CString GetText() const;
    // "name<tab>date".
    CString GetListText() const;
    CString GetDateText() const;

    // FALSE when the record has no usable show; the name and date are read even then.
    BOOL ReadFromEnt(CEnt& ent);
    BOOL ReadFromEnt(CReg& reg, int nEntry);
    // The name and date only (the other members reset), as ReadFromEnt validates them.
    BOOL ReadNameAndDate(CEnt& ent);
    // Writes the nine show fields into a record being edited.
    void WriteToEnt(CEnt& ent) const;
    // The conditions that select every record of this show (all must hold).
    void AddMatchData(CEntMatchData& search) const;
    // The show's fields as the values a new record starts with: the name and date always, the
    // others when given.
    void AddPresetFieldVals(CFieldValArray& presets) const;

    CString m_strName;
    CString m_strStatus;
    CString m_strKind;
    CString m_strLocation;
    int m_nYear = 0, m_nMonth = 0, m_nDay = 0;
    int m_nClosingYear = 0, m_nClosingMonth = 0, m_nClosingDay = 0;
    int m_nManager = ENTRY_NONE;
    int m_nOrganisingBody = ENTRY_NONE;
    int m_nBISJudge = ENTRY_NONE;
};

class CClassInfo {
public:
    enum ESex : int { sex_female = 0, sex_male = 1, sex_both = 2 };

    CClassInfo() = default;
    void Reset() { *this = CClassInfo(); }

    bool IsEqual(const CClassInfo& other) const;
    // The same class: names and types equal with case ignored, and the same sex.
    bool IsSameClass(const CClassInfo& other) const { return Compare(other) == 0; }
    // By name, then type, in collation order, then males, females, both; 0 exactly for the
    // same class.
    int Compare(const CClassInfo& other) const;
    BOOL Validate(CString* pMessage = nullptr) const;
    // The name, the type when given and the sex word, joined by ", ".
    CString GetText() const;
    static CString GetSexWord(int nSex);

    // FALSE when the record has no class name.
    BOOL ReadFromEnt(CEnt& ent);
    BOOL ReadFromEnt(CReg& reg, int nEntry);
    void WriteToEnt(CEnt& ent) const;
    // The class's conditions; a class is searched together with its show's.
    void AddMatchData(CEntMatchData& search) const;
    // The name always, the others when given; the sex unless the class is open to both.
    void AddPresetFieldVals(CFieldValArray& presets) const;

    CString m_strName;
    CString m_strNumber;
    CString m_strNumberEntered;
    CString m_strNumberShown;
    CString m_strSponsor;
    int m_nJudge = ENTRY_NONE;
    int m_nBOBJudge = ENTRY_NONE;
    CString m_strType;
    int m_nSex = sex_both;
};
