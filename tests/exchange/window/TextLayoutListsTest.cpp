// The lists of a register's export and import layouts, opened as the database's configuration
// lists open them (with the document as the owner): the record kind's defaults marked, and a
// new import layout made in its own dialog and stored for the register.
#include "platform/base/MessageBox.h"
#include "platform/window/Simulate.h"

#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/reports/ids/ReportDialogs.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"

#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/Reg.h"
#include "registers/window/RegViewConfigureCmds.h"

#include "ui/GetTextDlg.h"
#include "ui/config/ConfigObjectsDlg.h"
#include "ui/controls/MyListBox.h"

#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/TextLayoutMapMgrs.h"
#include "exchange/window/ExportTextFileDlg.h"
#include "exchange/window/ExportTextFileLayoutDlg.h"
#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/TextImportDlgs.h"
#include "forms/output/AdornedOutputField.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/records/contact/ContactTestDoc.h"
#include "tests/support/TestKind.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The animals with the program's layout managers in their places.
class CLayoutListsDoc : public CRegDoc {
public:
    // AddListManager is given no index, so the loop has to add one manager for every list number,
    // in rising order. Only the two layout lists get the managers that know their layouts; the
    // others get the plain base type.
    CLayoutListsDoc()
    {
        for (CEntConfig* pConfig : {&GetTestKindConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(k == CReg::listExportLayouts   ? new CExportTextFileLayoutMapMgr
                                     : k == CReg::listImportLayouts ? new CImportTextFileLayoutMapMgr
                                                                    : new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
    CReg& Animals() const { return *GetReg(breg_animals); }
};

// Google Test calls SetUp before each test, so the install functions run again for every test in
// the fixture. The first test below checks that both layout lists are installed as a result.
class TextLayoutListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallConfigObjectListDialogs();
        InstallFieldEditors();
        InstallTextExchangeWindows();
    }
};

// Serves the steps of a CDialogSteps, which receive a plain CMyDialog; the scripted dialogs have
// ClickItem instead. A click that opens another modal dialog returns after that dialog has closed,
// and the nested steps below rely on this.
void Click(CWnd& d, int id)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, id));
}

// Returns the texts in the order shown, so a test can check the sorting as well as the content.
// The cast is unchecked: the dialog passed in must be the configuration list, whose list control
// is a CMyListBox.
CStringArray Rows(CWnd& d)
{
    CStringArray rows;
    auto& list = *static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
    for (int i = 0; i < list.GetCount(); ++i) {
        CString s;
        list.GetText(i, s);
        rows.Add(s);
    }
    return rows;
}

// Chooses the entry whose whole text matches, as a user's click would, and returns FALSE with the
// selection untouched if there is none. Callers wrap it in ASSERT_TRUE, because the clicks that
// follow would otherwise act on whatever entry was chosen before.
BOOL Select(CWnd& d, int id, const CString& text)
{
    // The configuration list is searched through its own class, the other lists by window message.
    // The start index of -1 makes the search cover the list from its top.
    const int n =
        id == IDC_CONFIG_OBJECTS_LIST
            ? static_cast<CMyListBox*>(d.GetDlgItem(id))->FindStringExact(-1, text)
            : static_cast<int>(d.SendDlgItemMessage(id, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())));
    // A failed search gives a negative number. Passing that on to LB_SETCURSEL could clear the
    // selection instead of leaving it alone.
    if (n < 0)
        return FALSE;
    d.SendDlgItemMessage(id, LB_SETCURSEL, WPARAM(n));
    // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand. Without it
    // the dialog would not refresh what depends on the chosen entry, such as the Delete button
    // checked further down.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), LPARAM(::GetDlgItem(d.m_hWnd, id)));
    return TRUE;
}

TEST_F(TextLayoutListsTest, TheConfigureEntriesOfBothLayoutListsAreThere)
{
    EXPECT_TRUE(RegLayoutListInstalled(ERegLayoutList::textExport));
    EXPECT_TRUE(RegLayoutListInstalled(ERegLayoutList::textImport));
}

// For plain CListBox controls. The index must be that of an existing row, as it is not checked
// here.
CString ListItem(CWnd& d, int id, int n)
{
    CString text;
    static_cast<CListBox*>(d.GetDlgItem(id))->GetText(n, text);
    return text;
}

TEST_F(TextLayoutListsTest, TheExportLayoutDialogChecksItsShapeAndKeepsTheChosenColumns)
{
    CLayoutListsDoc doc;
    CReg& reg = doc.Animals();
    CMessageBoxScript boxes;
    // Each column is customised as it is added: the first keeps its label, the second gets a
    // heading of its own, the custom column its text.
    CDialogSteps customise;
    // The steps are used up in the order the dialogs open, so they must stand in the same order as
    // the three Add clicks in the script: name, date of birth, custom column.
    customise.Add([](CMyDialog& d) { d.OnOK(); });
    customise.Add([](CMyDialog& d) {
        Click(d, IDC_OUTFIELD_USE_ALT);
        TypeInto(d, IDC_OUTFIELD_ALT_LABEL, "When");
        d.OnOK();
    });
    customise.Add([](CMyDialog& d) {
        TypeInto(d, IDC_OUTFIELD_OUTPUT_TEXT, "fixed");
        d.OnOK();
    });
    // The lists show labels, while the stored layout holds field names. The labels are therefore
    // asked of the register here, and the names are compared after the dialog has closed.
    const CString name = GetOutputFieldLabel("Name", reg), dob = GetOutputFieldLabel("DateOfBirth", reg);
    CScripted<CExportTextFileLayoutDlg> dlg(reg, CExportTextFileLayout(), "New Export Layout", nullptr);
    dlg.script = [&](CScripted<CExportTextFileLayoutDlg>& d) {
        // A picture is drawn just when the environment variable names a folder; an ordinary run
        // skips it.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/ExportTextFileLayout.png");
        // A default layout starts in column mode with a listed separator, so neither the expansion
        // text nor the text for another separator can be typed in yet.
        EXPECT_FALSE(d.GetDlgItem(IDC_XLAYOUT_EXPANSION)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_XLAYOUT_DELIM_OTHER_TEXT)->IsWindowEnabled());
        // The refusal is message 0 of the four counted below. The dialog must stay open after it,
        // since the rest of the script works on the same window.
        d.ClickItem(IDOK);  // no columns yet
        // A click toggles the box, so it is made only when the box is checked; an unconditional
        // click could narrow the list instead of widening it.
        if (d.IsDlgButtonChecked(IDC_OUTFIELD_COMMON_ONLY))
            d.ClickItem(IDC_OUTFIELD_COMMON_ONLY);  // every column of the kind
        ASSERT_TRUE(Select(d, IDC_OUTFIELD_LEFT, name));
        d.ClickItem(IDC_OUTFIELD_ADD);
        ASSERT_TRUE(Select(d, IDC_OUTFIELD_LEFT, dob));
        d.ClickItem(IDC_OUTFIELD_ADD);
        ASSERT_TRUE(Select(d, IDC_OUTFIELD_LEFT, "Custom"));
        d.ClickItem(IDC_OUTFIELD_ADD);
        // The fields chosen leave the available list; the custom column stays there.
        EXPECT_LT(d.SendDlgItemMessage(IDC_OUTFIELD_LEFT, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name.GetString())), 0);
        EXPECT_GE(d.SendDlgItemMessage(IDC_OUTFIELD_LEFT, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("Custom")), 0);
        // A column with a heading of its own is listed as its label followed by that heading in
        // quotes, so the plain label would not be found here. Moving it up changes the order from
        // name, date, custom to date, name, custom.
        ASSERT_TRUE(Select(d, IDC_OUTFIELD_RIGHT, dob + " ('When')"));
        d.ClickItem(IDC_OUTFIELD_UP);
        EXPECT_EQ(ListItem(d, IDC_OUTFIELD_RIGHT, 0), dob + " ('When')");
        d.ClickItem(IDC_XLAYOUT_DELIM_OTHER);
        EXPECT_TRUE(d.GetDlgItem(IDC_XLAYOUT_DELIM_OTHER_TEXT)->IsWindowEnabled());
        // Each text is refused once: the first is empty, the second is empty once its spaces are
        // trimmed, and the third has two characters. That gives messages 1 to 3.
        for (LPCTSTR typed : {"", "  ", ";;"}) {
            TypeInto(d, IDC_XLAYOUT_DELIM_OTHER_TEXT, typed);
            d.ClickItem(IDOK);
        }
        // The length is judged after trimming: three characters are typed, one remains, and "|" is
        // what the layout stores.
        TypeInto(d, IDC_XLAYOUT_DELIM_OTHER_TEXT, " | ");
        d.ClickItem(IDC_XLAYOUT_BOM);
        d.ClickItem(IDOK);
    };
    // The layout is read from the dialog object, which outlives its window. The steps' count of 3
    // shows that each Add opened one customising dialog.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(customise.GetDoneCount(), 3u);
    ASSERT_EQ(boxes.GetAsked().size(), 4u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "You must set up at least one field in the right hand list");
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(boxes.GetAsked()[i].text, "Please enter between 1 and 1 characters.") << i;
    const CExportTextFileLayout& layout = dlg.m_layout;
    ASSERT_EQ(layout.m_outputFields.GetSize(), 3);
    // Each column is kept as one string, which has to load back into a field before its name,
    // heading or fixed text can be compared.
    CAdornedOutputField fields[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(fields[i].LoadFromString(layout.m_outputFields[i]));
    EXPECT_EQ(fields[0].m_strName, "DateOfBirth");
    EXPECT_EQ(fields[0].m_strAltLabel, "When");
    EXPECT_EQ(fields[1].m_strName, "Name");
    EXPECT_TRUE(fields[2].IsCustom());
    EXPECT_EQ(fields[2].GetTokenText(), "fixed");
    // The value 2 stands for the "other" separator clicked in the script; m_strOtherDelimiter then
    // holds the character.
    EXPECT_EQ(layout.m_nDelimiterKind, 2);
    EXPECT_EQ(layout.m_strOtherDelimiter, "|");
    EXPECT_EQ(layout.m_bUseTextExpansion, 0);
    EXPECT_EQ(layout.m_bWriteBom, 1);
}

// "Show common columns only" (checked when the dialog opens) offers the kind's common columns;
// cleared, every column of the kind; a column chosen is offered in neither.
TEST_F(TextLayoutListsTest, ShowCommonColumnsOnlyNarrowsTheAvailableColumns)
{
    CLayoutListsDoc doc;
    CReg& reg = doc.Animals();
    const CString name = GetOutputFieldLabel("Name", reg), notes = GetOutputFieldLabel("Notes", reg);
    auto count = [](CWnd& d) { return static_cast<int>(d.SendDlgItemMessage(IDC_OUTFIELD_LEFT, LB_GETCOUNT)); };
    auto offered = [](CWnd& d, const CString& text) {
        return d.SendDlgItemMessage(IDC_OUTFIELD_LEFT, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.GetString())) >= 0;
    };
    CDialogSteps customise;  // the column added is customised: kept as it is
    customise.Add([](CMyDialog& d) { d.OnOK(); });
    CScripted<CExportTextFileLayoutDlg> dlg(reg, CExportTextFileLayout(), CString(), nullptr);
    dlg.script = [&](CScripted<CExportTextFileLayoutDlg>& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_OUTFIELD_COMMON_ONLY), BST_CHECKED);
        const int nCommon = count(d);
        // More than one common column is needed for the later count to mean something: one is
        // taken away, and the list should still offer the rest.
        EXPECT_GT(nCommon, 1);
        EXPECT_TRUE(offered(d, name));
        EXPECT_FALSE(offered(d, notes));
        d.ClickItem(IDC_OUTFIELD_COMMON_ONLY);
        EXPECT_GT(count(d), nCommon);
        EXPECT_TRUE(offered(d, notes));
        ASSERT_TRUE(Select(d, IDC_OUTFIELD_LEFT, name));
        d.ClickItem(IDC_OUTFIELD_ADD);
        EXPECT_FALSE(offered(d, name));
        d.ClickItem(IDC_OUTFIELD_COMMON_ONLY);
        // The name is itself a common column, so choosing it takes exactly one from the first
        // count. With 10 common columns at the start, 9 would be offered here.
        EXPECT_EQ(count(d), nCommon - 1);
        EXPECT_FALSE(offered(d, name));
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The kinds' own layouts name values of linked records ("BreederFullName") that the kind's
// table of columns does not list: opening such a layout and pressing OK keeps every column.
TEST_F(TextLayoutListsTest, OpeningAKindsDefaultLayoutKeepsAllItsColumns)
{
    CContactTestDoc doc;  // the breeders and owners are contacts
    const CEntConfig& config = *doc.Animals().GetConfig();
    int nOpened = 0;
    for (const auto& d : config.m_defaultExportLayouts) {
        CExportTextFileLayout layout;
        ASSERT_TRUE(layout.LoadFromString(d.m_strDefinition));
        // A layout made by text expansion has no columns to lose, so it is passed over and not
        // counted.
        if (layout.m_bUseTextExpansion)
            continue;
        SCOPED_TRACE(d.m_strName.GetString());
        CScripted<CExportTextFileLayoutDlg> dlg(doc.Animals(), layout, CString(), nullptr);
        dlg.script = [](CScripted<CExportTextFileLayoutDlg>& s) { s.ClickItem(IDOK); };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // The whole layout is compared with the one loaded, so a column dropped while the lists
        // were filled, or a setting changed by pressing OK, fails here.
        EXPECT_TRUE(dlg.m_layout.IsEqual(layout));
        ++nOpened;
    }
    // Guards against a loop that opens nothing, or nearly nothing, and so passes without having
    // tested anything.
    EXPECT_GE(nOpened, 2);
}

TEST_F(TextLayoutListsTest, ATextExpansionNeedsItsTextButNoColumnsOrSeparators)
{
    CLayoutListsDoc doc;
    CExportTextFileLayout start;
    // The start layout asks for another separator but leaves it empty, which column mode refuses.
    // That OK succeeds further down shows that the separator is not checked once text expansion is
    // chosen.
    start.m_nDelimiterKind = 2;
    start.m_strOtherDelimiter.Empty();
    CMessageBoxScript boxes;
    CScripted<CExportTextFileLayoutDlg> dlg(doc.Animals(), start, CString(), nullptr);
    dlg.script = [&](CScripted<CExportTextFileLayoutDlg>& d) {
        d.ClickItem(IDC_XLAYOUT_BY_EXPANSION);
        EXPECT_TRUE(d.GetDlgItem(IDC_XLAYOUT_EXPANSION)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_OUTFIELD_ADD)->IsWindowEnabled());
        // Spaces alone count as no text after trimming, which brings the one expected message. The
        // next text is accepted and stored without its outer spaces.
        TypeInto(d, IDC_XLAYOUT_EXPANSION, "   ");
        d.ClickItem(IDOK);
        TypeInto(d, IDC_XLAYOUT_EXPANSION, " <Name>,<RegNo> ");
        d.ClickItem(IDOK);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Exactly one message means that neither the missing columns nor the empty separator was
    // complained about.
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].text, "Please enter between 1 and 32767 characters.");
    EXPECT_EQ(dlg.m_layout.m_bUseTextExpansion, 1);
    EXPECT_EQ(dlg.m_layout.m_strTextExpansion, "<Name>,<RegNo>");
    EXPECT_EQ(dlg.m_layout.m_outputFields.GetSize(), 0);
}

TEST_F(TextLayoutListsTest, TheExportListShowsTheKindsDefaultsAndKeepsTheInternalOne)
{
    CLayoutListsDoc doc;
    CConfigObjectMapMgr& mgr = *doc.Animals().GetListManager(CReg::listExportLayouts);
    mgr.CreateDefaults(0);
    ASSERT_EQ(mgr.m_definitions.GetCount(), 4);
    // The checks sit inside a step that runs only if the list dialog opens. The flag makes the
    // test fail when it does not, where the checks would otherwise be skipped in silence.
    BOOL ran = FALSE;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        ran = TRUE;
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Configure Export Layouts");
        const CStringArray rows = Rows(d);
        ASSERT_EQ(rows.GetSize(), 4);
        EXPECT_EQ(rows[0], "CustomSample");
        EXPECT_EQ(rows[1], "FSpeed");
        EXPECT_EQ(rows[2], "Other Pedigree Programs*");
        EXPECT_EQ(rows[3], "Sample*");
        // The star is part of the row's text, so it has to be given to find the row. This layout
        // can be updated but not deleted, while "FSpeed" can be deleted, so the button has to
        // follow each change of selection.
        ASSERT_TRUE(Select(d, IDC_CONFIG_OBJECTS_LIST, "Sample*"));
        EXPECT_FALSE(d.GetDlgItem(IDC_CONFIG_OBJECTS_DELETE)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_CONFIG_OBJECTS_UPDATE)->IsWindowEnabled());
        ASSERT_TRUE(Select(d, IDC_CONFIG_OBJECTS_LIST, "FSpeed"));
        EXPECT_TRUE(d.GetDlgItem(IDC_CONFIG_OBJECTS_DELETE)->IsWindowEnabled());
        // Ending with IDCANCEL is what makes ShowListDialog return FALSE below.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(mgr.ShowListDialog(&doc, nullptr, CString()));
    EXPECT_TRUE(ran);
}

TEST_F(TextLayoutListsTest, ANewImportLayoutIsMadeInItsDialogAndKeptForTheRegister)
{
    CLayoutListsDoc doc;
    CReg& reg = doc.Animals();
    CConfigObjectMapMgr& mgr = *reg.GetListManager(CReg::listImportLayouts);
    mgr.CreateDefaults(0);
    EXPECT_EQ(mgr.m_definitions.GetCount(), 0);  // no kind has default import layouts
    const CString name = reg.GetFieldLongLabel(a_str_name);
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& list) {
        // The inner steps serve the dialogs that New opens while the list's own step is still
        // running. They have to stay alive until that click returns, when all three must be done.
        CDialogSteps inner;
        inner.Add([](CMyDialog& d) {
            TypeInto(d, IDC_GET_TEXT_EDIT, "Club CSV");
            d.OnOK();
        });
        // Add opens the column's dialog from within this step, so the third step runs in the
        // middle of this one, before OK is clicked.
        inner.Add([&](CMyDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, "New Import Layout");
            ASSERT_TRUE(Select(d, IDC_LAYOUT_AVAILABLE, name));
            Click(d, IDC_LAYOUT_ADD);
            Click(d, IDOK);
        });
        inner.Add([](CMyDialog& d) { Click(d, IDOK); });  // the column's own dialog
        Click(list, IDC_CONFIG_OBJECTS_NEW);
        EXPECT_EQ(inner.GetDoneCount(), 3u);
        const CStringArray rows = Rows(list);
        ASSERT_EQ(rows.GetSize(), 1);
        EXPECT_EQ(rows[0], "Club CSV");
        list.OnOK();
    });
    // Cleared first, so that the modified flag checked at the end can come only from the list
    // dialog.
    reg.SetModified(FALSE);
    // The database's configuration lists open it with the document as the owner.
    EXPECT_TRUE(mgr.ShowListDialog(&doc, nullptr, CString()));
    EXPECT_TRUE(boxes.GetAsked().empty());
    CString definition;
    // The manager keeps a layout as text under its name. Loading that text back proves that it is
    // a usable import layout and not merely an entry with the right name.
    ASSERT_TRUE(mgr.m_definitions.Lookup("Club CSV", definition));
    CImportTextFileLayout layout;
    ASSERT_TRUE(layout.LoadFromString(definition));
    EXPECT_EQ(layout.m_columns.GetSize(), 1);
    EXPECT_EQ(mgr.m_ids["Club CSV"], CImportTextFileLayout::nLayoutId);
    EXPECT_TRUE(reg.IsModified());
}

// A database without import layouts: "Import Records From Text File" makes one from its own
// "..." button (the layout's first available field taken by Add without a click on it first),
// imports a file with it, and "Import Layouts..." opens the list at the chosen layout.
TEST_F(TextLayoutListsTest, ATextImportIsMadeAndRunFromTheImportDialogAlone)
{
    // The steps and message counts below leave no room for the legal warning, so it is marked as
    // shown beforehand.
    SetImportLegalWarningShown(TRUE);
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    const CConfigObjectMapMgr& list = *reg.GetListManager(CReg::listImportLayouts);
    ASSERT_EQ(list.m_definitions.GetCount(), 0);
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/club.csv";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the dialog reads it. Binary mode keeps the line ends as written. The first line is
    // the heading, which leaves two records.
    std::ofstream(path, std::ios::binary) << "Name\r\nRex\r\nBella\r\n";

    CMessageBoxScript boxes;
    CDialogSteps steps;
    CString firstAvailable;
    steps.Add([](CMyDialog& d) {  // the new layout's name
        TypeInto(d, IDC_GET_TEXT_EDIT, "Club CSV");
        d.OnOK();
    });
    steps.Add([&](CMyDialog& d) {  // its dialog: Add takes the entry shown chosen
        const int sel = static_cast<int>(d.SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_GETCURSEL));
        ASSERT_GE(sel, 0);
        auto& available = *static_cast<CListBox*>(d.GetDlgItem(IDC_LAYOUT_AVAILABLE));
        available.GetText(sel, firstAvailable);
        Click(d, IDC_LAYOUT_ADD);
        EXPECT_EQ(d.SendDlgItemMessage(IDC_LAYOUT_CURRENT, LB_GETCOUNT), 1);
        // After an Add the list still has an entry chosen.
        EXPECT_GE(d.SendDlgItemMessage(IDC_LAYOUT_AVAILABLE, LB_GETCURSEL), 0);
        // The column taken by default is removed again, so the finished layout holds the name
        // alone, matching the single column of the file.
        Click(d, IDC_LAYOUT_REMOVE);
        ASSERT_TRUE(Select(d, IDC_LAYOUT_AVAILABLE, reg.GetFieldLongLabel(a_str_name)));
        Click(d, IDC_LAYOUT_ADD);
        Click(d, IDOK);
    });
    // Both steps come after the layout dialog's step in the queue, because that step is already
    // running when its two Add clicks open these dialogs.
    for (int i = 0; i < 2; ++i)  // the text column's own dialog, each time it is added
        steps.Add([](CMyDialog& d) { Click(d, IDOK); });
    CScripted<CNewImportTextFileDlg> dlg(doc, breg_animals, nullptr);
    dlg.script = [&](CScripted<CNewImportTextFileDlg>& d) {
        // Nothing to choose yet: Import says how to make a layout.
        d.ClickItem(IDC_IMPORT_FILE);
        TypeInto(d, IDC_IMPORT_FILE_NAME, path.c_str());
        // OK without a layout must show a message and leave the dialog open. The "..." button then
        // runs all four queued steps before its click returns, with the new layout chosen.
        d.ClickItem(IDOK);
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_NE(boxes.GetAsked()[0].text.Find("Import Layouts..."), -1) << boxes.GetAsked()[0].text.GetString();
        d.ClickItem(IDC_IMPORT_LAYOUT_EDIT);
        EXPECT_EQ(d.ItemText(IDC_IMPORT_LAYOUT), "Club CSV");
        // The list opens at the chosen layout; its OK leaves it chosen.
        CDialogSteps listSteps;
        listSteps.Add([](CMyDialog& listDlg) {
            EXPECT_EQ(Rows(listDlg).GetSize(), 1);
            CString chosen;
            auto& rows = *static_cast<CMyListBox*>(listDlg.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
            rows.GetText(rows.GetCurSel(), chosen);
            EXPECT_EQ(chosen, "Club CSV");
            listDlg.OnOK();
        });
        d.ClickItem(IDC_IMPORT_LAYOUTS);
        EXPECT_EQ(listSteps.GetDoneCount(), 1u);
        EXPECT_EQ(d.ItemText(IDC_IMPORT_LAYOUT), "Club CSV");
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    // Four steps: the name, the layout dialog, and one column dialog for each of the two Adds.
    EXPECT_EQ(steps.GetDoneCount(), 4u);
    EXPECT_FALSE(firstAvailable.IsEmpty());
    EXPECT_EQ(list.m_definitions.GetCount(), 1);
    EXPECT_EQ(reg.GetEntCount(), 2);
    CStringArray names;
    // The search includes the number it is given, so the walk starts at 0 and goes on from e + 1;
    // passing e again would find the same record for ever. ENTRY_NONE ends it.
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        names.Add(reg.GetEnt(e)->GetTextFieldVal(a_str_name));
    // Asserted before the names are indexed. The comparison that follows also fixes the order:
    // records are created in the order of the file's lines.
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0] + "," + names[1], "Rex,Bella");
}

TEST_F(TextLayoutListsTest, ALookupRegistersPlainListIsEditedAsImportLayouts)
{
    // A lookup database keeps its registers' lists in plain managers, as the test database does.
    CAnimalTestDoc doc;
    CReg& reg = doc.Animals();
    CConfigObjectMapMgr& list = *reg.GetListManager(CReg::listImportLayouts);
    // Makes sure the test covers the plain manager. If the test document came to use the import
    // layout type, the rest would pass without showing anything about plain lists.
    ASSERT_EQ(dynamic_cast<CImportTextFileLayoutMapMgr*>(&list), nullptr);
    const CString name = reg.GetFieldLongLabel(a_str_name);
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& dlg) {
        CDialogSteps inner;
        inner.Add([](CMyDialog& d) {
            TypeInto(d, IDC_GET_TEXT_EDIT, "Breeds CSV");
            d.OnOK();
        });
        inner.Add([&](CMyDialog& d) {
            ASSERT_TRUE(Select(d, IDC_LAYOUT_AVAILABLE, name));
            Click(d, IDC_LAYOUT_ADD);
            Click(d, IDOK);
        });
        inner.Add([](CMyDialog& d) { Click(d, IDOK); });
        Click(dlg, IDC_CONFIG_OBJECTS_NEW);
        dlg.OnOK();
    });
    reg.SetModified(FALSE);
    EXPECT_TRUE(EditRegImportLayouts(doc, breg_animals, nullptr));
    CString definition;
    // Looked up in the register's own list, which shows that the edit reached the plain manager
    // and did not stay in some other object used for the dialog.
    ASSERT_TRUE(list.m_definitions.Lookup("Breeds CSV", definition));
    CImportTextFileLayout layout;
    ASSERT_TRUE(layout.LoadFromString(definition));
    EXPECT_EQ(layout.m_columns.GetSize(), 1);
    EXPECT_TRUE(reg.IsModified());

    // Cancel keeps the list as it was.
    CDialogSteps cancel;
    cancel.Add([](CMyDialog& dlg) { dlg.OnCancel(); });
    // The first edit left the register modified, so the flag is cleared again before checking that
    // Cancel does not set it. The count of 1 below is the layout made by that first edit.
    reg.SetModified(FALSE);
    EXPECT_FALSE(EditRegImportLayouts(doc, breg_animals, nullptr));
    EXPECT_EQ(list.m_definitions.GetCount(), 1);
    EXPECT_FALSE(reg.IsModified());
}

}  // namespace
