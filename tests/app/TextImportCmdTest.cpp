// The database's Import > Text File (CSV) > Cavies command in the running program, from the
// contacts' list as a new user meets it: the main window shows the cavies once the dialog is up,
// a sex the field cannot read asks with the buttons it names, the cavies come in, and the import's
// report follows; the options of each kind's import offer the registry, breed and title options
// to the cavies alone.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalDatabaseCommands.h"
#include "resources/breeding/ids/BreedingDialogs.h"
#include "resources/contact/ids/ContactDatabaseCommands.h"
#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/mating/ids/MatingDatabaseCommands.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"
#include "ui/questions/RadioQuestionDlg.h"

#include "breeding/document/PvDocHost.h"
#include "breeding/document/window/PvDocument.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"
#include "records/RegisterNumbers.h"

#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

CString Column(EField field)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(FIELD_NONE));
    return s;
}

class TextImportCmdTest : public StartupTest {};

}  // namespace

TEST_F(TextImportCmdTest, ATextImportShowsTheCaviesItBroughtAndItsReport)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNewFile("csv-import.vdb"));
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    ASSERT_TRUE(doc.ActivateRegView(breg_contacts));
    ASSERT_EQ(doc.GetActiveRegNo(), breg_contacts);
    CReg& animals = *doc.GetReg(breg_animals);
    CImportTextFileLayout layout;
    layout.m_nQuoteKind = 2;
    layout.m_columns.Add(Column(a_str_name));
    layout.m_columns.Add(Column(a_flag_male));
    animals.GetListManager(CReg::listImportLayouts)->m_definitions.SetAt("Cavies CSV", layout.SaveToString());
    const CString csv = JoinPath(getenv("TMPDIR"), "cavies.csv");
    std::ofstream(csv.GetString(), std::ios::binary) << "Name,Sex\r\nPepper,X\r\nSalt,B\r\n";

    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {  // "Import Text File": the file, the layout, record by record
        // The main window shows the cavies as soon as the dialog is up.
        EXPECT_EQ(doc.GetActiveRegNo(), breg_animals);
        click(d, IDC_IMPORT_FILE);
        TypeInto(d, IDC_IMPORT_FILE_NAME, csv);
        d.SendDlgItemMessage(IDC_IMPORT_LAYOUT, CB_SELECTSTRING, WPARAM(-1), LPARAM("Cavies CSV"));
        click(d, IDC_IMPORT_MANUAL);
        click(d, IDOK);
    });
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });  // Pepper, examined after the question: Add
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });  // Salt: Add
    // OK to examine Pepper; no columns of the imported fields; the report.
    CMessageBoxScript boxes({IDOK, IDNO, IDOK});
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PVDOC_IMPORT_TEXT_ANIMALS);
    AfxPumpFor(20);
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    EXPECT_EQ(animals.GetEntCount(), 2);
    ASSERT_GE(boxes.GetAsked().size(), 2u);
    const auto& question = boxes.GetAsked()[0];
    EXPECT_NE(question.text.Find("Unable to decode"), -1) << question.text.GetString();
    // The buttons it names are the ones it shows: OK and Cancel.
    EXPECT_EQ(question.nType & MB_TYPEMASK, UINT(MB_OKCANCEL));
    EXPECT_NE(question.text.Find("Click 'OK' to examine the data for this record"), -1) << question.text.GetString();
    EXPECT_EQ(question.text.Find("'Yes'"), -1) << question.text.GetString();
    EXPECT_EQ(question.text.Find("Select 'Cancel the import entirely'"), -1) << question.text.GetString();
    // Then the cavies, and what came in.
    EXPECT_EQ(doc.GetActiveRegNo(), breg_animals);
    EXPECT_NE(boxes.GetAsked().back().text.Find("2 records added"), -1) << boxes.GetAsked().back().text.GetString();
}

// A new database started "By importing text/CSV data": once its cavies are in, the main window
// shows them, not the contacts it started on.
TEST_F(StartupTest, ANewDatabaseStartedByImportingShowsTheImportedCavies)
{
    NoTip();
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start());
    }
    AfxPumpFor(20);
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    ASSERT_TRUE(doc.ActivateRegView(breg_contacts));
    const CString csv = JoinPath(getenv("TMPDIR"), "new-cavies.csv");
    std::ofstream(csv.GetString(), std::ios::binary) << "Name\r\nPepper\r\nSalt\r\n";
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    auto click = [](CWnd& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    int shown = 0;
    const MyDialogInitHook before = SetMyDialogInitHook([&](CWnd& w) {
        ++shown;
        if (auto* pQuestion = dynamic_cast<CRadioQuestionDlg*>(&w)) {
            // How to start: by importing; then the cavies alone.
            pQuestion->m_nSelection =
                pQuestion->m_lpszTemplateName == MAKEINTRESOURCE(IDD_NEW_DATABASE) ? int(CPvDocHost::startImport) : 0;
            pQuestion->UpdateData(FALSE);
            click(w, IDOK);
        } else if (auto* pImport = dynamic_cast<CImportFromTextFileOnNewDatabaseDlg*>(&w)) {
            CImportTextFileLayout layout;
            layout.m_columns.Add(Column(a_str_name));
            doc.GetReg(breg_animals)
                ->GetListManager(CReg::listImportLayouts)
                ->m_definitions.SetAt("Import Columns", layout.SaveToString());
            pImport->SetFile(csv);
            click(w, IDOK);
        } else if (dynamic_cast<CImportingDlg*>(&w)) {
            click(w, IDC_IMPORTING_ADD_ALL);
        } else {
            static_cast<CDialog&>(w).EndDialog(IDCANCEL);  // the tutorial's offer
        }
    });
    CMessageBoxScript boxes({IDNO, IDNO, IDNO, IDOK, IDOK, IDOK});
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);
    AfxPumpFor(50);
    SetMyDialogInitHook(before);
    EXPECT_GE(shown, 4);
    EXPECT_EQ(doc.GetReg(breg_animals)->GetEntCount(), 2);
    EXPECT_EQ(doc.GetActiveRegNo(), breg_animals);
}

TEST_F(TextImportCmdTest, EachTextImportShowsItsRecordsAndOffersTheAnimalOptionsToTheCaviesAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartOnNewFile("csv-options.vdb"));
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    SetImportLegalWarningShown(TRUE);
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    const struct {
        UINT nCommand;
        int nReg, nFrom;  // the register imported into, the one shown before
        BOOL bAnimalOptions;
    } cases[] = {
        {ID_PVDOC_IMPORT_TEXT_ANIMALS, breg_animals, breg_contacts, TRUE},
        {ID_PVDOC_IMPORT_TEXT_MATINGS, breg_matings, breg_animals, FALSE},
        {ID_PVDOC_IMPORT_TEXT_CONTACTS, breg_contacts, breg_matings, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nReg);
        ASSERT_TRUE(doc.ActivateRegView(c.nFrom));
        int nShown = -1;
        BOOL bRegistry = !c.bAnimalOptions, bTitles = !c.bAnimalOptions;
        CDialogSteps steps;
        steps.Add([&](CMyDialog& d) {
            nShown = doc.GetActiveRegNo();
            click(d, IDC_IMPORT_OPTIONS);
            click(d, IDCANCEL);
        });
        steps.Add([&](CMyDialog& d) {
            bRegistry = d.GetDlgItem(IDC_IMPORT_OPT_DEFAULT_REGISTRY)->IsWindowEnabled();
            bTitles = d.GetDlgItem(IDC_IMPORT_OPT_AUTO_ADD_TITLES)->IsWindowEnabled();
            click(d, IDCANCEL);
        });
        m_app->m_pMainWnd->SendMessage(WM_COMMAND, c.nCommand);
        AfxPumpFor(20);
        EXPECT_EQ(steps.GetDoneCount(), 2u);
        EXPECT_EQ(nShown, c.nReg);
        EXPECT_EQ(bRegistry, c.bAnimalOptions);
        EXPECT_EQ(bTitles, c.bAnimalOptions);
    }
}
