// The record mixin: help tips and labels, then the typed exchanges in the order of the
// operations (text, file names, combo boxes, numbers, flags, dates, times, amounts, links),
// then the modal run's copy, restore, changed flag and stamps.
#include "registers/window/EntDlgOrPageMixin.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Settings.h"
#include "platform/window/Controls.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "fields/FieldValHost.h"
#include "fields/FieldValKinds.h"
#include "fields/window/FieldEditors.h"
#include "registers/Reg.h"
#include "registers/window/RefCtrls.h"

#include "ui/BrowseFile.h"
#include "ui/DateButton.h"
#include "ui/ExchangeRefusal.h"
#include "ui/MyDDX.h"
#include "ui/MyDialog.h"
#include "ui/controls/ControlDDX.h"
#include "ui/controls/MyEdit.h"
#include "ui/controls/MyListBox.h"
#include "ui/controls/MyToolTipCtrl.h"

#include <algorithm>

namespace {

// A null default counts as an empty one, so callers need not test the pointer.
CString DefaultText(LPCTSTR pszDefault)
{
    return CString(pszDefault ? pszDefault : "");
}

// The fallback of 1 means that runs of spaces are collapsed when the preference has never been
// written.
BOOL CoalescesSpaces()
{
    return CProfile::Get().GetProfileInt("Preferences", "CoalesceMultipleSpaces", 1) != 0;
}

// Asks the control itself through WM_GETDLGCODE. The label loops use the answer to stop at the end
// of a radio group; a null window, which GetWindow returns after the last control, counts as no
// radio button.
BOOL IsRadioButton(CWnd* pWnd)
{
    return pWnd && (pWnd->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) != 0;
}

// Splits the entries into three parallel arrays, where index i in each belongs to the same entry.
// The descriptor takes the addresses of these local arrays, so they have to live until FillItems
// returns.
void FillCombo(CMyComboBox& combo, const CEntComboItems& items)
{
    CStringArray texts;
    CArray<int, int> images;
    CItemDataArray data;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        texts.Add(items[i].strText);
        images.Add(items[i].nImage);
        data.Add(items[i].dwData);
    }
    CFillItemsDescriptor fill;
    fill.pStrings = &texts;
    fill.pImages = &images;
    fill.pData = &data;
    combo.FillItems(fill);
}

void FillCombo(CMyComboBox& combo, const CStringArray& strings)
{
    CFillItemsDescriptor fill;
    fill.pStrings = &strings;
    combo.FillItems(fill);
}

// The combo's text: its selected entry's, else what its edit field holds.
CString ComboText(CMyComboBox& combo)
{
    // Typed text that matches no entry leaves no selection, so the edit field is the fallback.
    CString text = combo.GetCurSelText();
    if (text.IsEmpty())
        combo.GetWindowText(text);
    return text;
}

// New entries for the combo, keeping the text it shows.
template <class Items> void RefillCombo(CMyComboBox* pCombo, const Items& items, BOOL bOwnItems)
{
    if (!pCombo || !pCombo->GetSafeHwnd())
        return;
    // Read before ResetContent, which empties the edit field along with the list;
    // SelectStringOrDefault then gets this text to find among the new entries, with -1 as the
    // fallback.
    const CString text = ComboText(*pCombo);
    if (bOwnItems)
        pCombo->m_bOwnsItems = TRUE;
    pCombo->ResetContent();
    FillCombo(*pCombo, items);
    SelectStringOrDefault(*pCombo, text, -1);
}

}  // namespace

// Keeps the first space of each run and drops the rest, so "a   b" becomes "a b". Leading and
// trailing runs shrink to one space but are not trimmed; tabs and line breaks pass through
// unchanged.
CString CoalesceSpaces(const CString& text)
{
    CString out;
    BOOL bSpace = FALSE;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == ' ' && bSpace)
            continue;
        bSpace = c == ' ';
        out += c;
    }
    return out;
}

// Cuts a range down to limits within -32767 to 32767 and a span of at most 32766, which fits the
// 16-bit range of an up-down control. The arguments are changed in place, so a caller that still
// needs the full range must pass copies.
void LimitSpinRange(int& nMin, int& nMax)
{
    if (nMax > 32767)
        nMax = 32767;
    if (nMin < -32767)
        nMin = -32767;
    // The low end gives way first, then the high end. For 0 to 100000, nMax is cut to 32767, the
    // span is still one too wide and nMax ends at 32766. For -40000 to 40000 the ends become
    // -32767 and 32767, then nMin rises to -16383 and nMax falls to 16383.
    if (nMax - nMin > 32766) {
        if (nMin < -16382)
            nMin = -16383;
        if (nMax - nMin > 32766)
            nMax = nMin + 32766;
    }
}

// ---- Members and helpers ------------------------------------------------------------------------

CEntDlgOrPageMixin::CEntDlgOrPageMixin(CEnt* pEnt) : m_pEnt(pEnt)
{
    m_tippedFields.SetSize(0, 32);
}

CEntDlgOrPageMixin::~CEntDlgOrPageMixin() = default;

CReg* CEntDlgOrPageMixin::GetReg() const
{
    return m_pEnt ? m_pEnt->GetReg() : nullptr;
}

// Null without a record, in which case the field queries below answer FALSE and ApplyFieldLabel
// leaves the labels alone.
const CEntConfig* CEntDlgOrPageMixin::GetConfig() const
{
    return m_pEnt ? m_pEnt->GetConfig() : nullptr;
}

// Only fields in the kind's m_userDefined list may have their label replaced; the others keep the
// text of the dialog template.
BOOL CEntDlgOrPageMixin::IsRenameableField(EField field) const
{
    const CEntConfig* pConfig = GetConfig();
    return pConfig && pConfig->m_userDefined.Contains(field);
}

// Decides how DDX_EntCheck shows an empty field: in the indeterminate state for a field in this
// list, else as unticked.
BOOL CEntDlgOrPageMixin::IsThreeStateField(EField field) const
{
    const CEntConfig* pConfig = GetConfig();
    return pConfig && pConfig->m_flagList100000.Contains(field);
}

// Without a record each field counts as empty, so loading shows defaults or blanks instead of
// reading through a null pointer. Storing, in contrast, needs a record.
BOOL CEntDlgOrPageMixin::IsFieldNull(EField field) const
{
    return !m_pEnt || m_pEnt->IsFieldEmpty(field);
}

// Gives a control its field's help text, with the extra tip after a blank line. The exchanges call
// this on loading and on saving, so m_tippedFields lets through just the first call for a field; a
// second control bound to the same field gets no tip of its own.
void CEntDlgOrPageMixin::AddFieldTip(CDataExchange* pDX, int nIDC, EField field, LPCTSTR pszExtraTip)
{
    CMyToolTipCtrl* pToolTip = GetExchangeToolTip(pDX);
    if (!pToolTip || m_tippedFields.Contains(field))
        return;
    // Noted even when there turns out to be no text, so the help lookup is not repeated. An
    // exchange without a tip control has returned before this and leaves the field open for a
    // later one.
    m_tippedFields.AddField(field);
    CString text = GetFieldHelpText(field);
    if (pszExtraTip && *pszExtraTip) {
        if (!text.IsEmpty())
            text += "\r\n\r\n";
        text += pszExtraTip;
    }
    if (!text.IsEmpty())
        pToolTip->AddControlTip(pDX->m_pDlgWnd, nIDC, text);
}

// Puts the current name of a renameable field on its label. nPlace tells where the label is: the
// window before or after the control in the dialog's order of controls, or the control itself. A
// dialog template therefore has to keep such a label directly next to its control in that order.
void CEntDlgOrPageMixin::ApplyFieldLabel(CWnd* pDlg, int nIDC, EField field, int nPlace)
{
    if (!pDlg || !IsRenameableField(field))
        return;
    CWnd* pControl = pDlg->GetDlgItem(nIDC);
    if (!pControl)
        return;
    CWnd* pTarget = pControl;
    if (nPlace == entLabelBefore)
        pTarget = pControl->GetWindow(GW_HWNDPREV);
    else if (nPlace == entLabelAfter)
        pTarget = pControl->GetWindow(GW_HWNDNEXT);
    if (!pTarget)
        return;
    // The register's own label wins; without a register the configuration's description serves,
    // with its terms expanded.
    CString label;
    if (CReg* pReg = GetReg())
        label = pReg->GetFieldLongLabel(field);
    else if (const CEntConfig* pConfig = GetConfig())
        label = ExpandTerms(pConfig->GetFieldDescriptionLine(field, 1));
    // A colon at the end of the text being replaced is carried over, so "Name:" may become
    // "Nickname:", while a label without one stays without.
    CString current;
    pTarget->GetWindowText(current);
    if (!current.IsEmpty() && current[current.GetLength() - 1] == ':')
        label += ':';
    pTarget->SetWindowText(label);
}

// An empty field loads as the default, and StoreFieldText turns the default back into an empty
// field. Opening and saving a dialog therefore does not write the default into the record.
void CEntDlgOrPageMixin::LoadFieldText(EField field, LPCTSTR pszDefault, CString& text) const
{
    text = IsFieldNull(field) ? DefaultText(pszDefault) : m_pEnt->GetTextFieldVal(field);
}

// The text is compared with the default before any spaces are collapsed, so only an exact match
// stores null.
void CEntDlgOrPageMixin::StoreFieldText(EField field, LPCTSTR pszDefault, const CString& text)
{
    if (pszDefault && *pszDefault && text == pszDefault) {
        m_pEnt->SetTextOrNullStr(field, nullptr);
        return;
    }
    m_pEnt->SetTextOrNullStr(field, CoalescesSpaces() ? CoalesceSpaces(text) : text);
}

// ---- Text (2-7) -----------------------------------------------------------------------------------

void CEntDlgOrPageMixin::DoTextExchange(CDataExchange* pDX, int nIDC, EField field, CMyEdit* pEdit, LPCTSTR pszDefault)
{
    AddFieldTip(pDX, nIDC, field);
    // The edit object is attached at the first exchange; later ones find its window handle set and
    // skip this. The autocomplete words are the document's, so the edit of a record outside a
    // document is attached without them.
    if (pEdit && !pEdit->GetSafeHwnd()) {
        DDX_MyControl(pDX, nIDC, *pEdit);
        if (CRegDoc* pDoc = GetReg() ? GetReg()->GetDoc() : nullptr)
            pEdit->SetWordList(&pDoc->GetAutocompleteData(), FALSE);
    }
    // Loaded when saving too, so that a value the partial exchange skips stays as it was.
    CString text;
    LoadFieldText(field, pszDefault, text);
    DDV_TextLength(pDX, nIDC, text, 0, 32767);
    if (pDX->m_bSaveAndValidate)
        StoreFieldText(field, pszDefault, text);
}

// Notes the field in m_shownFields. CEntDlg does this before the controls are loaded. The
// parameters after the first match those of the label and exchange methods, although only the
// field is used.
void CEntDlgOrPageMixin::MarkTextFieldShown(CWnd*, int, EField field, CMyEdit*, LPCTSTR)
{
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetTextFieldLabel(CWnd* pDlg, int nIDC, EField field, CMyEdit*, LPCTSTR)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
}

void CEntDlgOrPageMixin::DDX_EntText(CDataExchange* pDX, int nIDC, EField field, CMyEdit* pEdit, LPCTSTR pszDefault)
{
    DoTextExchange(pDX, nIDC, field, pEdit, pszDefault);
}

void CEntDlgOrPageMixin::MarkSelectedTextFieldShown(CWnd* pDlg, int nIDC, EField field, CMyEdit* pEdit,
                                                    LPCTSTR pszDefault)
{
    MarkTextFieldShown(pDlg, nIDC, field, pEdit, pszDefault);
}

// Selects the whole text (0 to -1) after setting the label. This has to happen in the label pass,
// which CEntDlg runs once the base initialisation has loaded the control: text loaded later would
// drop the selection.
void CEntDlgOrPageMixin::SetSelectedTextFieldLabel(CWnd* pDlg, int nIDC, EField field, CMyEdit* pEdit,
                                                   LPCTSTR pszDefault)
{
    SetTextFieldLabel(pDlg, nIDC, field, pEdit, pszDefault);
    if (CWnd* pControl = pDlg ? pDlg->GetDlgItem(nIDC) : nullptr) {
        pControl->SendMessage(EM_SETSEL, 0, -1);
        pControl->SendMessage(EM_SCROLLCARET);
    }
}

// Loads and stores exactly as DDX_EntText does; the difference lies in the label step, which
// selects the text.
void CEntDlgOrPageMixin::DDX_EntSelectedText(CDataExchange* pDX, int nIDC, EField field, CMyEdit* pEdit,
                                             LPCTSTR pszDefault)
{
    DoTextExchange(pDX, nIDC, field, pEdit, pszDefault);
}

// ---- File names (8-13) ------------------------------------------------------------------------------

namespace {
// Built from the hint each time, so that the shown, label and exchange steps of a picture field
// work with the same options.
CEntFileNameOptions PictureFileOptions(LPCTSTR pszHint)
{
    CEntFileNameOptions options;
    options.nFileKind = FILEKIND_PICTURES;
    options.dwDialogFlags = 32807;  // read-only hidden, overwrite prompt, no read-only return
    options.strHint = pszHint ? pszHint : "";
    // A picture is optional: an empty name is accepted.
    options.nCheckFlags = 21 & ~DDVFN_REQUIRED;
    return options;
}
}  // namespace

// Unlike StoreFieldText, this stores the name without collapsing spaces: runs of spaces are legal
// in a file name, and shortening them would name another file. There is no default text either, so
// an empty field loads blank.
void CEntDlgOrPageMixin::DoFileNameExchange(CDataExchange* pDX, int nIDC, EField field, CBrowseFileButton* pButton,
                                            const CEntFileNameOptions& options)
{
    AddFieldTip(pDX, nIDC, field);
    // The button gets its dialog options when it is attached; later exchanges leave it alone, so
    // options changed after the first one have no effect.
    if (pButton && !pButton->GetSafeHwnd())
        DDX_BrowseFileButton(pDX, nIDC, *pButton, options.dwDialogFlags, options.strHint, options.strTitle,
                             options.nFileKind);
    CString text;
    LoadFieldText(field, nullptr, text);
    DDV_FileName(pDX, nIDC, text, options.nFileKind, options.nCheckFlags);
    if (pDX->m_bSaveAndValidate)
        m_pEnt->SetTextOrNullStr(field, text);
}

void CEntDlgOrPageMixin::MarkFileNameFieldShown(CWnd*, int, EField field, CBrowseFileButton*,
                                                const CEntFileNameOptions&)
{
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetFileNameFieldLabel(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton*,
                                               const CEntFileNameOptions&)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
}

void CEntDlgOrPageMixin::DDX_EntFileName(CDataExchange* pDX, int nIDC, EField field, CBrowseFileButton* pButton,
                                         const CEntFileNameOptions& options)
{
    DoFileNameExchange(pDX, nIDC, field, pButton, options);
}

void CEntDlgOrPageMixin::MarkPictureFileFieldShown(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton* pButton,
                                                   LPCTSTR pszHint, CMyEditWithImagePreview*)
{
    MarkFileNameFieldShown(pDlg, nIDC, field, pButton, PictureFileOptions(pszHint));
}

// Refreshes the preview once more after the label is set, provided the exchange has given the edit
// its window.
void CEntDlgOrPageMixin::SetPictureFileFieldLabel(CWnd* pDlg, int nIDC, EField field, CBrowseFileButton* pButton,
                                                  LPCTSTR pszHint, CMyEditWithImagePreview* pPreviewEdit)
{
    SetFileNameFieldLabel(pDlg, nIDC, field, pButton, PictureFileOptions(pszHint));
    if (pPreviewEdit && pPreviewEdit->GetSafeHwnd())
        pPreviewEdit->UpdatePreview(TRUE);
}

void CEntDlgOrPageMixin::DDX_EntPictureFile(CDataExchange* pDX, int nIDC, EField field, CBrowseFileButton* pButton,
                                            LPCTSTR pszHint, CMyEditWithImagePreview* pPreviewEdit, CImageWnd* pPreview)
{
    DoFileNameExchange(pDX, nIDC, field, pButton, PictureFileOptions(pszHint));
    // Only while loading, and after the file name has been exchanged, so the preview is updated
    // with the new name in place. The preview window is assigned before the update and again on
    // each load.
    if (!pDX->m_bSaveAndValidate && pPreviewEdit) {
        if (!pPreviewEdit->GetSafeHwnd())
            DDX_MyControl(pDX, nIDC, *pPreviewEdit);
        pPreviewEdit->m_pPreview = pPreview;
        pPreviewEdit->UpdatePreview(TRUE);
    }
}

// ---- Combo boxes (14-21) ----------------------------------------------------------------------------

void CEntDlgOrPageMixin::DoComboExchange(CDataExchange* pDX, int nIDC, EField field, CMyComboBox*, LPCTSTR pszDefault)
{
    CString text;
    LoadFieldText(field, pszDefault, text);
    DDX_MyCBString(pDX, nIDC, text, -1);
    // The default rule is the one for text: choosing or typing the default stores an empty field.
    if (pDX->m_bSaveAndValidate)
        StoreFieldText(field, pszDefault, text);
}

void CEntDlgOrPageMixin::MarkComboFieldShown(CWnd*, int, EField field)
{
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetComboFieldLabel(CWnd* pDlg, int nIDC, EField field)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
}

// Attaches the combo and tells the caller whether to fill it: TRUE only while loading and with an
// empty list, so the entries are added once and survive later loads. Callers fill before they
// exchange the text, so that it can be found among the entries.
BOOL CEntDlgOrPageMixin::AttachCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo, BOOL bOwnItems)
{
    AddFieldTip(pDX, nIDC, field);
    if (!pCombo)
        return FALSE;
    // Ownership of the item data is settled before the combo gets its window, and so before the
    // first entry is added.
    if (!pCombo->GetSafeHwnd() && bOwnItems)
        pCombo->m_bOwnsItems = TRUE;
    DDX_MyComboBox(pDX, nIDC, *pCombo);
    return !pDX->m_bSaveAndValidate && pCombo->GetCount() == 0;
}

void CEntDlgOrPageMixin::DDX_EntCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo,
                                      const CEntComboItems& items, BOOL bOwnItems, LPCTSTR pszDefault)
{
    if (AttachCombo(pDX, nIDC, field, pCombo, bOwnItems))
        FillCombo(*pCombo, items);
    DoComboExchange(pDX, nIDC, field, pCombo, pszDefault);
}

void CEntDlgOrPageMixin::DDX_EntCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo,
                                      const CStringArray& strings, BOOL bOwnItems, LPCTSTR pszDefault)
{
    if (AttachCombo(pDX, nIDC, field, pCombo, bOwnItems))
        FillCombo(*pCombo, strings);
    DoComboExchange(pDX, nIDC, field, pCombo, pszDefault);
}

// Asks the lookup only while loading. When saving, the array stays empty, which does not matter
// because AttachCombo then reports nothing to fill. The entries are plain strings, so there is no
// item data to own.
void CEntDlgOrPageMixin::DDX_EntCombo(CDataExchange* pDX, int nIDC, EField field, CMyComboBox* pCombo,
                                      const CDropDownValueSource* pLookup, LPCTSTR pszDefault)
{
    CStringArray values;
    if (!pDX->m_bSaveAndValidate && pLookup)
        pLookup->GetDropDownValues(field, values, FALSE);
    DDX_EntCombo(pDX, nIDC, field, pCombo, values, FALSE, pszDefault);
}

void CEntDlgOrPageMixin::RefillComboItems(EField, CMyComboBox* pCombo, const CEntComboItems& items, BOOL bOwnItems)
{
    RefillCombo(pCombo, items, bOwnItems);
}

void CEntDlgOrPageMixin::RefillComboItems(EField, CMyComboBox* pCombo, const CStringArray& strings, BOOL bOwnItems)
{
    RefillCombo(pCombo, strings, bOwnItems);
}

// Replaces the entries while the dialog is open, where DDX_EntCombo would keep those already
// there. Without a lookup the new list is empty.
void CEntDlgOrPageMixin::RefillComboItems(EField field, CMyComboBox* pCombo, const CDropDownValueSource* pLookup)
{
    CStringArray values;
    if (pLookup)
        pLookup->GetDropDownValues(field, values, FALSE);
    RefillComboItems(field, pCombo, values, FALSE);
}

// ---- Numbers (22-24) ----------------------------------------------------------------------------

void CEntDlgOrPageMixin::MarkNumberFieldShown(CWnd*, int, EField field, int, int)
{
    m_shownFields.SetField(field);
}

// Narrows its own copies of the limits, for the spin control alone; DDX_EntNumber checks the entry
// against the full range. A field that takes 0 to 100000 can thus be typed up to 100000 but spun
// only to 32766.
void CEntDlgOrPageMixin::SetNumberFieldLabel(CWnd* pDlg, int nIDC, EField field, int nMin, int nMax)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
    LimitSpinRange(nMin, nMax);
    if (pDlg)
        SetSpinRangeAfterControl(pDlg, nIDC, nMin, nMax);
}

// Exchanges the number as text, so that a blank control can stand for an empty field instead of 0.
// nMin must not exceed nMax, as std::clamp requires.
void CEntDlgOrPageMixin::DDX_EntNumber(CDataExchange* pDX, int nIDC, EField field, int nMin, int nMax)
{
    AddFieldTip(pDX, nIDC, field);
    CString text;
    // A stored value outside the range is shown as the nearest limit: with 0 to 100, a stored 120
    // appears as 100, and saving that writes 100 to the record.
    if (!IsFieldNull(field))
        text = IntToStr(std::clamp(m_pEnt->GetIntFieldVal(field), nMin, nMax));
    DDV_TextLength(pDX, nIDC, text, 0, 32767);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Each refusal has to leave this block at once, since the lines after it go on to store the
    // value.
    ExchangeRefusable([&] {
        if (text.IsEmpty()) {
            m_pEnt->SetIntOrNull(field, DDX_INT_NONE);
            return;
        }
        int value = 0;
        // A space or tab anywhere is refused, even where the conversion would accept it, so
        // neither "1 000" nor " 12" passes.
        if (!StrToInt(text, value) || text.FindOneOf(" \t") >= 0)
            RefuseExchange(pDX, "A number is expected here");
        CString label = GetReg() ? GetReg()->GetFieldLongLabel(field) : CString();
        if (value > nMax)
            RefuseExchange(pDX, "The maximum value you may enter for the %s field is %s", label, IntToStr(nMax));
        if (value < nMin)
            RefuseExchange(pDX, "The minimum value you may enter for the %s field is %s", label, IntToStr(nMin));
        m_pEnt->SetIntOrNull(field, value);
    });
}

// ---- Yes/no (25-33) ------------------------------------------------------------------------------

void CEntDlgOrPageMixin::MarkCheckFieldShown(CWnd*, int, EField field)
{
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetCheckFieldLabel(CWnd* pDlg, int nIDC, EField field)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelOnControl);
}

// The indeterminate state stands for an empty field in both directions. A field that is not
// three-state shows empty as unticked, and saving that stores FALSE.
void CEntDlgOrPageMixin::DDX_EntCheck(CDataExchange* pDX, int nIDC, EField field)
{
    AddFieldTip(pDX, nIDC, field);
    int state = 0;
    if (!pDX->m_bSaveAndValidate)
        state = IsFieldNull(field) ? (IsThreeStateField(field) ? BST_INDETERMINATE : 0)
                                   : (m_pEnt->GetBOOLFieldVal(field) ? 1 : 0);
    DDX_Check(pDX, nIDC, state);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (state == BST_INDETERMINATE)
        m_pEnt->ClearFieldVal(field);
    else
        m_pEnt->SetBOOLFieldVal(field, state != 0);
}

void CEntDlgOrPageMixin::MarkRadioFieldShown(CWnd*, int, EField field)
{
    m_shownFields.SetField(field);
}

// Walks from the first button through the following controls and gives button i text i, in the
// order of the indexes in DDX_EntRadio. The field needs at least two texts; the third button is
// renamed only if there is a third.
void CEntDlgOrPageMixin::SetRadioFieldLabel(CWnd* pDlg, int nIDC, EField field)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
    CWnd* pFirst = pDlg ? pDlg->GetDlgItem(nIDC) : nullptr;
    if (!pFirst)
        return;
    const CFlagFieldTexts& texts = GetFieldValHost(GetReg()).GetFlagFieldTexts(field);
    CWnd* pButton = pFirst;
    for (int i = 0; i < 3 && IsRadioButton(pButton); ++i, pButton = pButton->GetWindow(GW_HWNDNEXT)) {
        if (i == 2 && texts.m_texts.GetSize() < 3)
            break;
        // The ampersand makes the first letter the button's access key.
        pButton->SetWindowText("&" + texts.m_texts[i]);
    }
}

// Button 0 means FALSE, button 1 TRUE and button 2 an empty field. The index starts at 2, so an
// empty field checks the third button, or none in a group of two.
void CEntDlgOrPageMixin::DDX_EntRadio(CDataExchange* pDX, int nIDC, EField field)
{
    AddFieldTip(pDX, nIDC, field);
    int index = 2;
    if (!pDX->m_bSaveAndValidate && !IsFieldNull(field))
        index = m_pEnt->GetBOOLFieldVal(field) ? 1 : 0;
    DDX_Radio(pDX, nIDC, index);
    if (!pDX->m_bSaveAndValidate) {
        // The tip was added for the first button only; the rest of the group gets a copy of it.
        if (CMyToolTipCtrl* pToolTip = GetExchangeToolTip(pDX))
            pToolTip->CopyTipToRadioGroup(pDX->m_pDlgWnd, nIDC);
        return;
    }
    // No button checked (a group of two showing a field that is not set) leaves it not set.
    if (index == 0 || index == 1)
        m_pEnt->SetBOOLFieldVal(field, index);
    else
        m_pEnt->ClearFieldVal(field);
}

void CEntDlgOrPageMixin::MarkPairRadioFieldShown(CWnd*, int, EField first, EField second)
{
    m_shownFields.SetField(first);
    m_shownFields.SetField(second);
}

// The pair shares one label, that of the first field. The record supplies the button texts, and
// the loop ends after five, or earlier when the texts or the radio buttons run out.
void CEntDlgOrPageMixin::SetPairRadioFieldLabel(CWnd* pDlg, int nIDC, EField first, EField second)
{
    ApplyFieldLabel(pDlg, nIDC, first, entLabelBefore);
    CWnd* pButton = pDlg ? pDlg->GetDlgItem(nIDC) : nullptr;
    if (!pButton || !m_pEnt)
        return;
    CStringArray texts;
    m_pEnt->GetPairedFlagTexts(first, second, texts);
    for (int i = 0; i < 5 && i < texts.GetSize() && IsRadioButton(pButton); ++i) {
        pButton->SetWindowText(texts[i]);
        pButton = pButton->GetWindow(GW_HWNDNEXT);
    }
}

// One group of buttons covers two flags: the index is 2 * first + second, and 4 means not set.
// First TRUE with second FALSE gives 2 * 1 + 0 = 2; storing 2 gives 2 / 2 = 1 for the first and 2
// % 2 = 0 for the second.
void CEntDlgOrPageMixin::DDX_EntPairRadio(CDataExchange* pDX, int nIDC, EField first, EField second)
{
    AddFieldTip(pDX, nIDC, first);
    int index = 4;
    // One empty flag is enough to show the pair as not set, as no button stands for a pair known
    // by half.
    if (!pDX->m_bSaveAndValidate && !IsFieldNull(first) && !IsFieldNull(second))
        index = 2 * (m_pEnt->GetBOOLFieldVal(first) ? 1 : 0) + (m_pEnt->GetBOOLFieldVal(second) ? 1 : 0);
    DDX_Radio(pDX, nIDC, index);
    if (!pDX->m_bSaveAndValidate) {
        if (CMyToolTipCtrl* pToolTip = GetExchangeToolTip(pDX))
            pToolTip->CopyTipToRadioGroup(pDX->m_pDlgWnd, nIDC);
        return;
    }
    // Both flags are written or cleared together. The range test also catches -1, which DDX_Radio
    // yields when no button is checked.
    if (index >= 0 && index < 4) {
        m_pEnt->SetBOOLFieldVal(first, index / 2 != 0);
        m_pEnt->SetBOOLFieldVal(second, index % 2 != 0);
    } else {
        m_pEnt->ClearFieldVal(first);
        m_pEnt->ClearFieldVal(second);
    }
}

// ---- Dates (34-36) -------------------------------------------------------------------------------

void CEntDlgOrPageMixin::MarkDateFieldShown(CWnd*, int, EField field, CDateButton*, LPCTSTR)
{
    m_shownFields.SetField(field);
}

void CEntDlgOrPageMixin::SetDateFieldLabel(CWnd* pDlg, int nIDC, EField field, CDateButton*, LPCTSTR)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
}

// The kind's configuration decides whether the date may lack parts and whether it must be given;
// both go to the exchange as flags. Without a configuration neither applies.
void CEntDlgOrPageMixin::DDX_EntDate(CDataExchange* pDX, int nIDC, EField field, CDateButton* pButton,
                                     LPCTSTR pszExtraTip)
{
    AddFieldTip(pDX, nIDC, field, pszExtraTip);
    const CEntConfig* pConfig = GetConfig();
    const BOOL bPartial = pConfig && (pConfig->GetFieldFlags(field) & fvf_partialdate) != 0;
    const BOOL bRequired = pConfig && pConfig->m_required.Contains(field);
    CDateYMD date;
    if (!IsFieldNull(field))
        m_pEnt->GetDateFieldVal(field, date.m_year, date.m_month, date.m_day);
    DDX_Date(pDX, nIDC, date, (bPartial ? UINT(DDXDATE_PARTIAL) : 0u) | (bRequired ? UINT(DDXDATE_REQUIRED) : 0u));
    if (pDX->m_bSaveAndValidate)
        m_pEnt->SetDateOrNull(field, date.m_year, date.m_month, date.m_day);
    // Attached once, after the first exchange, with the partial-date setting already in place so
    // that button and field agree.
    if (pButton && !pButton->IsAttached()) {
        pButton->m_bPartialDates = bPartial;
        AttachDateButtonAfter(pDX, nIDC, *pButton);
    }
}

// ---- Links (43-45) ----------------------------------------------------------------------------------

namespace {
// The register of the link field's kind of record.
CReg* GetLinkedReg(const CEnt& ent, EField field)
{
    const CEntConfig* pConfig = ent.GetConfig();
    CReg* pReg = ent.GetReg();
    if (!pConfig || !pReg || !pReg->GetDoc())
        AfxThrowInvalidArgException();
    // Goes from the field to its link number and back again. A field that is no link, or a number
    // that leads back to another field, raises the error instead of giving the register of some
    // other link.
    const ERef ref = pConfig->GetFieldRef(field);
    if (ref < 0 || ref >= REF_COUNT || pConfig->GetRefField(ref) != field)
        AfxThrowInvalidArgException();
    // A register number outside the document raises the invalid-argument error too.
    return pReg->GetDoc()->GetReg(pConfig->GetRefTargetReg(ref));
}
}  // namespace

// Creates the link's controls before the first exchange, because DDX_EntRef works through a group
// that must already exist. m_refCtrls keeps the caller's pointer, so the group has to live as long
// as tips, painting and button states are asked for here. Each call adds an entry, so call it once
// per window and field.
void CEntDlgOrPageMixin::InitRefCtrlsShown(CWnd* pDlg, int nIDC, EField field, CRefCtrls* pGroup,
                                           const CRefCtrlsOptions& options)
{
    m_shownFields.SetField(field);
    if (!pGroup || !m_pEnt)
        return;
    pGroup->Create(pDlg, nIDC, GetLinkedReg(*m_pEnt, field), options.dwStyle, options.pPreset, options.dwDialogFlags,
                   options.strPlaceholder, options.strListIndex, options.strPreferredIndex);
    m_refCtrls.Add(pGroup);
}

void CEntDlgOrPageMixin::InitRefCtrlsLabel(CWnd* pDlg, int nIDC, EField field, CRefCtrls* pGroup,
                                           const CRefCtrlsOptions&)
{
    ApplyFieldLabel(pDlg, nIDC, field, entLabelBefore);
    // After the label, so the layout is done with its final text in place.
    if (pGroup)
        pGroup->Layout();
}

// ENTRY_NONE stands for an empty link in both directions. No field tip is added here: link
// controls get theirs through GetRefCtrlsTip.
void CEntDlgOrPageMixin::DDX_EntRef(CDataExchange* pDX, int nIDC, EField field, CRefCtrls* pGroup)
{
    if (!pGroup)
        return;
    int nEntry = IsFieldNull(field) ? ENTRY_NONE : m_pEnt->GetRefFieldVal(field);
    const CEntConfig* pConfig = GetConfig();
    const CString name = pConfig ? pConfig->GetLinkTermForField(field) : CString();
    pGroup->DDX_Ref(pDX, nIDC, nEntry, name);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (nEntry == ENTRY_NONE)
        m_pEnt->ClearFieldVal(field);
    else
        m_pEnt->SetRefFieldVal(field, nEntry);
}

// Asks the groups in turn and takes the first answer. An empty result means that no group has a
// tip for the control, and CEntDlg then falls back on its base class.
CString CEntDlgOrPageMixin::GetRefCtrlsTip(UINT nID) const
{
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i) {
        const CString text = m_refCtrls[i]->GetTipText(nID);
        if (!text.IsEmpty())
            return text;
    }
    return CString();
}

void CEntDlgOrPageMixin::UpdateRefCtrlsButtonStates()
{
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i)
        m_refCtrls[i]->UpdateButtonStates();
}

// Does nothing for a record open to editing, so callers need not test first. The link groups are
// switched off through their own flag, so that their later button updates start from the disabled
// state; the sweep then greys the other controls. It may run repeatedly, as it does from the idle
// handler.
void CEntDlgOrPageMixin::ShowReadOnly(CWnd* pDlg)
{
    if (!m_bReadOnly || !pDlg || !pDlg->GetSafeHwnd())
        return;
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i) {
        m_refCtrls[i]->m_bEnabled = FALSE;
        m_refCtrls[i]->UpdateButtonStates();
    }
    ShowControlsReadOnly(pDlg);
}

// Walks the dialog's direct children and decides by window class; Windows ignores case in class
// names, hence CompareNoCase. Classes not named here, such as labels and list boxes, stay as they
// are.
void ShowControlsReadOnly(CWnd* pDlg)
{
    if (!pDlg || !pDlg->GetSafeHwnd())
        return;
    for (CWnd* pChild = pDlg->GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow()) {
        // A dialog's own Close (its Cancel) and Help stay.
        const int nID = pChild->GetDlgCtrlID();
        if (nID == IDCANCEL || nID == IDHELP || nID == int(ID_HELP))
            continue;
        const CString kind = pChild->GetClassName();
        if (kind.CompareNoCase("EDIT") == 0) {
            // Read-only instead of disabled, so that the text can still be selected, copied and
            // scrolled.
            pChild->SendMessage(EM_SETREADONLY, TRUE);
        } else if (kind.CompareNoCase("BUTTON") == 0) {
            // A group box is a BUTTON by class too; disabling it would just grey its caption.
            if ((pChild->GetStyle() & BS_TYPEMASK) != BS_GROUPBOX)
                pChild->EnableWindow(FALSE);
        } else if (kind.CompareNoCase("COMBOBOX") == 0 || kind.CompareNoCase("msctls_updown32") == 0 ||
                   kind.CompareNoCase("msctls_trackbar32") == 0) {
            pChild->EnableWindow(FALSE);
        }
    }
}

void CEntDlgOrPageMixin::PaintRefCtrls(CDC* pDC)
{
    for (INT_PTR i = 0; i < m_refCtrls.GetSize(); ++i)
        m_refCtrls[i]->Paint(pDC);
}

// ---- Text through a list of formats ------------------------------------------------------------

void CEntDlgOrPageMixin::DDX_TextFieldCtrl(CConfigObjectMapMgr* pList, CDataExchange* pDX, int nIDC, EField field,
                                           DWORD dwOption1, DWORD dwOption2, CConfigObjectRefCtrls* pControl,
                                           CRegDoc* pDoc, LPCTSTR pszDefault, DWORD dwFlags)
{
    AddFieldTip(pDX, nIDC, field);
    CString text;
    LoadFieldText(field, pszDefault, text);
    // Bit 1 tells the selector that there is no default text. It is added to whatever flags the
    // caller passed.
    if (!pszDefault || !*pszDefault)
        dwFlags |= 1;
    if (pList)
        pList->SetUpSelector(pDX, nIDC, text, pControl, dwFlags, pDoc, LPARAM(dwOption1), LPARAM(dwOption2));
    // Stored as the selector left it: unlike StoreFieldText, this neither compares it with the
    // default nor collapses spaces.
    if (pDX->m_bSaveAndValidate)
        m_pEnt->SetTextOrNullStr(field, text);
}

// ---- The modal run --------------------------------------------------------------------------------

namespace {
// Makes the copy that EndEdit compares with and restores from. It is an object of the kind's own
// class where the configuration names one, else a plain CEnt. The caller owns it.
std::unique_ptr<CEnt> CloneEnt(const CEnt& ent)
{
    const CEntConfig* pConfig = ent.GetConfig();
    std::unique_ptr<CEnt> pCopy;
    if (pConfig && pConfig->m_pEntClass)
        pCopy.reset(dynamic_cast<CEnt*>(pConfig->m_pEntClass->CreateObject()));
    if (!pCopy)
        pCopy = std::make_unique<CEnt>();
    pCopy->SetConfig(pConfig);
    pCopy->ResetFieldCache();
    pCopy->CopyFrom(ent);
    // The copy is just a snapshot, so nothing done to it should be tracked as a change.
    pCopy->SetTrackChanges(FALSE);
    return pCopy;
}

// A missing value object and a null value mean the same here, so a field that merely gained an
// empty object does not count as changed.
BOOL IsNullValue(const CFieldVal* pVal)
{
    return !pVal || pVal->IsNull();
}
}  // namespace

// Has to run before the window opens, because the exchanges write straight into the record and
// this copy is then the only source of the old values. A second run replaces the copy and resets
// the changed flag.
void CEntDlgOrPageMixin::BeginEdit()
{
    if (!m_pEnt)
        return;
    m_pSavedEnt = CloneEnt(*m_pEnt);
    m_bChanged = FALSE;
    // The created date stands for the whole group of stamps, here and in EndEdit: for a kind
    // without it, no stamps are read or set.
    if (!m_pEnt->HasField(g_date_created))
        return;
    m_pEnt->GetDateOrDefault(g_date_created, m_savedCreatedDate.m_year, m_savedCreatedDate.m_month,
                             m_savedCreatedDate.m_day, 0, 0, 0);
    m_pEnt->GetDateOrDefault(g_date_updated, m_savedUpdatedDate.m_year, m_savedUpdatedDate.m_month,
                             m_savedUpdatedDate.m_day, 0, 0, 0);
    // -1 marks a time that the kind does not have or the record does not hold.
    m_nSavedCreatedTime = m_pEnt->HasField(g_tod_created) ? m_pEnt->GetTimeOfDayOrDefault(g_tod_created, -1) : -1;
    m_nSavedUpdatedTime = m_pEnt->HasField(g_tod_updated) ? m_pEnt->GetTimeOfDayOrDefault(g_tod_updated, -1) : -1;
}

// Runs after the window has closed and works on field values alone. On OK it finds out whether
// anything changed and sets the stamps; on any other result it puts the old values back. Without
// the copy from BeginEdit it does nothing.
void CEntDlgOrPageMixin::EndEdit(INT_PTR nResult)
{
    const CEntConfig* pConfig = GetConfig();
    if (!m_pEnt || !m_pSavedEnt || !pConfig)
        return;
    const CFieldArray& fields = pConfig->m_fields;
    if (nResult == IDOK) {
        // One difference is enough, so the loop stops at the first. If m_bChanged was already set
        // during the run, no field is compared.
        for (INT_PTR i = 0; i < fields.GetSize() && !m_bChanged; ++i) {
            const CFieldVal* pNow = m_pEnt->PeekFieldVal(fields[i]);
            const CFieldVal* pThen = m_pSavedEnt->PeekFieldVal(fields[i]);
            if (IsNullValue(pNow) != IsNullValue(pThen))
                m_bChanged = TRUE;
            else if (!IsNullValue(pNow) && !pNow->IsEqual(*pThen))
                m_bChanged = TRUE;
        }
        // Stamped after the comparison, so that a stamp does not itself count as a change. A new
        // record gets only the created stamp, even if nothing was typed; an existing one gets the
        // updated stamp only if a value changed. Each is subject to its own flag.
        if ((m_bNew || m_bChanged) && m_pEnt->HasField(g_date_created)) {
            if (m_bNew && m_bAutoCreatedStamp)
                m_pEnt->SetCreatedStamp();
            else if (!m_bNew && m_bChanged && m_bAutoUpdatedStamp)
                m_pEnt->SetUpdatedStamp();
        }
        return;
    }
    // Anything but OK: the record as it was before the dialog.
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        // Restores in place, field by field, and writes only where something differs. The record
        // object stays the same one, so pointers to it remain good.
        const EField field = fields[i];
        const CFieldVal* pThen = m_pSavedEnt->PeekFieldVal(field);
        if (IsNullValue(pThen)) {
            if (!m_pEnt->IsFieldEmpty(field))
                m_pEnt->ClearFieldVal(field);
        } else if (CFieldVal* pNow = m_pEnt->GetFieldValForChange(field)) {
            // A value that is null now is overwritten whatever IsEqual reports, since the old one
            // is known to hold something.
            if (!pNow->IsEqual(*pThen) || pNow->IsNull())
                pNow->CopyFrom(*pThen);
        }
    }
}

// Returns the message of the first check that fails, or an empty string when all pass. Later
// checks are then skipped, so pMissing concerns only the first check and pDupField only the last.
// Both may be null, as in CEntDlg::OnOK.
CString CEntDlgOrPageMixin::CheckEnt(CFieldArray* pMissing, EField* pDupField)
{
    if (!m_pEnt)
        return CString();
    CString message = m_pEnt->CheckRequiredFields(pMissing);
    if (message.IsEmpty())
        message = m_pEnt->CheckUniqueFields();
    if (message.IsEmpty())
        message = m_pEnt->CheckDupDetectFields(pDupField);
    return message;
}
