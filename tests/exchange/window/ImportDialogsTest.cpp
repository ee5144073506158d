// What every import dialog shares: the reminder of the right to use imported data comes before
// the first import dialog of a run, whichever kind of import it opens, and not again before the
// next one; the Help button opens the program's help for the dialog.
#include "platform/base/MessageBox.h"
#include "platform/window/Messages.h"
#include "platform/window/WinApp.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocImportLookups.h"
#include "exchange/window/ExchangeFileDlgs.h"
#include "exchange/window/ImportGedcomDlg.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/ImportPvDatabaseDlg.h"
#include "exchange/window/ImportTextPedDlg.h"
#include "exchange/window/TextImportDlgs.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Notes the help the dialogs ask for.
class CHelpApp : public CWinApp {
public:
    void WinHelp(DWORD_PTR dwData, UINT nCmd) override { asked.emplace_back(DWORD(dwData), nCmd); }
    std::vector<std::pair<DWORD, UINT>> asked;
};

}  // namespace

TEST(ImportDialogsTest, ReminderOnceBeforeTheFirstOfAnyKindAndHelpForEach)
{
    CHelpApp app;
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    CString stored;
    CMessageBoxScript boxes;
    std::vector<size_t> boxesWhenUp;
    std::vector<std::pair<DWORD, UINT>> helpWanted;
    auto cancel = [&](auto& d) {
        boxesWhenUp.push_back(boxes.GetAsked().size());
        ASSERT_NE(d.m_nHelpId, 0u);
        helpWanted.emplace_back(HID_BASE_RESOURCE + d.m_nHelpId, UINT(HELP_CONTEXT));
        ASSERT_TRUE(d.GetDlgItem(ID_HELP) && d.GetDlgItem(ID_HELP)->IsWindowEnabled());
        d.ClickItem(ID_HELP);
        d.ClickItem(IDCANCEL);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"GEDCOM",
         [&] {
             CScripted<CImportGedcomDlg> d(doc, stored, nullptr);
             d.script = cancel;
             d.DoModal();
         }},
        {"exchange file",
         [&] {
             CScripted<CImportOPSXDlg> d(doc, stored, nullptr);
             d.script = cancel;
             d.DoModal();
         }},
        {"another database",
         [&] {
             CScripted<CImportPvDlg> d(
                 doc, stored, [] { return std::make_unique<CPvDoc>(); }, nullptr);
             d.script = cancel;
             d.DoModal();
         }},
        {"text file",
         [&] {
             CScripted<CNewImportTextFileDlg> d(doc, breg_animals, nullptr);
             d.script = cancel;
             d.DoModal();
         }},
        {"text pedigree",
         [&] {
             CScripted<CImportTextPedDlg> d(doc, nullptr);
             d.script = cancel;
             d.DoModal();
         }},
    };
    for (const auto& [kind, run] : dialogs) {
        SCOPED_TRACE(kind);
        SetImportLegalWarningShown(FALSE);
        const size_t before = boxes.GetAsked().size();
        boxesWhenUp.clear();
        helpWanted.clear();
        app.asked.clear();
        run();
        run();
        EXPECT_EQ(boxesWhenUp, (std::vector<size_t>{before + 1, before + 1}));
        EXPECT_EQ(app.asked, helpWanted);
        ASSERT_EQ(boxes.GetAsked().size(), before + 1);
        EXPECT_NE(boxes.GetAsked().back().text.Find("right to use the data"), -1);
    }
}

// Imports into a breeding database complete their animals from its lookups (titles, breeds,
// registering bodies); another document has none.
TEST(ImportDialogsTest, ABreedingDatabaseGivesItsLookups)
{
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    EXPECT_NE(dynamic_cast<CPvDocImportLookups*>(MakeImportLookups(doc).get()), nullptr);
    CAnimalTestDoc animals;
    EXPECT_EQ(MakeImportLookups(animals), nullptr);
}
