// The show record ("show entry"): one animal entered in one class of one show, with the show's
// and the class's data repeated in every record of that show and class, the entry and the
// result. Every value is a field of the base record.
//
// Map: ShowingEnt.cpp (awards, copies, stored layouts), ShowingEntConfig.cpp (the schema),
// ShowingIndexes.cpp (standard indexes and related subsets), ShowingShows.h (shows and classes
// as the records spell them, one identity for all), ShowingDetailsLayouts.cpp and
// ShowingLetterText.cpp (what new forms of the kind start from).
#pragma once

#include "database/Ent.h"
#include "database/FieldIds.h"

// The layout version the kind writes; versions above 7 carry the third header byte.
constexpr int SHOWING_LAYOUT_VERSION = 10;
constexpr int SHOWING_EXTRA_BYTE_VERSION = 7;

// The sheet style bits of the record dialog's flags word, and the lock bits below them (bit n
// disables the controls of one show or class field).
enum EShowingSheetFlag : DWORD {
    ssf_full = 0x1000000,
    ssf_simplified = 0x2000000,
    ssf_full2 = 0x4000000,
    ssf_styles = ssf_full | ssf_simplified | ssf_full2,
    ssf_lockshowandclass = 0xFFFFF,  // bits 0 to 19: everything but the animal, entry and result
    ssf_lockanimal = 0x100000,       // bit 20
};

// The "Record Details" layouts: 0 "Admin", 1 "All Details", 2 "Results", 3 "Notes", 4 "User
// Defined Fields"; an empty name beyond them.
constexpr int SHOWING_DETAILS_LAYOUTS = 5;
LPCTSTR GetShowingDetailsLayoutName(int nLayout);

// The styles of the kind's letter template.
enum EShowingLetterStyle : int {
    showing_letter_blank = 0,
    showing_letter_sample = 1,
};

class CShowingEnt : public CEnt {
    DECLARE_DYNCREATE(CShowingEnt)

public:
    CShowingEnt() = default;
    ~CShowingEnt() override = default;

    CShowingEnt* Clone() const;

    // The long labels of the awards set, in the order BIS, RBIS, BOB, RBOB, CC, CCWithheld,
    // GCC, GCCReserve, then the other awards' text when it is set; joined by ", ".
    CString GetAwardsText();

    // The sheet style a plain request gets: the caller's style bits when it gives any, else
    // the simplified sheet when the preference asks for it.
    static DWORD ChooseSheetStyle(DWORD dwFlags, BOOL bPreferSimplified);

    // Entries from the end of a menu list until n remain.
    template <class TList> static void TrimMenuItems(TList& list, int n)
    {
        while (list.GetSize() > n && list.GetSize() > 0)
            list.RemoveAt(list.GetSize() - 1);
    }

    // The follow-up marks start cleared in a copy, so that saving it can offer them again.
    void ResetAfterCopy() override;
    CString GetAttribute(LPCTSTR pszName, const CStringArray& params) override;
    CString GetSummaryTemplate() override;
    // The layout's markup for a document form (0) or a text form (1); empty for any other.
    CString GetDetailsFormSpec(int nFormType, int nStyle, const CString& param) override;
    // The sample letter for its style; the blank letter has no text.
    CString GetLetterFormText(int nFormType, int nStyle, const CString& param) override;
    void GetOlderLayoutFields(EPackedValueKind kind, BYTE version, CFieldArray& fields) const override;
    CRegTransientState* NewRegTransientState() const override;
    void CreateStandardIndexes(CReg* pReg) override;

    enum ESubset : int {
        subset_animal = 0,
        subset_animaljudge = 1,
        subset_show = 2,
        subset_showclass = 3,
        subset_judge = 4,
        nSubsets = 5,
    };
    BOOL GetRelatedSubset(int nSubset, CEntMatchData& search, CRegIndex*& pIndex, CString* pTitle) override;
};

// The show schema, filled on first use.
CEntConfig& GetShowingEntConfig();
class CNamedStringMap;
class CPvDoc;
class CReg;
void AddShowingSampleRecords(CPvDoc& doc, CReg& reg, const CNamedStringMap& values);
