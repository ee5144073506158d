// Map: the amount and position controls; the General page (exchange, dependency check,
// rename); the Border page; the rename dialog; the sheet; EditBoxProperties.
#include "forms/window/BoxSheet.h"

#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

#include "resources/docforms/ids/DocForms.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/Measurement.h"
#include "foundation/MsgBox.h"
#include "foundation/NamedMaps.h"

#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "ui/ExchangeRefusal.h"
#include "ui/MyDDX.h"

#include <map>

namespace {

// The map is built on first use, so a registration made during static initialisation of another
// source file still finds it ready.
std::map<char, CBoxKindPages>& KindPages()
{
    static std::map<char, CBoxKindPages> pages;
    return pages;
}

// The order is part of the stored data: the index of the selected entry is the amount's m_kind, 0
// for fixed, 1 for the page and 2 for another box. FillList splits at commas, so a label cannot
// contain one.
constexpr const char* kWidthKinds =
    "Fixed amount,Percentage of printable page width,Percentage of the width of another box";
constexpr const char* kHeightKinds =
    "Fixed amount,Percentage of printable page height,Percentage of the height of another box";
// The selected index is likewise the position's m_kind, 0 to 5. The horizontal and vertical lists
// must stay parallel, since both are read with the same kind values.
constexpr const char* kHorzPositions =
    "From the left margin of the printable page,From the right margin of the printable page,To the left of another "
    "box,Align to the right of another box's left side,Align to the left of another box's right side,To the right "
    "of another box";
constexpr const char* kVertPositions =
    "From the top margin of the printable page,From the bottom margin of the printable page,Above another box,Align "
    "below another box's top side,Align above another box's bottom side,Below another box";

CComboBox* Combo(CWnd* owner, int id)
{
    return owner ? static_cast<CComboBox*>(owner->GetDlgItem(id)) : nullptr;
}

// Splits the labels at commas into entries. A combo that already has entries is left alone, so
// loading the page again does not double them. For "A,B", the first pass adds "A" and moves start
// to 2; the second finds no comma, takes the end 3 as its limit, adds "B" and leaves start at 4,
// which ends the loop.
void FillList(CComboBox* combo, LPCTSTR labels)
{
    if (!combo || combo->GetCount() > 0)
        return;
    const CString text(labels);
    int start = 0;
    while (start <= text.GetLength()) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = text.GetLength();
        combo->AddString(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

// The "Box:" and "of box:" combos: every box's name with its id; the reference selected, the
// first box when there is none.
void FillBoxes(CComboBox* combo, const CStringArray& names, const CDWordArray& ids, int refId)
{
    if (!combo)
        return;
    combo->ResetContent();
    // AddString returns the index the name really got, so the id stays with its name even in a
    // combo that sorts. The shorter array sets the number of entries.
    for (INT_PTR i = 0; i < names.GetSize() && i < ids.GetSize(); ++i)
        combo->SetItemData(combo->AddString(names[i]), DWORD_PTR(ids[i]));
    int select = 0;
    for (int i = 0; refId > 0 && i < combo->GetCount(); ++i)
        if (int(combo->GetItemData(i)) == refId)
            select = i;
    // A reference that is not in the list also ends on the first box; an empty combo gets no
    // selection.
    combo->SetCurSel(combo->GetCount() > 0 ? select : -1);
}

// Gives 0 when the combo is absent or has no selection, the value FillBoxes takes as no reference.
int SelectedBoxId(CComboBox* combo)
{
    const int sel = combo ? combo->GetCurSel() : -1;
    return sel >= 0 ? int(combo->GetItemData(sel)) : 0;
}

// The label of a control is the window just before it.
void ShowWithLabel(CWnd* owner, int id, BOOL bShow, BOOL bEnable)
{
    CWnd* control = owner ? owner->GetDlgItem(id) : nullptr;
    if (!control)
        return;
    // The previous window in Z-order is the one before it in the dialog template. Each control
    // passed here needs its label directly ahead of it there, or another control would be hidden
    // or disabled instead.
    CWnd* label = control->GetNextWindow(GW_HWNDPREV);
    for (CWnd* w : {control, label})
        if (w) {
            w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
            w->EnableWindow(bEnable);
        }
}

}  // namespace

// A second registration for the same letter replaces the first.
void RegisterBoxKindPages(char letter, CBoxKindPages pages)
{
    KindPages()[letter] = std::move(pages);
}

// ---- Amount and position controls -------------------------------------------------------------

CBoxAmountCtrls::CBoxAmountCtrls(BOOL bAlongX, int nHowId, int nAmountId, int nPercentId, int nOfBoxId)
    : m_bAlongX(bAlongX), m_nHowId(nHowId), m_nAmountId(nAmountId), m_nPercentId(nPercentId), m_nOfBoxId(nOfBoxId)
{}

// Loading shows m_amount in the four controls; saving reads them back into it. The caller sets
// m_pOwner and m_amount beforehand and takes m_amount afterwards.
void CBoxAmountCtrls::DoDataExchange(CDataExchange* pDX, const CStringArray& names, const CDWordArray& ids)
{
    CComboBox* how = Combo(m_pOwner, m_nHowId);
    CComboBox* ofBox = Combo(m_pOwner, m_nOfBoxId);
    if (!pDX->m_bSaveAndValidate) {
        FillList(how, m_bAlongX ? kWidthKinds : kHeightKinds);
        // A stored kind outside the list shows as the nearest entry: 7 is clamped to 2, and saving
        // then stores 2.
        if (how)
            how->SetCurSel(std::clamp(m_amount.m_kind, 0, 2));
        m_pOwner->SetDlgItemText(m_nAmountId, MeasurementToText(m_amount.m_length));
        CString percent = m_amount.m_percent.ToString();
        m_pOwner->SetDlgItemText(m_nPercentId, percent + "%");
        // The first load fills the combo. Later loads keep its entries and only move the
        // selection, which stays put if the reference is not among them.
        if (ofBox && ofBox->GetCount() == 0)
            FillBoxes(ofBox, names, ids, m_amount.m_refId);
        else if (ofBox)
            for (int i = 0; i < ofBox->GetCount(); ++i)
                if (int(ofBox->GetItemData(i)) == m_amount.m_refId)
                    ofBox->SetCurSel(i);
        return;
    }
    m_amount.m_kind = how && how->GetCurSel() >= 0 ? how->GetCurSel() : CBoxAmount::kindFixed;
    // Only the edit the kind uses is checked; the other keeps what it reads.
    if (m_amount.m_kind == CBoxAmount::kindFixed) {
        DDX_Measurement(pDX, m_nAmountId, m_amount.m_length, DDXMEAS_STRICT);
    } else {
        CString text;
        m_pOwner->GetDlgItemText(m_nAmountId, text);
        // This edit is hidden for a percentage, so its text is parsed outside the exchange and
        // cannot refuse the dialog over a field the user does not see.
        ParseMeasurement(text, m_amount.m_length);
        DDX_Percentage(pDX, m_nPercentId, m_amount.m_percent, 0);
        DDV_PercentageRange(pDX, m_amount.m_percent, CDecimal::Constant(0), CDecimal::Constant(100));
    }
    m_amount.m_refId = SelectedBoxId(ofBox);
}

// Kind 0 shows the amount, kind 1 the percentage, and kind 2 the percentage with the box it refers
// to. Until m_bReady is set the call does nothing.
void CBoxAmountCtrls::UpdateControls()
{
    if (!m_bReady)
        return;
    CComboBox* how = Combo(m_pOwner, m_nHowId);
    const int kind = how && how->GetCurSel() >= 0 ? how->GetCurSel() : 0;
    ShowWithLabel(m_pOwner, m_nAmountId, kind == 0, kind == 0);
    ShowWithLabel(m_pOwner, m_nPercentId, kind != 0, kind != 0);
    ShowWithLabel(m_pOwner, m_nOfBoxId, kind == 2, kind == 2);
}

void CBoxAmountCtrls::RefillBoxes(const CStringArray& names, const CDWordArray& ids)
{
    CComboBox* ofBox = Combo(m_pOwner, m_nOfBoxId);
    // The selected id is read before FillBoxes empties the combo, then found again in the new
    // list. Going by id keeps the selection when the box's name has changed.
    FillBoxes(ofBox, names, ids, SelectedBoxId(ofBox));
}

CBoxPositionCtrls::CBoxPositionCtrls(BOOL bHorizontal, int nPositionId, int nBoxId, int nSpacingId, int nAmountId,
                                     int nPercentId, int nOfBoxId)
    : m_bHorizontal(bHorizontal), m_nPositionId(nPositionId), m_nBoxId(nBoxId),
      m_spacing(bHorizontal, nSpacingId, nAmountId, nPercentId, nOfBoxId)
{}

void CBoxPositionCtrls::DoDataExchange(CDataExchange* pDX, const CStringArray& names, const CDWordArray& ids)
{
    // The nested spacing controls get their owner here, so an exchange has to run before
    // UpdateControls or RefillBoxes reaches them.
    m_spacing.m_pOwner = m_pOwner;
    CComboBox* pos = Combo(m_pOwner, m_nPositionId);
    CComboBox* box = Combo(m_pOwner, m_nBoxId);
    if (!pDX->m_bSaveAndValidate) {
        FillList(pos, m_bHorizontal ? kHorzPositions : kVertPositions);
        if (pos)
            pos->SetCurSel(std::clamp(m_position.m_kind, 0, 5));
        if (box && box->GetCount() == 0)
            FillBoxes(box, names, ids, m_position.m_refId);
        // The spacing is edited in a copy: it is put into m_spacing before loading and taken back
        // into m_position after saving.
        m_spacing.m_amount = m_position.m_spacing;
        m_spacing.DoDataExchange(pDX, names, ids);
        return;
    }
    m_position.m_kind = pos && pos->GetCurSel() >= 0 ? pos->GetCurSel() : CBoxPosition::posPageStart;
    // A position from a margin keeps the reference it has stored: the "Box:" combo only shows
    // the first box in its place.
    if (m_position.UsesReference())
        m_position.m_refId = SelectedBoxId(box);
    m_spacing.DoDataExchange(pDX, names, ids);
    m_position.m_spacing = m_spacing.m_amount;
}

void CBoxPositionCtrls::UpdateControls()
{
    if (!m_bReady)
        return;
    CComboBox* pos = Combo(m_pOwner, m_nPositionId);
    const int kind = pos && pos->GetCurSel() >= 0 ? pos->GetCurSel() : 0;
    // The box combo stays visible for each kind and is only disabled for the two margin positions,
    // whereas the amount controls hide what they do not use.
    ShowWithLabel(m_pOwner, m_nBoxId, TRUE, kind >= CBoxPosition::posBefore);
    m_spacing.m_bReady = m_bReady;
    m_spacing.UpdateControls();
}

void CBoxPositionCtrls::RefillBoxes(const CStringArray& names, const CDWordArray& ids)
{
    CComboBox* box = Combo(m_pOwner, m_nBoxId);
    FillBoxes(box, names, ids, SelectedBoxId(box));
    m_spacing.RefillBoxes(names, ids);
}

// ---- General page -------------------------------------------------------------------------------

CBoxGeneralPage::CBoxGeneralPage(CRegDoc* pDoc)
    : CBoxPageBase(pDoc, IDD_BOX_GENERAL_PAGE),
      m_width(TRUE, IDC_BOX_WIDTH_HOW, IDC_BOX_WIDTH_AMOUNT, IDC_BOX_WIDTH_PERCENT, IDC_BOX_WIDTH_OF_BOX),
      m_height(FALSE, IDC_BOX_HEIGHT_HOW, IDC_BOX_HEIGHT_AMOUNT, IDC_BOX_HEIGHT_PERCENT, IDC_BOX_HEIGHT_OF_BOX),
      m_horz(TRUE, IDC_BOX_HORZ_POSITION, IDC_BOX_HORZ_BOX, IDC_BOX_HORZ_SPACING, IDC_BOX_HORZ_AMOUNT,
             IDC_BOX_HORZ_PERCENT, IDC_BOX_HORZ_OF_BOX),
      m_vert(FALSE, IDC_BOX_VERT_POSITION, IDC_BOX_VERT_BOX, IDC_BOX_VERT_SPACING, IDC_BOX_VERT_AMOUNT,
             IDC_BOX_VERT_PERCENT, IDC_BOX_VERT_OF_BOX)
{}

// The order matters. The owners must be set before the base call, whose data exchange uses them,
// and the controls count as ready only afterwards, when the combos hold their selections. The
// raised counter makes OnCommand ignore selection changes meanwhile; the four updates at the end
// do that work once.
BOOL CBoxGeneralPage::OnInitDialog()
{
    ++m_nInitialising;
    // Kept because a rename changes m_data.m_name, while the working form may still know the box
    // by this name.
    m_strOriginalName = m_data.m_name;
    m_width.m_pOwner = m_height.m_pOwner = m_horz.m_pOwner = m_vert.m_pOwner = this;
    const BOOL result = CBoxPageBase::OnInitDialog();
    m_width.m_bReady = m_height.m_bReady = m_horz.m_bReady = m_vert.m_bReady = TRUE;
    m_width.UpdateControls();
    m_height.UpdateControls();
    m_horz.UpdateControls();
    m_vert.UpdateControls();
    --m_nInitialising;
    return result;
}

// The four control groups work on their own copies of the sizes and positions, filled before they
// load and copied into m_data after they save. On saving, the result is then tried out in the
// sheet's working form. Without a sheet the box lists are empty and that trial is skipped.
void CBoxGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPageBase::DoDataExchange(pDX);
    DDX_ColourButton(pDX, IDC_BOX_BACKGROUND, m_background,
                     "This is the background ~colour~. If you are using a watermark picture this should be set to "
                     "'transparent'.",
                     nullptr);
    DDX_Colour(pDX, IDC_BOX_BACKGROUND, m_data.m_background);
    DDX_Check(pDX, IDC_BOX_PAGE_SPANNING, m_data.m_allowPageSpan);
    DDX_Check(pDX, IDC_BOX_STRETCH, m_data.m_stretchToFit);
    CBoxSheet* sheet = GetBoxSheet();
    static const CStringArray kNone;
    static const CDWordArray kNoIds;
    const CStringArray& names = sheet ? sheet->m_names : kNone;
    const CDWordArray& ids = sheet ? sheet->m_ids : kNoIds;
    if (!pDX->m_bSaveAndValidate) {
        m_width.m_amount = m_data.m_width;
        m_height.m_amount = m_data.m_height;
        m_horz.m_position = m_data.m_horz;
        m_vert.m_position = m_data.m_vert;
    }
    m_width.DoDataExchange(pDX, names, ids);
    m_height.DoDataExchange(pDX, names, ids);
    m_horz.DoDataExchange(pDX, names, ids);
    m_vert.DoDataExchange(pDX, names, ids);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_data.m_width = m_width.m_amount;
    m_data.m_height = m_height.m_amount;
    m_data.m_horz = m_horz.m_position;
    m_data.m_vert = m_vert.m_position;
    // The edit must leave every box of the form a position and size that can be worked out.
    CDocForm* working = sheet ? sheet->m_pWorkingForm.get() : nullptr;
    // The id is tried first; a box not found by it is looked up by the name it had when the page
    // opened.
    CBox* mine = working ? working->FindBoxById(m_data.m_id, nullptr) : nullptr;
    if (!mine && working)
        mine = working->FindBox(m_strOriginalName);
    if (mine) {
        // Only the sheet's working form is changed here. The real box is untouched until
        // EditBoxProperties sees IDOK.
        mine->m_data = m_data;
        // An empty message means the layout works out. Any other text is shown and fails the
        // exchange, so the user stays on the page to correct it.
        const CString message = working->CheckLayout();
        if (!message.IsEmpty()) {
            WarningMsg(nullptr, 0, "%s", message);
            pDX->Fail();
        }
    }
}

BOOL CBoxGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_BOX_RENAME && HIWORD(wParam) == BN_CLICKED) {
        Rename();
        return TRUE;
    }
    // Each group tests whether the combo is one of its own, so only the groups concerned change
    // which controls they show or enable.
    if (HIWORD(wParam) == CBN_SELCHANGE && !m_nInitialising) {
        for (CBoxAmountCtrls* a : {&m_width, &m_height})
            if (a->IsHowCombo(id))
                a->UpdateControls();
        for (CBoxPositionCtrls* p : {&m_horz, &m_vert})
            if (p->IsOwnCombo(id))
                p->UpdateControls();
    }
    return CBoxPageBase::OnCommand(wParam, lParam);
}

// The new name goes into the page's copy and the sheet's name list, not into the box, so
// cancelling the sheet drops it.
void CBoxGeneralPage::Rename()
{
    CBoxSheet* sheet = GetBoxSheet();
    if (!sheet)
        return;
    CBoxPageRenameDlg dlg(m_data.m_name, sheet->m_names, this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString name = dlg.GetText();
    for (INT_PTR i = 0; i < sheet->m_names.GetSize(); ++i)
        if (sheet->m_names[i] == m_data.m_name) {
            // The name is replaced in place, which keeps m_names and m_ids parallel; the combos
            // pair them by index when refilled.
            sheet->m_names[i] = name;
            break;
        }
    m_data.m_name = name;
    m_width.RefillBoxes(sheet->m_names, sheet->m_ids);
    m_height.RefillBoxes(sheet->m_names, sheet->m_ids);
    m_horz.RefillBoxes(sheet->m_names, sheet->m_ids);
    m_vert.RefillBoxes(sheet->m_names, sheet->m_ids);
    sheet->SetCaptionName(name);
}

// ---- Border page ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBoxFramePage, CBoxPageBase)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBoxFramePage::CBoxFramePage(CRegDoc* pDoc) : CBoxPageBase(pDoc, IDD_BOX_BORDER_PAGE) {}

BOOL CBoxFramePage::OnInitDialog()
{
    const BOOL result = CBoxPageBase::OnInitDialog();
    m_frame.InitOverHost();
    return result;
}

void CBoxFramePage::DoDataExchange(CDataExchange* pDX)
{
    CBoxPageBase::DoDataExchange(pDX);
    // Only the m_frame part of this page's data is edited, which is why EditBoxProperties takes
    // nothing else from it.
    m_frame.DoDataExchange(pDX, m_data.m_frame);
}

BOOL CBoxFramePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_frame.OnCommand(wParam, lParam))
        return TRUE;
    return CBoxPageBase::OnCommand(wParam, lParam);
}

void CBoxFramePage::OnPaint()
{
    m_frame.PaintHost();
}

// ---- Rename ---------------------------------------------------------------------------------------

CBoxPageRenameDlg::CBoxPageRenameDlg(const CString& current, const CStringArray& names, CWnd* pParent)
    : CGetTextDlg(IDD_GET_TEXT_MULTILINE, pParent), m_strCurrent(current)
{
    m_names.Copy(names);
    SetPrompt("Please enter the new name:");
    SetInitialText(current);
    SetAllowEmpty(FALSE, 2008);
    SetCaption("Rename");
}

// Returns the reason for refusing the text, or an empty string to accept it. The base class's
// check comes first. Names are compared without case: with boxes "Photo" and "Notes", renaming
// "Photo" to "PHOTO" passes, but "notes" is refused.
CString CBoxPageRenameDlg::CheckText(const CString& text) const
{
    CString refusal = CGetTextDlg::CheckText(text);
    if (!refusal.IsEmpty())
        return refusal;
    // Another case of the same name is still this box.
    if (text.CompareNoCase(m_strCurrent) != 0)
        for (INT_PTR i = 0; i < m_names.GetSize(); ++i)
            if (m_names[i].CompareNoCase(text) == 0) {
                CString message;
                message.Format("'%s' is already used - please use a different name", text.GetString());
                return message;
            }
    return CString();
}

// ---- Sheet -------------------------------------------------------------------------------------

CBoxSheet::CBoxSheet(CWnd* pParent, CReg* pReg, int nUser, const CStringArray& names, const CDWordArray& ids)
    : CMyPropertySheet(pReg ? pReg->GetDoc() : nullptr, "", pParent), m_pParentWnd(pParent), m_pReg(pReg),
      m_pDoc(pReg ? pReg->GetDoc() : nullptr), m_nUser(nUser), m_pWorkingForm(std::make_unique<CDocForm>())
{
    // The sheet works on its own copies, so a rename inside it does not reach the caller's list.
    m_names.Copy(names);
    m_ids.Copy(ids);
}

CBoxSheet::~CBoxSheet() = default;

// The sheet is given a plain pointer while m_ownedPages holds the page. Pages therefore live as
// long as the sheet object, and their data can still be read after DoModal returns.
void CBoxSheet::AddOwnedPage(std::unique_ptr<CPropertyPage> page)
{
    AddPage(page.get());
    m_ownedPages.push_back(std::move(page));
}

INT_PTR CBoxSheet::DoModal()
{
    // The working form must be loaded before the pages open, since the General page checks layouts
    // in it. If loading fails, no window appears and the result differs from IDOK, so the caller
    // takes nothing from the pages.
    if (!m_pWorkingForm->LoadFromString(m_strDefinition))
        return 3;
    return CMyPropertySheet::DoModal();
}

BOOL CBoxSheet::OnInitDialog()
{
    const BOOL result = CMyPropertySheet::OnInitDialog();
    SetCaptionName(m_strBoxName);
    return result;
}

// The name is stored even before the window exists; OnInitDialog calls this again to show it.
// m_strCaptionFormat needs one string placeholder for the name.
void CBoxSheet::SetCaptionName(const CString& name)
{
    m_strBoxName = name;
    if (!GetSafeHwnd())
        return;
    CString caption;
    caption.Format(m_strCaptionFormat, name.GetString());
    SetWindowText(caption);
}

// ---- Editing a box ------------------------------------------------------------------------------

BOOL EditBoxProperties(CBox& box, CDocForm&, CReg* pReg, int nUser, CWnd* pParent, const CString& formName,
                       const CString& definition, const CStringArray& names, const CDWordArray& ids, int nEntry)
{
    CBoxSheet sheet(pParent, pReg, nUser, names, ids);
    sheet.m_nEntry = nEntry;
    sheet.m_strCaptionFormat = box.GetPropertiesTitle();
    sheet.m_strBoxName = box.m_data.m_name;
    sheet.m_strFormName = formName;
    sheet.m_strDefinition = definition;
    CRegDoc* pDoc = sheet.m_pDoc;

    auto general = std::make_unique<CBoxGeneralPage>(pDoc);
    general->m_data = box.m_data;
    // AddOwnedPage takes over the pointer, so a plain one is kept for reading the page's data
    // after the dialog closes. It is valid while the sheet exists.
    CBoxGeneralPage* pGeneral = general.get();
    sheet.AddOwnedPage(std::move(general));
    CBoxFramePage* pFrame = nullptr;
    if (box.HasFrame()) {
        auto frame = std::make_unique<CBoxFramePage>(pDoc);
        frame->m_data = box.m_data;
        pFrame = frame.get();
        sheet.AddOwnedPage(std::move(frame));
    }
    // The kind's own pages are added last, after General and any Border page; the start page
    // chosen below relies on this order.
    const auto kind = KindPages().find(box.GetKindLetter());
    if (kind != KindPages().end() && kind->second.add)
        kind->second.add(box, sheet);
    // Done once the kind has added its pages, so those derived from CBoxPageBase get the box too.
    // Pages of other classes are passed over.
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBoxPageBase*>(sheet.GetPage(i)))
            page->m_pBox = &box;
    // The kind's first page is the one the user most likely came for.
    const int start = box.HasFrame() ? 2 : 1;
    // With a frame, General is page 0, Border 1 and the kind's first page 2. If the kind added
    // none, 2 is not below the page count of 2 and the sheet opens on page 0.
    sheet.m_psh.nStartPage = UINT(start < sheet.GetPageCount() ? start : 0);

    // A copy of the document's named strings, taken before the dialog runs, to tell afterwards
    // whether they were changed while it was open.
    CNamedStringMap before;
    if (pDoc)
        for (POSITION pos = pDoc->GetNamedStrings().GetStartPosition(); pos;) {
            CString k, v;
            pDoc->GetNamedStrings().GetNextAssoc(pos, k, v);
            before.SetAt(k, v);
        }
    const INT_PTR result = sheet.DoModal();
    // Named strings belong to the document and not to the pages' copies, so a change to them is
    // reported even when the user cancels.
    BOOL bChanged = pDoc && !NamedMapsEqual<CNamedStringMap, CString>(before, pDoc->GetNamedStrings());
    if (result != IDOK)
        return bChanged;
    // The General page's copy carries the frame as it was; the Border page's frame goes last.
    if (!pGeneral->m_data.IsEqual(box.m_data)) {
        box.m_data = pGeneral->m_data;
        bChanged = TRUE;
    }
    // The comparison is with the box after the General page's data went in, so a frame edit counts
    // as a change even if nothing else was edited.
    if (pFrame && !pFrame->m_data.m_frame.IsEqual(box.m_data.m_frame)) {
        box.m_data.m_frame = pFrame->m_data.m_frame;
        bChanged = TRUE;
    }
    // The apply call stands before the || so that it runs even when bChanged is already TRUE; the
    // other way round, short-circuiting would skip it and lose the kind's edits.
    if (kind != KindPages().end() && kind->second.apply)
        bChanged = kind->second.apply(box, sheet) || bChanged;
    return bChanged;
}
