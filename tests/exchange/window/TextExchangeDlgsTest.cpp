// The text import and export windows driven as a user drives them: a CSV file imported record
// by record (Add, Skip, Edit Field, Add Range, a clash answered "Same for all"), the clipboard
// imported automatically, and the listed animals exported to a CSV file with a byte-order mark.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Clipboard.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/storage/ids/FieldEditors.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/MsgBox.h"

#include "database/FieldIds.h"
#include "database/RegIndex.h"
#include "fields/window/FieldEditDlgs.h"

#include "ui/ProgressWnd.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/window/ExportTextFileDlg.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"

#include "tests/exchange/text/PythonCsv.h"
#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/ScopedTerms.h"
#include "tests/ui/DialogScript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::string TempPath(const char* name)
{
    return std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CString Column(EField field, EField sub = FIELD_NONE)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
    return s;
}

// An animals database with the import layout "Animals CSV" (name, sire's name, notes).
class CImportDoc : public CAnimalTestDoc {
public:
    CImportDoc()
    {
        // The rights reminder has its own test; here it counts as shown already.
        SetImportLegalWarningShown(TRUE);
        CImportTextFileLayout layout;
        layout.m_nQuoteKind = 2;
        layout.m_columns.Add(Column(a_str_name));
        layout.m_columns.Add(Column(a_refanimal_father, a_str_name));
        layout.m_columns.Add(Column(g_strmulti_notes));
        Animals().GetListManager(CReg::listImportLayouts)->m_definitions.SetAt("Animals CSV", layout.SaveToString());
    }
    int Find(const char* name)
    {
        CReg& reg = Animals();
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            if (reg.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
                return e;
        return ENTRY_NONE;
    }
};

void SelectCombo(CWnd& dlg, int nID, LPCTSTR text)
{
    dlg.SendDlgItemMessage(nID, CB_SELECTSTRING, WPARAM(-1), LPARAM(text));
}

CString ListLine(CWnd& dlg, int nID, int nLine)
{
    CString s;
    const int n = static_cast<int>(dlg.SendDlgItemMessage(nID, LB_GETTEXTLEN, WPARAM(nLine)));
    if (n < 0)
        return s;
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    dlg.SendDlgItemMessage(nID, LB_GETTEXT, WPARAM(nLine), LPARAM(buf.data()));
    return CString(buf.c_str());
}

// The import dialog as a user fills it in: the file, the layout, the mode (0: as the dialog
// opens) and Import. Returns how the dialog ended; its last report goes to pReport.
INT_PTR ImportFileThroughDialog(CImportDoc& doc, const std::string& path, LPCTSTR layout, int nModeButton,
                                CString* pReport = nullptr)
{
    CScripted<CNewImportTextFileDlg> dlg(doc, breg_animals, nullptr);
    dlg.script = [&](CScripted<CNewImportTextFileDlg>& d) {
        d.ClickItem(IDC_IMPORT_FILE);
        TypeInto(d, IDC_IMPORT_FILE_NAME, path.c_str());
        SelectCombo(d, IDC_IMPORT_LAYOUT, layout);
        if (nModeButton)
            d.ClickItem(nModeButton);
        d.ClickItem(IDOK);
    };
    const INT_PTR result = dlg.DoModal();
    if (pReport)
        *pReport = dlg.m_strLastReport;
    return result;
}

TEST(TextImportDlgsTest, ACsvFileStepByStep)
{
    InstallFieldEditors();
    CImportDoc doc;
    const std::string path = TempPath("step.csv");
    WriteFile(path,
              "Name,Father,Notes\r\nSkipped,,\r\n\"\",,no name\r\nThree,,\r\nFour,,\r\nFive,Sire,\"two\r\nlines\"\r\n");
    CDialogSteps steps;
    std::vector<CString> shown;
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    // Record 1: skipped.
    steps.Add([&](CMyDialog& d) {
        shown.push_back(ListLine(d, IDC_IMPORTING_RECORD, 0));
        CString number;
        d.GetDlgItemText(IDC_IMPORTING_NUMBER, number);
        EXPECT_EQ(number, "Record Number 1");
        click(d, IDC_IMPORTING_SKIP);
    });
    // Record 2 has no name: Add is refused with a message, the record stays.
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });
    // Shown again: its name is given by Edit Field, then it is added.
    steps.Add([&](CMyDialog& d) {
        d.SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_SETCURSEL, 0);
        click(d, IDC_IMPORTING_EDIT);
        shown.push_back(ListLine(d, IDC_IMPORTING_RECORD, 0));
        click(d, IDOK);
    });
    steps.Add([&](CMyDialog& d) { TypeInto(d, IDC_TEXT_FIELD_VALUE, "Named"), click(d, IDOK); });
    // Record 3: Add Range from 4 to the end, which passes record 3 by.
    steps.Add([&](CMyDialog& d) { click(d, IDC_IMPORTING_ADD_RANGE); });
    steps.Add([&](CMyDialog& d) {
        TypeInto(d, IDC_RANGE_START, "4");
        TypeInto(d, IDC_RANGE_END, "0");
        click(d, IDOK);
    });
    CMessageBoxScript boxes;
    CString report;
    EXPECT_EQ(ImportFileThroughDialog(doc, path, "Animals CSV", IDC_IMPORT_MANUAL, &report), IDOK)
        << report.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 6u);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Name:\tSkipped");
    EXPECT_EQ(shown[1], "Name:\tNamed");
    EXPECT_EQ(doc.Find("Skipped"), ENTRY_NONE);
    EXPECT_NE(doc.Find("Named"), ENTRY_NONE);
    EXPECT_EQ(doc.Find("Three"), ENTRY_NONE);
    const int five = doc.Find("Five");
    ASSERT_NE(five, ENTRY_NONE);
    EXPECT_EQ(doc.Ent(five).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), doc.Find("Sire"));
    EXPECT_EQ(doc.Ent(five).GetTextFieldVal(g_strmulti_notes), "two\r\nlines");
    ASSERT_GE(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("not given"), -1);
}

// Edit Field edits the value in its own kind's editor: a date in the date editor, a sex as the
// flag it is; the line shows the new value and stays selected, and Add stores it.
TEST(TextImportDlgsTest, EditFieldEditsEachValueInItsOwnEditor)
{
    InstallFieldEditors();
    CProfile::Get().WriteProfileString("Preferences", "DataEntryDateFormat", "dd/mm/yyyy");
    CImportDoc doc;
    CImportTextFileLayout layout;
    layout.m_nQuoteKind = 2;
    layout.m_columns.Add(Column(a_str_name));
    layout.m_columns.Add(Column(a_date_birth));
    CString sex = Column(a_flag_male);
    sex += "sow,s,0:boar,b,1";
    layout.m_columns.Add(sex);
    doc.Animals().GetListManager(CReg::listImportLayouts)->m_definitions.SetAt("Born CSV", layout.SaveToString());
    const std::string path = TempPath("edit.csv");
    WriteFile(path, "Name,Born,Sex\r\nKit,soon,X\r\n");
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    CDialogSteps steps;
    std::vector<CString> lines;
    BOOL bDateEditor = FALSE, bFlagEditor = FALSE;
    steps.Add([&](CMyDialog& d) {
        d.SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_SETCURSEL, 1);
        click(d, IDC_IMPORTING_EDIT);
        lines.push_back(ListLine(d, IDC_IMPORTING_RECORD, 1));
        EXPECT_EQ(d.SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_GETCURSEL), 1);
        d.SendDlgItemMessage(IDC_IMPORTING_RECORD, LB_SETCURSEL, 2);
        click(d, IDC_IMPORTING_EDIT);
        lines.push_back(ListLine(d, IDC_IMPORTING_RECORD, 2));
        click(d, IDOK);
    });
    steps.Add([&](CMyDialog& d) {  // the date editor
        bDateEditor = d.GetDlgItem(IDC_DATE_EDIT) != nullptr;
        TypeInto(d, IDC_DATE_EDIT, "3/2/2021");
        click(d, IDOK);
    });
    steps.Add([&](CMyDialog& d) {  // the flag's: not set, Boar or Sow
        bFlagEditor = d.GetDlgItem(IDC_BOOL_FIELD_VALUE) != nullptr;
        d.CheckRadioButton(IDC_BOOL_FIELD_VALUE, 40777, IDC_BOOL_FIELD_VALUE);
        click(d, IDOK);
    });
    // Both values that do not decode are looked at; no list columns; the report.
    CMessageBoxScript boxes({IDOK, IDOK, IDNO, IDOK});
    CString report;
    EXPECT_EQ(ImportFileThroughDialog(doc, path, "Born CSV", IDC_IMPORT_MANUAL, &report), IDOK) << report.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    EXPECT_TRUE(bDateEditor);
    EXPECT_TRUE(bFlagEditor);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], doc.Animals().GetFieldLongLabel(a_date_birth) + ":\t03/02/2021");
    EXPECT_EQ(lines[1], doc.Animals().GetFieldLongLabel(a_flag_male) + ":\t" + ExpandTerms("~FemaleAnimal~"));
    const int kit = doc.Find("Kit");
    ASSERT_NE(kit, ENTRY_NONE);
    int y = 0, m = 0, day = 0;
    doc.Ent(kit).GetDateFieldVal(a_date_birth, y, m, day);
    EXPECT_EQ(y * 10000 + m * 100 + day, 20210203);
    EXPECT_EQ(doc.Ent(kit).GetSex(), sex_female);
}

// A CSV with a value of each kind of field that the field cannot hold, imported through the
// dialogs in automatic mode as the dialog opens: the closing box names every such value with its
// line, field and text and says how many there were; the sexes written M and F, or in the terms'
// letters, come in through the sex field and through the sire's.
TEST(TextImportDlgsTest, TheClosingBoxNamesAndCountsEveryValueLeftOut)
{
    CScopedTerms terms;
    CImportDoc doc;
    CImportTextFileLayout layout;
    layout.m_nQuoteKind = 2;
    const struct {
        EField field, sub;
        const char* params;
        const char* bad;  // a text the field cannot hold
    } columns[] = {
        {a_str_name, FIELD_NONE, "", nullptr},
        {a_flag_male, FIELD_NONE, "sow,s,0:boar,b,1", "X"},
        {a_flag_entire, FIELD_NONE, "", "maybe"},
        {a_flag_inbreedinglock, FIELD_NONE, "no:yes", "perhaps"},
        {a_date_birth, FIELD_NONE, "", "soon"},
        {a_currency_saleprice, FIELD_NONE, "", "a lot"},
        {g_int_u1, FIELD_NONE, "", "many"},
        {a_refanimal_father, a_str_name, "", nullptr},
        {a_refanimal_father, a_date_birth, "", "long ago"},
        {a_refanimal_father, a_flag_male, "sow,s,0:boar,b,1", "?"},
    };
    std::string header, bad = "Odd", good = "Kit";
    for (const auto& c : columns) {
        CString column = Column(c.field, c.sub);
        column += c.params;
        layout.m_columns.Add(column);
        header += header.empty() ? "C" : ",C";
        if (&c == &columns[0])
            continue;
        bad += std::string(",") + (c.bad ? c.bad : "Dad");
        good += ",";
        if (c.field == a_refanimal_father && c.sub == a_str_name)
            good += "Sire";
    }
    doc.Animals().GetListManager(CReg::listImportLayouts)->m_definitions.SetAt("Every Kind", layout.SaveToString());
    // Lines 3 to 6: the sexes through the sex field and the sire's, as M/F and as the terms' letters.
    const std::string path = TempPath("every-kind.csv");
    std::string csv = header + "\r\n" + bad + "\r\n";
    const char* const sexes[][3] = {{"Max", "M", "Mo"}, {"Fay", "F", "Fo"}, {"Bob", "B", "Bo"}, {"Sue", "S", "So"}};
    for (const auto& [name, letter, sire] : sexes)
        csv += std::string(name) + "," + letter + ",,,,,," + sire + ",," + letter + "\r\n";
    WriteFile(path, csv);
    CMessageBoxScript boxes({IDNO, IDOK});  // no list columns; the closing box
    CDialogSteps none;                      // automatic, as the dialog opens: no record is shown
    CString report;
    EXPECT_EQ(ImportFileThroughDialog(doc, path, "Every Kind", 0, &report), IDOK) << report.GetString();
    EXPECT_EQ(none.GetExtraCount(), 0u);
    ASSERT_FALSE(boxes.GetAsked().empty());
    const CString box = boxes.GetAsked().back().text;
    int nBad = 0;
    for (const auto& c : columns) {
        if (!c.bad)
            continue;
        ++nBad;
        const CString label =
            c.sub ? doc.Animals().GetFieldLongLabel(c.field) + " " + doc.Animals().GetFieldLongLabel(c.sub)
                  : doc.Animals().GetFieldLongLabel(c.field);
        CString line;
        line.Format("every-kind.csv, line 2: Warning: The %s field cannot hold \"%s\"; it was left out.",
                    label.GetString(), c.bad);
        EXPECT_NE(box.Find(line), -1) << line.GetString() << "\n" << box.GetString();
    }
    CString count;
    count.Format("%d values that could not be read were left out.", nBad);
    EXPECT_NE(box.Find(count), -1) << box.GetString();
    for (const auto& [name, letter, sire] : sexes) {
        const int sex = letter[0] == 'M' || letter[0] == 'B' ? sex_male : sex_female;
        EXPECT_EQ(doc.Ent(doc.Find(name)).GetSex(), sex) << name;
        EXPECT_EQ(doc.Ent(doc.Find(sire)).GetSex(), sex) << sire;
    }
}

TEST(TextImportDlgsTest, TheRightsReminderComesOnceBeforeTheFirstImportDialog)
{
    CImportDoc doc;
    SetImportLegalWarningShown(FALSE);
    std::vector<size_t> boxesWhenUp;
    CMessageBoxScript boxes;
    for (int i = 0; i < 2; ++i) {
        CScripted<CNewImportTextFileDlg> dlg(doc, breg_animals, nullptr);
        dlg.script = [&](CScripted<CNewImportTextFileDlg>& d) {
            boxesWhenUp.push_back(boxes.GetAsked().size());
            d.ClickItem(IDCANCEL);
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    // Shown before the first dialog came up, not before the second.
    EXPECT_EQ(boxesWhenUp, (std::vector<size_t>{1, 1}));
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("right to use the data"), -1);
    EXPECT_TRUE(boxes.GetAsked()[0].bDontShowOffered);

    // Switched off by the user, it is not shown in the next run either.
    SetImportLegalWarningShown(FALSE);
    SetMessageBoxSetting("ImportLegalWarning", FALSE, IDOK);
    CScripted<CImportFromTextFileOnNewDatabaseDlg> dlg(doc, breg_animals, nullptr);
    dlg.script = [](CScripted<CImportFromTextFileOnNewDatabaseDlg>& d) { d.ClickItem(IDCANCEL); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.GetAsked().size(), 1u);
    ResetMessageBoxSettings();
}

TEST(TextImportDlgsTest, CancelInTheProgressWindowRollsTheImportBack)
{
    CImportDoc doc;
    const std::string path = TempPath("many.csv");
    std::string csv = "Name,Father,Notes\r\n";
    for (int i = 1; i <= 200; ++i)
        csv += "Animal " + std::to_string(i) + ",Sire " + std::to_string(i % 7) + ",\r\n";
    WriteFile(path, csv);
    std::vector<CString> messages;
    BOOL bDisabledOwner = FALSE;
    CMyDialog* pImportDlg = nullptr;
    // The user watches the records go by and presses Cancel at record 100.
    const ImportProgressHook before = SetImportProgressHook([&](CProgressWnd& progress, int nRecord) {
        messages.push_back(progress.GetMessage());
        if (pImportDlg && !pImportDlg->IsWindowEnabled())
            bDisabledOwner = TRUE;
        if (nRecord == 100)
            progress.PostMessage(WM_COMMAND, IDCANCEL);
    });
    CMessageBoxScript boxes;
    CScripted<CNewImportTextFileDlg> dlg(doc, breg_animals, nullptr);
    dlg.script = [&](CScripted<CNewImportTextFileDlg>& d) {
        pImportDlg = &d;
        d.ClickItem(IDC_IMPORT_FILE);
        TypeInto(d, IDC_IMPORT_FILE_NAME, path.c_str());
        SelectCombo(d, IDC_IMPORT_LAYOUT, "Animals CSV");
        d.ClickItem(IDC_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
        // The dialog stays, with Close in place of Cancel.
        EXPECT_EQ(d.ItemText(IDCANCEL), "&Close");
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    SetImportProgressHook(before);
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Record 1");
    EXPECT_EQ(messages.back(), "Record 100");
    EXPECT_TRUE(bDisabledOwner);
    // Nothing of the 99 records added, nor of their sires, is kept.
    EXPECT_EQ(doc.Animals().GetEntCount(), 0);
}

TEST(TextImportDlgsTest, AClashAnsweredSameForAll)
{
    CImportDoc doc;
    AddAnimals(doc, {{"A"}, {"B"}});
    const std::string path = TempPath("clash.csv");
    WriteFile(path, "Name,Father,Notes\nA,,first\nB,,second\n");
    CDialogSteps steps;
    auto click = [](CMyDialog& d, int id) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, id)); };
    steps.Add([&](CMyDialog& d) { click(d, IDOK); });  // record A: Add
    steps.Add([&](CMyDialog& d) {                      // the clash
        CString message;
        d.GetDlgItemText(IDC_CLASH_MESSAGE, message);
        EXPECT_NE(message.Find("'A'"), -1);
        click(d, IDC_CLASH_EXAMINE);
        EXPECT_FALSE(d.GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->IsWindowEnabled());
        click(d, IDC_CLASH_OVERWRITE);
        EXPECT_TRUE(d.GetDlgItem(IDC_CLASH_SAME_FOR_ALL)->IsWindowEnabled());
        click(d, IDC_CLASH_SAME_FOR_ALL);
        click(d, IDOK);
    });
    steps.Add([&](CMyDialog& d) {  // record B: matched, shown beside the existing record
        EXPECT_TRUE(d.GetDlgItem(IDC_IMPORTING_EXISTING_LABEL)->IsWindowEnabled());
        EXPECT_EQ(ListLine(d, IDC_IMPORTING_EXISTING, 0), "Name:\tB");
        CString counts;
        d.GetDlgItemText(IDC_IMPORTING_COUNTS, counts);
        EXPECT_EQ(counts, ExpandTerms("1 ~animal~ updated"));
        click(d, IDOK);
    });
    EXPECT_EQ(ImportFileThroughDialog(doc, path, "Animals CSV", IDC_IMPORT_MANUAL), IDOK);
    EXPECT_EQ(steps.GetDoneCount(), 3u);
    EXPECT_EQ(doc.Ent(doc.Find("B")).GetTextFieldVal(g_strmulti_notes), "second");
    EXPECT_EQ(doc.Animals().GetEntCount(), 2);
}

TEST(TextImportDlgsTest, TheClipboardInAutomaticMode)
{
    CImportDoc doc;
    ASSERT_TRUE(AfxSetClipboardText("Name,Father,Notes\r\nKid,Sire,\r\nSire,,\r\n"));
    CScripted<CNewImportTextFileDlg> dlg(doc, breg_animals, nullptr);
    dlg.script = [&](CScripted<CNewImportTextFileDlg>& d) {
        d.ClickItem(IDC_IMPORT_CLIPBOARD);
        EXPECT_FALSE(d.GetDlgItem(IDC_IMPORT_FILE_NAME)->IsWindowEnabled());
        SelectCombo(d, IDC_IMPORT_LAYOUT, "Animals CSV");
        d.ClickItem(IDC_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(doc.Animals().GetEntCount(), 2);
    EXPECT_EQ(doc.Ent(doc.Find("Kid")).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), doc.Find("Sire"));

    // An empty clipboard says so, and the dialog stays open with its Close button.
    AfxSetClipboardText("");
    CMessageBoxScript boxes;
    CScripted<CNewImportTextFileDlg> again(doc, breg_animals, nullptr);
    again.script = [&](CScripted<CNewImportTextFileDlg>& d) {
        d.ClickItem(IDC_IMPORT_CLIPBOARD);
        SelectCombo(d, IDC_IMPORT_LAYOUT, "Animals CSV");
        d.ClickItem(IDOK);
        EXPECT_EQ(d.ItemText(IDCANCEL), "&Close");
    };
    EXPECT_NE(again.DoModal(), IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "Could not find any text on the clipboard to import");
}

TEST(ExportTextFileDlgTest, ListedAnimalsToACsvFileWithAByteOrderMark)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Sire"}, {"Kid, \"junior\"", sex_unknown, -1}});
    const LPCTSTR specs[] = {"Name;Name", "FatherName;Father"};
    CExportTextFileLayout layout;
    layout.LoadFromString(CExportTextFileLayout::MakeDefinitions(specs, 2, FALSE));
    layout.m_nQuoteKind = 2;
    layout.m_bWriteBom = 1;
    doc.Animals()
        .GetListManager(CReg::listExportLayouts)
        ->m_definitions.SetAt("Export Text File (CSV)", layout.SaveToString());
    const std::string path = TempPath("animals.csv");
    WriteFile(path, "old");
    CMessageBoxScript boxes{IDYES};  // overwrite the old file
    CScripted<CExportTextFileDlg> dlg(nullptr, doc.Animals().FindIndex("s-a-all-byname"), e[1]);
    dlg.script = [&](CScripted<CExportTextFileDlg>& d) {
        EXPECT_EQ(d.GetCaption(), ExpandTerms("Export ~Animals~"));
        d.SendDlgItemMessage(IDC_EXPORT_SCOPE, CB_SETCURSEL, 0);
        d.ClickItem(IDC_EXPORT_TO_CLIPBOARD);
        EXPECT_FALSE(d.GetDlgItem(IDC_EXPORT_FILE_NAME)->IsWindowEnabled());
        d.ClickItem(IDC_EXPORT_TO_FILE);
        EXPECT_TRUE(d.GetDlgItem(IDC_EXPORT_OVERWRITE_NOTE)->IsWindowEnabled());
        TypeInto(d, IDC_EXPORT_FILE_NAME, path.c_str());
        SelectCombo(d, IDC_EXPORT_LAYOUT, "Export Text File (CSV)");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("\"Name\",\"Father\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Kid, \"\"junior\"\"\",\"Sire\"\r\n"), std::string::npos) << text;
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("already exists"), -1);
}

// The stock layout the user chooses for other programs, exported from the dialog and read by
// Python's csv module: the names with a comma, double quotes or a line break come back whole,
// each in its own column.
TEST(ExportTextFileDlgTest, AwkwardNamesExportedByAStockLayoutReadBackEqual)
{
    CAnimalTestDoc doc;
    const std::vector<int> e = AddAnimals(doc, {{"Smith, John", sex_male}, {"Alice \"Al\"", sex_female}});
    AddAnimals(doc, {{"Line\r\nBreak", sex_female, e[0], e[1]}});
    const std::string path = TempPath("other-programs.csv");
    std::remove(path.c_str());
    CScripted<CExportTextFileDlg> dlg(nullptr, doc.Animals().FindIndex("s-a-all-byname"), e[0]);
    dlg.script = [&](CScripted<CExportTextFileDlg>& d) {
        d.ClickItem(IDC_EXPORT_TO_FILE);
        TypeInto(d, IDC_EXPORT_FILE_NAME, path.c_str());
        SelectCombo(d, IDC_EXPORT_LAYOUT, "Other Pedigree Programs");
        d.ClickItem(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    const std::vector<CsvRows> read = ReadWithPythonsCsvModule({path});
    if (read.empty())
        GTEST_SKIP() << "python3 could not read the file";
    const CsvRows& rows = read[0];
    ASSERT_EQ(rows.size(), 4u) << ReadFile(path);
    for (const auto& row : rows)
        ASSERT_EQ(row.size(), 11u) << ReadFile(path);
    // Name, sex, date of birth, sire, dam; by name: Alice, Line Break, Smith.
    EXPECT_EQ(rows[0][0], "Name");
    EXPECT_EQ(rows[1][0], "Alice \"Al\"");
    EXPECT_EQ(rows[2][0], "Line\nBreak");
    EXPECT_EQ(rows[2][3], "Smith, John");
    EXPECT_EQ(rows[2][4], "Alice \"Al\"");
    EXPECT_EQ(rows[3][0], "Smith, John");
}

}  // namespace
