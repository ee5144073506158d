/*
 * Shows four generations of ancestors as linked boxes and keeps them in step with one parentage,
 * m_ancestry. Choosing an animal runs the box's SetRef, which records it there as a parent of the
 * animal in the child box and then has RefreshBoxes show everything again from the sire and dam
 * boxes outward. OnInitDialog sets the boxes up in two phases, with notifications off until the
 * stored parents are loaded. On OK, DoDataExchange refuses loops and writes the father and mother
 * to the record; StoreAncestorLinks is a separate call that stores the generations beyond them.
 */
#include "records/animal/window/AnimalAncestorsPage.h"

#include "resources/animal/ids/AnimalDialogs.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "registers/Reg.h"
#include "registers/window/EntDlgOrPageMixin.h"
#include "registers/window/EntDlgRunner.h"

#include "records/RegisterNumbers.h"
#include "records/animal/AnimalPrefs.h"
#include "records/animal/Descendants.h"

namespace {
constexpr int kGenerationsShown = 4;
// The alf_ bit picks the index in GetAnimalLinkIndexName. CreateAnimalLink strips it from the link
// flags it gives the base, but passes the whole value on as the new-window flags.
constexpr DWORD kSireLinkFlags = 0x1 | 0x2 | alf_sire;  // 7
constexpr DWORD kDamLinkFlags = 0x1 | 0x2 | alf_dam;    // 11

const char* const kBoxHelp =
    "This is where you set the ancestors for the ~animal~. You will see the first four generations of ancestors "
    "displayed here in a pedigree-like display. Ancestors can be entered by clicking over each ancestor or by "
    "clicking on the buttons at the right hand side of the ancestor names.\r\n\r\nYou can also select ancestors "
    "without having to click. Simply move the input 'focus' to the required ancestor (use the TAB key), then just "
    "start typing the ancestor's name. If the ancestor has never been added before, click the * button at the right "
    "hand side of the ancestor's box.";

CString RelationTip(const SAncestorRow& row)
{
    CString word = GetParentGenerationWord(row.nGeneration, FALSE);
    word.MakeLower();
    return ExpandTerms("Click here to select the " + word + (row.bSire ? " (sire)" : " (dam)"));
}
}  // namespace

CString GetAnimalLinkIndexName(DWORD dwLinkFlags)
{
    // The sire bit is tested first, so flags carrying both bits list the males.
    if (dwLinkFlags & alf_sire)
        return "d-a-male-byname";
    if (dwLinkFlags & alf_dam)
        return "d-a-female-byname";
    return "d-uniq";
}

// ---- CAnimalRefCtrls ------------------------------------------------------------------------------

void CAnimalRefCtrls::CreateAnimalLink(CWnd* pDlg, int nIDC, CReg* pReg, DWORD dwLinkFlags, DWORD dwNewWindowFlags,
                                       LPCTSTR pszTip, LPCTSTR pszIndex, LPCTSTR pszSubsetIndex)
{
    // An empty index name counts as none. With flags 7 and no name the index is "d-a-male-byname",
    // and the base receives 7 & 3 = 3.
    const CString index = pszIndex && *pszIndex ? CString(pszIndex) : GetAnimalLinkIndexName(dwLinkFlags);
    Create(pDlg, nIDC, pReg, dwLinkFlags & 0x3, nullptr, dwNewWindowFlags, nullptr, index,
           pszSubsetIndex ? pszSubsetIndex : "");
    // Without a tip of its own the group keeps whatever prefix the base has.
    if (pszTip && *pszTip)
        m_strSelectTipPrefix = pszTip;
}

void CAnimalRefCtrls::SetLayoutRect(const CRect& rect, BOOL bButtonsBelow)
{
    m_layoutRect = rect;
    m_bButtonsBelow = bButtonsBelow;
    m_bLayoutOverride = TRUE;
}

void CAnimalRefCtrls::Layout()
{
    if (m_bLayoutOverride && m_select.GetSafeHwnd()) {
        CWnd* buttons[3] = {&m_new, &m_details, &m_clear};  // third, second, first
        CSize size(10, 10);
        // The first button that exists gives the size for all of them; 10 by 10 stands in when
        // there is none.
        for (CWnd* p : buttons)
            if (p->GetSafeHwnd()) {
                CRect r;
                p->GetWindowRect(&r);
                size = CSize(r.Width(), r.Height());
                break;
            }
        // Buttons are placed from the right edge inward, and a missing one leaves no gap. With the
        // edge at 300 and three buttons 20 wide, they start at 280, 260 and 240, and a name on the
        // same row ends at 240.
        int right = m_layoutRect.right;
        for (CWnd* p : buttons)
            if (p->GetSafeHwnd()) {
                p->MoveWindow(right - size.cx, m_layoutRect.bottom - size.cy, size.cx, size.cy);
                right -= size.cx;
            }
        // With the buttons below, the name has the full width and gives up one button height;
        // otherwise it gives up the buttons' width. Either way it keeps at least one pixel in the
        // reduced direction.
        if (m_bButtonsBelow)
            m_select.MoveWindow(m_layoutRect.left, m_layoutRect.top, m_layoutRect.Width(),
                                std::max(1, m_layoutRect.Height() - size.cy));
        else
            m_select.MoveWindow(m_layoutRect.left, m_layoutRect.top, std::max(1, right - m_layoutRect.left),
                                m_layoutRect.Height());
    }
    // Comes last because the frame is measured from where the windows now stand.
    CRefCtrls::Layout();
}

void CAnimalRefCtrls::DDX_Ref(CDataExchange* pDX, int nIDC, int& nEntry, LPCTSTR pszName)
{
    // A null list means the search has not been made. An empty list is stored too, for a dialog on
    // another kind of record, so the walk is made at most once per group.
    if (!m_pLoopEntries) {
        auto* pMixin = dynamic_cast<CEntDlgOrPageMixin*>(pDX->m_pDlgWnd);
        CEnt* pEnt = pMixin ? pMixin->GetEnt() : nullptr;
        // Entry numbers mean something only within their own register, so descendants are
        // collected only if the dialog's record belongs to the register this link picks from.
        m_pLoopEntries = std::make_shared<const std::vector<int>>(
            pEnt && m_pReg && pEnt->GetReg() == m_pReg ? CollectSelfAndDescendants(*m_pReg, pEnt->GetEntryNo())
                                                       : std::vector<int>());
        for (int n : *m_pLoopEntries)
            m_excluded.Add(DWORD(n));
    }
    CRefCtrls::DDX_Ref(pDX, nIDC, nEntry, pszName);
    // Checked after the base exchange, when nEntry holds the choice being saved. Fail throws, so
    // nothing after it in the caller's exchange runs.
    if (pDX->m_bSaveAndValidate && IsLoopEntry(nEntry)) {
        WarningMsg(nullptr, 0,
                   "%s cannot be chosen here: it is this ~animal~ itself or one of its descendants, so the pedigree "
                   "would run in a loop.",
                   m_pReg->GetEntName(nEntry));
        pDX->Fail();
    }
}

BOOL CAnimalRefCtrls::IsLoopEntry(int nEntry) const
{
    return nEntry != ENTRY_NONE && m_pLoopEntries &&
           std::find(m_pLoopEntries->begin(), m_pLoopEntries->end(), nEntry) != m_pLoopEntries->end();
}

// ---- CAncestorRefCtrls ----------------------------------------------------------------------------

int CAncestorRefCtrls::GetChildEntNo() const
{
    // The sire and dam boxes have no child box and use the number OnInitDialog gives them. The
    // others follow what their child box shows at the moment.
    return m_pChildBox ? m_pChildBox->m_nEntry : m_nChildEntNo;
}

BOOL CAncestorRefCtrls::SetNotifyOnChange(BOOL bNotify)
{
    const BOOL bOld = m_bNotify;
    m_bNotify = bNotify;
    // The old setting is returned so that a caller can switch notifications off for a while and
    // put them back.
    return bOld;
}

void CAncestorRefCtrls::SetRef(int nEntry)
{
    // The base sets m_nEntry, which the lines below read. Without a parentage the box behaves as a
    // plain link.
    CAnimalRefCtrls::SetRef(nEntry);
    if (!m_pAncestry)
        return;
    const int child = GetChildEntNo();
    // ENTRY_NONE is recorded as well, so clearing a box removes that parent from the parentage.
    if (child != ENTRY_NONE) {
        if (m_bSire)
            m_pAncestry->SetCachedSire(child, m_nEntry);
        else
            m_pAncestry->SetCachedDam(child, m_nEntry);
        // Brings in the chosen animal's own ancestors, fewer the further out the box is:
        // generation 1 asks for 5 - 1 = 4, generation 3 for 5 - 3 = 2.
        if (m_nEntry != ENTRY_NONE)
            m_pAncestry->CacheParents(m_nEntry, 5 - m_nGeneration);
    }
    if (m_bNotify && m_pPage)
        m_pPage->RefreshBoxes();
}

void CAncestorRefCtrls::RefreshFromAncestry()
{
    const int child = GetChildEntNo();
    int shown = ENTRY_NONE;
    if (child != ENTRY_NONE && m_pAncestry)
        shown = m_bSire ? m_pAncestry->GetCachedSire(child) : m_pAncestry->GetCachedDam(child);
    // The exclusions depend on the animal in the child box, so they are rebuilt each time. That
    // drops the shared loop entries too, which is why they are added again below.
    m_excluded.RemoveAll();
    if (child != ENTRY_NONE && m_pAncestry) {
        m_excluded.Add(DWORD(child));
        std::vector<int> descendants;
        m_pAncestry->CollectDescendants(child, descendants);
        for (int d : descendants)
            m_excluded.Add(DWORD(d));
    }
    if (m_pLoopEntries)
        for (int n : *m_pLoopEntries)
            m_excluded.Add(DWORD(n));
    // Calls the parent class's version by name. This class's own SetRef would write the value back
    // into the parentage and, with notifications on, start RefreshBoxes again.
    CAnimalRefCtrls::SetRef(shown);
    // The parents' boxes come after this one is set, because they read its m_nEntry as their
    // child. The recursion ends at boxes with no parent boxes.
    if (m_pFatherBox)
        m_pFatherBox->RefreshFromAncestry();
    if (m_pMotherBox)
        m_pMotherBox->RefreshFromAncestry();
}

void CAncestorRefCtrls::UpdateButtonStates()
{
    // An ancestor can only be entered for a known child. The sire and dam boxes have no child box,
    // so the base decides for them.
    if (m_pChildBox && m_pChildBox->m_nEntry == ENTRY_NONE) {
        for (CWnd* p : {static_cast<CWnd*>(&m_select), static_cast<CWnd*>(&m_clear), static_cast<CWnd*>(&m_details),
                        static_cast<CWnd*>(&m_new)})
            if (p->GetSafeHwnd())
                p->EnableWindow(FALSE);
        return;
    }
    CAnimalRefCtrls::UpdateButtonStates();
}

CString CAncestorRefCtrls::GetNewCaptionSuffix()
{
    CString text = ExpandTerms(m_bSire ? "~Father~" : "~Mother~");
    const int child = GetChildEntNo();
    // Gives for example "Father of Rex", or just the word for the parent when the child is unknown
    // or has no name.
    if (child != ENTRY_NONE && m_pReg) {
        const CString name = m_pReg->GetEntName(child);
        if (!name.IsEmpty())
            text += " of " + name;
    }
    return text;
}

// ---- The page -------------------------------------------------------------------------------------

CAnimalEntAncestorsPage::CAnimalEntAncestorsPage(CEnt* pEnt)
    : CPvDocEntPage(pEnt, IDD_ANIMAL_ANCESTORS_PAGE, IDS_ANIMAL_ANCESTORS_PAGE)
{
    BindFields({{IDC_ANIMAL_MISSING_AS, a_str_missingancestor, entText, {.pEdit = &m_missingAs}}});
    // The array has no initialiser of its own, and the exchange and StoreAncestorLinks both read
    // it.
    for (int& n : m_entries)
        n = ENTRY_NONE;
}

void CAnimalEntAncestorsPage::SetUpAncestorBoxes(int nPhase)
{
    CReg* pReg = GetEnt()->GetReg();
    const BOOL bOverlapping = animalpref::GetInt("UseOverlappingAncestorEntry", 0) != 0;
    if (nPhase == 0) {
        for (int row = 0; row < ANCESTOR_ROWS; ++row) {
            const SAncestorRow& r = GetAncestorRow(row);
            CAncestorRefCtrls& box = m_boxes[row];
            // Keeps SetRef from refreshing the page while OnInitDialog is still loading the
            // parents; phase 1 turns notifications on.
            box.SetNotifyOnChange(FALSE);
            box.m_bSire = r.bSire;
            box.m_pChildBox = r.nChildRow >= 0 ? &m_boxes[r.nChildRow] : nullptr;
            box.m_pFatherBox = r.nFatherRow >= 0 ? &m_boxes[r.nFatherRow] : nullptr;
            box.m_pMotherBox = r.nMotherRow >= 0 ? &m_boxes[r.nMotherRow] : nullptr;
            // Connections between boxes are made only in the overlapping display; otherwise phase
            // 1 gives each box a computed rectangle.
            if (bOverlapping) {
                const CRefCtrls::ELinkStyle style =
                    r.nGeneration <= 1 ? CRefCtrls::linkFromEdge : CRefCtrls::linkFromRight;
                if (box.m_pFatherBox)
                    box.Connect(box.m_pFatherBox, style);
                if (box.m_pMotherBox)
                    box.Connect(box.m_pMotherBox, style);
            }
            m_entries[row] = ENTRY_NONE;
            box.SetTipSuffix(kBoxHelp);
            const DWORD dwFlags = r.bSire ? kSireLinkFlags : kDamLinkFlags;
            box.CreateAnimalLink(this, r.nIDC, pReg, dwFlags, dwFlags, RelationTip(r));
            m_refCtrls.Add(&box);
            box.m_pSBox = &m_boxes[ANCESTOR_ROW_SIRE];
            box.m_pDBox = &m_boxes[ANCESTOR_ROW_DAM];
            box.m_pAncestry = &m_ancestry;
            box.m_pPage = this;
            box.m_nGeneration = r.nGeneration;
        }
        return;
    }
    CRect client;
    GetClientRect(&client);
    CRect missing;
    if (CWnd* p = GetDlgItem(IDC_ANIMAL_MISSING_AS)) {
        // GetWindowRect answers in screen coordinates, while the layout works in the page's own.
        p->GetWindowRect(&missing);
        ScreenToClient(&missing);
    }
    // The first box's buttons stand for those of all the boxes; the width stays 0 if it has none.
    int nButtonWidth = 0;
    for (CWnd* p : {static_cast<CWnd*>(&m_boxes[0].m_new), static_cast<CWnd*>(&m_boxes[0].m_details),
                    static_cast<CWnd*>(&m_boxes[0].m_clear)})
        if (p->GetSafeHwnd()) {
            CRect r;
            p->GetWindowRect(&r);
            nButtonWidth = r.Width();
            break;
        }
    const SAncestorLayout layout = ComputeAncestorLayout(client, missing.bottom, nButtonWidth);
    for (int row = 0; row < ANCESTOR_ROWS; ++row) {
        CAncestorRefCtrls& box = m_boxes[row];
        box.SetNotifyOnChange(TRUE);
        // In the overlapping display no rectangle is set, so Layout goes straight on to the
        // base's. In the computed one, generations up to 2 have their buttons below the name.
        if (!bOverlapping)
            box.SetLayoutRect(layout.rects[row], GetAncestorRow(row).nGeneration <= 2);
        box.Layout();
    }
}

BOOL CAnimalEntAncestorsPage::OnInitDialog()
{
    CEnt* pEnt = GetEnt();
    // The parentage must know its register and subject before any box stores into it or reads from
    // it.
    m_ancestry.Reset();
    m_ancestry.m_pReg = pEnt->GetReg();
    m_ancestry.m_nSubject = pEnt->GetEntryNo();
    SetUpAncestorBoxes(0);
    m_boxes[ANCESTOR_ROW_SIRE].m_nChildEntNo = pEnt->GetEntryNo();
    m_boxes[ANCESTOR_ROW_DAM].m_nChildEntNo = pEnt->GetEntryNo();
    // One walk down the pedigree for all thirty boxes.
    const auto loop =
        std::make_shared<const std::vector<int>>(CollectSelfAndDescendants(*pEnt->GetReg(), pEnt->GetEntryNo()));
    // Given before the base initialisation, so that DDX_Ref finds a list already there and does
    // not walk the pedigree again for each box.
    for (CAncestorRefCtrls& box : m_boxes)
        box.m_pLoopEntries = loop;
    const BOOL bResult = CPvDocEntPage::OnInitDialog();
    // Notifications are still off here, but SetRef already records the parent and caches its
    // ancestors, which RefreshBoxes then shows.
    if (!pEnt->IsFieldEmpty(a_refanimal_father))
        m_boxes[ANCESTOR_ROW_SIRE].SetRef(pEnt->GetRefFieldVal(a_refanimal_father));
    if (!pEnt->IsFieldEmpty(a_refanimal_mother))
        m_boxes[ANCESTOR_ROW_DAM].SetRef(pEnt->GetRefFieldVal(a_refanimal_mother));
    SetUpAncestorBoxes(1);
    RefreshBoxes();
    Invalidate();
    return bResult;
}

void CAnimalEntAncestorsPage::RefreshBoxes()
{
    // The child lists are rebuilt first, since the boxes collect the descendants to exclude from
    // the parentage. Refreshing the two parent boxes is enough: each passes the call on to its own
    // parents' boxes.
    m_ancestry.BuildChildLists(kGenerationsShown);
    m_boxes[ANCESTOR_ROW_SIRE].RefreshFromAncestry();
    m_boxes[ANCESTOR_ROW_DAM].RefreshFromAncestry();
}

void CAnimalEntAncestorsPage::DoDataExchange(CDataExchange* pDX)
{
    CPvDocEntPage::DoDataExchange(pDX);
    for (int row = 0; row < ANCESTOR_ROWS; ++row) {
        // A refused box fails the exchange; its notifications come back on all the same.
        struct CQuiet {
            CAncestorRefCtrls& box;
            const BOOL bOld;
            ~CQuiet() { box.SetNotifyOnChange(bOld); }
        } quiet{m_boxes[row], m_boxes[row].SetNotifyOnChange(FALSE)};
        m_boxes[row].DDX_Ref(pDX, GetAncestorRow(row).nIDC, m_entries[row], "ancestor");
    }
    // When loading there is nothing to write back. When saving, only the father and mother belong
    // to this record; an empty box clears its field.
    if (!pDX->m_bSaveAndValidate)
        return;
    CEnt* pEnt = GetEnt();
    for (auto [row, field] :
         {std::pair{ANCESTOR_ROW_SIRE, a_refanimal_father}, std::pair{ANCESTOR_ROW_DAM, a_refanimal_mother}}) {
        if (m_entries[row] == ENTRY_NONE)
            pEnt->ClearFieldVal(field);
        else
            pEnt->SetRefFieldVal(field, m_entries[row]);
    }
}

void CAnimalEntAncestorsPage::StoreAncestorLinks()
{
    // Without a subject number or a register there is nothing to store against.
    if (m_ancestry.m_nSubject == ENTRY_NONE || !m_ancestry.m_pReg)
        return;
    // The parents are the first of the four generations, so three remain to be stored from each of
    // them. An empty parent box is skipped.
    for (int row : {ANCESTOR_ROW_SIRE, ANCESTOR_ROW_DAM})
        if (m_entries[row] != ENTRY_NONE)
            m_ancestry.StoreParentLinks(*m_ancestry.m_pReg, m_entries[row], 3);
}
