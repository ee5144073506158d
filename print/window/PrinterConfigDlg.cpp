// Map: the calibration dialog and its test page; the configuration dialog (start, exchange,
// the buttons); the editor installed for configurations.
#include "print/window/PrinterConfigDlg.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Printing.h"
#include "platform/window/Controls.h"

#include "resources/print/ids/PrintDialogs.h"

#include "foundation/Measurement.h"
#include "foundation/MsgBox.h"
#include "foundation/PrinterWarnings.h"
#include "foundation/window/WindowUtil.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"

#include "ui/MyDDX.h"

#include "print/LabelSheetType.h"
#include "print/PrinterData.h"
#include "typeset/TextStyle.h"
#include "typeset/Typesetter.h"

#include <algorithm>
#include <cstring>

namespace {

// The nMode value for which EditPrinterConfigInDialog takes the IDD_PRINT_MARGINS template; any
// other value gives the full dialog.
constexpr int MARGINS_ONLY = 1;
// The option value the test page's job is run with; it asks for nothing the job knows.
constexpr DWORD TEST_PAGE_JOB_OPTIONS = 8;

CDecimal InchesOf(const char* text)
{
    CDecimal d;
    d.SetFromText(text);
    return d;
}

// A gap or margin: a measurement from 0 to 10 inches.
void DDX_Margin(CDataExchange* pDX, int nIDC, CDecimal& value)
{
    DDX_Measurement(pDX, nIDC, value, DDXMEAS_STRICT);
    DDV_MeasurementRange(pDX, value, InchesOf("0"), InchesOf("10"));
}

const char* const kTestPageText =
    "You should see two black rectangles on this page, one in the top left corner and the other in the bottom right "
    "corner. These have been printed as close to the corners of the paper as possible. The gaps - if any - you see "
    "between these rectangles and the paper edges are the unprintable parts of the page.\r\nUse a ruler to measure "
    "these gaps as accurately as possible and enter the values into Pedivar.";

}  // namespace

// ---- CPrinterMarginCalibrationDlg -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPrinterMarginCalibrationDlg, CMyDialog)
    ON_BN_CLICKED(IDC_CALIBRATION_TEST_PAGE, &CPrinterMarginCalibrationDlg::OnPrintTestPage)
END_MESSAGE_MAP()

CPrinterMarginCalibrationDlg::CPrinterMarginCalibrationDlg(const CRegDoc* pDoc, CWnd* pParent)
    : CMyDialog(IDD_PRINTER_CALIBRATION, pParent), m_pDoc(pDoc)
{}

CPrinterMarginCalibrationDlg::~CPrinterMarginCalibrationDlg()
{
    // Gives back the registration taken by OnInitDialog. The pointer is null after a failed start,
    // and Unregister is called all the same.
    CPrinterData::Unregister(m_pPrinterData);
}

// Opens the printer for the bare paper, fills in starting gaps when there are none from an earlier
// calibration, and shows what the driver reports. It may change m_config freely: RunCalibration
// works on a copy and takes only the four gaps back, so the label sheet and margins cleared here
// stay in the caller's configuration.
BOOL CPrinterMarginCalibrationDlg::OnInitDialog()
{
    // The bare paper: the same test page whatever the paper type.
    m_config.SetLabelSheetTypeName(nullptr);
    m_config.m_top = m_config.m_left = m_config.m_bottom = m_config.m_right = CDecimal();
    CPrinterData::Unregister(m_pPrinterData);
    CString error;
    m_pPrinterData = CPrinterData::GetForConfig(m_pDoc, m_config, 0, error);
    if (!m_pPrinterData) {
        PrinterInitErrorMsg(m_config.GetSummary(), error);
        // The result is not IDOK, so RunCalibration returns FALSE and keeps the old gaps. The base
        // OnInitDialog is not run on this path.
        EndDialog(3);
        return TRUE;
    }
    if (!m_config.m_bCalibrated) {
        // A first calibration starts from what the driver reports.
        m_config.m_gapLeft = m_pPrinterData->m_reportedGapLeft;
        m_config.m_gapTop = m_pPrinterData->m_reportedGapTop;
        m_config.m_gapRight = m_pPrinterData->m_reportedGapRight;
        m_config.m_gapBottom = m_pPrinterData->m_reportedGapBottom;
        m_config.m_bCalibrated = TRUE;
    }
    CString format, gaps, text;
    // The control's own text is the format for the gaps, so it has to be read before it is
    // replaced.
    GetDlgItemText(IDC_CALIBRATION_REPORTED, format);
    gaps.Format("left %s, top %s, right %s, bottom %s",
                MeasurementToText(m_pPrinterData->m_reportedGapLeft).GetString(),
                MeasurementToText(m_pPrinterData->m_reportedGapTop).GetString(),
                MeasurementToText(m_pPrinterData->m_reportedGapRight).GetString(),
                MeasurementToText(m_pPrinterData->m_reportedGapBottom).GetString());
    text.Format(format, gaps.GetString());
    SetDlgItemText(IDC_CALIBRATION_REPORTED, text);
    // The base comes last: its first exchange fills the edit fields from m_config, which must hold
    // the starting gaps by then.
    return CMyDialog::OnInitDialog();
}

void CPrinterMarginCalibrationDlg::DoDataExchange(CDataExchange* pDX)
{
    CMyDialog::DoDataExchange(pDX);
    DDX_Margin(pDX, IDC_CALIBRATION_LEFT, m_config.m_gapLeft);
    DDX_Margin(pDX, IDC_CALIBRATION_TOP, m_config.m_gapTop);
    DDX_Margin(pDX, IDC_CALIBRATION_RIGHT, m_config.m_gapRight);
    DDX_Margin(pDX, IDC_CALIBRATION_BOTTOM, m_config.m_gapBottom);
}

void CPrinterMarginCalibrationDlg::OnPrintTestPage()
{
    if (!m_pPrinterData)
        return;
    // The job is given this dialog as what it prints, and PrintCopy draws the page. The gap fields
    // are not read first, so values typed but not yet confirmed do not affect the page.
    RunPrintJob(GetTextStyleMap(m_pDoc), this, m_pPrinterData, 1, "Printer Calibration Test Page", "", "", "", "",
                TEST_PAGE_JOB_OPTIONS, 0);
}

BOOL CPrinterMarginCalibrationDlg::PrintCopy()
{
    EnsurePage();
    if (IsStopped())
        return FALSE;
    CPrinterData& data = *GetPrinterData();
    CDC* pDC = data.GetDC();
    const CRect paper = data.m_reportedPaperRect;
    // Multiplying before dividing loses less than one dot: 600 dots per inch give 900, and 203
    // give 609 / 2 = 304.
    const int sx = (3 * data.m_nResX) / 2, sy = (3 * data.m_nResY) / 2;  // 1.5 inch
    // Both rectangles are placed on the reported paper edges, not on the printable area. What the
    // printer cannot reach stays white, and that is the gap the user measures.
    const CRect first(paper.left, paper.top, paper.left + sx, paper.top + sy);
    const CRect second(paper.right - sx, paper.bottom - sy, paper.right, paper.bottom);
    pDC->FillSolidRect(&first, RGB(0, 0, 0));
    pDC->FillSolidRect(&second, RGB(0, 0, 0));
    // The space lies diagonally between the rectangles. For paper of 5100 by 6600 dots from 0, at
    // 600 dots per inch, it is 4200 - 900 = 3300 wide and 5700 - 900 = 4800 high. On paper no
    // wider or no higher than 3 inches nothing is left, and the page has the rectangles without
    // the text.
    const int width = second.left - first.right, height = second.top - first.bottom;
    if (width > 0 && height > 0) {
        CTypesetter typesetter;
        typesetter.Typeset(GetStyles(), pDC, width, height, 2, kTestPageText, "Default");
        // A rotated text gives its size in its own direction, so width and height change places to
        // suit the page.
        int w = typesetter.GetWidth(), h = typesetter.GetHeight();
        if (typesetter.IsRotated())
            std::swap(w, h);
        // Centred in height only: a text 1000 high in a space of 4800 starts 1900 below the first
        // rectangle.
        const int top = first.bottom + (height - h) / 2;
        const CRect target(first.right, top, first.right + w, top + h);
        typesetter.Draw(pDC, target, target);
    }
    return TRUE;
}

// ---- CPrinterConfigDlg ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPrinterConfigDlg, CRegDocConfigObjectDlg)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_DEFAULT, &CPrinterConfigDlg::OnDefaultOrSpecificPrinter)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_SPECIFIC, &CPrinterConfigDlg::OnDefaultOrSpecificPrinter)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_PLAIN, &CPrinterConfigDlg::OnPlainOrLabelPaper)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_LABELS, &CPrinterConfigDlg::OnPlainOrLabelPaper)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_SETUP, &CPrinterConfigDlg::OnSetup)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_SMALLEST, &CPrinterConfigDlg::OnUseSmallestMargins)
    ON_BN_CLICKED(IDC_PRINTER_CONFIG_CALIBRATE, &CPrinterConfigDlg::OnCalibrate)
    ON_CBN_SELCHANGE(IDC_PRINTER_CONFIG_SHEETS, &CPrinterConfigDlg::OnSheetChanged)
    ON_LBN_DBLCLK(IDC_PRINTER_CONFIG_PRINTERS, &CPrinterConfigDlg::OnPrinterDoubleClick)
END_MESSAGE_MAP()

CPrinterConfigDlg::CPrinterConfigDlg(UINT nIDTemplate, CRegDoc* pDoc, CWnd* pParent)
    : CRegDocConfigObjectDlg(pDoc, nIDTemplate, &m_config, pParent)
{}

BOOL CPrinterConfigDlg::OnInitDialog()
{
    // Found out before the base call, because the exchange run from there asks m_bMarginsOnly
    // before it touches the controls of the full template.
    m_bMarginsOnly = GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS) == nullptr;
    // Without a system default printer the program's PDF printer is the default, so there is
    // always a printer to offer.
    CString defaultName, defaultDriver, defaultPort;
    GetEffectiveDefaultPrinter(defaultName, defaultDriver, defaultPort);
    for (const PrinterEntry& printer : EnumPrinterList()) {
        // The four lists go together: one index means the same printer in each. The settings stay
        // empty until PrinterSettings is asked for them, so they are not fetched for every printer
        // here.
        m_drivers.push_back(printer.driver);
        m_names.push_back(printer.name);
        m_ports.push_back(printer.port);
        m_settings.emplace_back();
    }
    CRegDocConfigObjectDlg::OnInitDialog();

    // Name and port must both match, since one name can stand on several ports. -1 means the
    // configuration names no printer, or one that is not in the list.
    int found = -1;
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == m_config.m_strDevice && m_ports[i] == m_config.m_strPort)
            found = int(i);
    if (!m_bMarginsOnly) {
        auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS));
        // The list box may sort its rows, so each row carries the index into the four lists;
        // SelectedPrinter reads it back.
        for (size_t i = 0; i < m_names.size(); ++i)
            pList->SetItemData(pList->AddString(m_names[i] + " on " + m_ports[i]), DWORD_PTR(i));
        SetDlgItemText(IDC_PRINTER_CONFIG_DEFAULT_NAME, "Currently " + defaultName + " on " + defaultPort);
        // The ids of each radio pair are not in one range: each button is set on its own.
        CheckDlgButton(IDC_PRINTER_CONFIG_SPECIFIC, found >= 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_PRINTER_CONFIG_DEFAULT, found >= 0 ? BST_UNCHECKED : BST_CHECKED);
        // The first row is selected even for the default printer, so that a later switch to a
        // specific printer starts with a selection.
        pList->SetCurSel(0);
        if (found >= 0) {
            for (int i = 0; i < pList->GetCount(); ++i)
                if (int(pList->GetItemData(i)) == found)
                    pList->SetCurSel(i);
            // The configuration's own settings stand in for the driver's defaults, which
            // PrinterSettings fetches only if these are empty.
            m_settings[size_t(found)] = m_config.m_devMode;
        }
        pList->EnableWindow(found >= 0);

        auto* pSheets = static_cast<CComboBox*>(GetDlgItem(IDC_PRINTER_CONFIG_SHEETS));
        if (CRegDocConfigObjectMapMgr* pMgr =
                m_pDoc ? m_pDoc->GetConfigObjectMapMgr(CRegDoc::configLabelSheets) : nullptr)
            for (POSITION pos = pMgr->m_definitions.GetStartPosition(); pos;) {
                CString name, definition;
                pMgr->m_definitions.GetNextAssoc(pos, name, definition);
                pSheets->AddString(name);
            }
        const BOOL labels = !m_config.m_strLabelSheetType.IsEmpty();
        CheckDlgButton(IDC_PRINTER_CONFIG_LABELS, labels ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_PRINTER_CONFIG_PLAIN, labels ? BST_UNCHECKED : BST_CHECKED);
        if (!labels || pSheets->SelectString(-1, m_config.m_strLabelSheetType) < 0)
            pSheets->SetCurSel(0);
        pSheets->EnableWindow(labels);
        // Reads the radio buttons and the sheet box, so both must be set by now.
        UpdateSheetSummary();
    }

    // A named printer missing here is only reported: in the full dialog the default button is
    // already checked, and saving then clears the printer's names. Otherwise the printer is opened
    // once as a trial.
    if (!m_config.m_strDevice.IsEmpty() && found < 0) {
        WarningMsg(nullptr, 0,
                   "Printer '%s' on '%s' doesn't appear to be valid on this computer.\n\nReverting to "
                   "default printer.",
                   m_config.m_strDevice, m_config.m_strPort);
    } else {
        CString error;
        CPrinterData* pData = CPrinterData::GetForConfig(m_pDoc, m_config, 0, error);
        CPrinterData::Unregister(pData);
        if (!pData && !m_config.m_strDevice.IsEmpty())
            WarningMsg(nullptr, 0, "Error accessing printer '%s' on '%s': %s.", m_config.m_strDevice,
                       m_config.m_strPort, error);
        else if (!pData)
            WarningMsg(nullptr, 0, "Error accessing system default printer: %s.", error);
    }
    return TRUE;
}

// Moves the fields both ways and, when saving, runs the checks in a fixed order: take over the
// printer, offer a calibration, work out the smallest margins, compare. The order matters, since
// GetSmallestMargins is given the configuration with the printer and gaps just set. Fail ends the
// exchange, so OK does not close the dialog.
void CPrinterConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CRegDocConfigObjectDlg::DoDataExchange(pDX);
    if (!m_bMarginsOnly) {
        int landscape = m_config.m_bLandscape ? 1 : 0;
        DDX_Radio(pDX, IDC_PRINTER_CONFIG_PORTRAIT, landscape);
        int colour = m_config.m_bColour ? 1 : 0;
        DDX_Check(pDX, IDC_PRINTER_CONFIG_COLOUR, colour);
        if (pDX->m_bSaveAndValidate) {
            m_config.m_bLandscape = landscape;
            m_config.m_bColour = colour;
        } else {
            for (int id : {IDC_PRINTER_CONFIG_PORTRAIT, IDC_PRINTER_CONFIG_LANDSCAPE})
                GetDlgItem(id)->EnableWindow(m_config.m_bOrientationChangeable != 0);
        }
    }
    DDX_Margin(pDX, IDC_PRINTER_CONFIG_TOP, m_config.m_top);
    DDX_Margin(pDX, IDC_PRINTER_CONFIG_BOTTOM, m_config.m_bottom);
    DDX_Margin(pDX, IDC_PRINTER_CONFIG_LEFT, m_config.m_left);
    DDX_Margin(pDX, IDC_PRINTER_CONFIG_RIGHT, m_config.m_right);
    if (!pDX->m_bSaveAndValidate)
        return;

    CollectPrinterSettings();
    // Holds only for a calibration done in this dialog and for the same driver, printer, port,
    // settings and orientation. Comparing with 0 makes two different true values equal, such as 1
    // and 2. A new label sheet or margin does not call for another calibration.
    const BOOL unchanged = m_bCalibratedHere && m_calibrated.m_strDriver == m_config.m_strDriver &&
                           m_calibrated.m_strDevice == m_config.m_strDevice &&
                           m_calibrated.m_strPort == m_config.m_strPort &&
                           m_calibrated.m_devMode == m_config.m_devMode &&
                           (m_calibrated.m_bLandscape != 0) == (m_config.m_bLandscape != 0);
    if (!unchanged) {
        const BOOL calibrate =
            m_config.m_strLabelSheetType.IsEmpty()
                ? YesNoMsgDefaultNo(nullptr, 0,
                                    "In order for actual printed margins to be accurate, you may want to calibrate the "
                                    "printer.\n\nNOTE: This is normally only really important when printing onto "
                                    "labels, where incorrect margins can result in misaligned labels.\n\nDo you want "
                                    "to calibrate the printer now?")
                : YesNoMsg(nullptr, 0,
                           "You have not calibrated the printer, or you have changed printer details since you last "
                           "did a calibration.\n\nIn order for achieved margins on the printed page to accurately "
                           "reflect those you have selected, it is wise to calibrate the printer.\n\nNOTE: This is "
                           "especially important when printing labels, where incorrect margins can result in "
                           "misaligned labels.\n\nDo you want to calibrate the printer now?");
        // Declining goes on with the old gaps. Accepting and then leaving the calibration without
        // OK refuses the save.
        if (calibrate && !RunCalibration())
            pDX->Fail();
    }
    CDecimal left, top, right, bottom;
    CString message;
    if (!GetSmallestMargins(m_pDoc, m_config, left, top, right, bottom, message)) {
        WarningMsg(nullptr, 0, "%s", message);
        pDX->Fail();
    }
    // A margin equal to the smallest passes: with 0.17 as the smallest left margin, 0.17 is
    // accepted without a question and 0.1 is not.
    if (m_config.m_left < left || m_config.m_top < top || m_config.m_right < right || m_config.m_bottom < bottom) {
        if (!YesNoMsgDefaultNo(nullptr, 0,
                               "One or more of the margins may result in an attempt to print beyond the printable "
                               "area of the page.\n\nDo you wish to continue anyway?"))
            pDX->Fail();
    }
}

// Turns the selected row into an index into the printer lists. Returns -1 for no list, no
// selection or an index out of range, which PrinterSettings answers with null.
int CPrinterConfigDlg::SelectedPrinter() const
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS));
    const int sel = pList ? pList->GetCurSel() : -1;
    if (sel < 0)
        return -1;
    const int index = int(pList->GetItemData(sel));
    return index >= 0 && size_t(index) < m_names.size() ? index : -1;
}

// Fetches a printer's settings at first use and keeps them in m_settings, so changes made by
// OnSetup stay with that printer. The pointer goes into that vector and holds only until it grows;
// OnInitDialog fills it before the handlers ask for settings.
std::vector<BYTE>* CPrinterConfigDlg::PrinterSettings(int index)
{
    if (index < 0 || size_t(index) >= m_settings.size())
        return nullptr;
    std::vector<BYTE>& settings = m_settings[size_t(index)];
    if (settings.empty()) {
        DEVMODE dm;
        std::memset(&dm, 0, sizeof dm);
        if (!CreateDefaultDevMode(m_names[size_t(index)], &dm))
            return nullptr;
        settings.resize(sizeof dm);
        std::memcpy(settings.data(), &dm, sizeof dm);
    }
    return &settings;
}

// Copies the printer, orientation and sheet from the controls into m_config. It has to run before
// a handler uses the configuration between exchanges, or the handler would still see the printer
// from the last one.
void CPrinterConfigDlg::CollectPrinterSettings()
{
    if (m_bMarginsOnly)
        return;
    const int index = IsDlgButtonChecked(IDC_PRINTER_CONFIG_SPECIFIC) ? SelectedPrinter() : -1;
    const std::vector<BYTE>* pSettings = PrinterSettings(index);
    if (pSettings && !m_names[size_t(index)].IsEmpty() && !m_ports[size_t(index)].IsEmpty()) {
        m_config.SetDriverName(m_drivers[size_t(index)]);
        m_config.SetDeviceName(m_names[size_t(index)]);
        m_config.SetPortName(m_ports[size_t(index)]);
        m_config.SetDevMode(*pSettings);
    } else {
        // Empty names and settings stand for the system default printer. This is also the outcome
        // when the specific printer has no selection or its settings cannot be fetched.
        m_config.SetDriverName(nullptr);
        m_config.SetDeviceName(nullptr);
        m_config.SetPortName(nullptr);
        m_config.SetDevMode({});
    }
    m_config.m_bLandscape = !IsDlgButtonChecked(IDC_PRINTER_CONFIG_PORTRAIT);
    CString sheet;
    if (!IsDlgButtonChecked(IDC_PRINTER_CONFIG_PLAIN))
        GetDlgItemText(IDC_PRINTER_CONFIG_SHEETS, sheet);
    m_config.SetLabelSheetTypeName(sheet);
}

void CPrinterConfigDlg::UpdateSheetSummary()
{
    if (m_bMarginsOnly)
        return;
    CString summary;
    if (IsDlgButtonChecked(IDC_PRINTER_CONFIG_LABELS)) {
        CString name, definition;
        GetDlgItemText(IDC_PRINTER_CONFIG_SHEETS, name);
        CRegDocConfigObjectMapMgr* pMgr = m_pDoc ? m_pDoc->GetConfigObjectMapMgr(CRegDoc::configLabelSheets) : nullptr;
        CLabelSheetType sheet;
        if (pMgr && pMgr->m_definitions.Lookup(name, definition) && sheet.LoadFromString(definition))
            summary = sheet.GetSummary();
        else
            summary = "Invalid label specification";
    }
    SetDlgItemText(IDC_PRINTER_CONFIG_SHEET_SUMMARY, summary);
}

BOOL CPrinterConfigDlg::RunCalibration()
{
    CPrinterMarginCalibrationDlg dlg(m_pDoc, this);
    dlg.m_config.CopyFrom(m_config);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    m_config.m_gapLeft = dlg.m_config.m_gapLeft;
    m_config.m_gapTop = dlg.m_config.m_gapTop;
    m_config.m_gapBottom = dlg.m_config.m_gapBottom;
    m_config.m_gapRight = dlg.m_config.m_gapRight;
    m_config.m_bCalibrated = TRUE;
    // Taken after the gaps are stored. DoDataExchange compares this copy with m_config to see
    // whether the calibration still fits the printer.
    m_calibrated.CopyFrom(m_config);
    m_bCalibratedHere = TRUE;
    return TRUE;
}

void CPrinterConfigDlg::OnDefaultOrSpecificPrinter()
{
    GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS)->EnableWindow(IsDlgButtonChecked(IDC_PRINTER_CONFIG_SPECIFIC) != 0);
}

void CPrinterConfigDlg::OnPlainOrLabelPaper()
{
    GetDlgItem(IDC_PRINTER_CONFIG_SHEETS)->EnableWindow(IsDlgButtonChecked(IDC_PRINTER_CONFIG_LABELS) != 0);
    UpdateSheetSummary();
}

void CPrinterConfigDlg::OnSheetChanged()
{
    UpdateSheetSummary();
}

void CPrinterConfigDlg::OnPrinterDoubleClick()
{
    OnSetup();
}

void CPrinterConfigDlg::OnSetup()
{
    // The default printer's settings are not kept in the configuration, so there is nothing to set
    // up.
    if (!IsDlgButtonChecked(IDC_PRINTER_CONFIG_SPECIFIC))
        return;
    const int index = SelectedPrinter();
    std::vector<BYTE>* pSettings = PrinterSettings(index);
    // The copies below move exactly one DEVMODE, so settings of another length get a beep, as does
    // a missing selection.
    if (!pSettings || pSettings->size() != sizeof(DEVMODE)) {
        DefaultBeep();
        return;
    }
    DEVMODE in, out;
    std::memcpy(&in, pSettings->data(), sizeof in);
    out = in;
    // Only what the user confirms in the driver's dialog is kept.
    if (DocumentProperties(m_hWnd, nullptr, m_names[size_t(index)], &out, &in,
                           DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER) == IDOK)
        std::memcpy(pSettings->data(), &out, sizeof out);
}

void CPrinterConfigDlg::OnUseSmallestMargins()
{
    CollectPrinterSettings();
    CDecimal left, top, right, bottom;
    CString message;
    if (!GetSmallestMargins(m_pDoc, m_config, left, top, right, bottom, message)) {
        WarningMsg(nullptr, 0, "%s", message);
        return;
    }
    // Only the fields are written. m_config gets the margins at the next saving exchange, so the
    // user can still change them.
    SetDlgItemText(IDC_PRINTER_CONFIG_LEFT, MeasurementToText(left));
    SetDlgItemText(IDC_PRINTER_CONFIG_TOP, MeasurementToText(top));
    SetDlgItemText(IDC_PRINTER_CONFIG_RIGHT, MeasurementToText(right));
    SetDlgItemText(IDC_PRINTER_CONFIG_BOTTOM, MeasurementToText(bottom));
}

void CPrinterConfigDlg::OnCalibrate()
{
    // The calibration must run on the printer chosen now, not on the one loaded. If it is
    // cancelled, the gaps stay as they were.
    CollectPrinterSettings();
    RunCalibration();
}

// ---- The editor -------------------------------------------------------------------------------

BOOL EditPrinterConfigInDialog(CPrinterConfig& config, CWnd* pParent, const CString& caption, void* pOwner, int nMode)
{
    CPrinterConfigDlg dlg(nMode == MARGINS_ONLY ? IDD_PRINT_MARGINS : IDD_PRINTER_CONFIG, CRegDoc::FindOpenDoc(pOwner),
                          pParent);
    // Copied in before DoModal, whose start-up reads the configuration, and out again only after
    // OK.
    dlg.m_config.CopyFrom(config);
    if (!caption.IsEmpty())
        dlg.SetCaption(caption);
    const INT_PTR result = dlg.DoModal();
    // The printer may have been set up anew: printer data nobody uses, and the paper names
    // read from the drivers, are read again when next asked for.
    CPrinterData::PurgeIdle();
    if (result != IDOK)
        return FALSE;
    config.CopyFrom(dlg.m_config);
    return TRUE;
}
