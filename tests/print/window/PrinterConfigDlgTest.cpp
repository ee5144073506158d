// The printer/paper configuration's dialogs as a user works them: a specific printer, landscape
// and a label sheet chosen; margins refused out of range; the printer calibrated on a printed
// test page; a configuration of a printer this computer lacks reverting to the default.
#include "platform/base/MessageBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"
#include "platform/window/WindowDC.h"

#include "resources/print/ids/PrintDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/Measurement.h"

#include "ui/config/ConfigObjectsDlg.h"
#include "ui/controls/MyListBox.h"

#include "print/PrinterData.h"
#include "print/window/LabelSheetTypeDlg.h"
#include "print/window/PrinterConfigDlg.h"

#include "tests/print/PrintTestSupport.h"
#include "tests/ui/DialogScript.h"

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Opens the printer configuration dialog, directly or through the list of configurations, and
// plays the user through queued steps while the modal call runs. Message boxes are answered from a
// second queue in the order they appear, so the answers are lined up before the dialog opens.
// Where one dialog opens another, a nested queue created inside the running step serves the inner
// one. After the call returns, the tests compare the configuration or the stored definitions, the
// boxes that were asked, the printer data cache or the printed PDF with what the steps entered.
CString Text(CWnd& w, int id)
{
    CString s;
    w.GetDlgItemText(id, s);
    return s;
}

// A simulated click reaches the dialog's own handlers, as a user's would. Setting a button's check
// state from code would send no notification, and controls that depend on it would not be enabled.
void Click(CWnd& w, int id)
{
    AfxSimulateClick(w.GetDlgItem(id)->GetSafeHwnd());
}

class PrinterConfigDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        InstallConfigObjectListDialogs();
        InstallPrintWindows();
    }
    // The hooks hold for the whole process, so each is cleared here, including the document's
    // check of printer configurations; a later test would otherwise open windows it did not
    // script.
    void TearDown() override
    {
        SetConfigObjectListDlgFactory(nullptr);
        SetLabelSheetTypeEditor(nullptr);
        SetPrinterConfigEditor(nullptr);
        SetPrintJobWindows(nullptr);
        SetPdfOutputFileAsker(nullptr);
        CRegDoc::PrinterConfigCheck() = nullptr;
    }
};

TEST_F(PrinterConfigDlgTest, SpecificPrinterLandscapeOnALabelSheet)
{
    CLabelDoc doc;
    CPrinterConfig config;  // the default printer, plain paper
    CMessageBoxScript boxes;
    boxes.Answer(IDNO);  // no calibration now
    CDialogSteps steps;
    steps.Add([](CMyDialog& dlg) {
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_PRINTER_CONFIG_DEFAULT));
        // Only the fixed beginning is compared, since the rest names whatever default printer the
        // computer has.
        EXPECT_EQ(Text(dlg, IDC_PRINTER_CONFIG_DEFAULT_NAME).Left(10), "Currently ");
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS)->IsWindowEnabled());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINTER_CONFIG_SHEETS)->IsWindowEnabled());
        // Compared through the same conversion the dialog uses, so the test does not depend on how
        // a measurement is written out.
        EXPECT_EQ(Text(dlg, IDC_PRINTER_CONFIG_TOP), MeasurementToText(CPrinterConfig().m_top));
        Click(dlg, IDC_PRINTER_CONFIG_SPECIFIC);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS)->IsWindowEnabled());
        auto* pList = static_cast<CListBox*>(dlg.GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS));
        // A row joins the device and its port; OK splits them again into m_strDevice and
        // m_strPort, as checked below.
        pList->SetCurSel(pList->FindStringExact(-1, "PDF on FILE:"));
        Click(dlg, IDC_PRINTER_CONFIG_LANDSCAPE);
        Click(dlg, IDC_PRINTER_CONFIG_LABELS);
        auto* pSheets = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PRINTER_CONFIG_SHEETS));
        EXPECT_EQ(pSheets->GetCount(), 41);
        pSheets->SelectString(-1, "Avery L7160");
        // SelectString changes the selection without a CBN_SELCHANGE, so it is sent by hand; the
        // sheet summary read next depends on it.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINTER_CONFIG_SHEETS, CBN_SELCHANGE), LPARAM(pSheets->m_hWnd));
        EXPECT_NE(Text(dlg, IDC_PRINTER_CONFIG_SHEET_SUMMARY).Find("3 column(s), 7 row(s)"), -1);
        TypeInto(dlg, IDC_PRINTER_CONFIG_TOP, "0.25");
        dlg.OnOK();
    });
    // The last argument picks the form of the dialog: 0 gives the full one, 1 the one with margins
    // only, which has no printer list.
    ASSERT_TRUE(EditPrinterConfigInDialog(config, nullptr, "Labels", &doc.doc, 0));
    EXPECT_EQ(config.m_strDevice, PdfPrinterName());
    EXPECT_EQ(config.m_strPort, "FILE:");
    EXPECT_TRUE(config.HasDevMode());
    EXPECT_EQ(config.m_bLandscape, 1);
    EXPECT_EQ(config.m_strLabelSheetType, "Avery L7160");
    EXPECT_NEAR(config.m_top.ToDouble(), 0.25, 1e-9);
    // On labels the calibration question says why it matters, and offers Yes first.
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("especially important when printing labels"), -1);
    // The default button is a field of several bits and MB_DEFBUTTON1 is 0, so it can only be
    // recognised by masking and comparing; testing its bits alone would never succeed.
    EXPECT_EQ(boxes.GetAsked()[0].nType & MB_DEFMASK, MB_DEFBUTTON1);
}

TEST_F(PrinterConfigDlgTest, MarginsOnlyRefusesAMarginOverTenInches)
{
    CLabelDoc doc;
    CPrinterConfig config = PdfConfig();
    CMessageBoxScript boxes;
    boxes.Answer(IDOK);  // the refusal
    boxes.Answer(IDNO);  // no calibration
    CDialogSteps steps;
    steps.Add([](CMyDialog& dlg) {
        // The list is absent here, not merely disabled as it is in the full dialog.
        EXPECT_EQ(dlg.GetDlgItem(IDC_PRINTER_CONFIG_PRINTERS), nullptr);
        TypeInto(dlg, IDC_PRINTER_CONFIG_BOTTOM, "11");
        dlg.OnOK();
        EXPECT_TRUE(dlg.m_nFlags & CWnd::WF_CONTINUEMODAL);
        TypeInto(dlg, IDC_PRINTER_CONFIG_BOTTOM, "0.3");
        dlg.OnOK();
    });
    ASSERT_TRUE(EditPrinterConfigInDialog(config, nullptr, "", &doc.doc, 1));
    EXPECT_NEAR(config.m_bottom.ToDouble(), 0.3, 1e-9);
    // Editing the margins leaves the printer as it was.
    EXPECT_EQ(config.m_strDevice, PdfPrinterName());
    // The refusal, then the calibration question; asserted because both entries are indexed.
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("measurement between"), -1);
    // On plain paper No is the default.
    EXPECT_EQ(boxes.GetAsked()[1].nType & MB_DEFMASK, MB_DEFBUTTON2);
}

TEST_F(PrinterConfigDlgTest, CalibrationPrintsATestPageAndKeepsTheMeasuredGaps)
{
    // The printed text is read back with an outside tool, so without it the test is skipped before
    // anything is printed.
    if (!HavePoppler())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    CLabelDoc doc;
    CPrinterConfig config = PdfConfig("Avery L7160");
    const std::string pdf = TempPath("calibration.pdf");
    std::remove(pdf.c_str());
    // The test page goes to a PDF, whose file name would otherwise have to be asked for; this
    // supplies it.
    printtest::AnswerPdfOutputWith(pdf);
    CMessageBoxScript boxes;
    // The only answer queued: no calibration question is expected after OK, and the count of one
    // box below confirms it.
    boxes.Answer(IDOK);  // 10.5 inches refused
    CDialogSteps steps;
    steps.Add([&](CMyDialog& dlg) {
        CDialogSteps inner;
        inner.Add([&](CMyDialog& calibration) {
            // A first calibration starts from the driver's gaps (none on the PDF printer).
            EXPECT_EQ(Text(calibration, IDC_CALIBRATION_LEFT), MeasurementToText(CDecimal()));
            EXPECT_NE(Text(calibration, IDC_CALIBRATION_REPORTED).Find("as follows: left "), -1);
            // Prints at once, while the calibration dialog stays open for the measurements.
            Click(calibration, IDC_CALIBRATION_TEST_PAGE);
            TypeInto(calibration, IDC_CALIBRATION_LEFT, "10.5");
            calibration.OnOK();
            EXPECT_TRUE(calibration.m_nFlags & CWnd::WF_CONTINUEMODAL);
            TypeInto(calibration, IDC_CALIBRATION_LEFT, "0.25");
            // Zero is a valid gap, so this field is accepted along with the 0.25.
            TypeInto(calibration, IDC_CALIBRATION_BOTTOM, "0");
            calibration.OnOK();
        });
        Click(dlg, IDC_PRINTER_CONFIG_CALIBRATE);
        // The click returns only after the calibration dialog has closed, so the inner step must
        // be done by now.
        EXPECT_EQ(inner.GetDoneCount(), 1u);
        // Calibrated here with the printer unchanged: OK asks nothing more.
        dlg.OnOK();
    });
    ASSERT_TRUE(EditPrinterConfigInDialog(config, nullptr, "", &doc.doc, 0));
    EXPECT_TRUE(config.m_bCalibrated);
    EXPECT_NEAR(config.m_gapLeft.ToDouble(), 0.25, 1e-9);
    EXPECT_EQ(config.m_strLabelSheetType, "Avery L7160");
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    KeepForViewing(pdf, "CalibrationTestPage.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);
    // The "-" sends the extracted text to standard output, where RunTool picks it up.
    const std::string text = RunTool({"pdftotext", pdf, "-"});
    EXPECT_NE(text.find("two black rectangles"), std::string::npos) << text;
}

TEST_F(PrinterConfigDlgTest, APrinterThisComputerLacksRevertsToTheDefault)
{
    CLabelDoc doc;
    CPrinterConfig config = PdfConfig();
    // Only the device name changes; the port stays "FILE:", which is why the warning names both.
    config.SetDeviceName("Office Laser");
    CMessageBoxScript boxes;
    // Order matters: the warning comes before the calibration question.
    boxes.Answer(IDOK);  // the warning
    boxes.Answer(IDNO);  // no calibration
    CDialogSteps steps;
    steps.Add([](CMyDialog& dlg) {
        EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_PRINTER_CONFIG_DEFAULT));
        dlg.OnOK();
    });
    ASSERT_TRUE(EditPrinterConfigInDialog(config, nullptr, "", &doc.doc, 0));
    ASSERT_GE(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("Printer 'Office Laser' on 'FILE:' doesn't appear to be valid"), -1);
    EXPECT_TRUE(config.UsesDefaultPrinter());
    // An empty device name is how a configuration says "the default printer".
    EXPECT_TRUE(config.m_strDevice.IsEmpty());
}

// Closing the dialog drops the printer data nobody uses, so a printer set up anew is read
// again; printer data still in use stays.
TEST_F(PrinterConfigDlgTest, ClosingTheDialogDropsIdlePrinterData)
{
    CLabelDoc doc;
    CString error;
    CPrinterData* idle = CPrinterData::GetForConfig(&doc.doc, PdfConfig(), 0, error);
    ASSERT_NE(idle, nullptr) << error;
    // Gives back the only use but leaves the data in the cache, which makes it idle.
    CPrinterData::Unregister(idle);
    // The third argument differs from the call above, so this is a separate cache entry, and it
    // stays in use until the end of the test.
    CPrinterData* held = CPrinterData::GetForConfig(&doc.doc, PdfConfig(), 1, error);
    ASSERT_NE(held, nullptr) << error;
    const int before = CPrinterData::GetCacheSize();
    // At least 2, not exactly 2, because earlier tests may have left printer data in the cache.
    ASSERT_GE(before, 2);

    CPrinterConfig config = PdfConfig();
    CDialogSteps steps;
    steps.Add([](CMyDialog& dlg) { dlg.OnCancel(); });
    // Cancelled on purpose: the idle data has to go even when nothing was changed.
    EXPECT_FALSE(EditPrinterConfigInDialog(config, nullptr, "", &doc.doc, 0));
    EXPECT_LT(CPrinterData::GetCacheSize(), before);
    EXPECT_EQ(CPrinterData::GetUseCount(held), 1);
    // Releases the held data and then purges it, in that order, since purging leaves data that is
    // still in use; later tests start without it.
    CPrinterData::Unregister(held);
    CPrinterData::PurgeIdle();
}

// Configure > Printer/Paper Configurations: a fixed configuration duplicated and edited.
TEST_F(PrinterConfigDlgTest, DuplicatedFixedConfigurationsKeepTheirOrientationRule)
{
    CLabelDoc doc;
    // The pointer is kept because the stored definitions are read through it after the list has
    // closed.
    auto* printers = new CPrinterConfigMapMgr;
    doc.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, printers);
    printers->CreateDefaults(0);
    CMessageBoxScript boxes;
    boxes.Answer(IDNO);  // no calibration
    CDialogSteps steps;
    // Selects a row and reports it as a user's click would, since SetCurSel alone sends no
    // notification. Fixed configurations are listed with a trailing '*' that is not part of their
    // stored name.
    auto select = [](CMyDialog& list, LPCTSTR name) {
        auto* pRows = static_cast<CMyListBox*>(list.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
        pRows->SetCurSel(pRows->FindStringExact(-1, name));
        list.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pRows->m_hWnd));
    };
    steps.Add([&](CMyDialog& list) {
        CDialogSteps inner;
        inner.Add([](CMyDialog& name) {
            name.SetDlgItemText(IDC_GET_TEXT_EDIT, "Portrait Copy");
            name.OnOK();
        });
        inner.Add([](CMyDialog& dlg) {
            // "Default-Portrait" cannot change its orientation, nor can its copy.
            EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINTER_CONFIG_PORTRAIT)->IsWindowEnabled());
            EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_PRINTER_CONFIG_PLAIN));
            // Cancelling the properties drops the whole duplicate, so "Portrait Copy" must not be
            // among the definitions afterwards, although its name was accepted.
            dlg.OnCancel();
        });
        select(list, "Default-Portrait*");
        Click(list, IDC_CONFIG_OBJECTS_DUPLICATE);
        EXPECT_EQ(inner.GetDoneCount(), 2u);

        // A fresh queue for the second duplicate: again the name first, then the properties.
        CDialogSteps labels;
        labels.Add([](CMyDialog& name) {
            name.SetDlgItemText(IDC_GET_TEXT_EDIT, "Cage Cards");
            name.OnOK();
        });
        labels.Add([](CMyDialog& dlg) {
            EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINTER_CONFIG_LANDSCAPE)->IsWindowEnabled());
            EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_PRINTER_CONFIG_LABELS));
            EXPECT_EQ(Text(dlg, IDC_PRINTER_CONFIG_SHEETS), "Avery L7160");
            Click(dlg, IDC_PRINTER_CONFIG_LANDSCAPE);
            dlg.OnOK();
        });
        select(list, "Default-Labels*");
        Click(list, IDC_CONFIG_OBJECTS_DUPLICATE);
        EXPECT_EQ(labels.GetDoneCount(), 2u);
        Click(list, IDOK);
    });
    EXPECT_TRUE(printers->ShowListDialog(&doc.doc, nullptr, CString()));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    CString definition;
    EXPECT_FALSE(printers->m_definitions.Lookup("Portrait Copy", definition));
    ASSERT_TRUE(printers->m_definitions.Lookup("Cage Cards", definition));
    CPrinterConfig cards;
    ASSERT_TRUE(cards.LoadFromString(definition));
    EXPECT_EQ(cards.m_bLandscape, 1);
    EXPECT_EQ(cards.m_strLabelSheetType, "Avery L7160");
    // Looks up the original under its stored name: turning the copy to landscape must not reach
    // it.
    ASSERT_TRUE(printers->m_definitions.Lookup("Default-Labels", definition));
    CPrinterConfig fixed;
    ASSERT_TRUE(fixed.LoadFromString(definition));
    EXPECT_EQ(fixed.m_bLandscape, 0);  // untouched
}

// The list of printer/paper configurations shows its command buttons' captions whole ("&New" ...
// with the kind's noun), inside the window, and Update opens the properties of the selected
// configuration under its quoted name, with no blank in front.
TEST_F(PrinterConfigDlgTest, TheListsButtonsShowTheirCaptionsAndUpdateNamesTheConfiguration)
{
    CLabelDoc doc;
    auto* printers = new CPrinterConfigMapMgr;
    doc.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, printers);
    printers->CreateDefaults(0);
    // Stored directly, before the list opens, so that the list has a row to select that is not a
    // fixed configuration.
    printers->m_definitions.SetAt("Cage Cards", PdfConfig().SaveToString());
    CString caption;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& list) {
        // The picture is for looking at only; without the environment variable the test runs the
        // same.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            list.RenderToPng(CString(folder) + "/PrinterConfigurations.png");
        CRect client;
        list.GetClientRect(&client);
        for (int id : {IDC_CONFIG_OBJECTS_NEW, IDC_CONFIG_OBJECTS_DUPLICATE, IDC_CONFIG_OBJECTS_UPDATE,
                       IDC_CONFIG_OBJECTS_RENAME, IDC_CONFIG_OBJECTS_DELETE, IDOK, IDCANCEL}) {
            CWnd& button = *list.GetDlgItem(id);
            CString text;
            button.GetWindowText(text);
            // The '&' marks the access key and is not drawn, so measuring it would make the
            // caption too wide: "&New" shows as "New".
            text.Remove('&');
            CClientDC dc(&button);
            // A new DC starts with the system font; the width is only right in the font the button
            // draws with. The old font goes back before the DC is released.
            CFont* pOld = dc.SelectObject(button.GetFont());
            const int cx = dc.GetTextExtent(text).cx;
            dc.SelectObject(pOld);
            CRect r;
            button.GetWindowRect(&r);
            // GetWindowRect gives screen coordinates, while the client rectangle starts at 0;
            // converted, the two right edges can be compared.
            list.ScreenToClient(&r);
            EXPECT_LT(cx, r.Width()) << text.GetString();
            EXPECT_LE(r.right, client.right) << text.GetString();
        }
        CDialogSteps inner;
        inner.Add([&](CMyDialog& dlg) {
            dlg.GetWindowText(caption);
            // The title is all that is wanted, so the properties are left unchanged.
            dlg.OnCancel();
        });
        auto* pRows = static_cast<CMyListBox*>(list.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
        pRows->SetCurSel(pRows->FindStringExact(-1, "Cage Cards"));
        list.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pRows->m_hWnd));
        Click(list, IDC_CONFIG_OBJECTS_UPDATE);
        EXPECT_EQ(inner.GetDoneCount(), 1u);
        Click(list, IDCANCEL);
    });
    printers->ShowListDialog(&doc.doc, nullptr, CString());
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    // The whole title is compared, so a blank before the opening quote would fail here.
    EXPECT_EQ(caption, "'Cage Cards' Printer/Paper Configuration Properties");
}

}  // namespace
