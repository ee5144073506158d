// The dialogs of a printer/paper configuration: "Printer/Paper Settings" (the printer and its
// driver settings, orientation, plain paper or a label sheet, margins, colour) or, for a form
// that may change only its margins, "Print Margins"; and "Calibrate Printer", which prints a
// test page and takes the unprintable gaps the user measured on it.
#pragma once

#include "ui/MyDialog.h"
#include "ui/config/RegDocConfigObjectDlgs.h"

#include "print/PrintJob.h"
#include "print/PrinterConfig.h"

#include <vector>

class CDataExchange;
class CPrinterData;
class CRegDoc;

class CPrinterMarginCalibrationDlg : public CMyDialog, public CPrintJobMixin {
public:
    CPrinterMarginCalibrationDlg(const CRegDoc* pDoc, CWnd* pParent);
    ~CPrinterMarginCalibrationDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The test page: two black squares pushed into opposite corners of the paper and the
    // instructions between them.
    BOOL PrintCopy() override;
    void OnPrintTestPage();

    CPrinterConfig m_config;  // the working copy; its gaps are the result

private:
    const CRegDoc* m_pDoc;
    CPrinterData* m_pPrinterData = nullptr;
    DECLARE_MESSAGE_MAP()
};

// The dialog's object is its working copy; its document, the database whose label sheets and
// text styles it uses (none: no label sheet to choose).
class CPrinterConfigDlg : public CRegDocConfigObjectDlg {
public:
    // nIDTemplate: the full dialog or the margins-only one.
    CPrinterConfigDlg(UINT nIDTemplate, CRegDoc* pDoc, CWnd* pParent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnDefaultOrSpecificPrinter();
    void OnPlainOrLabelPaper();
    void OnSetup();
    void OnUseSmallestMargins();
    void OnCalibrate();
    void OnSheetChanged();
    void OnPrinterDoubleClick();

    // Takes the printer, orientation and paper from the controls into the working copy.
    void CollectPrinterSettings();
    // Runs the calibration on the working copy; TRUE when the user confirmed it.
    BOOL RunCalibration();
    // The label sheet summary under the list.
    void UpdateSheetSummary();
    BOOL IsMarginsOnly() const { return m_bMarginsOnly; }

    CPrinterConfig m_config;  // the working copy

private:
    // The installed printer's settings, made from its defaults when it has none yet.
    std::vector<BYTE>* PrinterSettings(int index);
    int SelectedPrinter() const;

    BOOL m_bMarginsOnly = FALSE;
    std::vector<CString> m_drivers, m_names, m_ports;
    std::vector<std::vector<BYTE>> m_settings;
    CPrinterConfig m_calibrated;  // as it was at the last calibration in this dialog
    BOOL m_bCalibratedHere = FALSE;
    DECLARE_MESSAGE_MAP()
};

// Edits the configuration in its dialog (nMode 1: the margins only); TRUE on OK. The owner
// context names the database whose label sheets and text styles are used.
BOOL EditPrinterConfigInDialog(CPrinterConfig& config, CWnd* pParent, const CString& caption, void* pOwner, int nMode);
