// The database's Import > Text Pedigree command in the running program: it opens "Import Text
// Pedigree" with the animals shown in the main window; cancelled, it changes nothing; a pedigree
// imported ends on its report and its subject in the main window.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/exchange/ids/TextPedigreeDialogs.h"

#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "breeding/document/window/PvDocument.h"
#include "exchange/window/ImportLegalWarning.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class TextPedigreeImportCmdTest : public StartupTest {};

}  // namespace

TEST_F(TextPedigreeImportCmdTest, TheMenuCommandOpensTheImportDialog)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "textped.vdb");
    MakeDatabaseFile(path);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start({path, "-disablecheck"}));
    }
    AfxPumpFor(20);  // the start's own showing of the list last used
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    CReg& animals = *doc.GetReg(breg_animals);
    const int before = animals.GetEntCount();
    ASSERT_TRUE(doc.ActivateRegView(breg_contacts));

    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CMessageBoxScript script;
    CDialogSteps steps;
    CString caption;
    int nShown = -1;
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(caption);
        nShown = doc.GetActiveRegNo();
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PVDOC_IMPORT_TEXT_PEDIGREE);
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_EQ(caption, "Import Text Pedigree");
    // The main window shows the animals as soon as the dialog is up, and still when it is cancelled.
    EXPECT_EQ(nShown, breg_animals);
    EXPECT_EQ(doc.GetActiveRegNo(), breg_animals);
    EXPECT_TRUE(script.GetAsked().empty());  // no "not available"
    EXPECT_EQ(animals.GetEntCount(), before);
}

namespace {

// A pedigree as the text pedigree form prints it, its lines wider than the box that verifies it.
const char kPedigree[] = "Pedigree Of Bramblewick Bracken Junior of the Lower Meadow Farm\r\n"
                         "\r\n"
                         "Sex:           Boar\r\n"
                         "\r\n"
                         "          +-- Bramblewick Bracken Senior of the Long Meadow Farm and Orchard, , , \r\n"
                         "   +-- Bramblewick Bracken, , , \r\n"
                         "   |      +-- Sorrel Dam of Bramblewick and the Old Mill Stud Beyond the River, , , \r\n"
                         " +-- Bramblewick Bracken Junior of the Lower Meadow Farm, Boar, , , \r\n"
                         "   |      +-- Thistledown Rowan the Second of the Highland Ridge Stud, , , \r\n"
                         "   +-- Thistledown Clover, , , \r\n"
                         "          +-- Thistledown Heather of the Old Orchard Stud by the Lake, , , \r\n";

int FindAnimal(CReg& animals, const char* name)
{
    for (int e = animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = animals.m_allocMap.FindNextEnt(e + 1))
        if (animals.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
            return e;
    return ENTRY_NONE;
}

// The picture of a window, for comparing two looks of it.
std::vector<COLORREF> Picture(CWnd& wnd)
{
    std::vector<COLORREF> pixels;
    const HBITMAP hBitmap = wnd.RenderToBitmap();
    if (!hBitmap)
        return pixels;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc.m_hDC, hBitmap);
    CRect rc;
    wnd.GetClientRect(&rc);
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            pixels.push_back(dc.GetPixel(x, y));
    SelectObject(dc.m_hDC, old);
    DeleteObject(hBitmap);
    return pixels;
}

}  // namespace

// Database > Import > Text Pedigree of a pedigree on the clipboard, two of whose ancestors are in
// the database already: "Verify Pedigree" opens at the start of its first line, nothing selected;
// once the pedigree is in, the report says what came in and names the ancestors found in the
// database, the one the pedigree gave its parents with them, and the main window shows the
// subject in the animals' list (it showed the contacts, and an ancestor among the animals).
TEST_F(TextPedigreeImportCmdTest, TheImportEndsOnItsReportAndTheSubjectShownInTheMainWindow)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "textped-end.vdb");
    MakeDatabaseFile(path);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start({path, "-disablecheck"}));
    }
    AfxPumpFor(20);
    CPvDocument& document = *GetOpenPvDocument();
    CPvDoc& doc = document.GetPvDoc();
    CReg& animals = *doc.GetReg(breg_animals);
    const int bracken = AddTestAnimal(doc, "Bramblewick Bracken", 1);
    const int heather = AddTestAnimal(doc, "Thistledown Heather of the Old Orchard Stud by the Lake", 0);
    for (const int e : {bracken, heather}) {
        CRegDocBatch batch(&doc);
        CEnt* pEdit = animals.BeginEditEnt(e);
        ASSERT_NE(pEdit, nullptr);
        pEdit->SetBOOLFieldVal(a_flag_entire, TRUE);  // entire, as the pedigree's boars and sows are
        animals.StoreEditedEnt(pEdit);
        batch.Commit();
    }
    ASSERT_TRUE(doc.GotoEnt(&animals, nullptr, bracken));
    ASSERT_TRUE(doc.ActivateRegView(breg_contacts));
    ASSERT_TRUE(AfxSetClipboardText(kPedigree));

    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CDialogSteps steps;
    int nSelStart = -1, nSelEnd = -1, nFirstLine = -1;
    bool bAtTheStart = false;
    steps.Add([&](CMyDialog& d) {  // as it opens: the clipboard, decoded automatically
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_IMPORT_CLIPBOARD));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    steps.Add([&](CMyDialog& verify) {
        auto* pText = static_cast<CEdit*>(verify.GetDlgItem(IDC_TEXTPED_VERIFY_TEXT));
        AfxPumpFor(20);
        if (const char* png = getenv("PEDIVAR_DIALOG_PNG"))
            verify.RenderToPng(png);
        pText->GetSel(nSelStart, nSelEnd);
        nFirstLine = pText->GetFirstVisibleLine();
        // As opened, the box looks as it does scrolled to its first line and column.
        const std::vector<COLORREF> opened = Picture(*pText);
        pText->LineScroll(-10000, -10000);
        AfxPumpFor(20);
        bAtTheStart = !opened.empty() && Picture(*pText) == opened;
        AfxSimulateClick(::GetDlgItem(verify.m_hWnd, IDOK));  // Continue
    });
    CMessageBoxScript boxes;
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PVDOC_IMPORT_TEXT_PEDIGREE);
    AfxPumpFor(20);
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    EXPECT_TRUE(bAtTheStart);
    EXPECT_EQ(nFirstLine, 0);
    EXPECT_EQ(nSelStart, 0);
    EXPECT_EQ(nSelEnd, 0);

    const int subject = FindAnimal(animals, "Bramblewick Bracken Junior of the Lower Meadow Farm");
    ASSERT_NE(subject, ENTRY_NONE);
    EXPECT_EQ(animals.GetEntCount(), 7);
    EXPECT_EQ(animals.GetEnt(bracken)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE),
              FindAnimal(animals, "Bramblewick Bracken Senior of the Long Meadow Farm and Orchard"));
    EXPECT_EQ(animals.GetEnt(subject)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), bracken);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    const CString report = boxes.GetAsked()[0].text;
    EXPECT_NE(report.Find("7 records read, 5 records added, 1 record updated, 1 record skipped"), -1)
        << report.GetString();
    EXPECT_NE(report.Find(ExpandTerms(
                  "the clipboard: The ~animal~ \"Bramblewick Bracken\" already in the database was "
                  "updated from the pedigree: its " +
                  animals.DescribeFieldList(CFieldArray(a_refanimal_father, a_refanimal_mother, 0)) + " changed.")),
              -1)
        << report.GetString();
    EXPECT_NE(report.Find(ExpandTerms("the clipboard: The ~animal~ \"Thistledown Heather of the Old Orchard Stud by "
                                      "the Lake\" was in the database already as the pedigree gives it.")),
              -1)
        << report.GetString();
    EXPECT_EQ(doc.GetActiveRegNo(), breg_animals);
    EXPECT_EQ(document.GetRecordViews().GetCurrentRecord(breg_animals), subject);
}
