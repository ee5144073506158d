// The animal link groups: CAnimalRefCtrls (a link to a sire or dam, listing males or females,
// that can be placed in a rectangle the page computes) and CAncestorRefCtrls, thirty of which
// make the Ancestors page: four generations entered as a pedigree, every box showing the parent
// of the animal in its child box, written into the ancestors' own records after OK.
#pragma once

#include "registers/window/EntSheet.h"
#include "registers/window/RefCtrls.h"

#include "ui/controls/MyEdit.h"

#include "records/animal/Ancestry.h"
#include "records/animal/AnimalEntryRules.h"

#include <memory>
#include <vector>

class CAnimalEntAncestorsPage;

// Link flags of an animal link: 0x4 a sire, 0x8 a dam (with the base's 0x1 details and 0x2 new).
enum EAnimalLinkFlag : DWORD {
    alf_sire = 0x4,
    alf_dam = 0x8,
};
// "d-a-male-byname" for a sire link, "d-a-female-byname" for a dam link, else "d-uniq".
CString GetAnimalLinkIndexName(DWORD dwLinkFlags);

class CAnimalRefCtrls : public CRefCtrls {
public:
    // The index by the link flags when none is named.
    void CreateAnimalLink(CWnd* pDlg, int nIDC, CReg* pReg, DWORD dwLinkFlags, DWORD dwNewWindowFlags, LPCTSTR pszTip,
                          LPCTSTR pszIndex = nullptr, LPCTSTR pszSubsetIndex = nullptr);
    // With a layout rectangle set, the buttons go to its right (or its bottom right, buttons
    // below) and the name fills the rest; then the frame is measured.
    void Layout() override;
    void SetLayoutRect(const CRect& rect, BOOL bButtonsBelow);
    // The animal of the dialog and its descendants are never listed and are refused on OK: the
    // pedigree would run in a loop. The first exchange finds them from the dialog's record
    // unless they were given.
    void DDX_Ref(CDataExchange* pDX, int nIDC, int& nEntry, LPCTSTR pszName) override;
    BOOL IsLoopEntry(int nEntry) const;

    // The records that would close a loop; a page of many groups shares one list.
    std::shared_ptr<const std::vector<int>> m_pLoopEntries;
    BOOL m_bLayoutOverride = FALSE;
    CRect m_layoutRect;
    BOOL m_bButtonsBelow = FALSE;
};

class CAncestorRefCtrls : public CAnimalRefCtrls {
public:
    // Shows the entry and records it as the parent of the child box's animal in the page's
    // parentage; with notifications on, every box is shown afresh from the parentage.
    void SetRef(int nEntry) override;
    // Greyed while the child box shows no animal.
    void UpdateButtonStates() override;
    CString GetDetailsCaptionSuffix() override { return GetNewCaptionSuffix(); }
    CString GetNewCaptionSuffix() override;

    int GetChildEntNo() const;
    BOOL SetNotifyOnChange(BOOL bNotify);
    // The parentage's parent of the child box's animal, without touching the parentage; the
    // child and its descendants within the page are excluded from the list; then the
    // parents' boxes.
    void RefreshFromAncestry();

    BOOL m_bNotify = TRUE;
    CAncestorRefCtrls* m_pChildBox = nullptr;
    CAncestorRefCtrls* m_pFatherBox = nullptr;
    CAncestorRefCtrls* m_pMotherBox = nullptr;
    CAncestorRefCtrls* m_pSBox = nullptr;
    CAncestorRefCtrls* m_pDBox = nullptr;
    int m_nChildEntNo = ENTRY_NONE;
    CAncestry* m_pAncestry = nullptr;
    CAnimalEntAncestorsPage* m_pPage = nullptr;
    int m_nGeneration = -1;
    BOOL m_bSire = TRUE;
};

class CAnimalEntAncestorsPage : public CPvDocEntPage {
public:
    explicit CAnimalEntAncestorsPage(CEnt* pEnt);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Phase 0 before the base initialisation (links, flags, creation), phase 1 after it
    // (notifications on, the computed layout).
    void SetUpAncestorBoxes(int nPhase);
    // After OK: the parents' ancestors into the parents' own records, three generations deep.
    void StoreAncestorLinks();
    // Every box shown afresh from the parentage.
    void RefreshBoxes();

    CAncestorRefCtrls m_boxes[ANCESTOR_ROWS];
    int m_entries[ANCESTOR_ROWS];
    CAncestry m_ancestry;
    CMyEdit m_missingAs;
};
