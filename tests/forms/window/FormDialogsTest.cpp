// The print dialog base of forms: the date <PrintDate> shows lives as long as the dialog, and is
// picked beside its edit from a calendar.
#include "platform/base/FileSystem.h"
#include "platform/base/Settings.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/GlobalFieldCodes.h"

#include "database/RegIndex.h"

#include "ui/DateButton.h"
#include "ui/MyDialog.h"
#include "ui/controls/MyToolTipCtrl.h"

#include "forms/DocForm.h"
#include "forms/window/DocFormChooserPrintDlg.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormDialogs.h"
#include "forms/window/FormServices.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include "FormWindowFixture.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Both tests follow one print date shared by the whole program, set and read through SetPrintDate
// and GetPrintDate, over the life of a print dialog. A dialog takes up the date already set, or
// today when there is none, and the date is empty again once the dialog is destroyed. The second
// test runs two kinds of document print dialog with DoModal while a scripted step works their
// controls; the step copies what it finds into locals, which are checked after DoModal returns.
// Since the date outlives a test, each test sets it before building a dialog.
TEST(FormPrintDlg, ThePrintDateIsTodayWhileTheDialogLivesThenStars)
{
    CStringArray none;
    // An empty date is the state without a dialog, in which the field code gives "***". Setting it
    // here keeps a date left by an earlier test from becoming this dialog's starting date.
    SetPrintDate(CDateYMD());
    EXPECT_EQ(GetGlobalFieldCodeValue("PrintDate", none, FALSE), "***");
    {
        auto dlg = std::make_unique<CFormPrintDlg>(0, nullptr, nullptr, 0, 0, "~Animal~ Card", "definition");
        EXPECT_EQ(GetPrintDate(), CDateYMD::Today());
        EXPECT_EQ(dlg->m_printDate, CDateYMD::Today());
        EXPECT_EQ(dlg->m_nCopies, 1);
        EXPECT_EQ(dlg->m_strFormDefinition, "definition");
        EXPECT_EQ(dlg->m_strFormName.Find('~'), -1);  // the terms are expanded
        EXPECT_NE(GetGlobalFieldCodeValue("PrintDate", none, FALSE), "***");
    }
    // The dialog was destroyed at the brace above, and that emptied the date.
    EXPECT_TRUE(GetPrintDate().IsEmpty());
    EXPECT_EQ(GetGlobalFieldCodeValue("PrintDate", none, FALSE), "***");

    // A date already chosen stays the dialog's starting date.
    const CDateYMD chosen(2024, 5, 17);
    SetPrintDate(chosen);
    {
        CFormPrintDlg dlg(0, nullptr, nullptr, 0, 0, "Card", "");
        EXPECT_EQ(dlg.m_printDate, chosen);
    }
    EXPECT_TRUE(GetPrintDate().IsEmpty());
}

// Both document print dialogs have the calendar button just right of the printing date, the date
// edit tells what the date is for, and a day picked in the calendar is the date the print uses.
TEST(FormPrintDlg, ThePrintingDateHasItsCalendarButtonAndItsTip)
{
    InstallFormWindows();
    CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    const int pup = AddTestAnimal(doc, "Pup", 0);
    CReg& animals = *doc.GetReg(breg_animals);
    const CString definition = CDocForm().SaveToString();
    // The form is stored under its name because the chooser case below passes just "Card", while
    // the other case also passes the definition.
    animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT)->m_definitions.SetAt("Card", definition);
    const struct {
        // Used only in failure messages, to tell which dialog broke a check.
        const char* dialog;
        // A factory rather than a ready dialog, since the constructor takes up the print date: the
        // dialog must be built after the loop has set 17 March 2024.
        std::function<std::unique_ptr<CFormPrintDlg>()> make;
    } cases[] = {
        {"Print Form - Card",
         [&] {
             return std::make_unique<CDocFormPrintDlg>(IDD_DOCFORM_PRINT, &animals, nullptr, "Card", definition,
                                                       animals.FindIndex(""), pup, 2);
         }},
        {"Print Form", [&] { return std::make_unique<CDocFormChooserPrintDlg>(&animals, nullptr, "Card", pup); }},
    };
    for (const auto& c : cases) {
        // Set anew for each case, because the previous dialog emptied the date when it was
        // destroyed at the end of its pass.
        SetPrintDate(CDateYMD(2024, 3, 17));
        std::unique_ptr<CFormPrintDlg> dlg = c.make();
        CRect edit, button;
        CString tip;
        // The flags start FALSE, so the step's early return, or a dialog that never came up, shows
        // as failed checks.
        BOOL bAttached = FALSE, bBesideEdit = FALSE;
        CDateYMD picked;
        DialogSteps steps({[&](CWnd& w) {
            CWnd* date = w.GetDlgItem(IDC_DOCFORM_PRINT_DATE);
            auto* calendar = dynamic_cast<CDateButton*>(w.GetDlgItem(IDC_DOCFORM_PRINT_DATE_CALENDAR));
            // The dialog is modal, so even with a control absent it has to be cancelled for
            // DoModal to return.
            if (!date || !calendar) {
                w.SendMessage(WM_COMMAND, IDCANCEL);
                return;
            }
            date->GetWindowRect(&edit);
            calendar->GetWindowRect(&button);
            bAttached = calendar->IsAttached() && calendar->IsWindowVisible();
            bBesideEdit = calendar->GetEdit() == date;
            if (CMyToolTipCtrl* tips = GetDialogToolTip(&w))
                tip = tips->GetTipText(date);
            // A picture is saved only when the environment variable names a folder, and for the
            // first case alone; comparing addresses works because c is a reference into the array.
            if (const char* pictures = getenv("PEDIVAR_TEST_PICTURES"); pictures && &c == &cases[0])
                w.RenderToPng(JoinPath(pictures, "DocFormPrintDialog.png"));
            // The 10th of the month the calendar opens on, the date's own.
            AfxSimulateClick(*calendar);
            CDatePopup* popup = calendar->GetOpenPopup();
            // With 17 March set, the popup must open on month 3. Otherwise no day is clicked and
            // the check of the picked date fails.
            if (popup && popup->GetShownMonth() == 3) {
                int cell = 0;
                // The first cell showing 10 is the right one: any days of the previous month at
                // the start of the grid would be its last ones, such as 26 to 29 February.
                while (popup->GetCellDay(cell) != 10)
                    ++cell;
                // The command ids of the day buttons run on from IDC_FIRST_DAY, so the cell's
                // index gives the button.
                popup->SendMessage(WM_COMMAND, MAKEWPARAM(CDatePopup::IDC_FIRST_DAY + cell, BN_CLICKED), 0);
                AfxPumpMessages();
            }
            w.UpdateData(TRUE);
            picked = GetPrintDate();
            w.SendMessage(WM_COMMAND, IDCANCEL);
        }});
        dlg->DoModal();
        EXPECT_TRUE(bAttached) << c.dialog;
        EXPECT_TRUE(bBesideEdit) << c.dialog;
        // Together with the next check this bounds the gap: if the edit ends at 120, the button
        // may start from 120 to 129.
        EXPECT_GE(button.left, edit.right) << c.dialog;
        EXPECT_LT(button.left, edit.right + 10) << c.dialog;
        EXPECT_EQ(button.top, edit.top) << c.dialog;
        EXPECT_EQ(tip, "Date of printing - defaults to current date. To include this date on a custom form, use the "
                       "<$PrintDate> field.")
            << c.dialog;
        EXPECT_EQ(picked, CDateYMD(2024, 3, 10)) << c.dialog;
    }
    // Leaves the shared date empty for whatever test runs next.
    SetPrintDate(CDateYMD());
}
