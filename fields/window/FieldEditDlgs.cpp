// The "Edit Field" dialogs of the value kinds, their import column dialogs, the text field
// format dialog, and the services through which the headless kinds reach them.
#include "fields/window/FieldEditDlgs.h"

#include "platform/window/Controls.h"

#include "resources/storage/ids/FieldEditors.h"

#include "foundation/DateYMD.h"
#include "foundation/FileKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/StringUtil.h"
#include "foundation/window/ToolkitGlobals.h"

#include "fields/FieldValHost.h"
#include "fields/FieldValKinds.h"
#include "fields/FieldWindowServices.h"
#include "fields/TextFieldMask.h"
#include "fields/window/CriteriaDlgs.h"
#include "fields/window/FieldEditors.h"
#include "registers/Reg.h"

#include "ui/DateDlg.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

namespace {
void ShowItem(CWnd* pDlg, int nID, BOOL bShow)
{
    if (CWnd* pItem = pDlg->GetDlgItem(nID))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void EnableItem(CWnd* pDlg, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pDlg->GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

// The window before the control (its label).
CWnd* LabelOf(CWnd* pDlg, int nID)
{
    // Relies on the template order: the label must stand directly before its control, as the
    // window before it is taken whatever it is.
    CWnd* pItem = pDlg->GetDlgItem(nID);
    return pItem ? pItem->GetWindow(GW_HWNDPREV) : nullptr;
}

// The n-th radio button of the group that starts at the control.
CWnd* RadioOf(CWnd* pDlg, int nFirst, int n)
{
    CWnd* pButton = pDlg->GetDlgItem(nFirst);
    // Steps along the sibling order, so the group's buttons must follow one another in the
    // template; null comes back when the siblings run out.
    for (int i = 0; i < n && pButton; ++i)
        pButton = pButton->GetWindow(GW_HWNDNEXT);
    return pButton;
}
}  // namespace

// ---- Edit Field ----------------------------------------------------------------------------------------

CBOOLFieldDlg::CBOOLFieldDlg(const CStringArray& texts, CWnd* pParent) : CMyDialog(IDD_BOOL_FIELD, pParent)
{
    m_texts.Copy(texts);
}

BOOL CBOOLFieldDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i) {
        CWnd* pButton = RadioOf(this, IDC_BOOL_FIELD_VALUE, i);
        // With two texts i = 2 gets an empty caption, and its button is hidden. The hidden button
        // still counts for DDX_Radio, so m_nValue 2 stays possible: a null flag then opens with
        // neither visible button checked.
        const CString text = i < m_texts.GetSize() ? m_texts[i] : CString();
        if (!pButton)
            continue;
        pButton->SetWindowText(text);
        if (text.IsEmpty())
            pButton->ShowWindow(SW_HIDE);
    }
    return bResult;
}

void CBOOLFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_BOOL_FIELD_VALUE, m_nValue);
}

CIntDlg::CIntDlg(int nMin, int nMax, CWnd* pParent) : CMyDialog(IDD_INT_FIELD, pParent), m_nMin(nMin), m_nMax(nMax) {}

void CIntDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INT_FIELD_VALUE, m_nValue);
    DDX_SetSpinRange(pDX, IDC_INT_FIELD_VALUE, m_nMin, m_nMax);
    DDV_MinMaxInt(pDX, m_nValue, m_nMin, m_nMax);
}

CTextFieldDlg::CTextFieldDlg(BOOL bMultiline, CWnd* pParent)
    : CMyDialog(bMultiline ? IDD_TEXT_FIELD_MULTILINE : IDD_TEXT_FIELD, pParent), m_bMultiline(bMultiline)
{}

void CTextFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // DDV_TextLength moves the text as well as checking its length: no other line here carries
    // m_strText to or from the box.
    DDV_TextLength(pDX, IDC_TEXT_FIELD_VALUE, m_strText, 0, 32767);
}

// Each branch fills a dialog from the value, runs it and writes back only after OK, so Cancel
// leaves the value as it was. The kind is found by dynamic_cast, and a kind not met here goes to
// EditMoneyOrTimeInDialog.
BOOL EditFieldValueInDialog(CFieldVal& value, void* pContext, CWnd* pParent)
{
    CReg* pReg = static_cast<CReg*>(pContext);
    const EField field = value.GetField();
    CFieldValHost& host = GetFieldValHost(pReg);
    // The register's schema knows its fields; without one the program-wide table answers.
    const DWORD flags = pReg && pReg->GetConfig() ? pReg->GetConfig()->GetFieldFlags(field) : host.GetFieldFlags(field);
    if (auto* pFlag = dynamic_cast<CBOOLFieldVal*>(&value)) {
        CBOOLFieldDlg dlg(host.GetFlagFieldTexts(field).m_texts, pParent);
        dlg.SetCaption("Edit Field");
        dlg.m_nValue = pFlag->IsNull() ? 2 : (pFlag->m_bValue ? 1 : 0);
        if (dlg.DoModal() != IDOK)
            return FALSE;
        // Any other result, the third button or -1 from DDX_Radio when no button is checked,
        // clears the flag.
        if (dlg.m_nValue == 0 || dlg.m_nValue == 1)
            pFlag->SetBOOL(dlg.m_nValue);
        else
            pFlag->SetNull();
        return TRUE;
    }
    if (auto* pInt = dynamic_cast<CIntFieldVal*>(&value)) {
        CIntDlg dlg(0, 1000, pParent);
        dlg.SetCaption("Edit Field");
        dlg.m_nValue = pInt->IsNull() ? 0 : pInt->m_nValue;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        pInt->SetIntOrNull(dlg.m_nValue);
        return TRUE;
    }
    if (auto* pText = dynamic_cast<CTextFieldVal*>(&value)) {
        // The composite flag overrides the multiline one: a field with both gets the one-line box.
        CTextFieldDlg dlg((flags & fvf_multiline) && !(flags & fvf_importcomposite), pParent);
        dlg.m_strText = pText->IsNull() ? CString() : pText->m_strText;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        // An emptied box is stored as null, so this path writes no empty text.
        if (dlg.m_strText.IsEmpty())
            pText->SetNull();
        else
            pText->SetText(dlg.m_strText);
        return TRUE;
    }
    if (auto* pDate = dynamic_cast<CDateFieldVal*>(&value)) {
        CDateDlg dlg(pParent, (flags & fvf_partialdate) != 0);
        dlg.SetCaption("Edit Field");
        if (!pDate->IsNull()) {
            dlg.m_nYear = pDate->m_nYear;
            dlg.m_nMonth = pDate->m_nMonth;
            dlg.m_nDay = pDate->m_nDay;
        }
        if (dlg.DoModal() != IDOK)
            return FALSE;
        pDate->SetValue(CDateYMD(dlg.m_nYear, dlg.m_nMonth, dlg.m_nDay));
        return TRUE;
    }
    return EditMoneyOrTimeInDialog(value, pParent);
}

// ---- Import columns ------------------------------------------------------------------------------------

CImportTextItemDlg::CImportTextItemDlg(UINT nIDTemplate, const CFieldVal* pPrototype, CWnd* pParent)
    : CMyDialog(nIDTemplate, pParent), m_pPrototype(pPrototype)
{}

// The base call comes first and loads the controls through DoDataExchange; after that the layout
// is fitted to m_dwFlags. Both steps read the flags, so the caller must set them before the dialog
// opens.
BOOL CImportTextItemDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    // For a tag the column box becomes a text box that also takes the width box's place: a column
    // box from 10 to 50 and a width box from 90 to 130 become one box from 10 to 130.
    if (m_dwFlags & flagTag) {
        if (CWnd* pLabel = LabelOf(this, IDC_IMPORT_COLUMN))
            pLabel->SetWindowText("GEDCOM Tag:");
        CRect column, width;
        GetDlgItem(IDC_IMPORT_COLUMN)->GetWindowRect(&column);
        GetDlgItem(IDC_IMPORT_WIDTH)->GetWindowRect(&width);
        // GetWindowRect gives screen coordinates, while MoveWindow on a child control expects
        // those of the parent's client area.
        ScreenToClient(&column);
        ScreenToClient(&width);
        column.right = width.right;
        CWnd* pColumn = GetDlgItem(IDC_IMPORT_COLUMN);
        // ES_NUMBER lets only digits in, so a tag such as BIRT could not be typed with it on.
        pColumn->ModifyStyle(ES_NUMBER, 0);
        pColumn->MoveWindow(&column);
        for (CWnd* pWnd : {LabelOf(this, IDC_IMPORT_WIDTH), GetDlgItem(IDC_IMPORT_WIDTH),
                           GetDlgItem(IDC_IMPORT_COLUMN_SPIN), GetDlgItem(IDC_IMPORT_WIDTH_SPIN)})
            if (pWnd)
                pWnd->ShowWindow(SW_HIDE);
    } else {
        const BOOL bColumns = (m_dwFlags & flagColumns) != 0;
        for (int id : {IDC_IMPORT_COLUMN, IDC_IMPORT_COLUMN_SPIN, IDC_IMPORT_WIDTH, IDC_IMPORT_WIDTH_SPIN})
            EnableItem(this, id, bColumns);
        for (int id : {IDC_IMPORT_COLUMN, IDC_IMPORT_WIDTH})
            if (CWnd* pLabel = LabelOf(this, id))
                pLabel->EnableWindow(bColumns);
    }
    return bResult;
}

void CImportTextItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The two flags are tested one by one and share IDC_IMPORT_COLUMN. As flagColumns is the
    // default, a caller wanting a tag must replace it rather than add flagTag, or the box would be
    // read as a number too.
    if (m_dwFlags & flagColumns) {
        DDX_SetSpinRange(pDX, IDC_IMPORT_COLUMN, 1, 2047);
        DDX_Text(pDX, IDC_IMPORT_COLUMN, m_nColumn);
        DDV_MinMaxInt(pDX, m_nColumn, 1, 2047);
        DDX_SetSpinRange(pDX, IDC_IMPORT_WIDTH, 1, 1024);
        DDX_Text(pDX, IDC_IMPORT_WIDTH, m_nWidth);
        DDV_MinMaxInt(pDX, m_nWidth, 1, 1024);
        // Each number can be in range while the sum is not: 1024 and 1024 give 2048 and pass, 1025
        // and 1024 give 2049 and are refused.
        if (pDX->m_bSaveAndValidate && m_nColumn + m_nWidth > 2048) {
            WarningMsg(nullptr, 0, "This field extends beyond the maximum line length of %d", 2048);
            // Fail() throws, so the rest of the exchange, derived dialogs' parts included, is not
            // run.
            pDX->Fail();
        }
    }
    if (m_dwFlags & flagTag) {
        // The box is named, and what it takes, in place of a bare count of characters.
        CString typed;
        // The tag is read straight from the box because m_strTag gets it only further down.
        // Trimming the local copy also catches a tag of blanks alone, which a minimum length of 1
        // would let through.
        GetDlgItemText(IDC_IMPORT_COLUMN, typed);
        if (pDX->m_bSaveAndValidate && typed.Trim().IsEmpty()) {
            WarningMsg(nullptr, 0,
                       "Please enter the GEDCOM Tag: the tags of the value's line and of the lines above it, joined "
                       "by \"|\" (for example BIRT|DATE for the DATE line under the BIRT line).");
            pDX->PrepareEditCtrl(IDC_IMPORT_COLUMN);
            pDX->Fail();
        }
        DDV_TextLength(pDX, IDC_IMPORT_COLUMN, m_strTag, 1, 32767);
    }
}

CImportTextItemDlg_BOOL::CImportTextItemDlg_BOOL(const CFieldVal* pPrototype, const CStringArray& texts,
                                                 const CStringArray& patterns, CWnd* pParent)
    : CImportTextItemDlg(IDD_IMPORT_ITEM_BOOL, pPrototype, pParent)
{
    m_texts.Copy(texts);
    m_patterns.Copy(patterns);
}

BOOL CImportTextItemDlg_BOOL::OnInitDialog()
{
    // The words must be in place before the base call, which loads the edit boxes from them. A
    // word left empty by the split falls back to the field's import word at the same position, if
    // there is one.
    SplitBOOLImportParams(m_strParams, m_strWords[0], m_strWords[1], m_strWords[2]);
    for (int i = 0; i < 3; ++i)
        if (m_strWords[i].IsEmpty() && i < m_patterns.GetSize())
            m_strWords[i] = m_patterns[i];
    const BOOL bResult = CImportTextItemDlg::OnInitDialog();
    const int labels[3] = {IDC_IMPORT_FALSE_LABEL, IDC_IMPORT_TRUE_LABEL, IDC_IMPORT_NOTSET_LABEL};
    for (int i = 0; i < 3; ++i) {
        CString format, text;
        GetDlgItemText(labels[i], format);
        text.Format(format, i < m_texts.GetSize() ? m_texts[i].GetString() : "");
        SetDlgItemText(labels[i], text);
    }
    // A flag without a "not set" text has no words for it.
    const BOOL bThird = m_texts.GetSize() > 2;
    ShowItem(this, IDC_IMPORT_NOTSET_LABEL, bThird);
    ShowItem(this, IDC_IMPORT_NOTSET_WORDS, bThird);
    return bResult;
}

void CImportTextItemDlg_BOOL::DoDataExchange(CDataExchange* pDX)
{
    CImportTextItemDlg::DoDataExchange(pDX);
    const int edits[3] = {IDC_IMPORT_FALSE_WORDS, IDC_IMPORT_TRUE_WORDS, IDC_IMPORT_NOTSET_WORDS};
    for (int i = 0; i < 3; ++i) {
        // The false and true words must have 1 to 255 characters; the third may stay empty, which
        // also lets a hidden third box pass.
        DDV_TextLength(pDX, edits[i], m_strWords[i], i < 2 ? 1 : 0, 255);
        if (pDX->m_bSaveAndValidate && m_strWords[i].Find(':') >= 0) {
            WarningMsg(nullptr, 0, "Colon character not allowed here");
            pDX->Fail();
        }
    }
    // Reached only when all three words passed, since Fail() throws; until then m_strParams keeps
    // its old content.
    if (pDX->m_bSaveAndValidate)
        m_strParams = JoinBOOLImportParams(m_strWords[0], m_strWords[1], m_strWords[2]);
}

CImportTextItemDlg_Date::CImportTextItemDlg_Date(const CFieldVal* pPrototype, CWnd* pParent)
    : CImportTextItemDlg(IDD_IMPORT_ITEM_DATE, pPrototype, pParent),
      m_strFormat(GetDateFormatPreference("ImportTextDateFormat"))
{}

BOOL CImportTextItemDlg_Date::OnInitDialog()
{
    // Only what follows "A:" is a format: "A:dmy" yields "dmy", while "A:" alone keeps the
    // preference. This precedes the base call, which loads the combo from m_strFormat.
    if (m_strParams.GetLength() > 2 && m_strParams.Left(2) == "A:")
        m_strFormat = m_strParams.Mid(2);
    return CImportTextItemDlg::OnInitDialog();
}

void CImportTextItemDlg_Date::DoDataExchange(CDataExchange* pDX)
{
    CImportTextItemDlg::DoDataExchange(pDX);
    CStringArray formats, names;
    GetNamedDateFormats(formats, names);
    DDX_DateFormatCombo(pDX, IDC_IMPORT_DATE_FORMAT, m_strFormat, formats, names);
    if (pDX->m_bSaveAndValidate)
        m_strParams = "A:" + m_strFormat;
}

CImportTextItemDlg_Text::CImportTextItemDlg_Text(const CFieldVal* pPrototype, BOOL bMultiline, CWnd* pParent)
    : CImportTextItemDlg(IDD_IMPORT_ITEM_TEXT, pPrototype, pParent), m_bMultiline(bMultiline)
{}

BOOL CImportTextItemDlg_Text::OnInitDialog()
{
    // Unpacked before the base call, which loads the controls from these members.
    ParseTextImportParams(m_strParams, m_nCase, m_strSplit, m_strLookup, &m_bExternalKey);
    const BOOL bResult = CImportTextItemDlg::OnInitDialog();
    // A split character serves multi-line fields and a lookup table one-line ones, so one of the
    // two groups is always grey.
    for (int id : {IDC_IMPORT_SPLIT_LABEL, IDC_IMPORT_SPLIT})
        EnableItem(this, id, m_bMultiline);
    for (int id : {IDC_IMPORT_LOOKUP_LABEL, IDC_IMPORT_LOOKUP})
        EnableItem(this, id, !m_bMultiline);
    // The base call ran the exchange that attaches m_browse; the handle test covers a button that
    // was not attached.
    if (m_browse.GetSafeHwnd())
        m_browse.EnableWindow(!m_bMultiline);
    return bResult;
}

void CImportTextItemDlg_Text::DoDataExchange(CDataExchange* pDX)
{
    CImportTextItemDlg::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_IMPORT_CASE, m_nCase);
    // For a one-line field the split text is not exchanged, so the parsed one goes back into the
    // parameters unchanged.
    if (m_bMultiline)
        DDV_TextLength(pDX, IDC_IMPORT_SPLIT, m_strSplit, 0, 1);
    DDX_BrowseFileButton(pDX, IDC_IMPORT_LOOKUP, m_browse, 0,
                         "This is the name of a text file that holds a lookup table, and is useful if you need to "
                         "transform field values prior to adding them to your database. Click the Help button for "
                         "more information.",
                         "Lookup Table", FILEKIND_TEXT);
    DDX_Text(pDX, IDC_IMPORT_LOOKUP, m_strLookup);
    DDX_Check(pDX, IDC_IMPORT_EXTERNAL_KEY, m_bExternalKey);
    if (pDX->m_bSaveAndValidate)
        m_strParams = BuildTextImportParams(m_nCase, m_strSplit, m_strLookup, m_bExternalKey);
}

// The caller owns the dialog made with new. It keeps a pointer to value, so value must outlive it.
CDialog* NewFieldImportTextItemDlg(const CFieldVal& value, CWnd* pParent, void*)
{
    CFieldValHost& host = GetFieldValHost(nullptr);
    if (dynamic_cast<const CBOOLFieldVal*>(&value)) {
        const CFlagFieldTexts& texts = host.GetFlagFieldTexts(value.GetField());
        return new CImportTextItemDlg_BOOL(&value, texts.m_texts, texts.m_patterns, pParent);
    }
    if (dynamic_cast<const CDateFieldVal*>(&value))
        return new CImportTextItemDlg_Date(&value, pParent);
    if (dynamic_cast<const CTextFieldVal*>(&value))
        return new CImportTextItemDlg_Text(&value, host.IsMultilineField(value.GetField()), pParent);
    return new CImportTextItemDlg(IDD_IMPORT_ITEM, &value, pParent);
}

// ---- Text field formats ------------------------------------------------------------------------------

namespace {
UINT MaskTemplate(int nListKind)
{
    switch (nListKind) {
    case tfmk_phone:
        return IDD_TEXT_MASK_PHONE;
    case tfmk_pedigree:
        return IDD_TEXT_MASK_PEDIGREE;
    default:
        return IDD_TEXT_MASK_ADDRESS;
    }
}
}  // namespace

// The dialog works on its own clone, so Cancel or a failed check leaves the caller's mask alone.
// m_bMultiline has to agree with MaskTemplate, where the phone template is the one with a one-line
// box.
CTextFieldMaskDlg::CTextFieldMaskDlg(const CTextFieldMask& mask, int nListKind, CWnd* pParent)
    : CMyDialog(MaskTemplate(nListKind), pParent), m_bMultiline(nListKind != tfmk_phone),
      m_pMask(static_cast<CTextFieldMask*>(mask.Clone()))
{}

// Defined here, where CTextFieldMask is complete, because unique_ptr has to delete it; the header
// only declares the class.
CTextFieldMaskDlg::~CTextFieldMaskDlg() = default;

BOOL CTextFieldMaskDlg::OnInitDialog()
{
    const BOOL bResult = CMyDialog::OnInitDialog();
    if (CFont* pFont = GetToolkitFixedFont())
        if (CWnd* pBox = GetDlgItem(IDC_TEXT_MASK_DEFINITION))
            pBox->SetFont(pFont);
    return bResult;
}

void CTextFieldMaskDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    // The mask holds lines ended by \n, while a Windows edit box needs \r\n, so the text is
    // converted on the way in and back on the way out: "a\nb" is shown as "a\r\nb" and saved as
    // "a\nb".
    CString text = m_pMask->m_strDefinition;
    if (m_bMultiline)
        text.Replace("\n", "\r\n");
    DDV_TextLengthTrimRight(pDX, IDC_TEXT_MASK_DEFINITION, text, 0, 32767);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (m_bMultiline)
        text.Replace("\r\n", "\n");
    // The definition is parsed before it is stored. An error text makes Fail() throw, so
    // m_strDefinition keeps the last accepted definition and the dialog stays open.
    CTextFieldMaskHelper helper;
    const CString error = helper.Parse(text);
    if (!error.IsEmpty()) {
        WarningMsg(nullptr, 0, "Error in format definition - %s", error);
        pDX->Fail();
    }
    m_pMask->m_strDefinition = text;
}

BOOL EditTextFieldMask(CTextFieldMask& mask, const CString& caption, int nListKind, CWnd* pParent)
{
    CTextFieldMaskDlg dlg(mask, nListKind, pParent);
    dlg.SetCaption(caption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const CTextFieldMask& edited = dlg.GetMask();
    mask.m_nId = edited.m_nId;
    mask.m_strDefinition = edited.m_strDefinition;
    mask.m_strExample = edited.m_strExample;
    mask.m_bDefault = edited.m_bDefault;
    return TRUE;
}

// ---- The services --------------------------------------------------------------------------------------

namespace {
class CFieldWindowServicesImpl : public CFieldWindowServices {
public:
    CFieldMatchDataEditor* NewMatchDataEditor(const CFieldMatchData& data, void* pHost) override
    {
        return NewKindMatchDataEditor(data, pHost);
    }
    CFieldReplaceDataEditor* NewReplaceDataEditor(const CFieldReplaceData& data, void* pHost, EField field) override
    {
        return NewKindReplaceDataEditor(data, pHost, field);
    }
    BOOL EditValueInDialog(CFieldVal& value, void* pContext, CWnd* pParent) override
    {
        return EditFieldValueInDialog(value, pContext, pParent);
    }
    CDialog* NewImportTextItemDlg(const CFieldVal& value, CWnd* pParent, void* pImportContext) override
    {
        return NewFieldImportTextItemDlg(value, pParent, pImportContext);
    }
    BOOL EditMatchData(CFieldMatchData& data, CReg* pReg, CWnd* pParent) override
    {
        return EditFieldMatchData(data, pReg, pParent);
    }
    BOOL EditCompareData(CFieldCompareData& data, CReg* pReg, CWnd* pParent) override
    {
        return EditFieldCompareData(data, pReg, pParent);
    }
    BOOL EditTextFieldMask(CTextFieldMask& mask, const CString& caption, int nListKind, CWnd* pParent) override
    {
        // The :: is needed: inside the class the plain name means this method, which would then
        // call itself without end.
        return ::EditTextFieldMask(mask, caption, nListKind, pParent);
    }
};
}  // namespace

void InstallFieldEditors()
{
    // Static because SetFieldWindowServices is given its address, which has to stay valid after
    // this function returns. A second call hands over the same object.
    static CFieldWindowServicesImpl services;
    SetFieldWindowServices(&services);
}
