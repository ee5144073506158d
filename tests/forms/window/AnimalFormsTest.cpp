// The forms of a new database with the sample records, as the program meets them once
// the kinds' templates are installed: the form menu's list with its "How To Add New ..."
// reminders, a Hutch Card printed for a sample animal to a PDF that a PDF reader checks, and the
// sample breeder's forms and Record Details.
#include "platform/base/MessageBox.h"
#include "platform/window/Menu.h"
#include "platform/window/WinApp.h"

#include "resources/app/ids/RecordViewCommands.h"
#include "resources/docforms/ids/DocForms.h"
#include "resources/registers/ids/RegViewCommands.h"

#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "registers/CurrentForm.h"
#include "registers/FormHierarchy.h"
#include "registers/window/FormHierarchyCtrls.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/MyDialog.h"

#include "forms/DocFormMapMgr.h"
#include "forms/KindFormTemplates.h"
#include "forms/TextForm.h"
#include "forms/window/DocFormView.h"
#include "forms/window/FormServices.h"
#include "print/PrinterData.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include "FormWindowFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
class AnimalFormsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once per suite, and SampleContactFormsTest below is a second suite on
    // the same class, so a full run calls it twice. The fixture object, and m_doc with it, is
    // built only afterwards, so the document is made with the kinds' templates already in place.
    static void SetUpTestSuite() { InstallFormsOfEveryKind(); }
    void SetUp() override
    {
        // The start choice and the host must both be set before OnNewDocument(). The tests count
        // on the sample records, for example exactly 30 animals and one breeder.
        m_host.m_starts = {CPvDocHost::startSampleData};
        m_doc.SetHost(&m_host);
        // Kept in scope until the document is made, so that a message box raised meanwhile meets
        // the script.
        CMessageBoxScript script;
        // A failure here is fatal, so GoogleTest does not run the test body on a document that was
        // not made.
        ASSERT_TRUE(m_doc.OnNewDocument());
    }
    CReg& Animals() { return *m_doc.GetReg(breg_animals); }

    // Declared before m_doc, so it is destroyed after it: the document is given a pointer to this
    // host.
    CPvTestHost m_host;
    CPvDoc m_doc;
};

// The texts of a menu, submenus after their item as "Item > Sub".
void MenuTexts(CMenu& menu, const CString& prefix, std::vector<CString>& out)
{
    // Each item is added before the contents of its submenu, and the prefix grows with the depth.
    // A menu "Hutch Card" holding "Hutch Card - Details" gives "Hutch Card", then "Hutch Card >
    // Hutch Card - Details".
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        // Here i is a position. Without MF_BYPOSITION it would be taken for a command id.
        menu.GetMenuString(i, text, MF_BYPOSITION);
        out.push_back(prefix + text);
        // A plain command has no submenu and gives null, which ends the recursion.
        if (CMenu* pSub = menu.GetSubMenu(i))
            MenuTexts(*pSub, prefix + text + " > ", out);
    }
}

// Compares the whole path, so an item is found only together with the menus it stands under.
bool Has(const std::vector<CString>& texts, const char* text)
{
    for (const CString& t : texts)
        if (t == text)
            return true;
    return false;
}
}  // namespace

TEST_F(AnimalFormsTest, TheFormMenuListsTheAnimalsFormsAndHowToAddNewOnes)
{
    CMenu menu;
    menu.CreatePopupMenu();
    // RebuildFormMenuList is told the ids of this command and of "New Form..." below, so both are
    // put into the menu before it is called.
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_ORGANIZE_USER_FORMS, "Organise Forms...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_NEW_USER_FORM, "&New Form...");
    RebuildFormMenuList(menu, &Animals().GetFormHierarchy(), ID_ENTVIEW_ORGANIZE_USER_FORMS, ID_ENTVIEW_NEW_USER_FORM,
                        FORMTYPE_DOCUMENT, "Hutch Card - Details");
    std::vector<CString> texts;
    MenuTexts(menu, "", texts);
    EXPECT_TRUE(Has(texts, "Hutch Card > Hutch Card - Details"));
    EXPECT_TRUE(Has(texts, "Hutch Card > How To Add New Hutch Card..."));
    EXPECT_TRUE(Has(texts, "Hutch Card > Hutch Card - Details, Picture"));
    EXPECT_TRUE(Has(texts, "Pedigree > Pedigree - 3 G Grid, Logo, Inbreeding"));
    EXPECT_TRUE(Has(texts, "Pedigree > How To Add New Pedigree Layout..."));
    EXPECT_TRUE(Has(texts, "Mendelian Genetics > Mendelian Genetics - Gene Probabilities, Polygenes"));
    // Three levels deep: the category's submenu has a submenu of its own, and the path names both.
    EXPECT_TRUE(Has(texts, "Mendelian Genetics > Document Forms > Mendelian Genetics - Document Forms - Gene "
                           "Probabilities, Polygenes"));
    EXPECT_TRUE(Has(texts, "Mendelian Genetics > How To Add New Form..."));
    // The listings and Record Details have their groups.
    for (const char* group : {"Record Details > ", "Breedings > ", "Descendants > "}) {
        // Find() must give 0, so the path has to begin with the group. As the group text ends in "
        // > ", the submenu's own item does not match; at least one item inside it is needed.
        bool found = false;
        for (const CString& t : texts)
            found = found || t.Find(group) == 0;
        EXPECT_TRUE(found) << group;
    }

    // The reminder's command explains how to add forms of the category.
    CFormHierarchy& tree = Animals().GetFormHierarchy();
    for (auto& group : tree.GetRoot().m_children) {
        if (group->m_strText != "Hutch Card")
            continue;
        CString title, help;
        // The reminder is expected as the last child of its group, after the forms. Its node id
        // leads to the title and the help text.
        ASSERT_TRUE(tree.GetNodeInfo(group->m_children.back()->m_nId, nullptr, nullptr, &title, &help));
        EXPECT_EQ(title, CString("New Hutch Card"));
        EXPECT_NE(help.Find("To add new hutch cards, select 'New Form'"), -1);
    }
}

// The name under which the sample form of the template whose listed name holds the text is kept.
CString SampleFormName(CReg& animals, const char* templateName, const char* part)
{
    const CEntConfig& config = *animals.GetConfig();
    for (int i = 0; i < config.GetSampleFormCount(FORMTYPE_DOCUMENT); ++i) {
        CString tmpl, display, object;
        // Only the template, the display name and the object name are wanted; null is passed for
        // the other columns.
        config.GetSampleFormRow(FORMTYPE_DOCUMENT, i, &tmpl, nullptr, &display, nullptr, nullptr, nullptr, nullptr,
                                &object);
        // The template name must match exactly, the display name only in part, and the first
        // matching row wins. A row without an object name is kept under its display name, so that
        // is returned instead.
        if (tmpl == templateName && display.Find(part) >= 0)
            return object.IsEmpty() ? display : object;
    }
    // No row matched. The empty name lets a caller tell a missing sample from a form that fails to
    // print.
    return CString();
}

TEST_F(AnimalFormsTest, ADescendantsChartAndRecordDetailsPrintToPdf)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CReg& animals = Animals();
    // A sample animal with grandchildren (the sample's animal 30: mother of 1 and 6, grandmother
    // of 11); its children and grandchildren are what the chart must show.
    CRegIndex* pAll = animals.FindIndex("");
    ASSERT_NE(pAll, nullptr);
    // An animal gives no pair, one or two, depending on how many of its parents are recorded.
    std::vector<std::pair<int, int>> parentOf;  // (child, parent)
    for (int i = 0; i < pAll->GetCount(); ++i) {
        // Index positions and entry numbers differ: GetEnt() and the parent links work with entry
        // numbers.
        const int e = pAll->GetEntryAt(i);
        for (EField link : {a_refanimal_father, a_refanimal_mother}) {
            const int parent = animals.GetEnt(e)->GetRefFieldVal(link);
            if (parent != ENTRY_NONE)
                parentOf.emplace_back(e, parent);
        }
    }
    int grandmother = ENTRY_NONE;
    CString childName, grandchildName;
    // Joins the list with itself to find a chain of three. The pairs (1, 30) and (11, 1) would
    // meet at 1 and make 30 the grandparent. Links to fathers and mothers are both followed. The
    // first chain found is kept, because the test for ENTRY_NONE fails from then on, so the three
    // animals belong together.
    for (const auto& [child, parent] : parentOf)
        for (const auto& [grandchild, middle] : parentOf)
            if (middle == child && grandmother == ENTRY_NONE) {
                grandmother = parent;
                childName = animals.GetEnt(child)->GetTextFieldVal(a_str_name);
                grandchildName = animals.GetEnt(grandchild)->GetTextFieldVal(a_str_name);
            }
    ASSERT_NE(grandmother, ENTRY_NONE);
    const CString rootName = animals.GetEnt(grandmother)->GetTextFieldVal(a_str_name);

    // Looked up by its listed name, since the name a sample is kept under may differ from the one
    // displayed.
    const CString descendants =
        SampleFormName(animals, "Descendants", "Reverse Pedigree, Compact & Deduplicated - By Name - 4 G");
    ASSERT_FALSE(descendants.IsEmpty());
    const std::string pdf = printtest::TempPath("descendants.pdf");
    int nDialogs = 0;
    ASSERT_TRUE(PrintFormToPdf(animals, grandmother, descendants, pdf, nDialogs));
    printtest::KeepForViewing(pdf, "Descendants4G.pdf");
    EXPECT_EQ(nDialogs, 1);
    EXPECT_GE(printtest::PdfPageCount(pdf), 1);
    std::string text;
    // PDF pages count from 1. All pages are joined, because a name may land on any of them.
    for (int page = 1; page <= printtest::PdfPageCount(pdf); ++page)
        text += printtest::PdfPageText(pdf, page);
    EXPECT_EQ(text.find("not available"), std::string::npos) << text;
    for (const CString& name : {childName, grandchildName})
        EXPECT_NE(text.find(name.GetString()), std::string::npos) << name.GetString() << "\n" << text;

    const std::string details = printtest::TempPath("details.pdf");
    // nDialogs is passed again only because the call needs it; the number of dialogs was checked
    // with the chart above.
    ASSERT_TRUE(
        PrintFormToPdf(animals, grandmother, SampleFormName(animals, "Record Details", "General"), details, nDialogs));
    printtest::KeepForViewing(details, "RecordDetails.pdf");
    // One page: each line ends once, so the lines of a group follow each other without a gap.
    EXPECT_EQ(printtest::PdfPageCount(details), 1);
    const std::string general = printtest::PdfPageText(details, 1);
    EXPECT_NE(general.find(rootName.GetString()), std::string::npos) << general;
    // The printed labels are resolved terms, so the text searched for has to go through
    // ExpandTerms() as well.
    const size_t father = general.find(ExpandTerms("~Father~:").GetString());
    const size_t mother = general.find(ExpandTerms("~Mother~:").GetString());
    // Both positions become iterator offsets below, so a label that was not found must end the
    // test here: npos would point far outside the string.
    ASSERT_NE(father, std::string::npos) << general;
    ASSERT_NE(mother, std::string::npos) << general;
    // One line end between the two labels means that the mother's line directly follows the
    // father's. A blank line between them would give 2.
    EXPECT_EQ(std::count(general.begin() + long(father), general.begin() + long(mother), '\n'), 1) << general;
    // Terms are written between tildes, so a tilde left in the output is a term that was not
    // resolved.
    EXPECT_EQ(general.find('~'), std::string::npos) << general;
}

TEST_F(AnimalFormsTest, AHutchCardPrintsTheSampleAnimalToPdf)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CReg& animals = Animals();
    CRegIndex* pAll = animals.FindIndex("");
    ASSERT_NE(pAll, nullptr);
    // Fixes the size of the sample database; adding or removing a sample animal means changing
    // this number.
    ASSERT_EQ(pAll->GetCount(), 30);
    const int entry = pAll->GetEntryAt(0);
    const CString name = animals.GetEnt(entry)->GetTextFieldVal(a_str_name);

    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 700, 600), nullptr, 0));
    // Set before the view gets its record: the view is not told a form name itself, and must come
    // up with this one.
    SetCurrentFormName(animals, FORMTYPE_DOCUMENT, "Hutch Card - Details");
    auto* pView = new CDocFormView;
    ASSERT_TRUE(pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 560), &frame, 1));
    pView->SetRecord(&animals, &animals, entry);
    pView->RecalcLayout();
    EXPECT_EQ(pView->GetDisplayedFormName(), CString("Hutch Card - Details"));

    const std::string pdf = printtest::TempPath("hutchcard.pdf");
    // This overload prints from the open view and returns the number of dialogs met, so it has to
    // run while the frame still exists.
    const int nDialogs = PrintFormToPdf(*pView, pdf);
    // Destroys the view's window along with its parent, so pView must not be used after this.
    frame.DestroyWindow();
    EXPECT_EQ(nDialogs, 1);
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "HutchCard.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    // The card prints the name in capitals (the words may wrap), its terms resolved.
    EXPECT_EQ(name.Find('~'), -1);
    const std::string text = printtest::PdfPageText(pdf, 1);
    CStringArray words;
    SplitString(name, words, ' ', 0, 0, 0, 0);
    ASSERT_GT(words.GetSize(), 0);
    for (INT_PTR i = 0; i < words.GetSize(); ++i) {
        // A copy, because MakeUpper() changes the string in place.
        CString word = words[i];
        word.MakeUpper();
        EXPECT_NE(text.find(word.GetString()), std::string::npos) << word.GetString() << "\n" << text;
    }
    EXPECT_NE(text.find("DOB:"), std::string::npos);
}

// The same sample database, seen from its contacts: the sample breeder's forms as the form menu
// lists them, and its Record Details printed.
using SampleContactFormsTest = AnimalFormsTest;

TEST_F(SampleContactFormsTest, TheBreedersFormsAreListedByTheirTitlesAndItsDetailsPrint)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    CReg& contacts = *m_doc.GetReg(breg_contacts);
    CRegIndex* pBreeders = contacts.FindIndex("d-c-breeders");
    ASSERT_NE(pBreeders, nullptr);
    // With exactly one breeder in the index, position 0 is sure to be the sample breeder.
    ASSERT_EQ(pBreeders->GetCount(), 1);
    const int breeder = pBreeders->GetEntryAt(0);

    EXPECT_EQ(contacts.GetConfig()->GetDefaultSampleFormName(FORMTYPE_DOCUMENT), "Record Details - All Details");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_ORGANIZE_USER_FORMS, "Organise Forms...");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ENTVIEW_NEW_USER_FORM, "&New Form...");
    RebuildFormMenuList(menu, &contacts.GetFormHierarchy(), ID_ENTVIEW_ORGANIZE_USER_FORMS, ID_ENTVIEW_NEW_USER_FORM,
                        FORMTYPE_DOCUMENT, "Record Details - All Details");
    std::vector<CString> texts;
    MenuTexts(menu, "", texts);
    for (const char* shown :
         {"Record Details > Record Details - All Details", "Record Details > Record Details - Admin",
          "Record Details > Record Details - Notes", "Letter > Letter - Change of Address",
          "Letter > Letter - Sample Letter", "Envelope > Envelope - Sample Envelope", "Label > Label - Sample Label"})
        EXPECT_TRUE(Has(texts, shown)) << shown;

    const std::string pdf = printtest::TempPath("contactdetails.pdf");
    int nDialogs = 0;
    // Here the title shown in the menu is also the name the form is kept under, so no lookup is
    // needed.
    ASSERT_TRUE(PrintFormToPdf(contacts, breeder, "Record Details - All Details", pdf, nDialogs));
    printtest::KeepForViewing(pdf, "SampleContactDetails.pdf");
    EXPECT_EQ(nDialogs, 1);
    std::string text;
    for (int page = 1; page <= printtest::PdfPageCount(pdf); ++page)
        text += printtest::PdfPageText(pdf, page);
    // Read from the record, so this check still holds if the sample breeder gets another surname.
    const CString surname = contacts.GetEnt(breeder)->GetTextFieldVal(c_str_surname);
    for (const CString& shown : {surname, CString("Bramblewick"), ExpandTerms("~Attributes~:"),
                                 ExpandTerms("~Breeder~"), ExpandTerms("#~Bred~:")})
        EXPECT_NE(text.find(shown.GetString()), std::string::npos) << shown.GetString() << "\n" << text;
    // These two checks cover the record's values as well as the layout, so the sample breeder's
    // own texts must not contain either character.
    EXPECT_EQ(text.find('~'), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
}
