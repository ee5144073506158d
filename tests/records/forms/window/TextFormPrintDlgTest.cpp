// Form > Print... for a text form shown in the form pane of a new database with the sample
// records, as a user meets the dialog: it starts at the displayed record, as the document forms'
// print does, shows the printer/paper configuration it prints with in its box, prints that one
// record's page, and Escape closes it however its boxes were used.
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/forms/ids/TextFormDialogs.h"
#include "resources/registers/ids/BulkChangeDialogs.h"

#include "forms/window/TextFormPrintDlg.h"

#include "SampleForms.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class TextFormPrintDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleforms::InstallOnce(); }

    // Form > Print... for the record's text form in the form pane; the dialog is worked by the
    // step once it is up.
    void PrintFromPane(int entry, const std::function<void(CTextFormPrintDlg&)>& step)
    {
        CReg& animals = m_db.Reg(breg_animals);
        SetCurrentFormName(animals, FORMTYPE_TEXT, kForm);
        auto* pView = new CTextFormView;
        ASSERT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &m_db.Frame(), 1));
        pView->SetRecord(&animals, &animals, entry);
        pView->ShowForm(kForm);
        {
            CClientDC dc(&pView->GetFormWnd());
            ASSERT_TRUE(pView->GetFormWnd().Layout(&dc));
        }
        int shown = 0;
        const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
            auto* pDlg = dynamic_cast<CTextFormPrintDlg*>(&w);
            ASSERT_NE(pDlg, nullptr);
            ++shown;
            step(*pDlg);
            if (pDlg->GetSafeHwnd() && pDlg->ContinueModal())
                pDlg->EndDialog(IDCANCEL);
        });
        pView->OnCmdMsg(ID_FORM_PRINT, CN_COMMAND, nullptr, nullptr);
        SetMyDialogInitHook(before);
        pView->DestroyWindow();
        EXPECT_EQ(shown, 1);
    }

    static constexpr const char* kForm = "Record Details - Health";
    sampleforms::CSampleDatabase m_db;
};

}  // namespace

TEST_F(TextFormPrintDlgTest, PrintStartsAtTheDisplayedRecordWithItsPrinterShown)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CReg& animals = m_db.Reg(breg_animals);
    const int entry = m_db.FindRecord(breg_animals, {"<Name>", "<VaccinationSummary>"});
    ASSERT_NE(entry, ENTRY_NONE);
    const std::string pdf = printtest::TempPath("TextFormOneRecord.pdf");
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    PrintFromPane(entry, [&](CTextFormPrintDlg& dlg) {
        auto* pScope = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_MULTIPLE_ENTRY_SCOPE));
        ASSERT_NE(pScope, nullptr);
        EXPECT_EQ(int(pScope->GetItemData(pScope->GetCurSel())), int(CMultipleEntryScope::scopeSelected));
        // The configuration named in the box, the one the printer lines below it describe.
        auto* pConfig = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_TEXT_FORM_PRINT_CONFIG));
        ASSERT_NE(pConfig, nullptr);
        EXPECT_EQ(pConfig->GetCount(), m_db.Doc().GetPrinterConfigMapMgr()->m_definitions.GetCount());
        EXPECT_EQ(dlg.m_configCtrls.GetSelectedName(), "Default-Portrait");
        CString printer;
        dlg.GetDlgItemText(IDC_TEXT_FORM_PRINT_PRINTER, printer);
        EXPECT_FALSE(printer.IsEmpty());
        dlg.SendMessage(WM_COMMAND, IDOK);
    });
    SetPdfOutputFileAsker(previous);
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "TextFormOneRecord.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    const std::string page = printtest::Flat(printtest::PdfPageText(pdf, 1));
    EXPECT_TRUE(sampleforms::Shows(page, animals.ExpandFieldTokens(entry, "<Name>").GetString())) << page;
}

TEST_F(TextFormPrintDlgTest, EscapeClosesItAfterItsScopeBoxWasUsed)
{
    const int entry = m_db.FindRecord(breg_animals, {"<Name>"});
    ASSERT_NE(entry, ENTRY_NONE);
    // The box used by the keyboard; its list dropped down with the mouse and a choice made in
    // it with the keyboard, or the list closed again with the mouse.
    const std::function<void(CComboBox&)> uses[] = {
        [](CComboBox& box) { AfxSimulateKey(box.GetSafeHwnd(), VK_DOWN); },
        [](CComboBox& box) {
            AfxSimulateClick(box.GetSafeHwnd());
            AfxPumpFor(20);
            AfxSimulateKey(box.GetSafeHwnd(), VK_DOWN);
            AfxSimulateKey(box.GetSafeHwnd(), VK_RETURN);
        },
        [](CComboBox& box) {
            AfxSimulateClick(box.GetSafeHwnd());
            // A release soon after the press that opened the list leaves it open.
            AfxPumpFor(GetDoubleClickTime() + 100);
            AfxSimulateClick(box.GetSafeHwnd());
        },
    };
    for (const auto& use : uses)
        for (int id : {IDC_MULTIPLE_ENTRY_SCOPE, IDC_TEXT_FORM_PRINT_CONFIG}) {
            bool closed = false;
            PrintFromPane(entry, [&](CTextFormPrintDlg& dlg) {
                auto* pScope = static_cast<CComboBox*>(dlg.GetDlgItem(id));
                ASSERT_NE(pScope, nullptr);
                pScope->SetFocus();
                use(*pScope);
                AfxPumpFor(20);
                ASSERT_FALSE(pScope->GetDroppedState());
                CWnd* pFocus = CWnd::GetFocus();
                AfxSimulateKey(pFocus ? pFocus->GetSafeHwnd() : dlg.GetSafeHwnd(), VK_ESCAPE);
                AfxPumpFor(20);
                closed = !dlg.GetSafeHwnd() || !dlg.ContinueModal();
            });
            EXPECT_TRUE(closed) << id;
        }
}

// A key pressed in a box's open list, as the keyboard gives it, is the list's: Escape closes the
// list and leaves the dialog open, Return takes the entry moved to without printing; Escape then
// closes the dialog.
TEST_F(TextFormPrintDlgTest, AKeyInAnOpenListOfItsBoxesIsTheListsAlone)
{
    const int entry = m_db.FindRecord(breg_animals, {"<Name>"});
    ASSERT_NE(entry, ENTRY_NONE);
    const struct {
        int nBox;
        UINT nKey;
        bool bMoved;  // the box shows the entry after the one it showed
    } cases[] = {
        {IDC_MULTIPLE_ENTRY_SCOPE, VK_ESCAPE, false},
        {IDC_MULTIPLE_ENTRY_SCOPE, VK_RETURN, true},
        {IDC_TEXT_FORM_PRINT_CONFIG, VK_ESCAPE, false},
    };
    int asked = 0;
    const PdfOutputFileAsker previous = SetPdfOutputFileAsker([&](const CString&, CString&) {
        ++asked;
        return FALSE;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nBox << " " << c.nKey);
        bool closed = false;
        PrintFromPane(entry, [&](CTextFormPrintDlg& dlg) {
            auto* pBox = static_cast<CComboBox*>(dlg.GetDlgItem(c.nBox));
            ASSERT_NE(pBox, nullptr);
            dlg.ShowWindow(SW_SHOW);
            AfxPumpFor(20);
            const int before = pBox->GetCurSel();
            ASSERT_LT(before + 1, pBox->GetCount());
            AfxSimulateClick(pBox->GetSafeHwnd());
            AfxPumpFor(20);
            ASSERT_TRUE(pBox->GetDroppedState());
            AfxSimulateSystemKey(VK_DOWN);
            AfxSimulateSystemKey(c.nKey);
            AfxPumpFor(20);
            ASSERT_TRUE(dlg.GetSafeHwnd() && dlg.ContinueModal());
            EXPECT_FALSE(pBox->GetDroppedState());
            EXPECT_EQ(pBox->GetCurSel(), c.bMoved ? before + 1 : before);
            AfxSimulateSystemKey(VK_ESCAPE);
            AfxPumpFor(20);
            closed = !dlg.GetSafeHwnd() || !dlg.ContinueModal();
        });
        EXPECT_TRUE(closed);
    }
    SetPdfOutputFileAsker(previous);
    EXPECT_EQ(asked, 0);
}
