// "Import ~AppName~ Database" driven as a user drives it: a database file chosen, animals and
// contacts ticked, automatic mode, and the records there afterwards with the choices kept.
#include "resources/exchange/ids/OwnDatabaseDialogs.h"
#include "resources/registers/ids/TagDialogs.h"

#include "foundation/Terms.h"
#include "foundation/window/WindowUtil.h"

#include "registers/RegTags.h"

#include "exchange/window/ImportLegalWarning.h"
#include "exchange/window/ImportPvDatabaseDlg.h"
#include "records/RegisterNumbers.h"

#include "tests/records/contact/ContactTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(ImportPvDatabaseDlgTest, AnimalsAndContactsOfAnotherDatabaseInAutomaticMode)
{
    SetImportLegalWarningShown(TRUE);  // the rights reminder has its own test
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/other.vdb";
    {
        CContactTestDoc other;
        const int hill = AddContact(other, {"Mr", "Tom", "Hill"});
        AddAnimals(other, {{"Sire", hill, ENTRY_NONE, sex_male}, {"Dam", ENTRY_NONE, ENTRY_NONE, sex_female}});
        ASSERT_TRUE(other.OnSaveDocument(path.c_str()));
    }
    CContactTestDoc doc;
    CString stored;
    CScripted<CImportPvDlg> dlg(
        doc, stored, [] { return std::make_unique<CContactTestDoc>(); }, nullptr);
    dlg.script = [&](CScripted<CImportPvDlg>& d) {
        // A first use: the animals only, record by record.
        EXPECT_EQ(d.IsDlgButtonChecked(GetImportPvKindCheckId(breg_animals)), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(GetImportPvKindCheckId(breg_contacts)), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PV_IMPORT_MANUAL), BST_CHECKED);
        TypeInto(d, IDC_PV_IMPORT_FILE_NAME, path.c_str());
        d.ClickItem(GetImportPvKindCheckId(breg_contacts));
        d.ClickItem(IDC_PV_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    ASSERT_EQ(doc.Animals().GetEntCount(), 2);
    EXPECT_EQ(doc.Contacts().GetEntCount(), 1);
    // In the program's own words (a boar is "B"), the sexes come as they were.
    for (const auto& [name, sex] : {std::pair{"Sire", sex_male}, std::pair{"Dam", sex_female}}) {
        const int n = FindNamedAnimal(doc, name);
        ASSERT_NE(n, ENTRY_NONE) << name;
        EXPECT_EQ(static_cast<CAnimalEnt*>(doc.Animals().GetEnt(n))->GetSex(), sex) << name;
    }
    CImportPvSettings kept;
    kept.FromString(stored);
    EXPECT_EQ(kept.m_dwRecordKinds, 3u);
    EXPECT_EQ(kept.m_strFileName, CString(path.c_str()));
}

// The kinds' check boxes come from their descriptors: each kind's name at its place, three to a
// column from the template's first box, as the dialog has always shown them.
TEST(ImportPvDatabaseDlgTest, EveryKindHasItsCheckBoxAtItsPlace)
{
    SetImportLegalWarningShown(TRUE);
    const struct {
        int reg;
        const char* text;
        int column, row;
    } kinds[] = {
        {breg_animals, "~Animals~", 0, 0},
        {breg_contacts, "Contacts", 0, 1},
        {breg_matings, "Matings", 0, 2},
        {breg_vetrecs, "Vet Records", 1, 0},
        {breg_showings, "Show Records", 1, 1},
        {breg_vaccinations, "Vaccination Records", 1, 2},
        {breg_trialmatings, "Trial Matings", 2, 0},
        {breg_accts, "Accounts", 2, 1},
        {breg_appts, "Appointments/Tasks", 2, 2},
    };
    CContactTestDoc doc;
    CString stored;
    CScripted<CImportPvDlg> dlg(
        doc, stored, [] { return std::make_unique<CContactTestDoc>(); }, nullptr);
    dlg.script = [&](CScripted<CImportPvDlg>& d) {
        // For a person to look at: the boxes as the kinds fill them.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/ImportPvDatabase.png");
        CWnd* pFirst = d.GetDlgItem(IDC_PV_IMPORT_KIND_FIRST);
        ASSERT_NE(pFirst, nullptr);
        const CRect first = GetWindowRectInParent(pFirst);
        CRect step(0, 0, 100, 13);
        d.MapDialogRect(&step);
        CWnd* pPrevious = nullptr;
        for (const auto& k : kinds) {
            SCOPED_TRACE(k.text);
            CWnd* pBox = d.GetDlgItem(int(GetImportPvKindCheckId(k.reg)));
            ASSERT_NE(pBox, nullptr);
            CString text;
            pBox->GetWindowText(text);
            EXPECT_EQ(text, ExpandTerms(k.text));
            const CRect r = GetWindowRectInParent(pBox);
            EXPECT_EQ(r.left, first.left + k.column * step.Width());
            EXPECT_EQ(r.top, first.top + k.row * step.Height());
            EXPECT_EQ(r.Size(), first.Size());
            // The boxes follow each other in the tab order by their places.
            if (pPrevious) {
                EXPECT_EQ(d.GetNextDlgTabItem(pPrevious), pBox);
            }
            pPrevious = pBox;
        }
        d.ClickItem(IDCANCEL);
    };
    dlg.DoModal();

    // A tenth kind would add a row below the three columns.
    const struct {
        int place, count, column, row;
    } cells[] = {{0, 9, 0, 0}, {5, 9, 1, 2}, {8, 9, 2, 2}, {3, 10, 0, 3}, {4, 10, 1, 0}, {9, 10, 2, 1}};
    for (const auto& c : cells) {
        int column = -1, row = -1;
        GetImportPvKindCell(c.place, c.count, column, row);
        EXPECT_EQ(column, c.column) << c.place << " of " << c.count;
        EXPECT_EQ(row, c.row) << c.place << " of " << c.count;
    }
}

// Options: only tagged records; the import then asks which tags, and brings those records.
TEST(ImportPvDatabaseDlgTest, TaggedRecordsOnlyThroughTheOptions)
{
    SetImportLegalWarningShown(TRUE);
    const std::string path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/tagged.vdb";
    {
        CContactTestDoc other;
        const std::vector<int> e = AddAnimals(other, {{"Shown"}, {"Home"}});
        other.Animals().UpdateEntTagBits(e[0], 0x02, tagop_set, TRUE);
        ASSERT_TRUE(other.OnSaveDocument(path.c_str()));
    }
    CContactTestDoc doc;
    CString stored;
    CDialogSteps steps;
    steps.Add([](CMyDialog& options) {
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_PV_OPTIONS_TAGGED_ONLY), BST_UNCHECKED);
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDC_PV_OPTIONS_TAGGED_ONLY));
        AfxSimulateClick(::GetDlgItem(options.m_hWnd, IDOK));
    });
    steps.Add([](CMyDialog& tags) {  // which tags
        AfxSimulateClick(::GetDlgItem(tags.m_hWnd, IDC_REG_TAG_CHECK + 1));
        AfxSimulateClick(::GetDlgItem(tags.m_hWnd, IDOK));
    });
    CScripted<CImportPvDlg> dlg(
        doc, stored, [] { return std::make_unique<CContactTestDoc>(); }, nullptr);
    dlg.script = [&](CScripted<CImportPvDlg>& d) {
        TypeInto(d, IDC_PV_IMPORT_FILE_NAME, path.c_str());
        d.ClickItem(IDC_PV_IMPORT_OPTIONS);
        d.ClickItem(IDC_PV_IMPORT_AUTOMATIC);
        d.ClickItem(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.m_strLastReport.GetString();
    EXPECT_EQ(steps.GetDoneCount(), 2u);
    ASSERT_EQ(doc.Animals().GetEntCount(), 1);
    EXPECT_EQ(doc.Animals().GetEnt(doc.Animals().m_allocMap.FindNextEnt(0))->GetTextFieldVal(a_str_name), "Shown");
    CImportPvSettings kept;
    kept.FromString(stored);
    EXPECT_TRUE(kept.m_bTaggedOnly);
    EXPECT_EQ(kept.m_strFileName, CString(path.c_str()));
}
