// The database's Import > GEDCOM command in the running program: it opens "Import GEDCOM" with the
// animals shown in the main window, and its Import brings the file's individuals into the animals
// and keeps its settings with the database.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/exchange/ids/GedcomDialogs.h"

#include "database/FieldIds.h"
#include "registers/Reg.h"

#include "breeding/document/PvDocSettings.h"
#include "breeding/document/window/PvDocument.h"
#include "exchange/window/ImportLegalWarning.h"
#include "records/RegisterNumbers.h"

#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

class GedcomImportCmdTest : public StartupTest {};

}  // namespace

TEST_F(GedcomImportCmdTest, TheMenuCommandImportsAFileIntoTheAnimals)
{
    NoTip();
    const CString path = JoinPath(getenv("TMPDIR"), "gedcom.vdb");
    MakeDatabaseFile(path);
    {
        CMessageBoxScript script;
        ASSERT_TRUE(Start({path, "-disablecheck"}));
    }
    AfxPumpFor(20);  // the start's own showing of the list last used
    const CString tree = JoinPath(getenv("TMPDIR"), "menu-tree.ged");
    std::ofstream(tree.GetString(), std::ios::binary) << "0 HEAD\n0 @S@ INDI\n1 NAME Sire\n1 SEX M\n"
                                                         "0 @K@ INDI\n1 NAME Kit /Tail/\n"
                                                         "0 @F@ FAM\n1 HUSB @S@\n1 CHIL @K@\n0 TRLR\n";
    CPvDoc& doc = GetOpenPvDocument()->GetPvDoc();
    CReg& animals = *doc.GetReg(breg_animals);
    const int before = animals.GetEntCount();
    ASSERT_TRUE(doc.ActivateRegView(breg_contacts));

    SetImportLegalWarningShown(FALSE);
    CMessageBoxScript script;
    CDialogSteps steps;
    CString caption;
    int nShown = -1;
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(caption);
        nShown = doc.GetActiveRegNo();
        TypeInto(d, IDC_GEDCOM_FILE_NAME, tree);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PVDOC_IMPORT_GEDCOM);
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_EQ(caption, "Import GEDCOM");
    EXPECT_EQ(nShown, breg_animals);  // as soon as the dialog is up
    // The reminder of the right to use imported data, which comes before the first import
    // dialog of a run, and the import's report; no "not available".
    ASSERT_EQ(script.GetAsked().size(), 2u);
    EXPECT_NE(script.GetAsked()[0].text.Find("right to use the data"), -1);
    EXPECT_NE(script.GetAsked()[1].text.Find("2 records added"), -1) << script.GetAsked()[1].text.GetString();
    EXPECT_EQ(animals.GetEntCount(), before + 2);
    int kit = ENTRY_NONE, sire = ENTRY_NONE;
    for (int e = animals.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = animals.m_allocMap.FindNextEnt(e + 1)) {
        const CString name = animals.GetEnt(e)->GetTextFieldVal(a_str_name);
        if (name == "Kit Tail")
            kit = e;
        else if (name == "Sire")
            sire = e;
    }
    ASSERT_NE(kit, ENTRY_NONE);
    ASSERT_NE(sire, ENTRY_NONE);
    EXPECT_EQ(animals.GetEnt(kit)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE), sire);
    EXPECT_NE(doc.GetPvSettings().m_strImportGedcomOptions.Find("menu-tree.ged"), -1);
}
