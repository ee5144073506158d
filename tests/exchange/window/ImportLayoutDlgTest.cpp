// The import layout dialog and the import of a new database: columns chosen from the
// register's fields and a linked record's, the fixed-width and delimiter checks, and a file
// whose columns are defined on the spot, then imported.
#include "platform/base/MessageBox.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/FieldIds.h"
#include "fields/window/FieldEditDlgs.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/ImportTextFileLayoutDlg.h"
#include "exchange/window/TextImportDlgs.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/contact/ContactTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// The field kinds' column dialogs, as the program installs them.
struct CFieldEditorsInstalled {
    CFieldEditorsInstalled() { InstallFieldEditors(); }
} s_fieldEditors;

void Click(CWnd& d, int id)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, id));
}

// Selects the line of a list box that reads exactly the text; FALSE when there is none.
BOOL SelectLine(CWnd& d, int id, const CString& text)
{
    const int n = static_cast<int>(d.SendDlgItemMessage(id, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
    if (n < 0)
        return FALSE;
    d.SendDlgItemMessage(id, LB_SETCURSEL, WPARAM(n));
    return TRUE;
}

int LineCount(CWnd& d, int id)
{
    return static_cast<int>(d.SendDlgItemMessage(id, LB_GETCOUNT));
}

// A new database's import of a file whose columns are defined on the spot, in the file's order,
// delimited; the quotation radio nQuote is clicked when given (0: as the layout opens, after
// looking at it); each text column's options accepted, then Add All. The layout's quote kind.
int DefineColumnsAndImport(CRegDoc& doc, int nReg, const std::string& path, const std::vector<CString>& columns,
                           int nQuote, const std::function<void(CMyDialog&)>& look = nullptr)
{
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {  // the columns
        if (look)
            look(d);
        for (const CString& column : columns) {
            EXPECT_TRUE(SelectLine(d, IDC_LAYOUT_AVAILABLE, column)) << column.GetString();
            Click(d, IDC_LAYOUT_ADD);
        }
        Click(d, IDC_LAYOUT_DELIMITED);
        if (nQuote)
            Click(d, nQuote);
        Click(d, IDOK);
    });
    for (size_t i = 0; i < columns.size(); ++i)
        steps.Add([](CMyDialog& d) { Click(d, IDOK); });               // each text column's options
    steps.Add([](CMyDialog& d) { Click(d, IDC_IMPORTING_ADD_ALL); });  // the first record shown
    CMessageBoxScript boxes;
    CScripted<CImportFromTextFileOnNewDatabaseDlg> dlg(doc, nReg, nullptr);
    dlg.script = [&](CScripted<CImportFromTextFileOnNewDatabaseDlg>& d) {
        d.SetFile(path.c_str());
        d.ClickItem(IDC_NEW_IMPORT_DEFINE);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), columns.size() + 2) << path;
    CImportTextFileLayout layout;
    CString definition;
    if (!doc.GetReg(nReg)
             ->GetListManager(CReg::listImportLayouts)
             ->m_definitions.Lookup(dlg.m_settings.m_strLayoutName, definition) ||
        !layout.LoadFromString(definition))
        return -1;
    return layout.m_nQuoteKind;
}

TEST(ImportLayoutDlgTest, ColumnsFromTheRegisterAndALinkedRecord)
{
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    const CString name = reg.GetFieldLongLabel(a_str_name);
    const CString sireName = reg.GetFieldLongLabel(a_refanimal_father) + ": " + reg.GetFieldLongLabel(a_str_name);
    CDialogSteps steps;  // the text columns' own dialogs: accepted as they are
    for (int i = 0; i < 3; ++i)
        steps.Add([](CMyDialog& d) { Click(d, IDOK); });
    CMessageBoxScript boxes;
    CScripted<CImportTextFileLayoutDlg> dlg(reg, CImportTextFileLayout(), "Import Columns", nullptr);
    dlg.script = [&](CScripted<CImportTextFileLayoutDlg>& d) {
        EXPECT_EQ(d.GetCaption(), "Import Columns");
        // Nothing chosen yet: refused.
        d.ClickItem(IDOK);
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_EQ(boxes.GetAsked()[0].text, "No import fields were specified.");
        ASSERT_TRUE(SelectLine(d, IDC_LAYOUT_AVAILABLE, name));
        d.ClickItem(IDC_LAYOUT_ADD);
        EXPECT_FALSE(SelectLine(d, IDC_LAYOUT_AVAILABLE, name));  // never offered twice
        ASSERT_TRUE(SelectLine(d, IDC_LAYOUT_AVAILABLE, sireName));
        d.ClickItem(IDC_LAYOUT_ADD);
        ASSERT_TRUE(SelectLine(d, IDC_LAYOUT_AVAILABLE, "Ignore Field"));
        d.ClickItem(IDC_LAYOUT_ADD);
        EXPECT_TRUE(SelectLine(d, IDC_LAYOUT_AVAILABLE, "Ignore Field"));  // stays for further use
        EXPECT_EQ(LineCount(d, IDC_LAYOUT_CURRENT), 3);
        // Uncommon fields come with "Show common fields only" cleared.
        const int nCommon = LineCount(d, IDC_LAYOUT_AVAILABLE);
        d.ClickItem(IDC_LAYOUT_COMMON_ONLY);
        EXPECT_GT(LineCount(d, IDC_LAYOUT_AVAILABLE), nCommon);
        // Another delimiter must be one character.
        d.ClickItem(IDC_LAYOUT_DELIMITED);
        d.ClickItem(IDC_LAYOUT_DELIM_OTHER);
        EXPECT_TRUE(d.GetDlgItem(IDC_LAYOUT_DELIM_OTHER_TEXT)->IsWindowEnabled());
        TypeInto(d, IDC_LAYOUT_DELIM_OTHER_TEXT, "||");
        d.ClickItem(IDOK);
        ASSERT_EQ(boxes.GetAsked().size(), 2u);
        EXPECT_EQ(boxes.GetAsked()[1].text, "Please enter between 1 and 1 characters.");
        TypeInto(d, IDC_LAYOUT_DELIM_OTHER_TEXT, "|");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(steps.GetDoneCount(), 2u);  // the two text columns; the ignore column asks nothing
    ASSERT_EQ(dlg.m_layout.m_columns.GetSize(), 3);
    EXPECT_EQ(dlg.m_layout.m_nDelimiterKind, 2);
    EXPECT_EQ(dlg.m_layout.m_strOtherDelimiter, "|");
    CImportTextItem item;
    ASSERT_TRUE(item.FromString(dlg.m_layout.m_columns[1], reg));
    EXPECT_EQ(item.m_field, a_refanimal_father);
    EXPECT_EQ(item.m_subField, a_str_name);
}

TEST(ImportLayoutDlgTest, FixedWidthColumnsMayNotOverlap)
{
    CAnimalTestDoc doc;
    CImportTextFileLayout layout;
    layout.m_bDelimited = 0;
    layout.m_columns.Add("+;15;0;10;1;0,,,f");
    layout.m_columns.Add("+;5;0;5;10;0,,,f");  // notes from column 10: overlaps the name at 10
    CMessageBoxScript boxes;
    CScripted<CImportTextFileLayoutDlg> dlg(doc.Animals(), layout, "", nullptr);
    dlg.script = [&](CScripted<CImportTextFileLayoutDlg>& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_LAYOUT_DELIM_TAB)->IsWindowEnabled());
        d.ClickItem(IDOK);
    };
    EXPECT_NE(dlg.DoModal(), IDOK);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text,
              "The '" + doc.Animals().GetFieldLongLabel(g_strmulti_notes) + "' field overlaps with another field");
}

TEST(ImportLayoutDlgTest, ANewDatabaseDefinesTheColumnsOfItsFileAndImportsIt)
{
    CAnimalTestDoc doc;
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/new-animals.csv";
    std::ofstream(path, std::ios::binary) << "Name,Sire\r\nKid,Sire\r\nSire,\r\n";
    const CString name = doc.Animals().GetFieldLongLabel(a_str_name);
    const CString sireName = doc.Animals().GetFieldLongLabel(a_refanimal_father) + ": " + name;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {  // the columns
        SelectLine(d, IDC_LAYOUT_AVAILABLE, name);
        Click(d, IDC_LAYOUT_ADD);
        SelectLine(d, IDC_LAYOUT_AVAILABLE, sireName);
        Click(d, IDC_LAYOUT_ADD);
        Click(d, IDC_LAYOUT_DELIMITED);
        Click(d, IDOK);
    });
    steps.Add([](CMyDialog& d) { Click(d, IDOK); });                   // the name column's text options
    steps.Add([](CMyDialog& d) { Click(d, IDOK); });                   // the sire's
    steps.Add([](CMyDialog& d) { Click(d, IDC_IMPORTING_ADD_ALL); });  // the first record shown
    CMessageBoxScript boxes;
    CScripted<CImportFromTextFileOnNewDatabaseDlg> dlg(doc, breg_animals, nullptr);
    dlg.script = [&](CScripted<CImportFromTextFileOnNewDatabaseDlg>& d) {
        d.ClickItem(IDOK);  // no file yet
        d.SetFile(path.c_str());
        d.ClickItem(IDOK);  // no columns yet
        d.ClickItem(IDC_NEW_IMPORT_DEFINE);
        EXPECT_EQ(d.ItemText(IDC_NEW_IMPORT_COLUMNS_NOTE), name + ", " + sireName);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    ASSERT_EQ(boxes.GetAsked().size(), 4u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find(ExpandTerms("'Select ~Animal~ Records Text/CSV File...'")), -1)
        << boxes.GetAsked()[0].text.GetString();
    EXPECT_NE(boxes.GetAsked()[1].text.Find("'Define Import Columns...'"), -1);
    // The new database's lists are offered the imported fields; Yes shows the name.
    EXPECT_NE(boxes.GetAsked()[2].text.Find("include columns for the imported fields"), -1);
    // Then the import's report: what it added.
    EXPECT_NE(boxes.GetAsked()[3].text.Find("2 records added"), -1) << boxes.GetAsked()[3].text.GetString();
    const CRegIndexColItemArray& typical = doc.Animals().m_typicalColumns;
    ASSERT_GE(typical.GetSize(), 1);
    EXPECT_EQ(typical[0].m_field, a_str_name);
    EXPECT_EQ(doc.Animals().GetEntCount(), 2);
    EXPECT_EQ(dlg.m_settings.m_strLayoutName, "Import Columns - new-animals.csv");
    CString definition;
    EXPECT_TRUE(doc.Animals()
                    .GetListManager(CReg::listImportLayouts)
                    ->m_definitions.Lookup("Import Columns - new-animals.csv", definition));
}

// A CSV file of four animals whose names hold a comma and double quotes, imported as a new user
// would through columns defined on the spot: the new layout opens with double quotes chosen, and
// with "None" chosen instead a field that begins with a double quote is still read whole. Each
// way gives the four animals with their sires.
TEST(ImportLayoutDlgTest, QuotedNamesReadWholeThroughANewLayoutAndThroughNone)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/quoted-animals.csv";
    std::ofstream(path, std::ios::binary) << "Name,Sire\r\n\"Smith, Rex\",\r\n\"Pip \"\"Junior\"\"\",\"Smith, Rex\"\r\n"
                                             "Kit,\"Pip \"\"Junior\"\"\"\r\nAnn,Kit\r\n";
    for (BOOL bNone : {FALSE, TRUE}) {
        SCOPED_TRACE(bNone ? "None" : "as the layout opens");
        CAnimalTestDoc doc;
        const CString name = doc.Animals().GetFieldLongLabel(a_str_name);
        const CString sireName = doc.Animals().GetFieldLongLabel(a_refanimal_father) + ": " + name;
        const int nQuoteKind = DefineColumnsAndImport(
            doc, breg_animals, path, {name, sireName}, bNone ? IDC_LAYOUT_QUOTE_NONE : 0, [&](CMyDialog& d) {
                EXPECT_EQ(d.IsDlgButtonChecked(IDC_LAYOUT_QUOTE_DOUBLE), BST_CHECKED);
                if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"); folder && !bNone)
                    d.RenderToPng(CString(folder) + "/NewImportLayout.png");  // for a person to look at
            });
        EXPECT_EQ(nQuoteKind, bNone ? 0 : 2);
        CReg& reg = doc.Animals();
        std::map<CString, CString> sires;
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
            const int sire = reg.GetEnt(e)->GetRefOrDefault(a_refanimal_father, ENTRY_NONE);
            sires[reg.GetEnt(e)->GetTextFieldVal(a_str_name)] =
                sire == ENTRY_NONE ? CString() : reg.GetEnt(sire)->GetTextFieldVal(a_str_name);
        }
        EXPECT_EQ(
            sires,
            (std::map<CString, CString>{
                {"Smith, Rex", ""}, {"Pip \"Junior\"", "Smith, Rex"}, {"Kit", "Pip \"Junior\""}, {"Ann", "Kit"}}));
    }
}

// A new database as a breeder starts one: the contacts from one CSV file, then the animals from
// another whose breeders name those contacts, each file's columns defined on the spot.
TEST(ImportLayoutDlgTest, ANewDatabaseImportsItsContactsAndThenItsAnimals)
{
    CContactTestDoc doc;
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const std::string folder = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    const std::string contacts = folder + "/new-contacts.csv", animals = folder + "/new-animals.csv";
    std::ofstream(contacts, std::ios::binary) << "Surname,Forenames\r\nHill,Tom\r\nSmith,\"Ann, Jo\"\r\n";
    std::ofstream(animals, std::ios::binary) << "Name,Breeder\r\nFred,Smith\r\nGinger,Hill\r\nHazel,\r\n";
    // CSV: a field may be quoted.
    auto run = [&](int nReg, const std::string& path, std::vector<CString> columns) {
        DefineColumnsAndImport(doc, nReg, path, columns, IDC_LAYOUT_QUOTE_DOUBLE);
    };
    CReg& people = doc.Contacts();
    run(breg_contacts, contacts, {people.GetFieldLongLabel(c_str_surname), people.GetFieldLongLabel(c_str_forename)});
    ASSERT_EQ(people.GetEntCount(), 2);
    CReg& herd = doc.Animals();
    run(breg_animals, animals,
        {herd.GetFieldLongLabel(a_str_name),
         herd.GetFieldLongLabel(a_refcontact_breeder) + ": " + people.GetFieldLongLabel(c_str_surname)});
    ASSERT_EQ(herd.GetEntCount(), 3);
    EXPECT_EQ(people.GetEntCount(), 2);  // the breeders were found, not made again
    std::map<CString, CString> breeders;
    for (int e = herd.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = herd.m_allocMap.FindNextEnt(e + 1)) {
        const int breeder = herd.GetEnt(e)->GetRefOrDefault(a_refcontact_breeder, ENTRY_NONE);
        breeders[herd.GetEnt(e)->GetTextFieldVal(a_str_name)] =
            breeder == ENTRY_NONE ? CString() : doc.Contact(breeder).GetTextFieldVal(c_str_forename);
    }
    EXPECT_EQ(breeders, (std::map<CString, CString>{{"Fred", "Ann, Jo"}, {"Ginger", "Tom"}, {"Hazel", ""}}));
}

}  // namespace
