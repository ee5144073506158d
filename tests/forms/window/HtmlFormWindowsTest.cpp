// HTML forms in their windows: the HTML pedigree wizard driven as a user would (its resets and
// refusals), and a pedigree of animals whose names hold markup made with New Form, shown,
// copied, saved and previewed; the saved page is read by a real HTML5 parser.
#include "platform/base/MessageBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Shell.h"
#include "platform/window/WindowDC.h"

#include "resources/forms/ids/AncestorCharts.h"
#include "resources/forms/ids/FormsDialogs.h"
#include "resources/forms/ids/HtmlFormDialogs.h"
#include "resources/forms/ids/TextFormDialogs.h"

#include "database/RegDocSettings.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/MyDialog.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/window/FormServices.h"
#include "forms/window/HtmlFormTemplateDlgs.h"
#include "forms/window/HtmlFormView.h"
#include "typeset/StyleConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/forms/window/DrawnFormWnd.h"
#include "tests/print/PrintTestSupport.h"

#include "FormWindowFixture.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CString Text(CWnd& w, int nID)
{
    CString text;
    if (CWnd* pItem = w.GetDlgItem(nID))
        pItem->GetWindowText(text);
    return text;
}

void SetText(CWnd& w, int nID, const char* text)
{
    w.GetDlgItem(nID)->SetWindowText(text);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(nID, EN_CHANGE), LPARAM(w.GetDlgItem(nID)->GetSafeHwnd()));
}

void Click(CWnd& w, int nID)
{
    w.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), LPARAM(w.GetDlgItem(nID)->GetSafeHwnd()));
}

// The names a breeder might type, and some no breeder would.
const char* const kSire = "<script>alert('sire')</script>";
const char* const kDam = "Dam & \"Daughter\" [e,x] {b+}_1\\";
const char* const kPup = "O'Brien's <b>Pup</b> of Müllerhof";

// What the HTML5 parser makes of a page: its errors, script elements, the ancestors table's
// rows and the page's text, one item a line.
const char* const kParserScript = R"(
import sys, html5lib
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
with open(sys.argv[1], "rb") as f:
    doc = parser.parse(f)
for pos, code, data in parser.errors:
    print("error", code)
print("scripts", len(doc.findall(".//script")))
tables = doc.findall(".//table")
rows = [r for r in tables[-1].iter("tr")]
print("rows", len(rows))
print("text", "".join(doc.itertext()).replace("\n", " ").replace("\r", " "))
)";

std::string PythonWithHtml5lib()
{
    // Debian's package is for its own interpreter.
    return std::ifstream("/usr/bin/python3").good() ? "/usr/bin/python3" : "python3";
}

class HtmlFormWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallFormWindows();
        InstallHtmlFormWindows();
        // The record kinds' start-up is not this test's: the animals get the template here.
        static const bool registered = [] {
            RegisterHtmlPedigreeFormTemplates(GetAnimalEntConfig(), 2);
            return true;
        }();
        (void)registered;
        MakeEmptyDatabase(m_doc, m_host);
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500),
                                     nullptr, 0));
    }
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        CUserFormsDlg::Services() = CUserFormServices();
        CFormMapMgr::Factory(FORMTYPE_HTML) = nullptr;
    }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }
    CAncHtmlFormTemplate& Template()
    {
        return *dynamic_cast<CAncHtmlFormTemplate*>(Animals().GetConfig()->GetFormTemplate(FORMTYPE_HTML, 0));
    }
    std::string TempPath(const char* name) const { return std::string(std::getenv("TMPDIR")) + "/" + name; }

    CPvTestHost m_host;
    CPvDoc m_doc;
    CWnd m_frame;
};

}  // namespace

TEST_F(HtmlFormWindowsTest, WizardResetsWidthsAndStylesAndRefusesOtherUrlSchemes)
{
    CMessageBoxScript answers;
    BOOL resetAt7 = TRUE;
    CString widths, caption, secondStyle;
    DialogSteps steps({[&](CWnd& w) {
        w.GetWindowText(caption);
        auto& dlg = dynamic_cast<CAncHtmlFormTemplateDlg&>(w);
        SetText(w, IDC_GSS_GENERATIONS, "7");
        resetAt7 = w.GetDlgItem(IDC_ANC_HTML_RESET_WIDTHS)->IsWindowEnabled() ||
                   w.GetDlgItem(IDC_ANC_HTML_RESET_STYLES)->IsWindowEnabled();
        SetText(w, IDC_GSS_GENERATIONS, "6");
        Click(w, IDC_ANC_HTML_RESET_WIDTHS);
        for (int row = 0; row < 6; ++row)
            widths += Text(w, CGenSizesAndStylesCtrls::WidthId(row)) + " ";
        // Another overall style resets the styles, not the widths.
        auto* styles = static_cast<CComboBox*>(w.GetDlgItem(IDC_FORM_TEMPLATE_STYLE));
        styles->SetCurSel(1);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FORM_TEMPLATE_STYLE, CBN_SELCHANGE), LPARAM(styles->GetSafeHwnd()));
        secondStyle.Format("%d", dlg.GetOverallStyle());
        // A URL prefix that is not a web address nor relative keeps the dialog open.
        static_cast<CButton*>(w.GetDlgItem(IDC_ANC_HTML_USE_URL_PREFIX))->SetCheck(BST_CHECKED);
        Click(w, IDC_ANC_HTML_USE_URL_PREFIX);
        SetText(w, IDC_ANC_HTML_URL_PREFIX, "javascript:alert(1)//");
        w.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(w.IsWindowVisible());
        SetText(w, IDC_ANC_HTML_URL_PREFIX, "https://cavies.example/pictures/");
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunAncHtmlFormTemplateWizard(nullptr, &Animals(), Template(), TRUE, choice));
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_EQ(caption, "HTML Pedigree Wizard");
    EXPECT_FALSE(resetAt7);
    EXPECT_EQ(widths, "13 15 17 17 18 20 ");
    ASSERT_EQ(answers.GetAsked().size(), 1u);
    EXPECT_NE(answers.GetAsked()[0].text.Find("URL prefix"), -1);

    auto* pChoice = dynamic_cast<CAncHtmlFormTemplateChoice*>(choice.get());
    ASSERT_TRUE(pChoice);
    const CAncHtmlFormTemplateData& s = pChoice->m_settings;
    EXPECT_EQ(s.m_nGenerations, 6);
    EXPECT_EQ(s.m_widths[5].ToString(), "20");
    EXPECT_EQ(s.m_strUrlPrefix, "https://cavies.example/pictures/");
    CString chosenStyle;
    chosenStyle.Format("%d", pChoice->m_nStyle);
    EXPECT_EQ(chosenStyle, secondStyle);
    CStyleSpec expected;
    InitStyleConfigForKind(2, pChoice->m_nStyle, expected);
    EXPECT_EQ(s.m_headingStyle, expected);
    // The template's own settings are the next run's start.
    EXPECT_EQ(Template().m_htmlData.m_nGenerations, 3);
}

TEST_F(HtmlFormWindowsTest, NewFormMakesAPedigreeThatIsShownSavedAndPreviewedAsText)
{
    const int sire = AddTestAnimal(m_doc, kSire, 1);
    const int dam = AddTestAnimal(m_doc, kDam, 0);
    const int pup = AddTestAnimal(m_doc, kPup, 2, sire, dam);

    // New Form: an HTML form named by the user, from the pedigree template's wizard.
    CUserFormsDlg forms(&Animals());
    forms.CopyFromReg();
    DialogSteps steps({[&](CWnd& w) {
                           auto& sheet = dynamic_cast<CPropertySheet&>(w);
                           CWnd& page = *sheet.GetActivePage();
                           static_cast<CButton*>(page.GetDlgItem(IDC_NEW_FORM_HTML))->SetCheck(BST_CHECKED);
                           static_cast<CButton*>(page.GetDlgItem(IDC_NEW_FORM_DOCUMENT))->SetCheck(BST_UNCHECKED);
                           static_cast<CButton*>(page.GetDlgItem(IDC_NEW_FORM_TEXT))->SetCheck(BST_UNCHECKED);
                           page.GetDlgItem(IDC_NEW_FORM_NAME)->SetWindowText("Web Pedigree");
                           sheet.PressButton(PSBTN_NEXT);
                           sheet.PressButton(PSBTN_FINISH);
                       },
                       [&](CWnd& w) { w.SendMessage(WM_COMMAND, IDOK); }});
    int kind = -1;
    CString name;
    ASSERT_TRUE(forms.RunNewFormWizard(nullptr, kind, name));
    EXPECT_EQ(steps.Done(), 2u);
    EXPECT_EQ(kind, FORMTYPE_HTML);
    CString definition;
    ASSERT_TRUE(forms.m_definitions[FORMTYPE_HTML].Lookup(name, definition));
    Animals().GetUserFormMapMgr(FORMTYPE_HTML)->m_definitions.SetAt(name, definition);

    auto* view = new CHtmlFormView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_frame, 5));
    view->SetRecord(&Animals(), &Animals(), pup);
    view->ShowForm(name);
    {
        CClientDC dc(&view->GetFormWnd());
        ASSERT_TRUE(view->GetFormWnd().Layout(&dc));
    }
    const CStringArray& lines = view->GetFormWnd().GetLines();
    ASSERT_GT(lines.GetSize(), 1);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (lines[i].Find(' ') >= 0 && lines[i].GetLength() > kHtmlFormLineLength)
            ADD_FAILURE() << "not wrapped: " << lines[i].GetString();

    // Copy puts the lines joined, without a line break at the end.
    view->CopyToClipboard();
    CString copied;
    ASSERT_TRUE(AfxGetClipboardText(copied));
    EXPECT_EQ(copied, view->GetFormWnd().GetText());
    EXPECT_NE(copied.Right(2), "\r\n");

    // Save Form As writes the page where the user says and remembers the place.
    const std::string saved = TempPath("pedigree.html");
    std::remove(saved.c_str());
    AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
        if (d.GetKind() == CDialogDriver::FileSave)
            d.SetFileName(saved.c_str());
        d.Click(IDOK);
    });
    view->SaveAs();
    AfxSetDialogDriverHook(before);
    EXPECT_EQ(m_doc.GetSettings()->GetRegValue(Animals().GetRegNo(), CHtmlFormView::kSaveAsPathSetting),
              CString(saved.c_str()));

    // The preview writes its file and hands it to the desktop's opener.
    std::vector<CString> opened;
    AfxLaunchHook launch = AfxSetLaunchHook([&](const std::vector<CString>& argv) {
        opened = argv;
        return TRUE;
    });
    view->Preview();
    AfxSetLaunchHook(launch);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), CHtmlFormView::GetPreviewPath());
    EXPECT_EQ(
        printtest::RunShell("cmp -s '" + saved + "' '" + std::string(opened.back().GetString()) + "' && echo same"),
        "same\n");

    // A real HTML5 parser: no parse error (the page starts with its doctype), no script, the
    // names as text, a label row and 2^3 rows of ancestors.
    const std::string script = TempPath("parse.py");
    std::ofstream(script) << kParserScript;
    const std::string parsed = printtest::RunShell(PythonWithHtml5lib() + " '" + script + "' '" + saved + "' 2>&1");
    EXPECT_EQ(parsed.find("error "), std::string::npos) << parsed;
    EXPECT_EQ(copied.Left(16), "<!DOCTYPE html>\r");
    EXPECT_NE(parsed.find("scripts 0\n"), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("rows 9\n"), std::string::npos) << parsed;
    for (const char* shown : {kSire, kDam, kPup})
        EXPECT_NE(parsed.find(shown), std::string::npos) << shown << "\n" << parsed;
    view->DestroyWindow();
}

TEST_F(HtmlFormWindowsTest, TheViewFollowsTheRecordAndAFormThatDoesNotReadLeavesItEmpty)
{
    const int rex = AddTestAnimal(m_doc, "Rex", 1);
    const int bella = AddTestAnimal(m_doc, "Bella", 0);
    CHtmlForm form;
    form.m_strHtml = "\\<p><Name>\\</p>";
    Animals().GetUserFormMapMgr(FORMTYPE_HTML)->m_definitions.SetAt("Names", form.SaveToString());
    CHtmlForm empty;
    Animals().GetUserFormMapMgr(FORMTYPE_HTML)->m_definitions.SetAt("Empty", empty.SaveToString());

    auto* view = new CHtmlFormView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_frame, 5));
    view->SetRecord(&Animals(), &Animals(), rex);
    view->ShowForm("Names");
    CHtmlFormWnd& wnd = view->GetFormWnd();
    CClientDC dc(&wnd);
    ASSERT_TRUE(wnd.Layout(&dc));
    ASSERT_EQ(wnd.GetLines().GetSize(), 1);
    EXPECT_EQ(wnd.GetLines()[0], "<p>Rex</p>");
    EXPECT_EQ(wnd.GetPageColour(), RGB(255, 255, 255));
    {
        // The line in the text's colour on the white page within its edge; no title.
        const CDrawnFormWnd drawn(wnd);
        EXPECT_EQ(drawn.GetPixel(0, 0), RGB(255, 255, 255));
        EXPECT_EQ(drawn.GetPixel(2, 20), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(drawn.GetPixel(4, 20), GetSysColor(COLOR_3DFACE));
        const int top = wnd.m_margins.top, bottom = top + wnd.m_extents[0].cy;
        const CRect client = drawn.GetClient();
        EXPECT_GT(drawn.Count(CRect(wnd.m_margins.left, top, client.right, bottom), IsDarkInk), 0);
        EXPECT_EQ(drawn.Count(client, IsNavyInk), 0);
        EXPECT_EQ(drawn.Count(CRect(wnd.m_margins.left, bottom, client.right - 8, client.bottom),
                              [](COLORREF c) { return c != RGB(255, 255, 255); }),
                  0);
    }
    auto enabled = [&](UINT id) {
        CCmdUIState ui;
        ui.m_nID = id;
        view->OnCmdMsg(id, int(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        return ui.m_bEnabled;
    };
    EXPECT_TRUE(enabled(ID_HTML_FORM_PREVIEW));

    // A right click in the page: the HTML form's entries, then the record's menu.
    AfxSetClipboardText("");
    EXPECT_EQ(RightClickMenu(wnd, "&Copy To Clipboard"),
              (std::vector<CString>{"&Copy To Clipboard", "&Save Form As...", "&HTML Preview...", "-",
                                    "[" + view->GetRecordText() + "]"}));
    CString copied;
    AfxGetClipboardText(copied);
    EXPECT_EQ(copied, "<p>Rex</p>");

    // Another record: the lines follow it.
    view->SetRecord(&Animals(), &Animals(), bella);
    EXPECT_FALSE(wnd.IsLaidOut());
    ASSERT_TRUE(wnd.Layout(&dc));
    EXPECT_EQ(wnd.GetLines()[0], "<p>Bella</p>");

    // An empty page still has room for 80 characters by 30 lines.
    view->ShowForm("Empty");
    ASSERT_TRUE(wnd.Layout(&dc));
    EXPECT_GE(wnd.m_page.cx, 80 * int(wnd.m_tm.tmAveCharWidth));
    EXPECT_GE(wnd.m_page.cy, 30 * int(wnd.m_tm.tmHeight));

    // A form that does not read, or a name of none, leaves the window empty and the commands off.
    Animals().GetUserFormMapMgr(FORMTYPE_HTML)->m_definitions.SetAt("Names", "damaged");
    view->ShowForm("Names");
    EXPECT_FALSE(wnd.Layout(&dc));
    EXPECT_FALSE(wnd.IsLaidOut());
    EXPECT_FALSE(enabled(ID_HTML_FORM_PREVIEW));
    EXPECT_FALSE(enabled(ID_TEXT_FORM_COPY));
    view->ShowForm("Nowhere");
    EXPECT_FALSE(wnd.Layout(&dc));
    view->DestroyWindow();
}

TEST_F(HtmlFormWindowsTest, PlainHtmlTemplateWizardOffersItsStyleAlone)
{
    CHtmlFormTemplate plain(60, "Web Page");
    CString caption;
    BOOL styleEnabled = TRUE;
    DialogSteps steps({[&](CWnd& w) {
        w.GetWindowText(caption);
        styleEnabled = w.GetDlgItem(IDC_FORM_TEMPLATE_STYLE)->IsWindowEnabled();
        w.SendMessage(WM_COMMAND, IDOK);
    }});
    std::unique_ptr<CFormTemplateData> choice;
    ASSERT_TRUE(RunTemplateWizardFor(nullptr, &Animals(), plain, FALSE, choice));
    EXPECT_EQ(steps.Done(), 1u);
    EXPECT_EQ(caption, "HTML Template Wizard");
    // The animals register no styles of this template.
    EXPECT_FALSE(styleEnabled);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->m_strLayout, "Fixed");
}
