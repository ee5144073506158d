// What the result dialogs' tests share: a small result of prospective matings, the export of
// what a result dialog shows as the user makes it, and what the next run of the program finds of
// the settings the dialogs keep.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/DialogDriver.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"

#include "resources/population/ids/PopResults.h"

#include "foundation/ProfileExchange.h"

#include "ui/lists/ColumnListWnd.h"
#include "ui/lists/MatrixWnd.h"

#include "population/PopDisplayStrings.h"
#include "population/PopReportPairings.h"

#include "tests/population/PopTestRecords.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

inline std::string ReadPopTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Chooses the item with the data in a result dialog's combo box, as a click in its list does.
inline void ChoosePopComboItem(CWnd& dlg, int id, int data)
{
    const int n = static_cast<int>(dlg.SendDlgItemMessage(id, CB_GETCOUNT));
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(dlg.SendDlgItemMessage(id, CB_GETITEMDATA, i)) == data)
            dlg.SendDlgItemMessage(id, CB_SETCURSEL, i);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)->m_hWnd));
}

// "Export..." of a result dialog to the file, the saved message answered; gives its text.
inline CString ExportPopResult(CWnd& dlg, const std::string& path)
{
    AfxDialogDriverHook previous = AfxSetDialogDriverHook([&](CDialogDriver& driver) {
        if (driver.GetKind() == CDialogDriver::FileSave) {
            driver.SetFileName(path.c_str());
            driver.Click(IDOK);
        }
    });
    CMessageBoxScript script({IDOK});
    AfxSimulateClick(dlg.GetDlgItem(IDC_POP_RESULT_EXPORT)->m_hWnd);
    AfxSetDialogDriverHook(previous);
    EXPECT_EQ(1u, script.GetAsked().size());
    const CString said = script.GetAsked().empty() ? CString() : script.GetAsked()[0].text;
    EXPECT_NE(-1, said.Find("saved to")) << said;
    return said;
}

// The next run of the program: every group the result dialogs keep ("PopDisplay"/"Strings",
// the list and matrix windows' extents, the placements and split positions under
// "Preferences") written to the settings store and the store to its text; then what the
// caller spoils in memory, and the store and the groups read back from the text.
// Returns the store's text, in which the caller may look for what was kept.
inline std::string ReadPopSettingsBack(const std::function<void()>& spoil)
{
    ExchangePopDisplayStrings(FALSE);
    ExchangeListWindowSettings(FALSE);
    ExchangeMatrixWindowSettings(FALSE);
    CSettingsStore& store = CSettingsStore::Get();
    const std::string text = store.SaveToText();
    spoil();
    store.Clear();
    store.LoadFromText(text.data(), text.size());
    ExchangePopDisplayStrings(TRUE);
    ExchangeListWindowSettings(TRUE);
    ExchangeMatrixWindowSettings(TRUE);
    return text;
}

// Prospective matings of two fathers and two mothers whose names carry quotes, commas and tabs,
// ranked by their ranking value; F and AF for each.
struct CPopTestPairings : ::testing::Test {
    CTestRecords r;
    CPopReport_Pairings report;
    void SetUp() override
    {
        r.Animal(1, "Ash, \"Red\"", 1, ENTRY_NONE, ENTRY_NONE, 2018);
        r.Animal(2, "Birch\tof Elm", 1, ENTRY_NONE, ENTRY_NONE, 2019);
        r.Animal(3, "Cora", 0, ENTRY_NONE, ENTRY_NONE, 2019);
        r.Animal(4, "Dot \"D\", of\tElm", 0, ENTRY_NONE, ENTRY_NONE, 2020);
        ASSERT_EQ("", r.Build());
        const CPop& pop = *r.pop;
        const int ranking = report.AddColumn(55, CPopReport_List::kindFloat);
        const int f = report.AddColumn(112, CPopReport_List::kindFloat);
        const int af = report.AddColumn(113, CPopReport_List::kindFloat);
        report.AddColumnGroup(1, 0, POP_COLUMN_GROUP_FIXED);
        report.AddColumnGroup(60, 0, POP_COLUMN_GROUP_FIXED);
        report.AddColumnGroup(62, 1, 0);
        for (int key : {1, 145, 146, 147})
            report.AddSortKey(key, 0);
        report.BeginPairings(pop, ranking, false, 10000);
        bool isNew;
        const int ash = report.FindOrAddSire(pop.FindAnimal(1), isNew);
        const int birch = report.FindOrAddSire(pop.FindAnimal(2), isNew);
        const int cora = report.FindOrAddDam(pop.FindAnimal(3), isNew);
        const int dot = report.FindOrAddDam(pop.FindAnimal(4), isNew);
        const struct {
            int sire, dam;
            float value, f;
        } pairings[] = {
            {ash, cora, 0.9f, 0.25f}, {ash, dot, 0.6f, 0.0f}, {birch, cora, 0.3f, 0.125f}, {birch, dot, 0.1f, 0.0625f}};
        for (const auto& p : pairings) {
            const int row = report.AddPairing(p.sire, p.dam);
            report.SetRowValue(row, ranking, p.value);
            report.SetRowValue(row, f, p.f);
            report.SetRowValue(row, af, p.f / 2);
        }
        report.EndPairings(pop);
        ASSERT_FALSE(report.HasError());
    }
};
