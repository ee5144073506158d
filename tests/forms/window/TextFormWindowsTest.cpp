// Text forms in their windows: the form pane's view (the text made for the record, its page,
// copying), the properties dialog and the template wizard driven as a user would, and the
// print dialog printing to a PDF file that a PDF reader checks.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/gdi/Printing.h"
#include "platform/window/Clipboard.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"
#include "resources/toolkit/ids/TextPrintDialog.h"

#include "foundation/PrinterWarnings.h"

#include "database/RegDocSettings.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/print/TextPrintDlg.h"

#include "forms/TextForm.h"
#include "forms/TextFormTemplate.h"
#include "forms/window/FormServices.h"
#include "forms/window/TextFormDlgs.h"
#include "forms/window/TextFormPrintDlg.h"
#include "forms/window/TextFormView.h"
#include "print/PrinterConfig.h"
#include "print/PrinterData.h"

#include "tests/forms/support/TestForms.h"
#include "tests/forms/window/DrawnFormWnd.h"
#include "tests/print/PrintTestSupport.h"
#include "tests/support/window/RunWhenUp.h"
#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/controls/Pixels.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<CString> ToVector(const CStringArray& a)
{
    return std::vector<CString>(a.GetData(), a.GetData() + a.GetSize());
}

class TextFormWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallTextFormWindows();
        m_doc = std::make_unique<CFormsTestDoc>();
        // The database's printer/paper configurations, as a breeding database has them.
        auto* printers = new CPrinterConfigMapMgr;
        m_doc->doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, printers);
        printers->CreateDefaults(0);
        for (const char* name : {"Rex", "Bella", "Max"})
            m_entries.push_back(AddRecord(name));
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                                     nullptr, 0));
    }
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        CFormMapMgr::Factory(FORMTYPE_TEXT) = nullptr;
    }
    int AddRecord(const char* name)
    {
        CEnt* ent = m_doc->reg->NewEnt();
        const int entry = ent->GetEntryNo();
        ent->SetTextFieldVal(a_str_name, name);
        m_doc->reg->AddNewEnt(ent);
        return entry;
    }
    CReg& Reg() { return *m_doc->reg; }
    // Stores a text form of the register's own under the name.
    void AddForm(const CString& name, const CString& title, const CString& text, int maxLine = 80)
    {
        CTextForm form;
        form.m_data.m_strTitle = title;
        form.m_data.m_nMaxLineLength = maxLine;
        form.m_strText = text;
        Reg().GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.SetAt(name, form.SaveToString());
    }
    // A view in the frame showing the named form for the record; it goes with its window.
    CTextFormView* MakeView(const CString& name, int entry)
    {
        auto* view = new CTextFormView;
        EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &m_frame, 5));
        view->SetRecord(&Reg(), &Reg(), entry);
        view->ShowForm(name);
        CClientDC dc(&view->GetFormWnd());
        view->GetFormWnd().Layout(&dc);
        return view;
    }
    std::string PdfPath(const char* name) const { return std::string(std::getenv("TMPDIR")) + "/" + name; }
    // Jobs print on the PDF printer (the default one here), into the file.
    struct CPdfFile {
        explicit CPdfFile(const std::string& path)
        {
            std::remove(path.c_str());
            m_before = SetPdfOutputFileAsker([path](const CString&, CString& chosen) {
                chosen = path.c_str();
                return TRUE;
            });
        }
        ~CPdfFile() { SetPdfOutputFileAsker(m_before); }
        PdfOutputFileAsker m_before;
    };

    std::unique_ptr<CFormsTestDoc> m_doc;
    std::vector<int> m_entries;
    CWnd m_frame;
};

}  // namespace

TEST_F(TextFormWindowsTest, TheViewShowsTheTidiedTextForTheRecordAndCopiesItsLines)
{
    AddForm("Card", "Card of <Name>", "\r\n\r\n\r\nName: <Name>\r\n\r\n\r\n\r\nEnd\r\n");
    auto view = MakeView("Card", m_entries[0]);
    CTextFormWnd& wnd = view->GetFormWnd();
    ASSERT_TRUE(view->HasDisplayedRecord());
    ASSERT_EQ(wnd.m_strFormName, "Card");
    ASSERT_EQ(wnd.m_nEntry, m_entries[0]);
    ASSERT_TRUE(wnd.IsLaidOut());
    EXPECT_EQ(wnd.GetTitle(), "Card of Rex");
    EXPECT_EQ(ToVector(wnd.GetLines()), (std::vector<CString>{"Name: Rex", "", "End"}));
    // The page is at least 80 characters by 30 lines, whatever the text.
    EXPECT_GE(wnd.m_page.cx, 80 * int(wnd.m_tm.tmAveCharWidth));
    EXPECT_GE(wnd.m_page.cy, 30 * int(wnd.m_tm.tmHeight));
    EXPECT_EQ(wnd.GetPageColour(), RGB(255, 255, 255));
    // The view's status bar names the kind of form and the record, below the text.
    EXPECT_EQ(view->GetStatusBar().GetText(0), "Text");
    EXPECT_EQ(view->GetStatusText(), view->GetRecordText());
    EXPECT_FALSE(view->GetStatusText().IsEmpty());
    CRect bar, text;
    view->GetStatusBar().GetWindowRect(&bar);
    wnd.GetWindowRect(&text);
    EXPECT_GT(bar.Height(), 0);
    EXPECT_LE(text.bottom, bar.top);

    view->CopyToClipboard();
    CString copied;
    AfxGetClipboardText(copied);
    EXPECT_EQ(copied, "Name: Rex\r\n\r\nEnd");  // no title, no final line end

    // Another record: the text follows it.
    view->SetRecord(&Reg(), &Reg(), m_entries[2]);
    CClientDC dc(&wnd);
    wnd.Layout(&dc);
    EXPECT_EQ(wnd.GetLines()[0], "Name: Max");
    // A form that does not read leaves the window empty and the commands off.
    Reg().GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.SetAt("Card", "damaged");
    EXPECT_FALSE(wnd.Layout(&dc));
    EXPECT_FALSE(wnd.IsLaidOut());
    view->DestroyWindow();
}

// The page as the window paints it: white within its two-line edge, the title in navy above
// the body lines in the text's colour, nothing on a blank line or below the text.
TEST_F(TextFormWindowsTest, TheWindowPaintsTheTitleAndTheLinesOnThePage)
{
    AddForm("Card", "Card of <Name>", "Name: <Name>\r\n\r\nEnd");
    auto view = MakeView("Card", m_entries[0]);
    CTextFormWnd& wnd = view->GetFormWnd();
    ASSERT_TRUE(wnd.IsLaidOut());
    ASSERT_EQ(wnd.GetLines().GetSize(), 3);
    const CDrawnFormWnd drawn(wnd);
    EXPECT_EQ(drawn.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(drawn.GetPixel(2, 20), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(drawn.GetPixel(4, 20), GetSysColor(COLOR_3DFACE));
    const int left = wnd.m_margins.left, right = drawn.GetClient().right;
    auto band = [&](int top, int height) { return CRect(left, top, right, top + height); };
    int y = wnd.m_margins.top;
    const CRect title = band(y, wnd.m_titleExtent.cy);
    EXPECT_GT(drawn.Count(title, IsNavyInk), 0);
    EXPECT_EQ(drawn.Count(title, IsDarkInk), 0);
    y += wnd.m_titleExtent.cy + wnd.m_titleExtent.cy / 2;
    const bool inked[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        const CRect line = band(y, wnd.m_extents[i].cy);
        EXPECT_EQ(drawn.Count(line, IsDarkInk) > 0, inked[i]) << i;
        EXPECT_EQ(drawn.Count(line, IsNavyInk), 0) << i;
        y += wnd.m_extents[i].cy;
    }
    EXPECT_EQ(drawn.Count(CRect(left, y, right - 8, drawn.GetClient().bottom),
                          [](COLORREF c) { return c != RGB(255, 255, 255); }),
              0);
    view->DestroyWindow();
}

// While the document's display is suspended (a batch of changes under way) the window makes no
// text and paints an empty pane; the refresh that follows the lock lays the record out as it is then.
TEST_F(TextFormWindowsTest, TheWindowWaitsWhileTheDisplayIsSuspended)
{
    AddForm("Card", "", "Name: <Name>");
    auto view = MakeView("Card", m_entries[0]);
    CTextFormWnd& wnd = view->GetFormWnd();
    ASSERT_TRUE(wnd.IsLaidOut());
    auto inked = [&] {
        const CDrawnFormWnd drawn(wnd);
        return drawn.Count(drawn.GetClient(), IsDarkInk);
    };
    {
        CRegDocUpdateLock lock(&m_doc->doc);
        CEnt* ent = Reg().GetEnt(m_entries[0]);
        ent->SetTextFieldVal(a_str_name, "Half-renamed");
        wnd.Refresh();
        EXPECT_EQ(inked(), 0);
        EXPECT_FALSE(wnd.IsLaidOut());
        EXPECT_TRUE(wnd.m_bForceRefresh);  // remembered for the refresh after the lock
        EXPECT_EQ(wnd.GetLines().GetSize(), 0);
        EXPECT_FALSE(view->IsFormShown());
        ent->SetTextFieldVal(a_str_name, "Rexford");
    }
    view->SetRecord(&Reg(), &Reg(), m_entries[0]);
    EXPECT_GT(inked(), 0);
    ASSERT_TRUE(wnd.IsLaidOut());
    EXPECT_EQ(ToVector(wnd.GetLines()), (std::vector<CString>{"Name: Rexford"}));
    view->DestroyWindow();
}

// Drawn while the display is suspended, the window shows an empty pane; the release of the lock
// alone has it drawn again, the record laid out as it is then, with no refresh asked for.
TEST_F(TextFormWindowsTest, TheReleaseOfTheDisplayLockDrawsTheWindowAgain)
{
    AddForm("Card", "", "Name: <Name>");
    auto view = MakeView("Card", m_entries[0]);
    CTextFormWnd& wnd = view->GetFormWnd();
    m_frame.ShowWindow(SW_SHOW);
    AfxPumpFor(20);
    {
        CRegDocUpdateLock lock(&m_doc->doc);
        Reg().GetEnt(m_entries[0])->SetTextFieldVal(a_str_name, "Rexford");
        wnd.Refresh();
        AfxPumpFor(20);
        EXPECT_FALSE(wnd.IsLaidOut());
    }
    AfxPumpFor(20);
    ASSERT_TRUE(wnd.IsLaidOut());
    EXPECT_EQ(ToVector(wnd.GetLines()), (std::vector<CString>{"Name: Rexford"}));
    CRect client;
    wnd.GetClientRect(&client);
    const CShot shown(wnd, CShot::asShown), fresh(wnd);
    int differ = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            differ += shown.Pixel(x, y) != fresh.Pixel(x, y);
    EXPECT_EQ(differ, 0);
    view->DestroyWindow();
}

// A right click in the page brings up the text form's entries, then the record's menu; the
// chosen entry runs on the view.
TEST_F(TextFormWindowsTest, TheContextMenuOffersTheTextFormsCommandsAndTheRecordsMenu)
{
    AddForm("Card", "", "Name: <Name>");
    auto view = MakeView("Card", m_entries[0]);
    AfxSetClipboardText("");
    EXPECT_EQ(RightClickMenu(view->GetFormWnd(), "Copy To Clipboard"),
              (std::vector<CString>{"Print...", "Copy To Clipboard", "Save Form As...", "-", "Form Properties...", "-",
                                    "[" + view->GetRecordText() + "]"}));
    CString copied;
    AfxGetClipboardText(copied);
    EXPECT_EQ(copied, "Name: Rex");
    view->DestroyWindow();
}

TEST_F(TextFormWindowsTest, LongLinesWrapAtTheFormsLengthAndNotAtZero)
{
    CString words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    AddForm("Wrapped", "", words, 20);
    AddForm("Unwrapped", "", words, 0);
    auto view = MakeView("Wrapped", m_entries[0]);
    for (INT_PTR i = 0; i < view->GetFormWnd().GetLines().GetSize(); ++i)
        EXPECT_LE(view->GetFormWnd().GetLines()[i].GetLength(), 20);
    EXPECT_GT(view->GetFormWnd().GetLines().GetSize(), 5);
    view->DestroyWindow();
    auto unwrapped = MakeView("Unwrapped", m_entries[0]);
    EXPECT_EQ(unwrapped->GetFormWnd().GetLines().GetSize(), 1);
    unwrapped->DestroyWindow();
}

TEST_F(TextFormWindowsTest, TheFormViewIsTheFormPanesViewOfTextForms)
{
    const auto& viewClass = CUserFormsDlg::Services().formViewClass;
    ASSERT_TRUE(viewClass);
    EXPECT_EQ(viewClass(FORMTYPE_TEXT), RUNTIME_CLASS(CTextFormView));
    EXPECT_NE(viewClass(FORMTYPE_DOCUMENT), RUNTIME_CLASS(CTextFormView));
    EXPECT_TRUE(dynamic_cast<CTextFormMapMgr*>(Reg().GetUserFormMapMgr(FORMTYPE_TEXT)));
}

TEST_F(TextFormWindowsTest, ThePropertiesDialogEditsTitleTextAndLineLength)
{
    CTextForm form;
    form.m_data.m_strTitle = "Old";
    CDialogSteps steps({[](CWnd& d) {
        d.SetDlgItemText(IDC_TEXT_FORM_TITLE, "New <Name>");
        d.SetDlgItemText(IDC_TEXT_FORM_TEXT, "Line 1\r\nLine 2");
        d.SetDlgItemText(IDC_TEXT_FORM_MAX_LINE, "40");
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    ASSERT_TRUE(form.EditFormProperties(&m_frame, "Text Form Properties", &Reg(), TRUE, 0));
    EXPECT_EQ(form.m_data.m_strTitle, "New <Name>");
    EXPECT_EQ(form.m_strText, "Line 1\r\nLine 2");
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 40);

    // A length beyond 1024 is refused and the dialog stays open (then cancelled).
    CMessageBoxScript answers;
    CDialogSteps refused({[](CWnd& d) {
        d.SetDlgItemText(IDC_TEXT_FORM_MAX_LINE, "2000");
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_FALSE(form.EditFormProperties(&m_frame, "Text Form Properties", &Reg(), TRUE, 0));
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 40);
    EXPECT_EQ(answers.GetAsked().size(), 1u);
}

TEST_F(TextFormWindowsTest, TheWizardsTitleAndLengthReachTheNewForm)
{
    CTextFormTemplate tmpl(CTextFormTemplate::kBlankTemplateNumber, "Blank Text Form", "");
    std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), -1);
    CString caption;
    CDialogSteps steps({[&](CWnd& d) {
        d.GetWindowText(caption);
        d.SetDlgItemText(IDC_TEXT_FORM_TITLE, "Report for <Name>");
        d.SetDlgItemText(IDC_TEXT_FORM_MAX_LINE, "0");
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    ASSERT_TRUE(RunTemplateWizardFor(&m_frame, &Reg(), tmpl, TRUE, choice));
    EXPECT_NE(caption.Find("Wizard"), -1) << caption;
    CTextForm form;
    tmpl.CreateFormForView(0, &Reg(), form, *choice, CString());
    EXPECT_EQ(form.m_data.m_strTitle, "Report for <Name>");
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 0);
}

// A text template whose wizard is a sheet: its first page holds the same controls as the
// dialog, the sheet's choice makes the form, a refused length keeps the sheet open.
TEST_F(TextFormWindowsTest, TheWizardSheetsTemplatePageMakesTheForm)
{
    CTextFormTemplate tmpl(CTextFormTemplate::kBlankTemplateNumber, "Blank Text Form", "Notes");
    CTextFormTemplateSheet sheet(tmpl, TRUE, &m_frame);
    CScriptedSheetPage<CTextFormTemplatePage> page(&Reg(), tmpl, CString(), TRUE);
    sheet.AddTemplatePage(&page);
    EXPECT_EQ(sheet.GetTemplatePage(), &page);
    CMessageBoxScript answers;
    page.script = [&](CScriptedSheetPage<CTextFormTemplatePage>& p) {
        CString caption;
        sheet.GetWindowText(caption);
        EXPECT_NE(caption.Find("Wizard"), -1) << caption;
        EXPECT_EQ(p.Text(IDC_TEXT_FORM_TITLE), "Notes");
        EXPECT_EQ(p.Text(IDC_TEXT_FORM_MAX_LINE), "80");
        p.Type(IDC_TEXT_FORM_MAX_LINE, "2000");
        EXPECT_FALSE(p.UpdateData(TRUE));
        p.Type(IDC_TEXT_FORM_TITLE, "Litter of <Name>");
        p.Type(IDC_TEXT_FORM_MAX_LINE, "60");
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(answers.GetAsked().size(), 1u);  // the refused length
    std::unique_ptr<CFormTemplateData> choice = sheet.TakeChoice();
    ASSERT_NE(choice, nullptr);
    CTextForm form;
    tmpl.CreateFormForView(0, &Reg(), form, *choice, CString());
    EXPECT_EQ(form.m_data.m_strTitle, "Litter of <Name>");
    EXPECT_EQ(form.m_data.m_nMaxLineLength, 60);
    EXPECT_EQ(form.m_data.m_nFileKind, FILEKIND_TEXT);
}

TEST_F(TextFormWindowsTest, AFormForThreeRecordsPrintsThreePagesWithTheTitlesAsHeaders)
{
    AddForm("Card", "Card of <Name>", "Name: <Name>\r\nA second line");
    const std::string pdf = PdfPath("three.pdf");
    CPdfFile file(pdf);
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(Reg(), "Card", TRUE, definition));
    CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeAll, "Card", definition);
    CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Kept to look at when PEDIVAR_TEST_PICTURES names a folder.
    if (const char* keep = std::getenv("PEDIVAR_TEST_PICTURES"); keep && *keep)
        printtest::RunShell("cp '" + pdf + "' '" + keep + "/TextFormThreeRecords.pdf'");
    ASSERT_EQ(printtest::PdfPageCount(pdf), 3);
    std::vector<std::string> pages;
    for (int page = 1; page <= 3; ++page)
        pages.push_back(printtest::PdfPageText(pdf, page));
    for (const char* name : {"Rex", "Bella", "Max"}) {
        int found = 0;
        for (const std::string& text : pages)
            if (text.find(std::string("Card of ") + name) != std::string::npos) {
                ++found;
                EXPECT_NE(text.find(std::string("Name: ") + name), std::string::npos) << text;
                EXPECT_NE(text.find("A second line"), std::string::npos) << text;
            }
        EXPECT_EQ(found, 1) << name;
    }
    // The form went to the front of the recently used forms, the settings were kept.
    CStringArray recent;
    GetRecentTextForms(Reg(), recent);
    EXPECT_EQ(ToVector(recent), (std::vector<CString>{"Card"}));
    EXPECT_FALSE(m_doc->doc.GetSettings()->GetTextFormPrintData(Reg().GetRegNo()).IsEmpty());
}

// The printed page has the lines the window shows: blank lines tidied to one between
// paragraphs, none before the first or after the last.
TEST_F(TextFormWindowsTest, ThePrintedPageHasTheLinesTheWindowShows)
{
    AddForm("Card", "", "\r\n\r\n\r\nName: <Name>\r\n\r\n\r\n\r\nEnd\r\n\r\n\r\n");
    auto view = MakeView("Card", m_entries[0]);
    const std::vector<CString> shown = ToVector(view->GetFormWnd().GetLines());
    view->DestroyWindow();
    ASSERT_EQ(shown, (std::vector<CString>{"Name: Rex", "", "End"}));

    const std::string pdf = PdfPath("blank-lines.pdf");
    CPdfFile file(pdf);
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(Reg(), "Card", TRUE, definition));
    CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeSelected, "Card",
                          definition);
    CDialogSteps steps({[](CWnd& d) { d.SendMessage(WM_COMMAND, IDOK); }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(printtest::PdfPageCount(pdf), 1);
    // The lines from the first to the last of the text, as poppler sets them out by their
    // places on the page.
    const std::string page = printtest::PdfPageText(pdf, 1);
    const size_t first = page.find("Name: Rex"), last = page.find("End");
    ASSERT_NE(first, std::string::npos) << page;
    ASSERT_NE(last, std::string::npos) << page;
    std::vector<std::string> printed(1);
    for (char c : page.substr(first, last + 3 - first))
        if (c == '\n')
            printed.emplace_back();
        else
            printed.back() += c;
    EXPECT_EQ(printed, (std::vector<std::string>{"Name: Rex", "", "End"})) << page;
}

TEST_F(TextFormWindowsTest, TheTooLongQuestionIsAskedOnceAJobAndNoStopsIt)
{
    CString longLine;
    for (int i = 0; i < 60; ++i)
        longLine += "longword ";
    AddForm("Wide", "", longLine, 0);
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(Reg(), "Wide", TRUE, definition));
    const std::string pdf = PdfPath("wide.pdf");
    {
        CPdfFile file(pdf);
        CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeAll, "Wide",
                              definition);
        CMessageBoxScript answers({IDYES});
        // As the print button's drop-down does: the form, the printer, the job.
        ASSERT_TRUE(dlg.CheckFormData());
        ASSERT_TRUE(dlg.SetUpPrinter());
        EXPECT_TRUE(dlg.PrintForms());
        ASSERT_EQ(answers.GetAsked().size(), 1u);  // three records, one question
        EXPECT_NE(answers.GetAsked()[0].text.Find("too long for the available page width"), -1);
        EXPECT_NE(answers.GetAsked()[0].text.Find("\n\nDo you want to continue printing the form anyway?"), -1);
        EXPECT_EQ(printtest::PdfPageCount(pdf), 3);
    }
    {
        CPdfFile file(pdf);
        CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeAll, "Wide",
                              definition);
        CMessageBoxScript answers({IDNO});
        ASSERT_TRUE(dlg.CheckFormData());
        ASSERT_TRUE(dlg.SetUpPrinter());
        EXPECT_FALSE(dlg.PrintForms());
        EXPECT_EQ(answers.GetAsked().size(), 1u);
        // The stopped job leaves no file behind.
        EXPECT_FALSE(FileExists(pdf.c_str()));
    }
}

// A printer that cannot be set up warns each time, unless the program-wide switch keeps the
// printer warnings after the first one back.
TEST_F(TextFormWindowsTest, PrinterWarningsAfterTheFirstAreKeptBackWhenTheSwitchSaysSo)
{
    AddForm("Card", "", "Name: <Name>");
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(Reg(), "Card", TRUE, definition));
    for (const BOOL bFirstOnly : {FALSE, TRUE}) {
        ResetPrinterWarnings();
        SetPrinterWarningsFirstOnly(bFirstOnly);
        CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeAll, "Card",
                              definition);
        ASSERT_TRUE(dlg.CheckFormData());
        // The database has no label sheets, so the label configuration cannot be set up.
        dlg.m_settings.m_strPrinter = "Default-Labels";
        CMessageBoxScript answers;
        EXPECT_FALSE(dlg.SetUpPrinter());
        EXPECT_FALSE(dlg.SetUpPrinter());
        ASSERT_EQ(answers.GetAsked().size(), bFirstOnly ? 1u : 2u);
        EXPECT_NE(answers.GetAsked()[0].text.Find("printer 'Default-Labels' - invalid/unknown label sheet type"), -1)
            << answers.GetAsked()[0].text;
        EXPECT_TRUE(WasPrinterWarningShown());
    }
    ResetPrinterWarnings();
}

TEST_F(TextFormWindowsTest, AnUnreadableFormDoesNotOpenThePrintDialog)
{
    CMessageBoxScript answers;
    CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeSelected, "Broken",
                          "not a form");
    EXPECT_EQ(dlg.DoModal(), IDABORT);
    ASSERT_EQ(answers.GetAsked().size(), 1u);
    EXPECT_NE(answers.GetAsked()[0].text.Find("Invalid form data for 'Broken'"), -1);
}

TEST(TextPrintDlg, TheAskingKindAnswersYesOrNoAndEnterGivesTheDefault)
{
    struct Case {
        int flags;
        int clicked;  // 0: Enter
        int result;
    } cases[] = {
        {0, IDC_TEXT_PRINT_YES, IDYES},
        {0, IDC_TEXT_PRINT_NO, IDNO},
        {CTextPrintDlg::flagDefaultYes, 0, IDYES},
        {0, 0, IDNO},
    };
    for (const Case& c : cases) {
        CTextPrintDlg dlg(nullptr);
        dlg.SetDisplayFlags(c.flags);
        dlg.SetText("Go on?");
        CDialogSteps steps({[&](CWnd& d) { d.SendMessage(WM_COMMAND, c.clicked ? c.clicked : IDOK); }});
        EXPECT_EQ(dlg.DoModal(), c.result) << c.flags << " " << c.clicked;
    }
    EXPECT_EQ(CTextPrintDlg::ChooseTemplate(CTextPrintDlg::flagInform), UINT(IDD_TEXT_INFORM));
    EXPECT_EQ(CTextPrintDlg::ChooseTemplate(CTextPrintDlg::flagWide | CTextPrintDlg::flagHelp),
              UINT(IDD_TEXT_ASK_WIDE_HELP));
}

// Without a database there is nothing to print on: the dialog shows its text with neither the
// print options nor the Print button, and the button's command prints nothing.
TEST(TextPrintDlg, WithoutADatabaseTheDialogHasNoPrintButton)
{
    CTextPrintDlg dlg(nullptr);
    dlg.SetText("Gene notes");
    std::vector<bool> present;
    CDialogSteps steps({[&](CWnd& d) {
        d.SendMessage(CTextPrintJobBaseDlg::WM_SET_UP_PRINTER);
        for (int id : {int(IDC_TEXT_PRINT_PRINT), CTextPrintJobBaseDlg::kCopiesId, CTextPrintJobBaseDlg::kConfigId,
                       CTextPrintJobBaseDlg::kPrinterId})
            present.push_back(d.GetDlgItem(id) != nullptr);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT_PRINT_PRINT, BN_CLICKED));  // no print dialog comes up
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(present, std::vector<bool>(4, false));
    EXPECT_FALSE(dlg.Print());
}

TEST_F(TextFormWindowsTest, AnEmptyTextHasNothingToPrint)
{
    CTextPrintDlg dlg(&m_doc->doc, 0, &m_frame);
    BOOL enabled = TRUE;
    CDialogSteps steps({[&](CWnd& d) {
        d.SendMessage(CTextPrintJobBaseDlg::WM_SET_UP_PRINTER);  // the printer is ready
        enabled = d.GetDlgItem(IDC_TEXT_PRINT_PRINT)->IsWindowEnabled();
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT_PRINT_PRINT, BN_CLICKED));  // no print dialog comes up
        d.SendMessage(WM_COMMAND, IDOK);
    }});
    dlg.DoModal();
    EXPECT_FALSE(enabled);
}

TEST_F(TextFormWindowsTest, TheTextDialogPrintsItsTextOnTheDefaultConfiguration)
{
    struct Case {
        const char* title;  // null: the dialog's caption
        bool headerShown;
    } cases[] = {{nullptr, true}, {"", false}};
    for (const Case& c : cases) {
        const std::string pdf = PdfPath("text.pdf");
        CPdfFile file(pdf);
        CTextPrintDlg dlg(&m_doc->doc, 0, &m_frame);
        dlg.SetCaption("Gene Notes");
        dlg.SetText("First line of the notes\r\nSecond line");
        if (c.title)
            dlg.SetPrintTitle(c.title);
        CDialogSteps steps({[](CWnd& d) {
            d.SendMessage(CTextPrintJobBaseDlg::WM_SET_UP_PRINTER);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT_PRINT_PRINT, BN_CLICKED));
            d.SendMessage(WM_COMMAND, IDOK);
        }});
        dlg.DoModal();
        ASSERT_EQ(printtest::PdfPageCount(pdf), 1) << (c.title ? c.title : "caption");
        const std::string text = printtest::PdfPageText(pdf, 1);
        EXPECT_NE(text.find("First line of the notes"), std::string::npos) << text;
        EXPECT_NE(text.find("Second line"), std::string::npos) << text;
        EXPECT_EQ(text.find("Gene Notes") != std::string::npos, c.headerShown) << text;
    }
}

namespace {
// A job's services on a memory context: one endless body, and what the copy asked for.
class CRecordingTarget : public CTextPrintTarget {
public:
    CRecordingTarget() { m_dc.CreateCompatibleDC(nullptr); }
    CDC* GetPrinterDC() override { return &m_dc; }
    int GetCurrentY(BOOL* pNewLabel) override
    {
        if (pNewLabel)
            *pNewLabel = FALSE;
        if (m_y >= kBottom) {
            m_y = 0;
            ++m_nLabels;
            m_headers.push_back(m_strHeader);
        }
        return m_y;
    }
    void EnsureSpace(int) override {}
    void SetCurrentY(int y) override { m_y = y; }
    CRect GetBodyRect() const override { return CRect(0, 0, 1000000, kBottom); }
    BOOL IsStopped() const override { return FALSE; }
    void SetOutputTitle(LPCTSTR title) override { m_titles.push_back(title); }
    void SetHeaderLeftText(const CString& text) override { m_strHeader = text; }
    void SelectTextFont() override {}
    void RestoreTextFont() override {}

    static constexpr int kBottom = 1000000;
    CDC m_dc;
    int m_y = kBottom;
    int m_nLabels = 0;
    CString m_strHeader;
    std::vector<CString> m_headers, m_titles;
};
}  // namespace

TEST_F(TextFormWindowsTest, EveryRecordStartsALabelUnderItsTitleAndManyRecordsArePagedOut)
{
    AddForm("Card", "Card of <Name>", "<Name>");
    CString definition;
    ASSERT_TRUE(LookUpTextFormDefinition(Reg(), "Card", TRUE, definition));
    {
        CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeAll, "Card",
                              definition);
        ASSERT_TRUE(dlg.CheckFormData());
        CRecordingTarget target;
        ASSERT_TRUE(dlg.PrintCopy(target));
        EXPECT_EQ(target.m_nLabels, 3);
        EXPECT_EQ(target.m_headers, (std::vector<CString>{"Card of Rex", "Card of Bella", "Card of Max"}));
        EXPECT_EQ(target.m_titles, (std::vector<CString>{"_1", "_2", "_3"}));
        EXPECT_EQ(dlg.m_nTrims, 0);
    }
    {
        // One record: no output title.
        CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[1], CMultipleEntryScope::scopeSelected, "Card",
                              definition);
        ASSERT_TRUE(dlg.CheckFormData());
        CRecordingTarget target;
        ASSERT_TRUE(dlg.PrintCopy(target));
        EXPECT_EQ(target.m_headers, (std::vector<CString>{"Card of Bella"}));
        EXPECT_TRUE(target.m_titles.empty());
    }
    for (int i = 3; i < 250; ++i)
        AddRecord("More");
    CTextFormPrintDlg dlg(&m_frame, &Reg(), nullptr, m_entries[0], CMultipleEntryScope::scopeAll, "Card", definition);
    ASSERT_TRUE(dlg.CheckFormData());
    CRecordingTarget target;
    ASSERT_TRUE(dlg.PrintCopy(target));
    EXPECT_EQ(target.m_nLabels, 250);
    EXPECT_EQ(dlg.m_nTrims, 2);  // after the 101st and the 202nd
}

// Save Form As offers the form's own file kind and, when that is another kind, plain text
// beside it; the lines are written whichever the user picks.
TEST_F(TextFormWindowsTest, SaveFormAsOffersPlainTextBesideTheFormsKind)
{
    struct Case {
        int nFileKind;
        const char* pattern;  // of the first filter
        size_t nFilters;      // with "All files"
    } cases[] = {{FILEKIND_TEXT, "*.txt", 2}, {FILEKIND_CSV, "*.csv", 3}};
    for (const Case& c : cases) {
        CTextForm form;
        form.m_data.m_nFileKind = c.nFileKind;
        form.m_strText = "Name: <Name>";
        Reg().GetUserFormMapMgr(FORMTYPE_TEXT)->m_definitions.SetAt("Kinds", form.SaveToString());
        auto* view = MakeView("Kinds", m_entries[0]);
        const std::string path = PdfPath("kinds.txt");
        std::remove(path.c_str());
        std::vector<CString> filters;
        AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
            filters = d.GetFilters();
            if (filters.size() >= 2)
                d.SelectFilter(int(filters.size()) - 2);  // plain text
            d.SetFileName(path.c_str());
            d.Click(IDOK);
        });
        view->SaveAs();
        AfxSetDialogDriverHook(before);
        ASSERT_EQ(filters.size(), c.nFilters) << c.nFileKind;
        EXPECT_NE(filters[0].Find(c.pattern), -1) << filters[0];
        EXPECT_NE(filters[c.nFilters - 2].Find("*.txt"), -1) << filters[c.nFilters - 2];
        EXPECT_EQ(filters.back().Left(9), "All files");
        EXPECT_EQ(printtest::RunShell("cat '" + path + "'"), "Name: Rex\r\n");
        view->DestroyWindow();
    }
}

TEST_F(TextFormWindowsTest, TheViewSavesItsLinesAndPrintsARecentFormAtOnce)
{
    AddForm("Card", "Card of <Name>", "Name: <Name>\r\nSecond");
    auto* view = MakeView("Card", m_entries[1]);
    const std::string path = PdfPath("card.txt");
    std::remove(path.c_str());
    AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() == CDialogDriver::FileSave)
            d.SetFileName(path.c_str());
        d.Click(IDOK);
    });
    view->SaveAs();
    AfxSetDialogDriverHook(before);
    EXPECT_EQ(printtest::RunShell("cat '" + path + "'"), "Name: Bella\r\nSecond\r\n");
    // The path is offered again next time.
    EXPECT_EQ(m_doc->doc.GetSettings()->GetRegValue(Reg().GetRegNo(), 1), CString(path.c_str()));

    const std::string pdf = PdfPath("recent.pdf");
    {
        CPdfFile file(pdf);
        EXPECT_TRUE(view->PrintNow("Card"));
    }
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    EXPECT_NE(printtest::PdfPageText(pdf, 1).find("Card of Bella"), std::string::npos);
    CStringArray recent;
    GetRecentTextForms(Reg(), recent);
    EXPECT_EQ(ToVector(recent), (std::vector<CString>{"Card"}));

    CMessageBoxScript answers;
    EXPECT_FALSE(view->PrintNow("Nowhere"));
    ASSERT_EQ(answers.GetAsked().size(), 1u);
    EXPECT_NE(answers.GetAsked()[0].text.Find("Invalid form name 'Nowhere'"), -1);
    view->DestroyWindow();
}
