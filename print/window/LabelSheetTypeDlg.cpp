/*
 * Lets the user edit a label sheet type and installs the print dialogs into the printing code. The
 * exchange moves values between the controls and the dialog's working copy and checks them; the
 * edit function copies the caller's type in and copies it back only after OK. InstallPrintWindows
 * has to run before the printing code can reach these dialogs.
 */
#include "print/window/LabelSheetTypeDlg.h"

#include "resources/print/ids/PrintDialogs.h"

#include "ui/ExchangeRefusal.h"
#include "ui/MyDDX.h"
#include "ui/controls/ControlDDX.h"

#include "print/PrinterData.h"
#include "print/window/PrintJobDlgs.h"
#include "print/window/PrinterConfigDlg.h"

namespace {

CDecimal InchesOf(const char* text)
{
    CDecimal d;
    d.SetFromText(text);
    return d;
}

// Only these may appear in a description, which other lists and files show as it stands.
bool IsDescriptionChar(char c)
{
    // A byte of an accented or other non-ASCII character falls outside these ranges. "A4_2 x 7"
    // passes, while "2.5 in" is refused at the point.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

}  // namespace

// The base constructor runs before m_type is constructed, so it is handed an address it can keep
// but not yet read through.
CLabelSheetTypeDlg::CLabelSheetTypeDlg(CWnd* pParent, CRegDoc* pDoc)
    : CRegDocConfigObjectDlg(pDoc, IDD_LABEL_SHEET_TYPE, &m_type, pParent)
{}

void CLabelSheetTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CRegDocConfigObjectDlg::DoDataExchange(pDX);
    DDV_TextLength(pDX, IDC_LABEL_SHEET_DESCRIPTION, m_type.m_strDescription, 1, 32767);
    if (pDX->m_bSaveAndValidate)
        for (int i = 0; i < m_type.m_strDescription.GetLength(); ++i)
            if (!IsDescriptionChar(m_type.m_strDescription[i])) {
                // The control is named before the refusal, so that the focus goes back to the
                // description.
                pDX->PrepareEditCtrl(IDC_LABEL_SHEET_DESCRIPTION);
                RefuseExchange(pDX, "You may not use the '%s' character in the description",
                               WholeCharAt(m_type.m_strDescription, i).GetString());
            }
    DDX_Measurement(pDX, IDC_LABEL_SHEET_TOP, m_type.m_top, DDXMEAS_STRICT);
    DDX_Measurement(pDX, IDC_LABEL_SHEET_LEFT, m_type.m_left, DDXMEAS_STRICT);
    // These limits hold for the two pitches and the label's height and width; the top and left
    // offsets above are not held to them.
    const CDecimal least = InchesOf("0.1"), most = InchesOf("10");
    const struct {
        int id;
        CDecimal* value;
    } sized[] = {{IDC_LABEL_SHEET_VPITCH, &m_type.m_vPitch},
                 {IDC_LABEL_SHEET_HPITCH, &m_type.m_hPitch},
                 {IDC_LABEL_SHEET_HEIGHT, &m_type.m_height},
                 {IDC_LABEL_SHEET_WIDTH, &m_type.m_width}};
    for (const auto& s : sized) {
        DDX_Measurement(pDX, s.id, *s.value, DDXMEAS_STRICT);
        DDV_MeasurementRange(pDX, *s.value, least, most);
    }
    DDX_SetSpinRange(pDX, IDC_LABEL_SHEET_COLUMNS, 1, LABEL_SHEET_MAX_COUNT);
    DDX_IntRange(pDX, IDC_LABEL_SHEET_COLUMNS, m_type.m_nColumns, 1, LABEL_SHEET_MAX_COUNT, DDXINT_REQUIRED);
    DDX_SetSpinRange(pDX, IDC_LABEL_SHEET_ROWS, 1, LABEL_SHEET_MAX_COUNT);
    DDX_IntRange(pDX, IDC_LABEL_SHEET_ROWS, m_type.m_nRows, 1, LABEL_SHEET_MAX_COUNT, DDXINT_REQUIRED);
}

BOOL EditLabelSheetTypeInDialog(CLabelSheetType& type, CWnd* pParent, const CString& caption)
{
    CLabelSheetTypeDlg dlg(pParent);
    dlg.m_type.CopyFrom(type);
    if (!caption.IsEmpty())
        dlg.SetCaption(caption);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Reached only after OK, so a cancelled edit leaves the caller's type as it was.
    type.CopyFrom(dlg.m_type);
    return TRUE;
}

void InstallPrintWindows()
{
    SetLabelSheetTypeEditor(EditLabelSheetTypeInDialog);
    InstallPrintJobWindows();
    SetPrinterConfigEditor(EditPrinterConfigInDialog);
    // Opening a database checks its printer configurations against this computer's printers.
    CRegDoc::PrinterConfigCheck() = CheckPrinterConfigOnOpen;
}
