// The main window's record list as the screen shows it around the database's display lock: what
// was drawn while the lock was held (nothing of the records), or what changed under it, is drawn
// again once the lock is released; after a Boar/Sow import through the dialogs every Sex cell
// shows what its record says.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/animal/ids/AnimalDatabaseCommands.h"
#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "database/window/RegDocViewManager.h"
#include "registers/Reg.h"
#include "registers/window/RegView.h"

#include "ui/MyDialog.h"
#include "ui/ProgressWnd.h"

#include "breeding/document/window/PvDocument.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/window/ImportLegalWarning.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "app/frame/MainFrame.h"

#include "tests/support/ScopedTerms.h"
#include "tests/ui/DialogScript.h"
#include "tests/ui/controls/Pixels.h"

#include "StartupFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

CString Column(EField field, EField sub = FIELD_NONE, const char* params = "")
{
    CString s;
    s.Format("+;%d;%d;1;1;%s", static_cast<int>(field), static_cast<int>(sub), params);
    return s;
}

class RecordListRepaintTest : public StartupTest {
protected:
    // The program started on a new database file of that name, with the animals' list shown.
    void StartOnAnimals(LPCTSTR pszName)
    {
        ASSERT_NO_FATAL_FAILURE(StartOnNewFile(pszName));
        ASSERT_TRUE(Doc().ActivateRegView(breg_animals));
        AfxPumpFor(20);
    }
    CPvDoc& Doc() { return GetOpenPvDocument()->GetPvDoc(); }
    CReg& Animals() { return *Doc().GetReg(breg_animals); }
    CRegIndexColumnListWnd& List()
    {
        auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        auto* pane = frame ? dynamic_cast<CRegDocViewManager*>(frame->GetRegViewManager()) : nullptr;
        auto* view = pane ? dynamic_cast<CRegView*>(pane->GetViewWnd(breg_animals)) : nullptr;
        EXPECT_NE(view, nullptr);
        return view->GetList();
    }
    int SexColumn()
    {
        for (int c = 0; c < List().GetColumnCount(); ++c)
            if (List().GetColumn(c).m_strCaption == "Sex")
                return c;
        ADD_FAILURE() << "no Sex column";
        return -1;
    }
    CRect Cell(int nRow, int nColumn)
    {
        CRect cell = List().GetRowRect(nRow);
        List().GetColumnExtent(nColumn, cell);
        return cell;
    }
    // The Sex cell of each row as the screen shows it: the animal's name → "ok" when the cell
    // shows what the list draws now and has ink, else what is wrong with it.
    std::map<CString, CString> SexCellsAsShown()
    {
        CRegIndexColumnListWnd& list = List();
        const int sex = SexColumn();
        const CShot shown(list, CShot::asShown), fresh(list);
        EXPECT_TRUE(shown.IsValid() && fresh.IsValid());
        std::map<CString, CString> cells;
        for (int row = 0; row < list.GetRowCount() && sex >= 0; ++row) {
            const CRect cell = Cell(row, sex);
            int differ = 0;
            std::map<COLORREF, int> colours;
            for (int y = cell.top; y < cell.bottom; ++y)
                for (int x = cell.left; x < cell.right; ++x) {
                    differ += shown.Pixel(x, y) != fresh.Pixel(x, y);
                    ++colours[fresh.Pixel(x, y)];
                }
            CString& state = cells[list.GetCellText(row, 0)];
            state = differ > 0 ? "not as drawn now" : colours.size() < 2 ? "blank" : "ok";
        }
        return cells;
    }
};

int AddAnimal(CPvDoc& doc, LPCTSTR name, BOOL bMale)
{
    CReg& reg = *doc.GetReg(breg_animals);
    CRegDocBatch batch(&doc);
    CEnt* p = reg.NewEnt();
    p->SetTextFieldVal(a_str_name, name);
    p->SetBOOLFieldVal(a_flag_male, bMale);
    reg.AddNewEnt(p);
    const int n = p->GetEntryNo();
    batch.Commit();
    return n;
}

}  // namespace

// The list drawn while the lock is held shows no records, in whole or where a window over it
// closed; a sex changed under the lock is not shown yet. Once the last lock is released and the
// messages are handled, Gorse Girl's Sex cell shows "Sow", as every cell shows its record.
TEST_F(RecordListRepaintTest, TheListIsDrawnAgainAsTheRecordsAreWhenTheDisplayLockIsReleased)
{
    CScopedTerms terms;
    ASSERT_NO_FATAL_FAILURE(StartOnAnimals("repaint.vdb"));
    CPvDoc& doc = Doc();
    const int gorse = AddAnimal(doc, "Gorse Girl", FALSE);
    AddAnimal(doc, "Heath Lad", TRUE);
    doc.UpdateAllViewsAndHistory(4);
    AfxPumpFor(20);
    const struct {
        const char* what;
        BOOL bMaleBefore;  // Gorse Girl's sex before the lock
        std::function<void()> underLock;
    } cases[] = {
        {"the list drawn", FALSE,
         [&] {
             List().Invalidate();
             List().UpdateWindow();
         }},
        {"a progress window over the list closed, the messages handled", FALSE,
         [&] {
             CProgressWnd progress;
             ASSERT_TRUE(progress.Start(m_app->m_pMainWnd, 0, "", "Working"));
             progress.PumpMessages();
             progress.DestroyWindow();
             AfxPumpFor(20);
         }},
        {"her sex changed", TRUE,
         [&] {
             CEnt* pCopy = Animals().BeginEditEnt(gorse);
             ASSERT_NE(pCopy, nullptr);
             pCopy->SetBOOLFieldVal(a_flag_male, FALSE);
             Animals().StoreEditedEnt(pCopy);
         }},
    };
    const std::map<CString, CString> allShown = {{"Gorse Girl", "ok"}, {"Heath Lad", "ok"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEnt* pCopy = Animals().BeginEditEnt(gorse);
        ASSERT_NE(pCopy, nullptr);
        pCopy->SetBOOLFieldVal(a_flag_male, c.bMaleBefore);
        Animals().StoreEditedEnt(pCopy);
        List().InvalidateAll();
        AfxPumpFor(20);
        ASSERT_EQ(SexCellsAsShown(), allShown);
        {
            CRegDocUpdateLock outer(&doc);
            CRegDocUpdateLock inner(&doc);
            c.underLock();
        }
        // The screen still shows what the lock left; the handled messages draw the list again.
        EXPECT_NE(SexCellsAsShown(), allShown);
        AfxPumpFor(20);
        const int row = [&] {
            for (int r = 0; r < List().GetRowCount(); ++r)
                if (List().GetRowEnt(r) == gorse)
                    return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        EXPECT_EQ(List().GetCellText(row, SexColumn()), "Sow");
        EXPECT_EQ(SexCellsAsShown(), allShown);
    }
}

// Database > Import > Text File (CSV) > Cavies with a layout of Name, Sex, Sire: Name and Dam:
// Name, in automatic mode: Gorse Girl, dam of two of the cavies, has her own line, Heath Lad is
// only named as their sire. After the closing report every Sex cell shows its record's sex.
TEST_F(RecordListRepaintTest, AfterABoarSowImportEverySexCellShowsItsRecord)
{
    CScopedTerms terms;
    ASSERT_NO_FATAL_FAILURE(StartOnAnimals("boar-sow.vdb"));
    CImportTextFileLayout layout;
    layout.m_nQuoteKind = 2;
    layout.m_bIgnoreHeaderLine = TRUE;
    layout.m_columns.Add(Column(a_str_name));
    layout.m_columns.Add(Column(a_flag_male, FIELD_NONE, "sow,s,0:boar,b,1"));
    layout.m_columns.Add(Column(a_refanimal_father, a_str_name));
    layout.m_columns.Add(Column(a_refanimal_mother, a_str_name));
    Animals().GetListManager(CReg::listImportLayouts)->m_definitions.SetAt("Boar Sow", layout.SaveToString());
    const CString csv = JoinPath(getenv("TMPDIR"), "boar-sow.csv");
    std::ofstream(csv.GetString(), std::ios::binary) << "Name,Sex,Sire,Dam\r\n"
                                                        "Bracken,Boar,Heath Lad,Gorse Girl\r\n"
                                                        "Gorse Girl,Sow,,\r\n"
                                                        "Fern,Sow,Heath Lad,Gorse Girl\r\n";
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        click(d, IDC_IMPORT_FILE);
        TypeInto(d, IDC_IMPORT_FILE_NAME, csv);
        d.SendDlgItemMessage(IDC_IMPORT_LAYOUT, CB_SELECTSTRING, WPARAM(-1), LPARAM("Boar Sow"));
        click(d, IDC_IMPORT_AUTOMATIC);
        click(d, IDOK);
    });
    // The boxes stay up while the window behind them is drawn: columns for the imported fields,
    // then the report.
    std::vector<CString> asked;
    auto answer = [&](const CString& text, UINT nType) {
        asked.push_back(text);
        AfxPumpFor(20);
        return (nType & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    };
    const AfxMessageBoxHandler plain =
        AfxSetMessageBoxHandler([&](const CString& text, UINT nType, UINT) { return answer(text, nType); });
    const AfxMessageBoxExHandler extended = AfxSetMessageBoxExHandler(
        [&](const CString& text, UINT nType, UINT, AFX_MSGBOX_EX&) { return answer(text, nType); });
    m_app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PVDOC_IMPORT_TEXT_ANIMALS);
    AfxPumpFor(20);
    AfxSetMessageBoxHandler(plain);
    AfxSetMessageBoxExHandler(extended);
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.back().Find("4 records added"), -1) << asked.back().GetString();
    ASSERT_EQ(Animals().GetEntCount(), 4);

    const std::map<CString, int> sexes = {
        {"Bracken", sex_male}, {"Fern", sex_female}, {"Gorse Girl", sex_female}, {"Heath Lad", sex_male}};
    const int sex = SexColumn();
    ASSERT_EQ(List().GetRowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const CString name = List().GetCellText(row, 0);
        ASSERT_EQ(sexes.count(name), 1u) << name.GetString();
        auto* pAnimal = dynamic_cast<CAnimalEnt*>(Animals().GetEnt(List().GetRowEnt(row)));
        ASSERT_NE(pAnimal, nullptr);
        EXPECT_EQ(pAnimal->GetSex(), sexes.at(name)) << name.GetString();
        EXPECT_EQ(List().GetCellText(row, sex), sexes.at(name) == sex_male ? "Boar" : "Sow") << name.GetString();
    }
    const std::map<CString, CString> allShown = {
        {"Bracken", "ok"}, {"Fern", "ok"}, {"Gorse Girl", "ok"}, {"Heath Lad", "ok"}};
    EXPECT_EQ(SexCellsAsShown(), allShown);
}
