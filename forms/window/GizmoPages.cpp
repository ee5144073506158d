/*
 * Moves options between the elements of a merge-field item and the controls of their property
 * pages, and greys controls to suit the choices made. A page holds a reference to its element, so
 * a save writes straight into it, field by field. The base page clears m_bInitialising once the
 * first load is over, then runs UpdateControls, and runs it again after button clicks. The data
 * page exchanges the shared options itself, then wraps itself in a CDataPageOptions through which
 * the element exchanges its own. Two factories at the end pick the page class and the element.
 */
#include "forms/window/GizmoPages.h"

#include "platform/base/Assert.h"
#include "platform/window/Controls.h"

#include "resources/mergefields/ids/MergeFieldDialogs.h"

#include "foundation/CurrencyText.h"
#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/Preferences.h"

#include "database/EntConfig.h"
#include "database/RegDoc.h"
#include "database/RegIndex.h"
#include "fields/FieldValHost.h"
#include "fields/TextFieldMask.h"
#include "registers/Reg.h"

#include "ui/DateDlg.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"
#include "ui/popups/CurrencyEntry.h"

#include "forms/GizmoOptionsPage.h"

#include <set>

// The derived pages declare no runtime class of their own, so IsKindOf sees them all as
// CGizmoBoxItemDlgPage.
IMPLEMENT_DYNAMIC(CGizmoBoxItemDlgPage, CMyPropertyPage)

namespace {

// A mark is stored as its place in this list, from 0 for Tick to 5 for Blackout. Reordering the
// labels changes what stored marks mean, and adding one needs the 0 to 5 range widened in the
// exchanges.
const char* const MARK_LABELS = "Tick,Cross,Nothing,Strikeout,Encircle,Blackout";
const char* const CASE_LABELS = "Unchanged,UPPER CASE,lower case,Sentence case,Title case,tOGGLE cASE";
// Stands in the list for an empty element name. The save recognises it by comparing text, so
// filling and saving must both use this constant.
const char* const NO_FORMAT_ELEMENT = "(No Format Element)";
constexpr int MAX_TEXT = 32767;

void CheckBit(CDataExchange* pDX, int nID, UINT& flags, UINT bit)
{
    // UINT and DWORD are different types in C++, so a DWORD reference cannot bind to the flags.
    // The value goes through a local copy and back.
    DWORD f = flags;
    DDX_CheckBit(pDX, nID, f, bit);
    flags = f;
}

// A check box that shows the bit the other way round ("Required" for "may be empty").
void CheckBitInverted(CDataExchange* pDX, int nID, UINT& flags, UINT bit)
{
    // The bit is flipped before the exchange and flipped back after it, so a load leaves the flags
    // as they were. With flags 5 and bit 4 the box sees 1 and shows clear; ticking it gives 5,
    // which is stored as 1, with the bit off.
    DWORD f = flags ^ bit;
    DDX_CheckBit(pDX, nID, f, bit);
    flags = f ^ bit;
}

void Text(CDataExchange* pDX, int nID, CString& text, int maxChars = MAX_TEXT)
{
    // The minimum of 0 lets an empty text pass. Where a text may be required, as with the remember
    // key, DDV_TextLength is called directly with its own minimum.
    DDV_TextLength(pDX, nID, text, 0, maxChars);
}

void Count(CDataExchange* pDX, int nID, int& value, int lo, int hi, BOOL required)
{
    DDX_IntRange(pDX, nID, value, lo, hi, required ? UINT(DDXINT_REQUIRED) : 0u);
}

void CurrencyFormats(CDataExchange* pDX, CString& positive, CString& negative)
{
    // The second call overwrites both the pattern pointer and the count, so the positive combo has
    // to be filled before the negative patterns are fetched.
    const LPCTSTR* patterns = nullptr;
    int n = GetOfferedCurrencyPatterns(FALSE, &patterns);
    FillCurrencyFormatCombo(pDX, IDC_GIZMO_POS_FORMAT, positive, patterns, n);
    n = GetOfferedCurrencyPatterns(TRUE, &patterns);
    FillCurrencyFormatCombo(pDX, IDC_GIZMO_NEG_FORMAT, negative, patterns, n);
}

void DateFormat(CDataExchange* pDX, CString& format)
{
    CStringArray formats, names;
    GetNamedDateFormats(formats, names);
    DDX_DateFormatCombo(pDX, IDC_GIZMO_DATE_FORMAT, format, formats, names);
}

// The data page as its kind sees it: the exchanges go through the page's exchange (none while
// the page only greys its controls), the states to the page's controls.
class CDataPageOptions : public CGizmoOptionsPage {
public:
    CDataPageOptions(CGizmoBoxItemDlgPage_Data& page, CDataExchange* pDX) : m_page(page), m_pDX(pDX) {}

    // Without an exchange the answer is FALSE, so this can also be asked while controls are only
    // being greyed.
    BOOL IsSaving() const override { return m_pDX && m_pDX->m_bSaveAndValidate; }
    BOOL IsStrict() const override { return m_page.m_bStrictCheck; }
    void Check(int nID, UINT& flags, UINT bit) override { CheckBit(Exchange(), nID, flags, bit); }
    void Radio(int nID, int& value) override { DDX_Radio(Exchange(), nID, value); }
    void Text(int nID, CString& text, int minChars) override
    {
        DDV_TextLength(Exchange(), nID, text, minChars, MAX_TEXT);
    }
    void TextAsTyped(int nID, CString& text) override { DDX_Text(Exchange(), nID, text); }
    // The :: is needed here and in the two format methods below: inside the class the plain name
    // finds the member itself, which would hide the helper of the same name.
    void Count(int nID, int& value, int lo, int hi, BOOL required) override
    {
        ::Count(Exchange(), nID, value, lo, hi, required);
    }
    void SpinRange(int nID, int lo, int hi) override { DDX_SetSpinRange(Exchange(), nID, lo, hi); }
    void Date(int nID, CDateYMD& date) override { DDX_Date(Exchange(), nID, date, 0); }
    void DateFormat(CString& format) override { ::DateFormat(Exchange(), format); }
    void Amount(int nID, CCurrencyAmount& amount) override { DDX_Currency(Exchange(), nID, amount, 0); }
    void CurrencyFormats(CString& positive, CString& negative) override
    {
        ::CurrencyFormats(Exchange(), positive, negative);
    }
    // Rejects the user's input from within an element's own exchange. Fail throws, so nothing
    // after the call runs, neither in the element nor in the rest of the page's exchange. Values
    // already written to the element stay written.
    [[noreturn]] void Refuse(int nID, const CString& message) override
    {
        // Names the control first, because Fail puts the focus on the control that was prepared
        // last.
        Exchange()->PrepareEditCtrl(nID);
        WarningMsg(nullptr, 0, "%s", message);
        Exchange()->Fail();
    }
    BOOL IsChecked(int nID) const override { return m_page.IsDlgButtonChecked(nID) == BST_CHECKED; }
    void SetChecked(int nID, BOOL checked) override
    {
        // CheckDlgButton sends no BN_CLICKED, so an element can set boxes from UpdateOwnControls
        // without starting another round of UpdateControls.
        m_page.CheckDlgButton(nID, checked ? BST_CHECKED : BST_UNCHECKED);
    }
    void Enable(int nID, BOOL enable) override
    {
        if (CWnd* w = m_page.GetDlgItem(nID))
            w->EnableWindow(enable);
    }

private:
    CDataExchange* Exchange() const
    {
        PV_ASSERT(m_pDX);  // the kind exchanges its options only from the page's exchange
        return m_pDX;
    }
    CGizmoBoxItemDlgPage_Data& m_page;
    CDataExchange* m_pDX;
};

}  // namespace

// ---- the page base -----------------------------------------------------------------------------

BOOL CGizmoBoxItemDlgPage::OnInitDialog()
{
    // The base call loads the controls through DoDataExchange while m_bInitialising is still set.
    // Clearing the flag must come before UpdateControls, since the overrides return at once while
    // it is set.
    const BOOL r = CMyPropertyPage::OnInitDialog();
    m_bInitialising = FALSE;
    UpdateControls();
    return r;
}

BOOL CGizmoBoxItemDlgPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base goes first so that handlers for the click have run before the controls are greyed
    // from the new state. Combo and edit notifications do not lead to UpdateControls here.
    const BOOL r = CMyPropertyPage::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && !m_bInitialising)
        UpdateControls();
    return r;
}

void CGizmoBoxItemDlgPage::Enable(int nID, BOOL bEnable)
{
    if (CWnd* w = GetDlgItem(nID))
        w->EnableWindow(bEnable);
}

// ---- renditions ------------------------------------------------------------------------------

CGizmoBoxItemDlgPage_Rendition_BOOL::CGizmoBoxItemDlgPage_Rendition_BOOL(CGizmoBoxItemElt_Rendition_BOOL& elt)
    : CGizmoBoxItemDlgPage(IDD_GIZMO_RENDITION_BOOL), m_elt(elt)
{}

void CGizmoBoxItemDlgPage_Rendition_BOOL::DoDataExchange(CDataExchange* pDX)
{
    CGizmoBoxItemDlgPage::DoDataExchange(pDX);
    DDX_MyComboBox(pDX, IDC_GIZMO_TRUE_MARK, m_marks[0]);
    DDX_MyComboBox(pDX, IDC_GIZMO_FALSE_MARK, m_marks[1]);
    DDX_MyComboBox(pDX, IDC_GIZMO_NOTGIVEN_MARK, m_marks[2]);
    // The three combos share one label list, and 0 to 5 covers its six entries.
    DDX_ComboListValue(pDX, IDC_GIZMO_TRUE_MARK, 0, 5, m_elt.m_trueMark, MARK_LABELS);
    DDX_ComboListValue(pDX, IDC_GIZMO_FALSE_MARK, 0, 5, m_elt.m_falseMark, MARK_LABELS);
    DDX_ComboListValue(pDX, IDC_GIZMO_NOTGIVEN_MARK, 0, 5, m_elt.m_notGivenMark, MARK_LABELS);
}

CGizmoBoxItemDlgPage_Rendition_Text::CGizmoBoxItemDlgPage_Rendition_Text(CGizmoBoxItemElt_Rendition_Text& elt)
    : CGizmoBoxItemDlgPage(IDD_GIZMO_RENDITION_TEXT), m_elt(elt)
{}

void CGizmoBoxItemDlgPage_Rendition_Text::DoDataExchange(CDataExchange* pDX)
{
    CGizmoBoxItemDlgPage::DoDataExchange(pDX);
    // Only the ModeCells bit is turned into a radio position, 0 for normal and 1 for cells. The
    // save puts back that one bit and leaves the others in m_mode alone.
    int cells = (m_elt.m_mode & CGizmoBoxItemElt_Rendition_Text::ModeCells) ? 1 : 0;
    DDX_Radio(pDX, IDC_GIZMO_TEXT_NORMAL, cells);
    if (pDX->m_bSaveAndValidate)
        m_elt.m_mode = cells ? (m_elt.m_mode | CGizmoBoxItemElt_Rendition_Text::ModeCells)
                             : (m_elt.m_mode & ~CGizmoBoxItemElt_Rendition_Text::ModeCells);
    // Uses the radio position just exchanged, so the size and gap are held to the strict check
    // only when cells are chosen. This line must stay after DDX_Radio.
    const UINT strict = m_bStrictCheck && cells ? UINT(DDXMEAS_STRICT) : 0u;
    DDX_Measurement(pDX, IDC_GIZMO_CELL_SIZE, m_elt.m_cellWidth, strict);
    DDX_Measurement(pDX, IDC_GIZMO_CELL_GAP, m_elt.m_cellGap, strict);
    Text(pDX, IDC_GIZMO_NOTGIVEN_TEXT, m_elt.m_notGivenText);
    DDX_MyComboBox(pDX, IDC_GIZMO_TEXT_CASE, m_case);
    DDX_ComboListValue(pDX, IDC_GIZMO_TEXT_CASE, 0, 5, m_elt.m_textCase, CASE_LABELS);
}

void CGizmoBoxItemDlgPage_Rendition_Text::UpdateControls()
{
    if (m_bInitialising)
        return;
    // Reads the button and not m_elt.m_mode, which does not change until the page is saved.
    const BOOL cells = IsChecked(IDC_GIZMO_TEXT_CELLS);
    for (int id : {IDC_GIZMO_CELL_SIZE, IDC_GIZMO_CELL_GAP, IDC_GIZMO_CELL_SIZE_LABEL, IDC_GIZMO_CELL_GAP_LABEL})
        Enable(id, cells);
}

CGizmoBoxItemDlgPage_Rendition_TextMulti::CGizmoBoxItemDlgPage_Rendition_TextMulti(
    CGizmoBoxItemElt_Rendition_TextMulti& elt)
    : CGizmoBoxItemDlgPage(IDD_GIZMO_RENDITION_MULTITEXT), m_elt(elt)
{}

void CGizmoBoxItemDlgPage_Rendition_TextMulti::DoDataExchange(CDataExchange* pDX)
{
    using R = CGizmoBoxItemElt_Rendition_TextMulti;
    CGizmoBoxItemDlgPage::DoDataExchange(pDX);
    // Cells take precedence if both bits are set. The save clears both bits before setting at most
    // one, so the element leaves here with a single mode.
    int mode = (m_elt.m_mode & R::ModeCells) ? 2 : (m_elt.m_mode & R::ModeLined) ? 1 : 0;
    DDX_Radio(pDX, IDC_GIZMO_MULTI_NORMAL, mode);
    if (pDX->m_bSaveAndValidate) {
        m_elt.m_mode &= ~(R::ModeCells | R::ModeLined);
        if (mode == 2)
            m_elt.m_mode |= R::ModeCells;
        else if (mode == 1)
            m_elt.m_mode |= R::ModeLined;
    }
    // Widths matter only for cells, heights for cells and lines alike. With mode 1 strictX is 0
    // and strictY is strict; with mode 2 both are strict; with mode 0 neither is.
    const UINT strictX = m_bStrictCheck && mode == 2 ? UINT(DDXMEAS_STRICT) : 0u;
    const UINT strictY = m_bStrictCheck && mode != 0 ? UINT(DDXMEAS_STRICT) : 0u;
    DDX_Measurement(pDX, IDC_GIZMO_MULTI_W, m_elt.m_cellWidth, strictX);
    DDX_Measurement(pDX, IDC_GIZMO_MULTI_GAPX, m_elt.m_cellGapX, strictX);
    DDX_Measurement(pDX, IDC_GIZMO_MULTI_H, m_elt.m_cellHeight, strictY);
    DDX_Measurement(pDX, IDC_GIZMO_MULTI_GAPY, m_elt.m_cellGapY, strictY);
    Text(pDX, IDC_GIZMO_NOTGIVEN_TEXT, m_elt.m_notGivenText);
    CheckBit(pDX, IDC_GIZMO_WORD_WRAP, m_elt.m_mode, R::ModeWordWrap);
    CheckBit(pDX, IDC_GIZMO_JOIN_LINES, m_elt.m_mode, R::ModeJoinLines);
    // The join text is taken as typed: its blanks matter.
    DDX_Text(pDX, IDC_GIZMO_JOIN_TEXT, m_elt.m_joinText);
    DDX_MyComboBox(pDX, IDC_GIZMO_TEXT_CASE, m_case);
    DDX_ComboListValue(pDX, IDC_GIZMO_TEXT_CASE, 0, 5, m_elt.m_textCase, CASE_LABELS);
}

void CGizmoBoxItemDlgPage_Rendition_TextMulti::UpdateControls()
{
    if (m_bInitialising)
        return;
    const BOOL cells = IsChecked(IDC_GIZMO_MULTI_CELLS);
    const BOOL lined = IsChecked(IDC_GIZMO_MULTI_LINED);
    for (int id : {IDC_GIZMO_MULTI_W, IDC_GIZMO_MULTI_GAPX, IDC_GIZMO_MULTI_W_LABEL, IDC_GIZMO_MULTI_GAPX_LABEL})
        Enable(id, cells);
    // Follows the same split as strictY in the exchange: these controls serve cells and lines,
    // while the widths above serve cells alone.
    for (int id : {IDC_GIZMO_MULTI_H, IDC_GIZMO_MULTI_GAPY, IDC_GIZMO_MULTI_H_LABEL, IDC_GIZMO_MULTI_GAPY_LABEL,
                   IDC_GIZMO_WORD_WRAP})
        Enable(id, cells || lined);
    Enable(IDC_GIZMO_JOIN_TEXT, IsChecked(IDC_GIZMO_JOIN_LINES));
}

// ---- data sources ----------------------------------------------------------------------------

CGizmoBoxItemDlgPage_Data::CGizmoBoxItemDlgPage_Data(CGizmoBoxItemElt_Data& elt, int kindIndex, CReg* pReg)
    : CGizmoBoxItemDlgPage(UINT(IDD_GIZMO_DATA_BOOLFROMASK + kindIndex)), m_elt(elt), m_pReg(pReg),
      m_bListAllKinds(elt.OffersEveryRecordKind())
{
    // The record sources offered: the form's own kind's twenty, or all of them.
    const int own = pReg ? pReg->GetRegNo() : 0;
    // -1 means no source has matched yet. Only the first and last match are kept, and everything
    // between them is offered, so the sources of one record kind must be adjacent in the
    // numbering.
    m_firstSource = -1;
    for (int s = 0; s < GIZMO_RECORD_SOURCES; ++s) {
        int regIndex = 0, slot = 0;
        DecodeRecordSource(s, regIndex, slot);
        if (m_bListAllKinds || regIndex == own) {
            if (m_firstSource < 0)
                m_firstSource = s;
            m_lastSource = s;
        }
    }
    // With no match the range becomes 0 to 0, so the loops and the row arithmetic below still work
    // on a valid source number.
    if (m_firstSource < 0)
        m_firstSource = m_lastSource = 0;
}

BOOL CGizmoBoxItemDlgPage_Data::OnInitDialog()
{
    const BOOL r = CGizmoBoxItemDlgPage::OnInitDialog();
    // Has to follow the base call: OnRecordSourceChange returns at once while m_bInitialising is
    // set, and it needs the source combo to be attached and showing its selection.
    OnRecordSourceChange();
    return r;
}

BOOL CGizmoBoxItemDlgPage_Data::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The index list is refilled before the base sees the notification. A change of selection is
    // not a click, so the base does not regrey the page for it.
    if (LOWORD(wParam) == IDC_GIZMO_RECORD_SOURCE && HIWORD(wParam) == CBN_SELCHANGE)
        OnRecordSourceChange();
    return CGizmoBoxItemDlgPage::OnCommand(wParam, lParam);
}

void CGizmoBoxItemDlgPage_Data::DoDataExchange(CDataExchange* pDX)
{
    CGizmoBoxItemDlgPage::DoDataExchange(pDX);
    UINT& f = m_elt.m_flags;
    // The marks tell which groups of options the element has. Exchanging a group whose controls
    // are absent from the kind's template would fail, so every shared group is behind its mark.
    if (m_elt.m_askedMark) {
        CheckBit(pDX, IDC_GIZMO_NEW_ROW, f, GIZMOOPT_NEW_ROW);
        CheckBit(pDX, IDC_GIZMO_START_GROUP, f, GIZMOOPT_START_GROUP);
        Text(pDX, IDC_GIZMO_GROUP_NAME, m_elt.m_groupName);
        CheckBit(pDX, IDC_GIZMO_END_GROUP, f, GIZMOOPT_END_GROUP);
        CheckBit(pDX, IDC_GIZMO_SEPARATOR, f, GIZMOOPT_SEPARATOR);
        CheckBit(pDX, IDC_GIZMO_HORZ, f, GIZMOOPT_HORZ);
        CheckBit(pDX, IDC_GIZMO_HORZ_IN_GROUP, f, GIZMOOPT_HORZ_IN_GROUP);
    }
    if (m_elt.m_recordMark) {
        CheckBit(pDX, IDC_GIZMO_ALT_RECORD, f, GIZMOOPT_ALTERNATIVE_RECORD);
        // Builds one comma-separated label per source, in source order. A row therefore stands for
        // m_firstSource plus its position: if the range starts at 20, row 3 is source 23.
        // OnRecordSourceChange relies on the same arithmetic.
        CString labels;
        for (int s = m_firstSource; s <= m_lastSource; ++s) {
            if (s > m_firstSource)
                labels += ",";
            labels += RecordSourceText(m_pReg, s);
        }
        DDX_MyComboBox(pDX, IDC_GIZMO_RECORD_SOURCE, m_sources);
        DDX_ComboListValue(pDX, IDC_GIZMO_RECORD_SOURCE, m_firstSource, m_lastSource, m_elt.m_recordSource, labels);
        // Saved here but not loaded: the rows depend on the chosen record source, so
        // OnRecordSourceChange fills the list and selects the stored name.
        if (pDX->m_bSaveAndValidate)
            GetDlgItemText(IDC_GIZMO_LIST_BY, m_elt.m_listBy);
        CheckBit(pDX, IDC_GIZMO_WIDE, f, GIZMOOPT_WIDE);
        CheckBit(pDX, IDC_GIZMO_NARROW, f, GIZMOOPT_NARROW);
    }
    if (m_elt.m_askedMark || m_elt.m_recordMark) {
        CheckBit(pDX, IDC_GIZMO_NEW_COLUMN, f, GIZMOOPT_NEW_COLUMN);
        CheckBit(pDX, IDC_GIZMO_LABEL_ABOVE, f, GIZMOOPT_LABEL_ABOVE);
        CheckBit(pDX, IDC_GIZMO_LABEL_OFFSET, f, GIZMOOPT_LABEL_OFFSET);
        DDX_Text(pDX, IDC_GIZMO_PROMPT, m_elt.m_prompt);
        Text(pDX, IDC_GIZMO_HELP, m_elt.m_popupHelp);
        CheckBitInverted(pDX, IDC_GIZMO_REQUIRED, f, GIZMOOPT_MAY_BE_EMPTY);
        CheckBit(pDX, IDC_GIZMO_REMEMBER, f, GIZMOOPT_REMEMBER);
        CheckBit(pDX, IDC_GIZMO_SHARE, f, GIZMOOPT_SHARE);
        CheckBit(pDX, IDC_GIZMO_GLOBAL, f, GIZMOOPT_GLOBAL);
        CheckBit(pDX, IDC_GIZMO_REMEMBER_BY, f, GIZMOOPT_REMEMBER_BY_KEY);
        // Reads f after the check boxes above have updated it, so the test uses the user's present
        // choice. The key must have at least one character only if remembering by key is on, and
        // only during a strict save.
        const bool keyNeeded =
            m_bStrictCheck && pDX->m_bSaveAndValidate && (f & GIZMOOPT_REMEMBER) && (f & GIZMOOPT_REMEMBER_BY_KEY);
        DDV_TextLength(pDX, IDC_GIZMO_REMEMBER_KEY, m_elt.m_rememberKey, keyNeeded ? 1 : 0, MAX_TEXT);
    }
    if (m_elt.m_textFieldMark) {
        CString element = m_elt.m_formatElement.IsEmpty() ? CString(NO_FORMAT_ELEMENT) : m_elt.m_formatElement;
        if (!pDX->m_bSaveAndValidate)
            SetDlgItemText(IDC_GIZMO_FORMAT, element);
        else if (GetDlgItem(IDC_GIZMO_FORMAT)->IsWindowEnabled()) {
            // A greyed list offers nothing, so the stored name is kept (as greyed check boxes
            // keep their bits).
            GetDlgItemText(IDC_GIZMO_FORMAT, element);
            m_elt.m_formatElement = element == NO_FORMAT_ELEMENT ? CString() : element;
        }
    }
    // The element's own options come after the shared ones, so it sees flags that are already up
    // to date. The adapter lives only for this call and must not be kept by the element.
    CDataPageOptions own(*this, pDX);
    m_elt.ExchangeOwnOptions(own);
}

// Refills the list of indexes for the chosen record source and keeps the present choice if the new
// register has an index of that name.
void CGizmoBoxItemDlgPage_Data::OnRecordSourceChange()
{
    if (m_bInitialising || !m_elt.m_recordMark)
        return;
    CComboBox* listBy = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_LIST_BY));
    CComboBox* sources = &m_sources;
    if (!listBy || !sources->GetSafeHwnd())
        return;
    // The text must be read before ResetContent drops it. It is empty on the first call, and then
    // the element's stored name is used; later the user's unsaved choice wins.
    CString kept;
    listBy->GetWindowText(kept);
    if (kept.IsEmpty())
        kept = m_elt.m_listBy;
    const int sel = sources->GetCurSel();
    // No selection counts as row 0, the first source offered.
    const int source = m_firstSource + (sel < 0 ? 0 : sel);
    int regIndex = 0, slot = 0;
    DecodeRecordSource(source, regIndex, slot);
    listBy->ResetContent();
    CRegDoc* pDoc = m_pReg ? m_pReg->GetDoc() : nullptr;
    // A source can name a register number that this document does not have. The list then stays
    // empty.
    CReg* pChoice = pDoc && regIndex < pDoc->GetRegCount() ? pDoc->GetReg(regIndex) : nullptr;
    // Indexes the register keeps from its users (untitled ones, "subset") are not offered.
    if (pChoice)
        for (int i = 0; i < pChoice->GetIndexCount(); ++i)
            if (const CRegIndex* pIndex = pChoice->GetIndex(i); pIndex->m_nFlag != 0)
                listBy->AddString(pIndex->m_strName);
    int pick = listBy->FindStringExact(-1, kept);
    if (pick < 0 && listBy->GetCount() > 0)
        pick = 0;  // the register's first listed index is its default
    // With an empty list pick is still -1, which clears the selection.
    listBy->SetCurSel(pick);
}

// Lists the format elements available for the given field. Each early return after the reset
// leaves the combo empty, which UpdateControls takes as the sign to grey it. The element is not
// changed here, and neither is the greying, which follows when UpdateControls next runs.
void CGizmoBoxItemDlgPage_Data::SetSourceField(UINT field, UINT link, CReg* pReg)
{
    if (!m_elt.m_textFieldMark || !GetSafeHwnd())
        return;
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_FORMAT));
    if (!combo)
        return;
    combo->ResetContent();
    combo->SetWindowText("");
    // Without "MaskFieldsEnabled" no format elements are offered.
    if (!Prefs().m_nMaskFieldsEnabled)
        return;
    // A nonzero link means the field belongs to the linked register, so its configuration and
    // formats are the ones to look at.
    CReg* pFieldReg = link ? GetLinkedRegOf(pReg, link) : pReg;
    // The order of the tests matters: the range check comes before the cast to EField, and the
    // configuration is known to exist before it is asked for the field's position. A negative
    // position means the field is not configured.
    if (!pFieldReg || !pFieldReg->GetConfig() || !IsFieldIdInRange(int(field)) ||
        pFieldReg->GetConfig()->GetFieldPos(static_cast<EField>(field)) < 0)
        return;
    const CFieldValHost& host = GetFieldValHost(pFieldReg);
    const EField formatField = host.GetFormatField(static_cast<EField>(field));
    if (formatField == 0)
        return;
    // The element names of every format the document lists for the field, sorted, once each.
    CStringArray masks;
    host.GetTextFieldMasks(formatField, masks);
    // The set does the sorting and drops repeats: one mask with elements B and A and another with
    // A give the rows A, B.
    std::set<CString> names;
    for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
        CTextFieldMask mask;
        CTextFieldMaskHelper helper;
        // A non-empty result from Parse counts as failure. Such a mask is skipped on its own, and
        // the remaining ones still add their names.
        if (!mask.FromString(masks[i]) || !helper.Parse(mask.m_strDefinition).IsEmpty())
            continue;
        for (int e = 0; e < helper.GetCount(); ++e)
            if (!helper.GetAt(e).IsLiteral())
                names.insert(helper.GetAt(e).m_strName);
    }
    // Added even if no names were found, so the list then has one row and UpdateControls leaves it
    // enabled.
    combo->AddString(NO_FORMAT_ELEMENT);
    for (const CString& name : names)
        combo->AddString(name);
    // A stored name that no format has any more stays in the edit field.
    const CString current = m_elt.m_formatElement.IsEmpty() ? CString(NO_FORMAT_ELEMENT) : m_elt.m_formatElement;
    const int at = combo->FindStringExact(-1, current);
    if (at >= 0)
        combo->SetCurSel(at);
    else
        combo->SetWindowText(current);
}

void CGizmoBoxItemDlgPage_Data::UpdateControls()
{
    if (m_bInitialising)
        return;
    if (m_elt.m_askedMark || m_elt.m_recordMark) {
        // An asked element has these options at all times, a record element only while its
        // alternative record is ticked.
        const BOOL a = m_elt.m_askedMark ? TRUE : IsChecked(IDC_GIZMO_ALT_RECORD);
        const BOOL remember = IsChecked(IDC_GIZMO_REMEMBER);
        Enable(IDC_GIZMO_REMEMBER, a);
        Enable(IDC_GIZMO_REMEMBER_BY, a && remember);
        Enable(IDC_GIZMO_SHARE, a && remember);
        // The options form a chain: Global needs Share, Share needs Remember, and all of them need
        // the condition above. With Share ticked but Remember clear, both Share and Global are
        // greyed, and their ticks stay as they are.
        Enable(IDC_GIZMO_GLOBAL, a && remember && IsChecked(IDC_GIZMO_SHARE));
        Enable(IDC_GIZMO_REMEMBER_KEY, a && remember && IsChecked(IDC_GIZMO_REMEMBER_BY));
    }
    if (m_elt.m_askedMark) {
        Enable(IDC_GIZMO_GROUP_NAME, IsChecked(IDC_GIZMO_START_GROUP));
        Enable(IDC_GIZMO_SEPARATOR, IsChecked(IDC_GIZMO_NEW_ROW) || IsChecked(IDC_GIZMO_NEW_COLUMN));
    }
    if (m_elt.m_recordMark) {
        const BOOL alt = IsChecked(IDC_GIZMO_ALT_RECORD);
        for (int id : {IDC_GIZMO_RECORD_SOURCE, IDC_GIZMO_LIST_BY_LABEL, IDC_GIZMO_LIST_BY, IDC_GIZMO_PROMPT,
                       IDC_GIZMO_REQUIRED, IDC_GIZMO_HELP, IDC_GIZMO_NARROW, IDC_GIZMO_WIDE, IDC_GIZMO_LABEL_ABOVE})
            Enable(id, alt);
    }
    if (m_elt.m_textFieldMark) {
        CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_GIZMO_FORMAT));
        // An empty list means SetSourceField found nothing to offer. Greying it also makes the
        // save keep the stored element name.
        const BOOL on = Prefs().m_nMaskFieldsEnabled && combo && combo->GetCount() > 0;
        Enable(IDC_GIZMO_FORMAT_LABEL, on);
        Enable(IDC_GIZMO_FORMAT, on);
    }
    // No exchange exists here, so UpdateOwnControls may query, tick and grey controls but must not
    // call the exchanging methods, which assert on a null exchange.
    CDataPageOptions own(*this, nullptr);
    m_elt.UpdateOwnControls(own);
}

// ---- making pages ------------------------------------------------------------------------------

std::unique_ptr<CGizmoBoxItemDlgPage> CreateGizmoRenditionPage(CGizmoBoxItem& item, int renditionKind)
{
    // The page keeps a reference to the item's element, so the item must outlive the page. An
    // unknown kind gives a null pointer, which the caller has to expect.
    switch (renditionKind) {
    case GIZMOREN_FLAG:
        return std::make_unique<CGizmoBoxItemDlgPage_Rendition_BOOL>(item.m_renditionBOOL);
    case GIZMOREN_TEXT:
        return std::make_unique<CGizmoBoxItemDlgPage_Rendition_Text>(item.m_renditionText);
    case GIZMOREN_TEXT_MULTI:
        return std::make_unique<CGizmoBoxItemDlgPage_Rendition_TextMulti>(item.m_renditionTextMulti);
    default:
        return nullptr;
    }
}

std::unique_ptr<CGizmoBoxItemDlgPage_Data> CreateGizmoDataPage(CGizmoBoxItem& item, int index, CReg* pReg)
{
    // The index selects both the element and the dialog template, so one out of range must be
    // turned away before either is looked up.
    if (index < 0 || index >= GIZMO_DATA_ELEMENTS)
        return nullptr;
    return std::make_unique<CGizmoBoxItemDlgPage_Data>(*item.GetDataElt(index), index, pReg);
}
