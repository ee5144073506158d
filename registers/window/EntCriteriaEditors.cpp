// Map: criteria of one kind (texts, new and edited criteria); the two lists and their
// transfers; the sort order and match editors; the dialogs and pages.
#include "registers/window/EntCriteriaEditors.h"

#include "resources/registers/ids/EntCriteriaEditors.h"

#include "foundation/MsgBox.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "fields/FieldCriteria.h"
#include "fields/FieldWindowServices.h"
#include "registers/Reg.h"
#include "registers/window/RegIndexDataSheet.h"

namespace {
// What the two kinds of criteria differ in.
CString Describe(const CFieldCompareData& c, CReg*)
{
    // Sort keys need no register for their text; the parameter exists so that the template can
    // call both overloads alike.
    return c.Describe(nullptr);
}
CString Describe(const CFieldMatchData& c, CReg* pReg)
{
    return c.Describe(pReg);
}
BOOL Edit(CFieldCompareData& c, CReg* pReg, CWnd* pParent)
{
    return c.Edit(pReg, pParent);
}
BOOL Edit(CFieldMatchData& c, CReg* pReg, CWnd* pParent)
{
    // Without installed window services the edit counts as cancelled, and callers leave the
    // criterion as it was.
    CFieldWindowServices* pServices = GetFieldWindowServices();
    return pServices && pServices->EditMatchData(c, pReg, pParent);
}
// The default criterion offered for a field: an ascending sort key, or the kind's condition.
CFieldCompareData* NewOffered(CReg& reg, EField field, CFieldCompareData*)
{
    // The unnamed pointer parameter only selects the overload and is passed as null. The caller
    // owns the result, which is null when the register has no sort key for the field.
    CFieldCompareData* p = reg.NewFieldCompareData(field, 0);
    if (p)
        p->SetAscending(TRUE);
    return p;
}
CFieldMatchData* NewOffered(CReg& reg, EField field, CFieldMatchData*)
{
    CFieldMatchData* p = reg.NewMatchDataForField(field);
    if (p)
        p->m_nCondition = fcond_specific;
    return p;
}
const CFieldArray& OfferedFields(const CEntConfig& c, CFieldCompareData*)
{
    // Chosen by the same null pointer of the criterion type; the result refers to the
    // configuration's own list, so nothing is copied.
    return c.m_visibleSortable;
}
const CFieldArray& OfferedFields(const CEntConfig& c, CFieldMatchData*)
{
    return c.m_visibleSearchable;
}
}  // namespace

// ---- The two lists ----------------------------------------------------------------------------

// Add: a copy of the offered criterion, edited in its own dialog, joins the right list; the
// offered one stays.
template <class TCriterion> class CEntCriteriaCtrls<TCriterion>::CToRight : public CMyListBoxPairTransferHandler {
public:
    CToRight(CEntCriteriaCtrls* pCtrls) : CMyListBoxPairTransferHandler(pCtrls, &pCtrls->m_right), m_pCtrls(pCtrls) {}
    int MoveItem(int, const CString&, DWORD_PTR data) override
    {
        auto* pOffered = reinterpret_cast<TCriterion*>(data);
        // Editing a copy keeps the offered default unchanged, so the same field can be added again
        // from a fresh start. A cancelled edit just drops the copy.
        std::unique_ptr<TCriterion> pCopy(static_cast<TCriterion*>(pOffered->Clone()));
        if (!pCopy || !Edit(*pCopy, m_pCtrls->m_pReg, m_pCtrls->m_pDlg))
            return 0;
        const int i = m_pTarget->AddString(m_pCtrls->ChosenText(*pCopy));
        // The list item holds a plain pointer to the criterion that m_chosen owns. It must be set
        // before the move below, which leaves pCopy null; growth of the vector moves only the
        // owners, so the pointer stays valid.
        m_pTarget->SetItemData(i, reinterpret_cast<DWORD_PTR>(pCopy.get()));
        m_pTarget->SetCurSel(i);
        m_pCtrls->m_chosen.push_back(std::move(pCopy));
        m_pCtrls->OnChosenChanged();
        // The result is 0 after a cancelled edit and after an added criterion alike: the new item
        // was already put into the right list here, and the offered item has to stay.
        return 0;
    }

private:
    CEntCriteriaCtrls* m_pCtrls;
};

// Remove: the criterion goes; the left list still offers its field.
template <class TCriterion> class CEntCriteriaCtrls<TCriterion>::CToLeft : public CMyListBoxPairTransferHandler {
public:
    CToLeft(CEntCriteriaCtrls* pCtrls) : CMyListBoxPairTransferHandler(pCtrls, &pCtrls->m_left), m_pCtrls(pCtrls) {}
    int MoveItem(int, const CString&, DWORD_PTR data) override
    {
        auto& chosen = m_pCtrls->m_chosen;
        for (auto it = chosen.begin(); it != chosen.end(); ++it)
            if (reinterpret_cast<DWORD_PTR>(it->get()) == data) {
                // The list item goes after this; its data must not point at a deleted criterion.
                m_pCtrls->m_doomed.push_back(std::move(*it));
                // The slot holds only a null pointer by now, as m_doomed has taken the criterion
                // over. OnCommand deletes it once the transfer is done.
                chosen.erase(it);
                break;
            }
        // Unlike the 0 of CToRight, this lets the item leave the right list; nothing is added on
        // the left, where the field is still offered.
        return 2;
    }

private:
    CEntCriteriaCtrls* m_pCtrls;
};

// Has to run before the lists are filled or edited, since those steps use the register and dialog
// stored here. The base class gets plain pointers to handlers that this object owns, and the two
// callbacks capture this, so the object must stay at its address afterwards.
template <class TCriterion> void CEntCriteriaCtrls<TCriterion>::Bind(CWnd* pDlg, CReg* pReg, UINT nIDChange)
{
    m_pDlg = pDlg;
    m_pReg = pReg;
    m_nIDChange = nIDChange;
    m_pToRight = std::make_unique<CToRight>(this);
    m_pToLeft = std::make_unique<CToLeft>(this);
    m_pLeftToRight = m_pToRight.get();
    m_pRightToLeft = m_pToLeft.get();
    m_fillLeft = [this](CListBox& left) { FillLeft(left); };
    m_editParameters = [this](CListBox&, int) { EditSelected(); };
    const CEntConfig* pConfig = pReg ? pReg->GetConfig() : nullptr;
    // A configuration without a first list has no common fields to narrow down to, so the check
    // box is disabled.
    if (CWnd* pCheck = pDlg->GetDlgItem(IDC_CRITERIA_COMMON_ONLY))
        pCheck->EnableWindow(pConfig && pConfig->m_firstList.GetSize() > 0);
}

template <class TCriterion> CString CEntCriteriaCtrls<TCriterion>::ChosenText(const TCriterion& c) const
{
    return m_pReg->GetFieldLongLabel(c.GetField()) + ", " + Describe(c, m_pReg);
}

template <class TCriterion> void CEntCriteriaCtrls<TCriterion>::FillLeft(CListBox& left)
{
    // The items go before the criteria they point to, so no list item is left with a pointer to a
    // deleted one.
    left.ResetContent();
    m_offered.clear();
    const CEntConfig* pConfig = m_pReg ? m_pReg->GetConfig() : nullptr;
    if (!pConfig)
        return;
    const CFieldArray& fields = OfferedFields(*pConfig, static_cast<TCriterion*>(nullptr));
    for (int i = 0; i < fields.GetSize(); ++i) {
        if (m_bCommonOnly && !pConfig->m_firstList.Contains(fields[i]))
            continue;
        // A null result means that the register makes no criterion of this kind for the field, and
        // the field is not offered.
        std::unique_ptr<TCriterion> p(NewOffered(*m_pReg, fields[i], static_cast<TCriterion*>(nullptr)));
        if (!p)
            continue;
        const int k = left.AddString(m_pReg->GetFieldLongLabel(fields[i]));
        // AddString returns the place the item really got, which in a sorted list is not the
        // loop's index. Criteria are therefore found by item data and never by position in
        // m_offered.
        left.SetItemData(k, reinterpret_cast<DWORD_PTR>(p.get()));
        m_offered.push_back(std::move(p));
    }
    if (left.GetCount() > 0)
        left.SetCurSel(0);
}

template <class TCriterion>
void CEntCriteriaCtrls<TCriterion>::SetChosen(const std::vector<const TCriterion*>& criteria)
{
    // The chosen criteria are deleted before the new ones are copied, so the pointers passed in
    // must not come from m_chosen. The callers pass keys or conditions of a separate order or
    // match, which stay theirs.
    m_right.ResetContent();
    m_chosen.clear();
    for (const TCriterion* c : criteria) {
        std::unique_ptr<TCriterion> p(static_cast<TCriterion*>(c->Clone()));
        if (!p)
            continue;
        const int i = m_right.AddString(ChosenText(*p));
        m_right.SetItemData(i, reinterpret_cast<DWORD_PTR>(p.get()));
        m_chosen.push_back(std::move(p));
    }
    UpdateButtons();
    // Lets a derived editor adapt its controls to the new number of criteria, also when the list
    // has become empty.
    OnChosenChanged();
}

// Reads the list box and not m_chosen, so the copies come in the order the user sees, while
// m_chosen keeps the order of adding. The caller owns the returned pointers and has to free them
// or pass them on.
template <class TCriterion> std::vector<TCriterion*> CEntCriteriaCtrls<TCriterion>::CloneChosen() const
{
    std::vector<TCriterion*> out;
    CListBox& right = const_cast<CListBox&>(m_right);
    for (int i = 0; i < right.GetCount(); ++i)
        out.push_back(static_cast<TCriterion*>(reinterpret_cast<TCriterion*>(right.GetItemData(i))->Clone()));
    return out;
}

template <class TCriterion> void CEntCriteriaCtrls<TCriterion>::EditSelected()
{
    const int i = m_right.GetCurSel();
    if (i < 0)
        return;
    auto* p = reinterpret_cast<TCriterion*>(m_right.GetItemData(i));
    // The criterion is edited in place; on Cancel the list item is left alone.
    if (!Edit(*p, m_pReg, m_pDlg))
        return;
    // A list box cannot change an item's text, so the item is deleted and inserted at the same
    // index. Its data and selection go with it and are set again; the criterion itself stays owned
    // by m_chosen.
    m_right.DeleteString(UINT(i));
    m_right.InsertString(i, ChosenText(*p));
    m_right.SetItemData(i, reinterpret_cast<DWORD_PTR>(p));
    m_right.SetCurSel(i);
}

template <class TCriterion> BOOL CEntCriteriaCtrls<TCriterion>::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nID == IDC_CRITERIA_COMMON_ONLY) {
        m_bCommonOnly = m_pDlg->IsDlgButtonChecked(IDC_CRITERIA_COMMON_ONLY) == BST_CHECKED;
        // Only the offered side is built anew, so the chosen criteria survive a change of the
        // check box.
        FillLeft(m_left);
        UpdateButtons();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nID == m_nIDChange) {
        EditSelected();
        return TRUE;
    }
    const BOOL bTaken = CMyListBoxPair::OnCommand(wParam, lParam);
    // The base class has finished its transfer and removed the list item, so the criteria parked
    // by CToLeft can now be deleted.
    m_doomed.clear();
    // Reported here and not in CToLeft, because the item is still in the list while MoveItem runs.
    if (bTaken && (nID == IDC_CRITERIA_REMOVE))
        OnChosenChanged();
    return bTaken;
}

// The member bodies are in this source file, so each criterion type used elsewhere must be
// instantiated here. A further type would also need its own Describe, Edit, NewOffered and
// OfferedFields.
template class CEntCriteriaCtrls<CFieldCompareData>;
template class CEntCriteriaCtrls<CFieldMatchData>;

// ---- Sort order and match conditions ----------------------------------------------------------

void CEntCompareCtrls::Bind(CWnd* pDlg, CReg* pReg, CEntCompareData* pOrder)
{
    // Kept as a pointer and written to only when the data exchange saves, so the order must live
    // as long as the editor.
    m_pOrder = pOrder;
    CEntCriteriaCtrls::Bind(pDlg, pReg, IDC_COMPARE_CHANGE);
}

BOOL CEntCompareCtrls::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_COMPARE_CLEAR) {
        // Empties only the lists; the bound order keeps its keys until the dialog is saved, and
        // Cancel leaves them in place.
        SetChosen({});
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_COMPARE_DEFAULTS && m_pReg) {
        const CEntMatchData none;
        CEntCompareData defaults;
        // The default order is worked out from the bound match conditions if there are any to look
        // at, else from an empty match.
        m_pReg->MakeSearchSortOrder(m_pMatch ? *m_pMatch : none, defaults);
        std::vector<const CFieldCompareData*> keys;
        for (int i = 0; i < defaults.GetKeyCount(); ++i)
            keys.push_back(&defaults.GetKey(i));
        // The collected pointers lead into the local defaults, which works because SetChosen
        // copies the keys before this block ends.
        SetChosen(keys);
        return TRUE;
    }
    return CEntCriteriaCtrls::OnCommand(wParam, lParam);
}

void CEntCompareCtrls::DoDataExchange(CDataExchange* pDX)
{
    // Must be read before the base exchange, which gives the list its window. Later loads then
    // find a window and do not overwrite what the user has chosen.
    const BOOL bFirst = !m_right.GetSafeHwnd();
    CMyListBoxPair::DoDataExchange(pDX);
    if (bFirst && !pDX->m_bSaveAndValidate) {
        std::vector<const CFieldCompareData*> keys;
        for (int i = 0; i < m_pOrder->GetKeyCount(); ++i)
            keys.push_back(&m_pOrder->GetKey(i));
        SetChosen(keys);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // Each copy gets an owner at once, because Fail leaves by an exception and the copies would
    // otherwise leak. The bound order is not touched until all the checks have passed.
    std::vector<std::unique_ptr<CFieldCompareData>> keys;
    for (CFieldCompareData* p : CloneChosen())
        keys.emplace_back(p);
    if (keys.empty() && m_bRefuseEmpty) {
        WarningMsg(nullptr, 0, "You must set up at least one sort field");
        pDX->Fail();
    }
    // One field may be sorted twice only when the keys differ in more than their direction.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t k = i + 1; k < keys.size(); ++k) {
            CFieldCompareData& a = *keys[i];
            CFieldCompareData& b = *keys[k];
            if (a.GetField() != b.GetField())
                continue;
            const BOOL bAscendingA = a.IsAscending(), bAscendingB = b.IsAscending();
            // Both keys are made ascending for the comparison and then put back. A field sorted
            // once up and once down thus counts as the same key and is refused, while two keys of
            // one field that differ in another setting pass.
            a.SetAscending(TRUE);
            b.SetAscending(TRUE);
            const BOOL bSame = a.IsEqual(b);
            a.SetAscending(bAscendingA);
            b.SetAscending(bAscendingB);
            if (bSame) {
                WarningMsg(nullptr, 0,
                           "You have set up the same sort field (%s) twice or more.\n\nEach different sort field may "
                           "only be given once.",
                           m_pReg ? m_pReg->GetFieldLongLabel(a.GetField()) : CString());
                pDX->Fail();
            }
        }
    // From here on nothing is refused: the old keys go, and release hands each copy over to the
    // order.
    m_pOrder->RemoveAll();
    for (auto& key : keys)
        m_pOrder->AddKey(key.release());
}

void CEntMatchCtrls::Bind(CWnd* pDlg, CReg* pReg, CEntMatchData* pMatch)
{
    // Set before the base Bind for the same reason as the sort order: the exchange reads from it
    // at first and writes to it on saving.
    m_pMatch = pMatch;
    CEntCriteriaCtrls::Bind(pDlg, pReg, IDC_MATCH_CHANGE);
}

// Runs after each change in the number of conditions. Two conditions enable the radio buttons, one
// disables them, and none enables them only when m_bAllowEmpty is set. The dialog is tested
// because it may not be bound yet.
void CEntMatchCtrls::OnChosenChanged()
{
    // With no condition the choice decides whether the empty search may be kept.
    const BOOL bSeveral = GetChosenCount() >= 2 || (GetChosenCount() == 0 && m_bAllowEmpty);
    for (UINT nID : {IDC_MATCH_RESTRICTIVE, IDC_MATCH_RELAXED})
        if (CWnd* p = m_pDlg ? m_pDlg->GetDlgItem(nID) : nullptr)
            p->EnableWindow(bSeveral);
}

void CEntMatchCtrls::DoDataExchange(CDataExchange* pDX)
{
    const BOOL bFirst = !m_right.GetSafeHwnd();
    CMyListBoxPair::DoDataExchange(pDX);
    if (bFirst && !pDX->m_bSaveAndValidate) {
        std::vector<const CFieldMatchData*> conditions;
        for (int i = 0; i < m_pMatch->GetConditionCount(); ++i)
            conditions.push_back(&m_pMatch->GetCondition(i));
        SetChosen(conditions);
    }
    // Any mode other than 0 shows as relaxed, so after saving the stored mode is 0 or 1.
    int nRelaxed = m_pMatch->m_nMode != 0 ? 1 : 0;
    DDX_Radio(pDX, IDC_MATCH_RESTRICTIVE, nRelaxed);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Fail throws, so each check below is reached only when the one before has passed. With no
    // conditions, the save is refused outright unless m_bAllowEmpty is set, then refused for
    // restrictive matching, and for relaxed matching left to the user's answer. Without
    // m_bRefuseEmpty an empty match is stored without a question.
    if (m_bRefuseEmpty && GetChosenCount() == 0) {
        if (!m_bAllowEmpty) {
            WarningMsg(nullptr, 0, "You must set up at least one match condition");
            pDX->Fail();
        }
        if (nRelaxed == 0) {
            WarningMsg(nullptr, 0, "You must set up at least one condition when using restrictive matching");
            pDX->Fail();
        }
        CString question = "You have not set any match conditions.";
        if (m_bNameRecords && m_pReg && m_pReg->GetConfig())
            question += " This will have the effect of matching all " + m_pReg->GetConfig()->m_strPluralName + ".";
        if (!YesNoMsg(nullptr, 0, "%s\n\nIs this what you intended?", question))
            pDX->Fail();
    }
    // The copies are made only after the last possible Fail, so none can leak, and AddCondition
    // gets each plain pointer straight away.
    m_pMatch->RemoveAll();
    for (CFieldMatchData* p : CloneChosen())
        m_pMatch->AddCondition(p);
    m_pMatch->m_nMode = nRelaxed;
}

// ---- Dialogs and pages ------------------------------------------------------------------------

CEntCompareDlg::CEntCompareDlg(CReg* pReg, CEntCompareData& order, CWnd* pParent)
    : CEntCriteriaHost(pReg, order, IDD_ENT_COMPARE, pParent)
{}

CEntMatchDlg::CEntMatchDlg(CReg* pReg, CEntMatchData& match, CWnd* pParent, UINT nIDTemplate)
    : CEntCriteriaHost(pReg, match, nIDTemplate ? nIDTemplate : UINT(IDD_ENT_MATCH), pParent)
{}

namespace {
template <class TPage> void SetPageTitle(TPage& page, const CString& title)
{
    // With an empty title the flag stays off and the page shows the caption of its dialog
    // template.
    if (!title.IsEmpty()) {
        page.m_psp.dwFlags |= PSP_USETITLE;
        page.m_strCaption = title;
    }
}
}  // namespace

CEntComparePage::CEntComparePage(CReg* pReg, CEntCompareData& order, const CString& title)
    : CEntCriteriaHost(pReg, order, IDD_ENT_COMPARE_PAGE)
{
    SetPageTitle(*this, title);
}

CEntMatchPage::CEntMatchPage(CReg* pReg, CEntMatchData& match, const CString& title)
    : CEntCriteriaHost(pReg, match, IDD_ENT_MATCH_PAGE)
{
    SetPageTitle(*this, title);
}

void InstallEntCriteriaPages()
{
    // The makers capture nothing, so they stay usable after this function returns. Each call
    // creates a new page, which passes to the caller as a plain pointer.
    RegIndexDataPageMakers().match = [](CReg& reg, CEntMatchData& match, const CString& title) -> CPropertyPage* {
        return new CEntMatchPage(&reg, match, title);
    };
    RegIndexDataPageMakers().sort = [](CReg& reg, CEntCompareData& order, const CString& title) -> CPropertyPage* {
        return new CEntComparePage(&reg, order, title);
    };
}

// ---- Simple search fields ---------------------------------------------------------------------

// A pair moved back leaves the chosen list; the offered list is filled again, which offers it
// once more when it is one of the register's.
class CRegSimpleSearchFieldPairsDlg::CToLeft : public CMyListBoxPairTransferHandler {
public:
    explicit CToLeft(CRegSimpleSearchFieldPairsDlg* pDlg)
        : CMyListBoxPairTransferHandler(&pDlg->m_pair, &pDlg->m_pair.m_left), m_pDlg(pDlg)
    {}
    int MoveItem(int, const CString&, DWORD_PTR) override
    {
        // The pair is still in the right list at this moment, and FillLeft leaves out whatever is
        // there, so an immediate refill would miss it. The posted command arrives after the move;
        // its code 0xFFFF is no real click, but OnCommand looks only at the id.
        m_pDlg->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CRITERIA_COMMON_ONLY, 0xFFFF), 0);  // refill once moved
        // The item leaves the right list without being added on the left, as the posted refill
        // decides whether it belongs there.
        return 2;
    }

private:
    CRegSimpleSearchFieldPairsDlg* m_pDlg;
};

CRegSimpleSearchFieldPairsDlg::CRegSimpleSearchFieldPairsDlg(CReg& reg, CWnd* pParent)
    : CMyDialog(IDD_SIMPLE_SEARCH_FIELDS, pParent), m_reg(reg)
{}

CReg* CRegSimpleSearchFieldPairsDlg::LinkedReg(EField field) const
{
    const CEntConfig* pConfig = m_reg.GetConfig();
    CRegDoc* pDoc = m_reg.GetDoc();
    if (!pConfig || !pDoc)
        return nullptr;
    const int target = pConfig->GetRefTargetReg(pConfig->GetFieldRef(field));
    // The range is tested first because GetReg raises an error for a number outside the document.
    // A field that links to no register of the document thus gives null.
    return target >= 0 && target < pDoc->GetRegCount() ? pDoc->GetReg(target) : nullptr;
}

CString CRegSimpleSearchFieldPairsDlg::PairText(DWORD pair) const
{
    // A pair packs two field numbers into one value, the register's own field in the high word and
    // the linked record's field in the low word. Field 12 with linked field 5 is 12 * 65536 + 5 =
    // 786437.
    const EField field = static_cast<EField>(HIWORD(pair));
    const EField linked = static_cast<EField>(LOWORD(pair));
    CString text = m_reg.GetFieldLongLabel(field);
    if (linked != FIELD_NONE)
        if (CReg* pLinked = LinkedReg(field))
            text += ": " + pLinked->GetFieldLongLabel(linked);
    return text;
}

// A plain field is common when the first list has it. A pair through a link must also have its
// field among the link fields and its linked field in the third list of the target's
// configuration.
BOOL CRegSimpleSearchFieldPairsDlg::IsCommonPair(DWORD pair) const
{
    const CEntConfig* pConfig = m_reg.GetConfig();
    const EField field = static_cast<EField>(HIWORD(pair));
    const EField linked = static_cast<EField>(LOWORD(pair));
    if (!pConfig || !pConfig->m_firstList.Contains(field))
        return FALSE;
    if (linked == FIELD_NONE)
        return TRUE;
    CReg* pLinked = LinkedReg(field);
    return pConfig->m_linkFields.Contains(field) && pLinked && pLinked->GetConfig() &&
           pLinked->GetConfig()->m_thirdList.Contains(linked);
}

void CRegSimpleSearchFieldPairsDlg::FillLeft(CListBox& left)
{
    left.ResetContent();
    std::vector<DWORD> offered;
    CFieldArray texts, links;
    m_reg.GetTextFieldsForSearch(texts);
    m_reg.GetLinkFieldsForSearch(links);
    // The shift leaves 0 in the low word, which marks a text field of the register itself.
    for (int i = 0; i < texts.GetSize(); ++i)
        offered.push_back(DWORD(texts[i]) << 16);
    for (int i = 0; i < links.GetSize(); ++i)
        if (CReg* pLinked = LinkedReg(links[i])) {
            // Each text field of the linked register makes a pair of its own, so one link field
            // can bring in many rows; a link without a target register brings none.
            CFieldArray linkedTexts;
            pLinked->GetTextFieldsForSearch(linkedTexts);
            for (int k = 0; k < linkedTexts.GetSize(); ++k)
                offered.push_back((DWORD(links[i]) << 16) | DWORD(linkedTexts[k]));
        }
    CListBox& right = m_pair.m_right;
    for (DWORD pair : offered) {
        if (m_bCommonOnly && !IsCommonPair(pair))
            continue;
        BOOL bChosen = FALSE;
        // A pair that is already chosen is not offered again. The window test covers a right list
        // that has not been created yet, which counts as empty.
        for (int i = 0; right.GetSafeHwnd() && i < right.GetCount() && !bChosen; ++i)
            bChosen = right.GetItemData(i) == pair;
        // The item data is the pair itself and not a pointer, so these lists have nothing to own
        // or delete.
        if (!bChosen)
            left.SetItemData(left.AddString(PairText(pair)), pair);
    }
    if (left.GetCount() > 0)
        left.SetCurSel(0);
}

BOOL CRegSimpleSearchFieldPairsDlg::OnInitDialog()
{
    // The handler and the fill callback must be in place before the base method below, whose first
    // data exchange already fills the lists.
    m_pToLeft = std::make_unique<CToLeft>(this);
    m_pair.m_pRightToLeft = m_pToLeft.get();
    m_pair.m_fillLeft = [this](CListBox& left) { FillLeft(left); };
    const CEntConfig* pConfig = m_reg.GetConfig();
    if (CWnd* pCheck = GetDlgItem(IDC_CRITERIA_COMMON_ONLY))
        pCheck->EnableWindow(pConfig && pConfig->m_firstList.GetSize() > 0);
    return CMyDialog::OnInitDialog();
}

void CRegSimpleSearchFieldPairsDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // Read before the pair's own exchange creates the lists, so that the stored fields are loaded
    // only once.
    const BOOL bFirst = !m_pair.m_right.GetSafeHwnd();
    m_pair.DoDataExchange(pDX);
    if (bFirst && !pDX->m_bSaveAndValidate) {
        CDWordArray chosen;
        m_reg.GetSimpleSearchFields(chosen);
        // The chosen side is filled first, because FillLeft compares each offered pair with it.
        for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
            m_pair.m_right.SetItemData(m_pair.m_right.AddString(PairText(chosen[i])), chosen[i]);
        FillLeft(m_pair.m_left);
        m_pair.UpdateButtons();
    }
}

BOOL CRegSimpleSearchFieldPairsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The notification code is deliberately not part of the test: a click on the check box and the
    // refill posted by CToLeft both come this way.
    if (LOWORD(wParam) == IDC_CRITERIA_COMMON_ONLY) {
        m_bCommonOnly = IsDlgButtonChecked(IDC_CRITERIA_COMMON_ONLY) == BST_CHECKED;
        FillLeft(m_pair.m_left);
        m_pair.UpdateButtons();
        return TRUE;
    }
    return m_pair.OnCommand(wParam, lParam) || CMyDialog::OnCommand(wParam, lParam);
}

void CRegSimpleSearchFieldPairsDlg::OnOK()
{
    if (m_pair.m_right.GetCount() == 0) {
        // Returning without the base OnOK keeps the dialog open and the register's search fields
        // unchanged.
        WarningMsg(nullptr, 0, "You need to include at least one field in the search list");
        return;
    }
    CDWordArray values;
    // The pairs are stored in the order of the right list, and each fits a DWORD because it is
    // made of two 16-bit halves.
    for (int i = 0; i < m_pair.m_right.GetCount(); ++i)
        values.Add(static_cast<DWORD>(m_pair.m_right.GetItemData(i)));
    m_reg.SetSimpleSearchFields(values);
    CMyDialog::OnOK();
}
