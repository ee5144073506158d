// "Import GEDCOM" driven as a user drives it: a file chosen, a field mapped to a tag path in
// the column dialog, the import run into the animals, the settings kept for the next time; a
// damaged file is refused with its message and changes nothing; the options set in "Import
// GEDCOM Options" rule the import and are kept with the rest.
#include "platform/base/MessageBox.h"
#include "platform/window/Messages.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"
#include "platform/window/WindowDC.h"

#include "resources/exchange/ids/GedcomDialogs.h"
#include "resources/exchange/ids/TextExchangeDialogs.h"
#include "resources/storage/ids/FieldEditors.h"
#include "resources/storage/ids/RecordLists.h"

#include "database/FieldIds.h"
#include "registers/RegTags.h"
#include "registers/window/EntNoSelectDlg.h"

#include "exchange/ImportInput.h"
#include "exchange/window/ImportGedcomDlg.h"
#include "exchange/window/ImportLegalWarning.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/ScopedTerms.h"
#include "tests/ui/DialogScript.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string TempPath(const char* name)
{
    return std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/" + name;
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

CString ListLine(CWnd& dlg, int nID, int nLine)
{
    const int n = static_cast<int>(dlg.SendDlgItemMessage(nID, LB_GETTEXTLEN, WPARAM(nLine)));
    if (n < 0)
        return CString();
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    dlg.SendDlgItemMessage(nID, LB_GETTEXT, WPARAM(nLine), LPARAM(buf.data()));
    return CString(buf.c_str());
}

int ListCount(CWnd& dlg, int nID)
{
    return static_cast<int>(dlg.SendDlgItemMessage(nID, LB_GETCOUNT));
}

int FindLine(CWnd& dlg, int nID, const char* text)
{
    for (int i = 0; i < ListCount(dlg, nID); ++i)
        if (ListLine(dlg, nID, i) == text)
            return i;
    return -1;
}

int Find(CAnimalTestDoc& doc, const char* name)
{
    CReg& reg = doc.Animals();
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
        if (reg.GetEnt(e)->GetTextFieldVal(a_str_name) == name)
            return e;
    return ENTRY_NONE;
}

const char kTree[] = "0 HEAD\r\n"
                     "1 CHAR UTF-8\r\n"
                     "0 @I1@ INDI\r\n"
                     "1 NAME John /Smith/\r\n"
                     "1 SEX M\r\n"
                     "1 NOTE calm\r\n"
                     "2 CONT boar\r\n"
                     "0 @I2@ INDI\r\n"
                     "1 NAME Mary\r\n"
                     "1 SEX F\r\n"
                     "0 @I3@ INDI\r\n"
                     "1 NAME Pup\r\n"
                     "0 @F1@ FAM\r\n"
                     "1 HUSB @I1@\r\n"
                     "1 WIFE @I2@\r\n"
                     "1 CHIL @I3@\r\n"
                     "0 TRLR\r\n";

TEST(ImportGedcomDlgTest, AFileWithAMappedTagIsImportedAndTheSettingsAreKept)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CAnimalTestDoc doc;
    const std::string path = TempPath("dlg-tree.ged");
    WriteFile(path, kTree);
    CString stored;
    CDialogSteps steps;
    // Add >>> on "Notes" opens the column dialog with the tag in place of column and width;
    // the first time it is cancelled, which leaves both lists as they were.
    steps.Add([&](CMyDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_IMPORT_WIDTH)->IsWindowVisible(), FALSE);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    steps.Add([&](CMyDialog& d) {
        TypeInto(d, IDC_IMPORT_COLUMN, "note");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
    dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
        EXPECT_EQ(ListCount(d, IDC_GEDCOM_CURRENT), 0);
        // The built-in columns are never offered.
        EXPECT_EQ(FindLine(d, IDC_GEDCOM_AVAILABLE, "Name"), -1);
        if (FindLine(d, IDC_GEDCOM_AVAILABLE, "Notes") < 0)
            d.ClickItem(IDC_GEDCOM_COMMON_ONLY);
        const int notes = FindLine(d, IDC_GEDCOM_AVAILABLE, "Notes");
        ASSERT_GE(notes, 0);
        const int nAvailable = ListCount(d, IDC_GEDCOM_AVAILABLE);
        d.SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL, WPARAM(notes));
        d.ClickItem(IDC_GEDCOM_ADD);
        EXPECT_EQ(ListCount(d, IDC_GEDCOM_CURRENT), 0);
        EXPECT_EQ(ListCount(d, IDC_GEDCOM_AVAILABLE), nAvailable);
        d.SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL, WPARAM(notes));
        d.ClickItem(IDC_GEDCOM_ADD);
        EXPECT_EQ(ListLine(d, IDC_GEDCOM_CURRENT, 0), "Notes, tag=note");
        EXPECT_EQ(FindLine(d, IDC_GEDCOM_AVAILABLE, "Notes"), -1);
        TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);

    const int john = Find(doc, "John Smith");
    const int pup = Find(doc, "Pup");
    ASSERT_NE(john, ENTRY_NONE);
    ASSERT_NE(pup, ENTRY_NONE);
    EXPECT_EQ(doc.Ent(john).GetSexLetter().Left(1), "M");
    EXPECT_EQ(doc.Ent(john).GetTextFieldVal(g_strmulti_notes), "calm\r\nboar");
    EXPECT_EQ(doc.Ent(pup).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), john);
    EXPECT_EQ(doc.Ent(pup).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), Find(doc, "Mary"));
    EXPECT_EQ(doc.Animals().GetEntCount(), 3);

    // The next time the dialog opens with the file and the mapped column.
    CImportGedcomSettings kept;
    kept.FromString(stored);
    EXPECT_EQ(kept.m_strFileName, path.c_str());
    CScripted<CImportGedcomDlg> again(doc, stored, nullptr);
    again.script = [&](CScripted<CImportGedcomDlg>& d) {
        CString name;
        d.GetDlgItemText(IDC_GEDCOM_FILE_NAME, name);
        EXPECT_EQ(name, path.c_str());
        EXPECT_EQ(ListLine(d, IDC_GEDCOM_CURRENT, 0), "Notes, tag=note");
        d.ClickItem(IDCANCEL);
    };
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// A genealogy program's file imported, then its next version with one more Pip put first, then
// that version again, each through Database > Import > GEDCOM in automatic mode with the birth
// dates mapped, in the program's own words: each Pip of the database is the individual it was,
// the new Pip is a new animal named in the box, and the unchanged file is said to hold nothing
// new in an information box, not refused with an error.
TEST(ImportGedcomDlgTest, AnUpdatedFileFindsItsIndividualsAgainAndAnUnchangedOneHoldsNothingNew)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CScopedTerms terms;
    CAnimalTestDoc doc;
    const std::string pips = "0 @P1@ INDI\n1 NAME Pip\n1 SEX M\n1 BIRT\n2 DATE 2001\n"
                             "0 @P2@ INDI\n1 NAME Pip\n1 SEX F\n1 BIRT\n2 DATE 2005\n"
                             "0 @K@ INDI\n1 NAME Kit\n0 @F1@ FAM\n1 WIFE @P2@\n1 CHIL @K@\n0 TRLR\n";
    const std::string v1 = TempPath("pips-1.ged"), v2 = TempPath("pips-2.ged");
    WriteFile(v1, "0 HEAD\n1 CHAR UTF-8\n" + pips);
    WriteFile(v2, "0 HEAD\n1 CHAR UTF-8\n0 @P0@ INDI\n1 NAME Pip\n1 SEX M\n1 BIRT\n2 DATE 1990\n" + pips);
    CString stored;
    // One import through the dialog; the birth dates are mapped the first time and kept after.
    auto import = [&](const std::string& path) {
        CDialogSteps steps;
        if (stored.IsEmpty())
            steps.Add([&](CMyDialog& d) {
                TypeInto(d, IDC_IMPORT_COLUMN, "BIRT|DATE");
                AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
            });
        CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
        dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
            if (ListCount(d, IDC_GEDCOM_CURRENT) == 0) {
                const CString birth = doc.Animals().GetFieldLongLabel(a_date_birth);
                if (FindLine(d, IDC_GEDCOM_AVAILABLE, birth) < 0)
                    d.ClickItem(IDC_GEDCOM_COMMON_ONLY);
                d.SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL,
                                     WPARAM(FindLine(d, IDC_GEDCOM_AVAILABLE, birth)));
                d.ClickItem(IDC_GEDCOM_ADD);
            }
            TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
            d.ClickItem(IDC_GEDCOM_AUTOMATIC);
            d.ClickItem(IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
        return dlg.m_strLastReport;
    };
    auto animals = [&] {
        std::vector<std::string> out;
        CReg& reg = doc.Animals();
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
            int y = 0, m = 0, day = 0;
            doc.Ent(e).GetDateFieldVal(a_date_birth, y, m, day);
            const int dam = doc.Ent(e).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE);
            out.push_back(std::string(doc.Ent(e).GetTextFieldVal(a_str_name).GetString()) + " " +
                          (doc.Ent(e).GetSex() == sex_male     ? "M"
                           : doc.Ent(e).GetSex() == sex_female ? "F"
                                                               : "?") +
                          " " + std::to_string(y) + " " +
                          (dam == ENTRY_NONE ? "-" : doc.Ent(dam).GetTextFieldVal(a_str_name).GetString()));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    {
        CMessageBoxScript boxes;
        import(v1);
    }
    const std::vector<std::string> first = animals();
    EXPECT_EQ(first, (std::vector<std::string>{"Kit ? 0 Pip(2)", "Pip M 2001 -", "Pip(2) F 2005 -"}));
    {
        CMessageBoxScript boxes;
        const CString report = import(v2);
        EXPECT_EQ(animals(),
                  (std::vector<std::string>{"Kit ? 0 Pip(2)", "Pip M 2001 -", "Pip(2) F 2005 -", "Pip(3) M 1990 -"}));
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_NE(boxes.GetAsked()[0].text.Find(
                      "line 3: Warning: Pip: each cavy of this name in the database is of the other sex or another "
                      "individual"),
                  -1)
            << boxes.GetAsked()[0].text.GetString();
        EXPECT_NE(report.Find("3 records were in the database already as the import gives them"), -1)
            << report.GetString();
    }
    CMessageBoxScript boxes;
    import(v2);
    EXPECT_EQ(doc.Animals().GetEntCount(), 4);
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_EQ(boxes.GetAsked()[0].nType & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Error"), -1) << boxes.GetAsked()[0].text.GetString();
    EXPECT_NE(boxes.GetAsked()[0].text.Find("The import holds nothing new"), -1)
        << boxes.GetAsked()[0].text.GetString();
}

// Adding a date comes with its usual tag path in "GEDCOM Tag:" (BIRT|DATE for the date of birth,
// DEAT|DATE for the date of death); a field without one starts empty, and OK on an empty tag says
// what the box wants. An "ABT" date kept as its year is noted in the report shown afterwards.
TEST(ImportGedcomDlgTest, DatesComeWithTheirUsualTagAndAnEmptyTagIsNamed)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CAnimalTestDoc doc;
    const std::string path = TempPath("dlg-dates.ged");
    WriteFile(path,
              "0 HEAD\n0 @I1@ INDI\n1 NAME Old Rex\n1 BIRT\n2 DATE ABT 2023\n1 DEAT\n2 DATE 2 MAR 2030\n0 TRLR\n");
    const CString birth = doc.Animals().GetFieldLongLabel(a_date_birth);
    const CString death = doc.Animals().GetFieldLongLabel(a_date_death);
    std::vector<CString> presets;
    CDialogSteps steps;
    auto take = [&](CMyDialog& d) {
        CString tag;
        d.GetDlgItemText(IDC_IMPORT_COLUMN, tag);
        presets.push_back(tag);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    };
    steps.Add(take);
    steps.Add(take);
    steps.Add([&](CMyDialog& d) {  // the notes: no usual tag; OK refused, then Cancel
        CString tag;
        d.GetDlgItemText(IDC_IMPORT_COLUMN, tag);
        presets.push_back(tag);
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    CMessageBoxScript boxes;
    CString stored;
    CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
    dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
        d.ClickItem(IDC_GEDCOM_COMMON_ONLY);
        for (const CString& label : {birth, death, CString("Notes")}) {
            const int at = FindLine(d, IDC_GEDCOM_AVAILABLE, label);
            ASSERT_GE(at, 0) << label.GetString();
            d.SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL, WPARAM(at));
            d.ClickItem(IDC_GEDCOM_ADD);
        }
        TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(presets, (std::vector<CString>{"BIRT|DATE", "DEAT|DATE", ""}));
    ASSERT_GE(boxes.GetAsked().size(), 2u);
    EXPECT_EQ(boxes.GetAsked()[0].text.Find("Please enter the GEDCOM Tag:"), 0) << boxes.GetAsked()[0].text.GetString();
    const int rex = Find(doc, "Old Rex");
    ASSERT_NE(rex, ENTRY_NONE);
    int y = 0, m = 0, dd = 0;
    doc.Ent(rex).GetDateFieldVal(a_date_birth, y, m, dd);
    EXPECT_EQ(CDateYMD(y, m, dd), CDateYMD(2023, 0, 0));
    EXPECT_NE(boxes.GetAsked().back().text.Find("holds \"ABT 2023\" as 2023 (BIRT|DATE)"), -1)
        << boxes.GetAsked().back().text.GetString();
}

// A file the import refuses is said to be at fault as it is, and changes nothing: a level jump
// with its message, a file larger than an import reads as too large (not as one that could not
// be opened).
TEST(ImportGedcomDlgTest, ARefusedFileSaysWhyAndNothingChanges)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const struct {
        const char* file;
        BOOL bHuge;  // a sparse file one byte larger than an import reads: its size is read first
        const char* said;
        const char* notSaid;
    } cases[] = {
        {"dlg-jump.ged", FALSE, "a level 2 line followed a level 0 line", nullptr},
        {"dlg-huge.ged", TRUE, "is too large to import", "for read access"},
    };
    for (const auto& c : cases) {
        CAnimalTestDoc doc;
        const std::string path = TempPath(c.file);
        WriteFile(path, "0 @I1@ INDI\n1 NAME Kept\n0 @I2@ INDI\n2 NAME Jump\n0 TRLR\n");
        if (c.bHuge) {
            ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(CImportInput::nDefaultMaxFileSize + 1)), 0);
        }
        CString stored;
        CMessageBoxScript boxes;
        CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
        dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
            TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
            d.ClickItem(IDOK);
            // The dialog stays open after the failure; its Cancel now reads Close.
            CString cancel;
            d.GetDlgItemText(IDCANCEL, cancel);
            EXPECT_EQ(cancel, "&Close") << c.file;
            d.ClickItem(IDCANCEL);
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.file;
        unlink(path.c_str());
        EXPECT_EQ(doc.Animals().GetEntCount(), 0) << c.file;
        ASSERT_EQ(boxes.GetAsked().size(), 1u) << c.file;
        const CString& text = boxes.GetAsked()[0].text;
        EXPECT_NE(text.Find(c.said), -1) << text.GetString();
        if (c.notSaid) {
            EXPECT_EQ(text.Find(c.notSaid), -1) << text.GetString();
        }
    }
}

TEST(ImportGedcomDlgTest, TheOptionsRuleTheImportAndAreKept)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    class CHelpApp : public CWinApp {
    public:
        void WinHelp(DWORD_PTR dwData, UINT nCmd) override { asked.emplace_back(DWORD(dwData), nCmd); }
        std::vector<std::pair<DWORD, UINT>> asked;
    } app;
    CAnimalTestDoc doc;
    const std::string path = TempPath("dlg-options.ged");
    WriteFile(path, kTree);
    CString stored;
    CDialogSteps steps;
    // First Cancel: nothing of what was ticked is kept.
    steps.Add([&](CMyDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, "Import GEDCOM Options");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_IMPORT_OPT_TAG_UPDATED));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    // Then every option applies to animals; Help asks for the dialog's own help.
    steps.Add([&](CMyDialog& d) {
        for (int id : {IDC_IMPORT_OPT_AUTO_ADD_TITLES, IDC_IMPORT_OPT_LOOKUP_TABLE, IDC_IMPORT_OPT_DEFAULT_REGISTRY,
                       IDC_IMPORT_OPT_AUTO_DETECT_REGISTRY, IDC_IMPORT_OPT_TAG_UPDATED, IDC_IMPORT_OPT_TAG_INSERTED,
                       IDC_IMPORT_OPT_PROMPT_AMBIGUITIES, IDC_IMPORT_OPT_REMOVE_DIACRITICS})
            EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, ID_HELP));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_IMPORT_OPT_TAG_INSERTED));
        TypeInto(d, IDC_IMPORT_OPT_DEFAULT_REGISTRY, "ACA");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
    dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
        ASSERT_TRUE(d.GetDlgItem(IDC_GEDCOM_OPTIONS)->IsWindowEnabled());
        d.ClickItem(IDC_GEDCOM_OPTIONS);
        EXPECT_FALSE(d.m_settings.m_bTagUpdated);
        d.ClickItem(IDC_GEDCOM_TITLES);  // the dialog's own controls keep what the user set
        d.ClickItem(IDC_GEDCOM_OPTIONS);
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_GEDCOM_TITLES));
        TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    EXPECT_EQ(app.asked,
              (std::vector<std::pair<DWORD, UINT>>{{HID_BASE_RESOURCE + IDD_IMPORT_GEDCOM_OPTIONS, HELP_CONTEXT}}));

    // Every imported animal carries the import's tag.
    ASSERT_EQ(doc.Animals().GetEntCount(), 3);
    for (const char* name : {"John Smith", "Mary", "Pup"}) {
        const int e = Find(doc, name);
        ASSERT_NE(e, ENTRY_NONE) << name;
        EXPECT_EQ(doc.Animals().GetEntTagBits(e) & REG_TAG_INSERTED_BY_IMPORT, REG_TAG_INSERTED_BY_IMPORT) << name;
    }
    CImportGedcomSettings kept;
    kept.FromString(stored);
    EXPECT_TRUE(kept.m_bTagInserted);
    EXPECT_FALSE(kept.m_bTagUpdated);
    EXPECT_EQ(kept.m_strDefaultRegistry, "ACA");
    EXPECT_TRUE(kept.m_bNamesIncludeTitles);
    EXPECT_EQ(kept.m_strFileName, path.c_str());
}

// The counts of the report's last counts line ("5 records read, 4 records added ..."): read, and
// the sum of the others.
std::pair<int, int> ReportCounts(const CString& report)
{
    int nRead = 0, nOthers = 0;
    const std::string text = report.GetString();
    for (const char* what : {"read", "added", "updated", "skipped", "refused"}) {
        for (const char* noun : {" record ", " records "}) {
            const std::string tail = std::string(noun) + what;
            const size_t at = text.find(tail);
            if (at == std::string::npos)
                continue;
            size_t start = at;
            while (start > 0 && isdigit(static_cast<unsigned char>(text[start - 1])))
                --start;
            const int n = std::stoi(text.substr(start, at - start));
            (std::string(what) == "read" ? nRead : nOthers) += n;
        }
    }
    return {nRead, nOthers};
}

// A file another program wrote in the IBM PC's code page, with two brothers of one name, a birth
// date of a year alone and the sexes: through the dialog, in the program's own words (a boar is
// "B"), with the birth date mapped in the column dialog, step by step for the first record and
// then Add All. Each individual becomes its own animal with its sex, date and name, and the
// report's counts add up.
TEST(ImportGedcomDlgTest, BrothersOfOneNameAYearAndACodePage437NameBecomeTheirOwnAnimals)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CScopedTerms terms;
    CAnimalTestDoc doc;
    const std::string path = TempPath("dlg-brothers.ged");
    WriteFile(path, "0 HEAD\r\n1 CHAR IBMPC\r\n"
                    "0 @I1@ INDI\r\n1 NAME Hjalmar /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1893\r\n"
                    "0 @I2@ INDI\r\n1 NAME Hjalmar /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 12 MAR 1895\r\n"
                    "0 @I3@ INDI\r\n1 NAME J\x81rgen /M\x81ller/\r\n1 SEX F\r\n"
                    "0 @F1@ FAM\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n1 CHIL @I2@\r\n0 TRLR\r\n");
    CString stored;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        TypeInto(d, IDC_IMPORT_COLUMN, "BIRT|DATE");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    // The first brother as the step-through dialog shows him, then the rest at once.
    std::vector<CString> shown;
    steps.Add([&](CMyDialog& d) {
        for (int i = 0; i < ListCount(d, IDC_IMPORTING_RECORD); ++i)
            shown.push_back(ListLine(d, IDC_IMPORTING_RECORD, i));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_IMPORTING_ADD_ALL));
    });
    CMessageBoxScript boxes;
    CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
    dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
        const CString birth = doc.Animals().GetFieldLongLabel(a_date_birth);
        if (FindLine(d, IDC_GEDCOM_AVAILABLE, birth) < 0)
            d.ClickItem(IDC_GEDCOM_COMMON_ONLY);
        const int line = FindLine(d, IDC_GEDCOM_AVAILABLE, birth);
        ASSERT_GE(line, 0);
        d.SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL, WPARAM(line));
        d.ClickItem(IDC_GEDCOM_ADD);
        TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
        d.ClickItem(IDC_GEDCOM_MANUAL);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);

    const CString sexLine = doc.Animals().GetFieldLongLabel(a_flag_male) + ":\t";
    const auto sex = std::find_if(shown.begin(), shown.end(), [&](const CString& s) { return s.Find(sexLine) == 0; });
    ASSERT_NE(sex, shown.end());
    EXPECT_GT(sex->GetLength(), sexLine.GetLength()) << sex->GetString();  // the sex is shown, not blank

    ASSERT_EQ(doc.Animals().GetEntCount(), 3);
    const int first = Find(doc, "Hjalmar Smith"), second = Find(doc, "Hjalmar Smith(2)");
    const int mother = Find(doc, "J\xC3\xBCrgen M\xC3\xBCller");
    ASSERT_NE(first, ENTRY_NONE);
    ASSERT_NE(second, ENTRY_NONE);
    ASSERT_NE(mother, ENTRY_NONE);
    EXPECT_EQ(doc.Ent(first).GetSex(), sex_male);
    EXPECT_EQ(doc.Ent(second).GetSex(), sex_male);
    EXPECT_EQ(doc.Ent(mother).GetSex(), sex_female);
    int y = 0, m = 0, day = 0;
    doc.Ent(first).GetDateFieldVal(a_date_birth, y, m, day);
    EXPECT_EQ(CDateYMD(y, m, day), CDateYMD(1893, 0, 0));
    doc.Ent(second).GetDateFieldVal(a_date_birth, y, m, day);
    EXPECT_EQ(CDateYMD(y, m, day), CDateYMD(1895, 3, 12));
    for (int brother : {first, second})
        EXPECT_EQ(doc.Ent(brother).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), mother);
    const auto [nRead, nOthers] = ReportCounts(dlg.m_strLastReport);
    EXPECT_EQ(nRead, 3) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(nOthers, nRead) << dlg.m_strLastReport.GetString();
    EXPECT_NE(dlg.m_strLastReport.Find("imported as \"Hjalmar Smith(2)\""), -1) << dlg.m_strLastReport.GetString();
}

}  // namespace

namespace {

// Two animals of the database agree alike with an individual of the file, in manual mode: the
// question lists those two alone, beside an animal of another name, and shows its whole text, the
// note on Cancel too; the one the user chooses takes the individual, and the report says so.
TEST(ImportGedcomDlgTest, TheTieQuestionListsTheAnimalsAlikeAndShowsItsWholeText)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    CScopedTerms terms;
    CAnimalTestDoc doc;
    const std::vector<int> e =
        AddAnimals(doc, {{"Kit Tie", sex_male}, {"Bramble", sex_female}, {"Kit Tie(2)", sex_male}});
    const std::string path = TempPath("dlg-tie.ged");
    WriteFile(path, "0 HEAD\r\n0 @K@ INDI\r\n1 NAME Kit /Tie/\r\n1 SEX M\r\n1 NOTE calm\r\n0 TRLR\r\n");
    CString caption, message, chosen;
    int nRows = 0;
    CRect rcMessage, rcList;
    int nNeeded = 0;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& d) {
        TypeInto(d, IDC_IMPORT_COLUMN, "NOTE");
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    steps.Add([&](CMyDialog& d) {
        auto* pDlg = dynamic_cast<CEntNoSelectDlg*>(&d);
        ASSERT_NE(pDlg, nullptr) << d.GetCaption().GetString();
        caption = pDlg->GetCaption();
        nRows = pDlg->m_list.GetItemCount();
        pDlg->GetDlgItemText(IDC_SELECT_RECORD_MESSAGE, message);
        CWnd* pMessage = pDlg->GetDlgItem(IDC_SELECT_RECORD_MESSAGE);
        pMessage->GetWindowRect(&rcMessage);
        pDlg->m_list.GetWindowRect(&rcList);
        // The height the message's text takes wrapped at the control's width, in its font.
        CRect need(0, 0, rcMessage.Width(), 0);
        CClientDC dc(pMessage);
        CFont* pOld = dc.SelectObject(pMessage->GetFont());
        dc.DrawText(message, &need, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        dc.SelectObject(pOld);
        nNeeded = need.Height();
        if (const char* png = getenv("PEDIVAR_DIALOG_PNG"))
            pDlg->RenderToPng(png);
        AfxSimulateKey(pDlg->m_list.m_hWnd, VK_DOWN);
        chosen = doc.Animals().GetEntName(pDlg->m_list.GetSelectedEnt());
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    steps.Add([&](CMyDialog& d) { AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_IMPORTING_ADD_ALL)); });
    steps.Add([&](CMyDialog& d) {
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDC_CLASH_MERGE_IMPORT));
        AfxSimulateClick(::GetDlgItem(d.m_hWnd, IDOK));
    });
    CMessageBoxScript boxes;
    CString stored;
    CScripted<CImportGedcomDlg> dlg(doc, stored, nullptr);
    dlg.script = [&](CScripted<CImportGedcomDlg>& d) {
        const CString notes = doc.Animals().GetFieldLongLabel(g_strmulti_notes);
        if (FindLine(d, IDC_GEDCOM_AVAILABLE, notes) < 0)
            d.ClickItem(IDC_GEDCOM_COMMON_ONLY);
        d.SendDlgItemMessage(IDC_GEDCOM_AVAILABLE, LB_SETCURSEL, WPARAM(FindLine(d, IDC_GEDCOM_AVAILABLE, notes)));
        d.ClickItem(IDC_GEDCOM_ADD);
        TypeInto(d, IDC_GEDCOM_FILE_NAME, path.c_str());
        d.ClickItem(IDC_GEDCOM_MANUAL);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 4u);
    EXPECT_EQ(caption, "Resolve Ambiguity");
    EXPECT_EQ(nRows, 2);
    EXPECT_EQ(chosen, "Kit Tie(2)");
    EXPECT_NE(message.Find(ExpandTerms("NOTE: If it is none of them, click Cancel and it is imported as a new "
                                       "~animal~.")),
              -1)
        << message.GetString();
    EXPECT_GE(rcMessage.Height(), nNeeded) << message.GetString();
    EXPECT_LE(rcMessage.bottom, rcList.top);
    EXPECT_EQ(doc.Ent(e[2]).GetTextFieldVal(g_strmulti_notes), "calm");
    EXPECT_EQ(doc.Animals().GetEntCount(), 3);
    EXPECT_NE(dlg.m_strLastReport.Find("it was taken for \"Kit Tie(2)\", as chosen."), -1)
        << dlg.m_strLastReport.GetString();
}

}  // namespace
