// The database's Import > Text Pedigree command in the running program: it opens "Import Text
// Pedigree"; cancelled, it changes nothing.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Frame.h"
#include "platform/window/WinApp.h"

#include "resources/breeding/ids/BreedingCommands.h"

#include "registers/Reg.h"

#include "breeding/document/window/PvDocument.h"
#include "records/RegisterNumbers.h"

#include "tests/ui/DialogScript.h"

#include "StartupFixture.h"

#include <gtest/gtest.h>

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
    CReg& animals = *GetOpenPvDocument()->GetPvDoc().GetReg(breg_animals);
    const int before = animals.GetEntCount();

    CMessageBoxScript script;
    CDialogSteps steps;
    CString caption;
    steps.Add([&](CMyDialog& d) {
        d.GetWindowText(caption);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PVDOC_IMPORT_TEXT_PEDIGREE);
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_EQ(caption, "Import Text Pedigree");
    EXPECT_TRUE(script.GetAsked().empty());  // no "not available"
    EXPECT_EQ(animals.GetEntCount(), before);
}
