// The box property sheet, the frame editing controls and the form's page settings, driven as
// a user would: refused amounts and names, the circular-dependency check on a private copy of
// the form, a built-in frame recognised, line and corner edits, the fallbacks of bad texts, and
// the dialogs' titles and copies.
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Picture.h"
#include "platform/window/Controls.h"
#include "platform/window/PropertySheet.h"
#include "platform/window/Simulate.h"
#include "platform/window/WinApp.h"

#include "resources/docforms/ids/DocForms.h"
#include "resources/forms/ids/AncestorCharts.h"

#include "foundation/Measurement.h"
#include "foundation/window/ToolkitGlobals.h"

#include "database/RegDoc.h"
#include "database/RegDocConfigObjectMapMgr.h"
#include "database/RegDocSettings.h"
#include "registers/FormMapMgr.h"
#include "registers/Reg.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/MyDialog.h"
#include "ui/controls/MyListBox.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/FramePictures.h"
#include "forms/GizmoBox.h"
#include "forms/RectAncBox.h"
#include "forms/TextBoxes.h"
#include "forms/window/BoxSheet.h"
#include "forms/window/DetailsBoxPage.h"
#include "forms/window/DocFormPropertiesDlgs.h"
#include "forms/window/DocFormWnd.h"
#include "forms/window/FormServices.h"
#include "forms/window/GizmoBoxPage.h"
#include "forms/window/LogoBoxPage.h"
#include "forms/window/PictureBoxPage.h"
#include "forms/window/RectAncBoxPage.h"
#include "print/PrinterConfig.h"

#include "tests/forms/support/TestForms.h"
#include "tests/ui/controls/Pixels.h"

#include "FormWindowFixture.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The control's text, or an empty string if the window has no such control.
CString Text(CWnd& w, int id)
{
    CString text;
    if (CWnd* item = w.GetDlgItem(id))
        item->GetWindowText(text);
    return text;
}

// Sets the text in one go and sends EN_CHANGE itself, so the dialog's handler sees the finished
// text and not one keystroke after another. The control must exist.
void Type(CWnd& w, int id, const char* text)
{
    w.GetDlgItem(id)->SetWindowText(text);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(w.GetDlgItem(id)->GetSafeHwnd()));
}

// Sets the state of this one button and then reports the click. It does not clear the other radio
// buttons of a group, so the tests switch the old one off before they switch the new one on.
void Click(CWnd& w, int id, BOOL bCheck)
{
    w.CheckDlgButton(id, bCheck ? BST_CHECKED : BST_UNCHECKED);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(w.GetDlgItem(id)->GetSafeHwnd()));
}

// CB_SETCURSEL sends no notification of its own, so CBN_SELCHANGE is sent here for the dialog to
// react. The index counts from 0, and the cast is unchecked, so the id must be a combo box's.
void Choose(CWnd& w, int id, int index)
{
    static_cast<CComboBox*>(w.GetDlgItem(id))->SetCurSel(index);
    w.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(w.GetDlgItem(id)->GetSafeHwnd()));
}

BOOL Enabled(CWnd& w, int id)
{
    return w.GetDlgItem(id)->IsWindowEnabled();
}

// Makes a one inch high text box from a position and a width in their stored text form; the
// vertical position stays at its default. EXPECT is used because ASSERT needs a function that
// returns nothing.
std::unique_ptr<CBox> Simple(const char* name, const char* horz, const char* width)
{
    auto box = std::make_unique<CSimpleTextBox>(name);
    EXPECT_TRUE(box->m_data.m_horz.FromString(horz));
    EXPECT_TRUE(box->m_data.m_width.FromString(width));
    EXPECT_TRUE(box->m_data.m_height.FromString("aa1 in"));
    return box;
}

// Gives each test a form with two boxes, Details at index 0 and Logo at index 1, on a portrait
// configuration. The tests choose boxes from lists by these indexes, so the order in which the
// boxes are added matters.
class DocFormDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTextBoxKinds();
        InstallFormWindows();
        // Stored under the very name the form is given next, so the form's printer configuration
        // can be found.
        m_t.doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Default-Portrait", CPrinterConfig().SaveToString());
        m_form.m_data.SetPrinterConfigName("Default-Portrait");
        m_form.AddBox(Simple("Details", "p0:aa0 in", "ap40%"));
        m_form.AddBox(Simple("Logo", "p0:aa5 in", "aa2 in"));
        // The two arrays run in parallel, entry by entry. A test that adds boxes has to extend
        // both.
        for (int i = 0; i < m_form.GetBoxCount(); ++i) {
            m_names.Add(m_form.GetBox(i)->m_data.m_name);
            m_ids.Add(DWORD(m_form.GetBox(i)->m_data.m_id));
        }
    }
    // These are static and outlive the fixture, so they are emptied here to keep one test's
    // services from reaching the next.
    void TearDown() override
    {
        CUserFormsDlg::Services() = CUserFormServices();
        CFormMapMgr::Factory(FORMTYPE_DOCUMENT) = nullptr;
    }
    // Opens the property sheet on the box and returns whether the box was changed. The form goes
    // along as saved text too, besides the names and ids of its boxes. A DialogSteps object must
    // be alive at the call to work the sheet and close it.
    BOOL Edit(CBox& box)
    {
        return EditBoxProperties(box, m_form, m_t.reg, 0, nullptr, "Pedigree", m_form.SaveToString(), m_names, m_ids);
    }

    CFormsTestDoc m_t;
    CDocForm m_form;
    CStringArray m_names;
    CDWordArray m_ids;
};

}  // namespace

// The chart, details, merge-field, logo and picture boxes open on their own page, and only a real edit there
// changes the box.
TEST_F(DocFormDialogsTest, BoxSheetShowsEachKindsOwnPageAndTakesItsEditsBack)
{
    // Starts with five generations so that typing 4 at the end is a real change.
    auto rect = std::make_unique<CRectAncBox>();
    rect->m_settings.m_nGenerations = 5;
    rect->m_settings.ResetWidths();
    std::vector<std::unique_ptr<CBox>> boxes;
    boxes.push_back(std::move(rect));
    boxes.push_back(std::make_unique<CDetailsBox>());
    boxes.push_back(std::make_unique<CGizmoBox>());
    boxes.push_back(std::make_unique<CLogoBox>());
    boxes.push_back(std::make_unique<CPictureBox>());
    // In the same order as the boxes pushed above, since one index serves both.
    const char* names[] = {"Ancestors", "Info", "Merge", "Crest", "Photo"};
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->m_data.m_name = names[i];
        EXPECT_TRUE(boxes[i]->m_data.m_width.FromString("aa2 in"));
        EXPECT_TRUE(boxes[i]->m_data.m_height.FromString("aa1 in"));
        // The form takes over the box and the local pointer is null from here on, so the id is
        // read back through FindBox.
        m_form.AddBox(std::move(boxes[i]));
        m_names.Add(names[i]);
        m_ids.Add(DWORD(m_form.FindBox(names[i])->m_data.m_id));
    }
    // Pairs a box's name with a test of the type of the page that must be in front when its sheet
    // opens.
    struct Case {
        const char* box;
        std::function<bool(CPropertyPage*)> isOwnPage;
    } cases[] = {
        {"Ancestors", [](CPropertyPage* p) { return dynamic_cast<CRectAncBoxPage*>(p) != nullptr; }},
        {"Info", [](CPropertyPage* p) { return dynamic_cast<CDetailsBoxPage*>(p) != nullptr; }},
        {"Merge", [](CPropertyPage* p) { return dynamic_cast<CGizmoBoxPage*>(p) != nullptr; }},
        {"Crest", [](CPropertyPage* p) { return dynamic_cast<CLogoBoxPage*>(p) != nullptr; }},
        {"Photo", [](CPropertyPage* p) { return dynamic_cast<CPictureBoxPage*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        CBox& box = *m_form.FindBox(c.box);
        const CString before = box.SaveToString();
        bool own = false;
        // The step does not choose a page itself, so the active page it sees is the one the sheet
        // opened on.
        DialogSteps unchanged({[&](CWnd& w) {
            auto& sheet = dynamic_cast<CPropertySheet&>(w);
            own = c.isOwnPage(sheet.GetActivePage());
            sheet.PressButton(PSBTN_OK);
        }});
        // OK on an untouched sheet must report no change, and the saved text shows that nothing
        // was altered quietly either.
        EXPECT_FALSE(Edit(box)) << c.box;
        EXPECT_TRUE(own) << c.box;
        EXPECT_EQ(box.SaveToString(), before) << c.box;
    }

    auto& chart = static_cast<CRectAncBox&>(*m_form.FindBox("Ancestors"));
    DialogSteps fewer({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        CWnd& page = *sheet.GetActivePage();
        // The number of generations goes in before the width, so the width is typed into the
        // controls as they stand for four.
        Type(page, IDC_GSS_GENERATIONS, "4");
        Type(page, CGenSizesAndStylesCtrls::WidthId(3), "50");
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_TRUE(Edit(chart));
    EXPECT_EQ(chart.m_settings.GetGenerations(), 4);
}

// Takes the same box through three sheets: OK with nothing done, two refused entries followed by
// Cancel, and a real change.
TEST_F(DocFormDialogsTest, BoxSheetRefusesBadAmountsAndSelfReferencesAndKeepsOnlyRealChanges)
{
    CBox& details = *m_form.FindBox("Details");
    const CBoxData before = details.m_data;
    // The start values cannot pass the checks below, so those fail if the step never ran.
    int pages = 0, start = -1;
    DialogSteps nothing({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        pages = sheet.GetPageCount();
        start = sheet.GetActiveIndex();
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_FALSE(Edit(details));  // OK without changes
    EXPECT_EQ(pages, 3);          // General, Border, the simple text box's own
    EXPECT_EQ(start, 2);

    std::vector<CMessageBoxScript::Asked> asked;
    DialogSteps refused({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        sheet.SetActivePage(0);
        CWnd& page = *sheet.GetActivePage();
        // Lives inside the step, so it answers and records just the messages of these two presses
        // of OK. The record is copied out before the script ends with the step.
        CMessageBoxScript script;
        // 150 % of the page is refused; the amount edit is not looked at for this kind.
        Type(page, IDC_BOX_WIDTH_AMOUNT, "nonsense");
        // The box is set to a percentage of the page, "ap40%", so the percentage is the field that
        // gets checked. The nonsense in the amount field must not cause a message of its own.
        Type(page, IDC_BOX_WIDTH_PERCENT, "150%");
        sheet.PressButton(PSBTN_OK);
        // A percentage of its own width cannot be worked out.
        Type(page, IDC_BOX_WIDTH_PERCENT, "50%");
        // The third way of giving a width is a percentage of another box, which brings up the list
        // of boxes and hides the fixed amount.
        Choose(page, IDC_BOX_WIDTH_HOW, 2);
        EXPECT_TRUE(page.GetDlgItem(IDC_BOX_WIDTH_OF_BOX)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_BOX_WIDTH_AMOUNT)->IsWindowVisible());
        Choose(page, IDC_BOX_WIDTH_OF_BOX, 0);  // itself
        sheet.PressButton(PSBTN_OK);
        asked = script.GetAsked();
        // Works only because both presses of OK left the sheet open. Cancel then has to drop the
        // entries that are still typed in.
        sheet.PressButton(PSBTN_CANCEL);
    }});
    EXPECT_FALSE(Edit(details));
    // One message for each refusal: the first names the allowed range, the second the box that
    // depends on itself.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].text.Find("between"), -1);
    EXPECT_NE(asked[1].text.Find("'Details'"), -1);
    EXPECT_TRUE(details.m_data.IsEqual(before));

    DialogSteps kept({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        sheet.SetActivePage(0);
        CWnd& page = *sheet.GetActivePage();
        // Back to the first way, a fixed amount, which makes "3 in" the text that counts.
        Choose(page, IDC_BOX_WIDTH_HOW, 0);
        Type(page, IDC_BOX_WIDTH_AMOUNT, "3 in");
        // The kind of position is chosen first and the box it refers to second; index 1 in that
        // list is the logo.
        Choose(page, IDC_BOX_VERT_POSITION, 5);  // below the logo
        Choose(page, IDC_BOX_VERT_BOX, 1);
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_TRUE(Edit(details));
    EXPECT_EQ(details.m_data.m_width.m_kind, CBoxAmount::kindFixed);
    EXPECT_EQ(details.m_data.m_width.m_length.ToString(), "3");
    EXPECT_EQ(details.m_data.m_vert.m_kind, CBoxPosition::posAfter);
    // The reference is held as the other box's id and not as its name or its place in the list.
    EXPECT_EQ(details.m_data.m_vert.m_refId, m_form.FindBox("Logo")->m_data.m_id);
}

// OK on the General page, looked at and left alone, changes nothing: a position from a margin keeps the
// reference it has stored (none, or one left from an earlier position), so leaving design mode has no
// change to ask about.
TEST_F(DocFormDialogsTest, OKOnAnUntouchedGeneralPageKeepsTheStoredPositions)
{
    // Positions in their stored text form. In "p2:aa0 in" the 2 is the id of the referred box,
    // which a position from the margin does not use but must still keep; "p0" has no reference.
    const struct {
        const char *horz, *vert;
    } cases[] = {
        {"p0:aa0 in", "p0:ap0%"},    // from the left and top margins
        {"P0:aa1 in", "P0:ap10%"},   // from the right and bottom margins
        {"p2:aa0 in", "P2:aa0 in"},  // a reference kept from an earlier position
        {"U2:aa0 in", "L2:aa0 in"},  // beside and aligned with the logo
    };
    CBox& details = *m_form.FindBox("Details");
    // The texts above write the logo's id as a literal 2 and would point at nothing if the fixture
    // numbered its boxes differently.
    ASSERT_EQ(m_form.FindBox("Logo")->m_data.m_id, 2);
    for (const auto& c : cases) {
        // Both positions are set anew for each case, so no case depends on the one before.
        ASSERT_TRUE(details.m_data.m_horz.FromString(c.horz)) << c.horz;
        ASSERT_TRUE(details.m_data.m_vert.FromString(c.vert)) << c.vert;
        const CString before = details.SaveToString();
        DialogSteps untouched({[&](CWnd& w) {
            // The General page is brought to the front on purpose: the sheet opens on the box's
            // own page, and this one has to be shown and then confirmed.
            auto& sheet = dynamic_cast<CPropertySheet&>(w);
            sheet.SetActivePage(0);
            sheet.PressButton(PSBTN_OK);
        }});
        EXPECT_FALSE(Edit(details)) << c.horz;
        EXPECT_EQ(details.m_data.m_horz.ToString(), CString(c.horz));
        EXPECT_EQ(details.m_data.m_vert.ToString(), CString(c.vert));
        EXPECT_EQ(details.SaveToString(), before) << c.horz;
    }
}

// Names are compared without regard to case: "LOGO" clashes with the box Logo, while "details" is
// accepted for Details because the name it matches is the box's own.
TEST_F(DocFormDialogsTest, RenamingAcceptsAnotherCaseOfItsOwnNameOnly)
{
    CBox& details = *m_form.FindBox("Details");
    std::vector<CString> captions;
    std::vector<CMessageBoxScript::Asked> asked;
    // The first step's click opens the rename dialog, and the second step runs to its end inside
    // that SendMessage. That is why "Rename" is recorded before the sheet's caption, which by then
    // shows the new name.
    DialogSteps steps({[&](CWnd& w) {
                           auto& sheet = dynamic_cast<CPropertySheet&>(w);
                           sheet.SetActivePage(0);
                           sheet.GetActivePage()->SendMessage(
                               WM_COMMAND, MAKEWPARAM(IDC_BOX_RENAME, BN_CLICKED),
                               LPARAM(sheet.GetActivePage()->GetDlgItem(IDC_BOX_RENAME)->GetSafeHwnd()));
                           CString caption;
                           sheet.GetWindowText(caption);
                           captions.push_back(caption);
                           sheet.PressButton(PSBTN_OK);
                       },
                       [&](CWnd& rename) {
                           CString caption;
                           rename.GetWindowText(caption);
                           captions.push_back(caption);
                           CMessageBoxScript script;
                           // The name field is the first tab stop, so it is found without its id.
                           CWnd* edit = rename.GetNextDlgTabItem(nullptr);
                           ASSERT_TRUE(edit);
                           edit->SetWindowText("LOGO");
                           // The refusal leaves the dialog open, so the same field can take the
                           // next name.
                           rename.SendMessage(WM_COMMAND, IDOK);
                           asked = script.GetAsked();
                           edit->SetWindowText("details");
                           rename.SendMessage(WM_COMMAND, IDOK);
                       }});
    EXPECT_TRUE(Edit(details));
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], "Rename");
    EXPECT_EQ(captions[1], "details Box Properties");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "'LOGO' is already used - please use a different name.");
    // The new spelling reaches the box once the sheet itself is closed with OK; the rename dialog
    // alone does not end the edit.
    EXPECT_EQ(details.m_data.m_name, "details");
}

// One pass through the Border page, from a built-in frame shown by its name to a customised one
// with its own line and corners.
TEST_F(DocFormDialogsTest, FramePageRecognisesBuiltInFramesAndReadsBadTextsAsFallbacks)
{
    CBox& logo = *m_form.FindBox("Logo");
    // The index is kept because the built-in frame is needed again at the end, to compare its
    // third line with the one shown.
    const int builtIn = FindBuiltInFrame("Separator Below - Single Line");
    ASSERT_GE(builtIn, 0);
    logo.m_data.m_frame = GetBuiltInFrame(builtIn);
    CString standardName;
    // Each flag starts as the opposite of what is expected, so a step that never ran cannot pass.
    BOOL standardChecked = FALSE, sizeEnabled = TRUE, padX = TRUE, padY = FALSE;
    CString lineShown;
    std::vector<int> pictures;
    DialogSteps steps({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        sheet.SetActivePage(1);
        CWnd& page = *sheet.GetActivePage();
        standardChecked = page.IsDlgButtonChecked(IDC_FRAME_STANDARD) == BST_CHECKED;
        standardName = Text(page, IDC_FRAME_STANDARD_NAME);
        // Customised, then the sides and lines edited.
        Click(page, IDC_FRAME_STANDARD, FALSE);
        Click(page, IDC_FRAME_CUSTOMISED, TRUE);
        // With all four sides off there is no line to size, so the line controls must be disabled.
        Click(page, IDC_FRAME_TOP, FALSE);
        Click(page, IDC_FRAME_RIGHT, FALSE);
        Click(page, IDC_FRAME_BOTTOM, FALSE);
        Click(page, IDC_FRAME_LEFT, FALSE);
        sizeEnabled = Enabled(page, IDC_FRAME_LINE_SIZE);
        // With the top alone there is a horizontal line but no vertical one: padding is offered in
        // Y and not in X.
        Click(page, IDC_FRAME_TOP, TRUE);
        padX = Enabled(page, IDC_FRAME_PAD_X);
        padY = Enabled(page, IDC_FRAME_PAD_Y);
        Type(page, IDC_FRAME_LINE_SIZE, "0.05 in");
        Type(page, IDC_FRAME_LINE_FADE, "lots");
        Type(page, IDC_FRAME_LINE_MAG, "big");
        Type(page, IDC_FRAME_LINE_DPI, "fine");
        // Each tiling and corner shows its picture; line 1 is tiled in whole tiles.
        for (int id : {IDC_FRAME_LINE_TILING, IDC_FRAME_CORNER_POS}) {
            // Gathers the picture numbers of both lists in one row: three tilings followed by four
            // corners, seven in all.
            auto* combo = dynamic_cast<CMyComboBox*>(page.GetDlgItem(id));
            ASSERT_NE(combo, nullptr);
            for (int i = 0; i < combo->GetCount(); ++i)
                pictures.push_back(combo->GetItemImage(i));
        }
        Choose(page, IDC_FRAME_LINE_TILING, 1);
        Type(page, IDC_FRAME_LINE_NUMBER, "12");  // no such line: nothing happens
        Type(page, IDC_FRAME_LINE_NUMBER, "3");
        lineShown = Text(page, IDC_FRAME_LINE_SIZE);
        // Corners together: one size for all four.
        Click(page, IDC_FRAME_CORNER_SEPARATELY, FALSE);
        Type(page, IDC_FRAME_CORNER_SIZE, "0.2 in");
        // Then one corner on its own: South-East, the fourth position.
        Click(page, IDC_FRAME_CORNER_SEPARATELY, TRUE);
        Choose(page, IDC_FRAME_CORNER_POS, 3);
        Type(page, IDC_FRAME_CORNER_SIZE, "0.3 in");
        sheet.PressButton(PSBTN_OK);
    }});
    EXPECT_TRUE(Edit(logo));
    EXPECT_TRUE(standardChecked);
    EXPECT_EQ(standardName, "Separator Below - Single Line");
    EXPECT_FALSE(sizeEnabled);  // all sides off
    EXPECT_FALSE(padX);         // only the top on
    EXPECT_TRUE(padY);
    const CFrame& frame = logo.m_data.m_frame;
    EXPECT_EQ(frame.m_top, 1);
    EXPECT_EQ(frame.m_bottom, 0);
    EXPECT_EQ(frame.m_lines[0].width.ToString(), "0.05");
    EXPECT_TRUE(frame.m_lines[0].fade.IsZero());
    EXPECT_EQ(frame.m_lines[0].magnification.ToString(), "100");
    EXPECT_EQ(frame.m_lines[0].dpi, 72);
    EXPECT_EQ(frame.m_lines[0].tiling, CFrame::tileWhole);
    EXPECT_EQ(pictures, (std::vector<int>{90, 91, 92, 74, 73, 76, 75}));
    EXPECT_EQ(lineShown, MeasurementToText(GetBuiltInFrame(builtIn).m_lines[2].width));
    for (int k = 0; k < CFrame::CORNER_COUNT; ++k)
        EXPECT_EQ(frame.m_corners[k].size.ToString(), k == CFrame::cornerSE ? "0.3" : "0.2") << k;
}

// Checks which line controls are enabled for a two-colour picture, a full-colour one, a damaged
// one and a style that has no picture file.
TEST_F(DocFormDialogsTest, FramePageOffersTheStylePicturesAndEnablesWhatEachAllows)
{
    // A two-colour border picture, a full-colour one and a damaged one beside the program.
    const CString folder = JoinPath(getenv("TMPDIR"), "frames");
    ::mkdir(folder, 0700);
    ::mkdir(JoinPath(folder, "BorderStyles"), 0700);
    CDib dib;
    ASSERT_TRUE(dib.Create(4, 4, RGB(255, 255, 255)));
    // One black pixel on white, saved with 1 bit per pixel, makes the two-colour picture. The same
    // pixel in green, saved with 24 bits, makes the full-colour one.
    dib.GetRow(0)[0] = 0xff000000;
    CString error;
    ASSERT_TRUE(SavePictureFile(JoinPath(folder, "BorderStyles/Vine.bmp"), EPictureFormat::Bmp, dib, &error, 90, 1));
    dib.GetRow(0)[0] = 0xff20a020;
    ASSERT_TRUE(SavePictureFile(JoinPath(folder, "BorderStyles/Leaf.bmp"), EPictureFormat::Bmp, dib, &error, 90, 24));
    // Begins with a bitmap's "BM" but holds no picture. The style must still be listed, with
    // nearly all its controls disabled.
    FILE* bad = fopen(JoinPath(folder, "BorderStyles/Torn.bmp"), "wb");
    ASSERT_TRUE(bad);
    fputs("BM not a picture", bad);
    fclose(bad);
    // The folder is a global setting and is cleared again at the end of the test.
    SetFrameStyleFolder(folder);

    // The flags are in the order in which the controls are read below, so the same struct holds
    // what is expected and what was seen.
    struct Case {
        const char* style;
        BOOL colour, dpi, fade, transparent, mag;
    } cases[] = {{"Vine", TRUE, TRUE, TRUE, TRUE, TRUE},
                 {"Leaf", FALSE, TRUE, TRUE, FALSE, TRUE},
                 {"Torn", FALSE, FALSE, FALSE, FALSE, TRUE},
                 {"Solid", TRUE, FALSE, TRUE, FALSE, FALSE}};
    for (const Case& k : cases) {
        CBox& logo = *m_form.FindBox("Logo");
        logo.m_data.m_frame.Clear();
        logo.m_data.m_frame.m_top = 1;
        logo.m_data.m_frame.m_lines[0].width.SetFromDouble(0.1);
        logo.m_data.m_frame.m_lines[0].style = k.style;
        logo.m_data.m_frame.m_lines[0].colour = RGB(200, 0, 0);
        CString styles;
        Case shown{};
        DialogSteps steps({[&](CWnd& w) {
            auto& sheet = dynamic_cast<CPropertySheet&>(w);
            sheet.SetActivePage(1);
            CWnd& page = *sheet.GetActivePage();
            auto* list = static_cast<CComboBox*>(page.GetDlgItem(IDC_FRAME_LINE_STYLE));
            // The list is joined with "|" so that one comparison checks the names, their order and
            // that there are no others.
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetLBText(i, text);
                styles += (i ? "|" : "") + text;
            }
            shown = Case{k.style,
                         Enabled(page, IDC_FRAME_LINE_COLOUR),
                         Enabled(page, IDC_FRAME_LINE_DPI),
                         Enabled(page, IDC_FRAME_LINE_FADE),
                         Enabled(page, IDC_FRAME_LINE_TRANSPARENT),
                         Enabled(page, IDC_FRAME_LINE_MAG)};
            // Saves a picture of the page for a person to look at, if the variable names a folder.
            // Comparing the pointers is enough, as k refers to an element of cases, and it limits
            // this to the first case.
            if (const char* pictures = getenv("PEDIVAR_TEST_PICTURES"); pictures && k.style == cases[0].style)
                sheet.RenderToPng(JoinPath(pictures, "FramePage.png"));
            sheet.PressButton(PSBTN_CANCEL);
        }});
        Edit(logo);
        // The three files appear without their extension, sorted in among the four built-in
        // styles. The list is the same whichever style the line has.
        EXPECT_EQ(styles, "Ellipse|Hollow Ellipse|Leaf|Rectangle|Solid|Torn|Vine") << k.style;
        EXPECT_EQ(shown.colour, k.colour) << k.style;
        EXPECT_EQ(shown.dpi, k.dpi) << k.style;
        EXPECT_EQ(shown.fade, k.fade) << k.style;
        EXPECT_EQ(shown.transparent, k.transparent) << k.style;
        EXPECT_EQ(shown.mag, k.mag) << k.style;
    }
    SetFrameStyleFolder(nullptr);
}

// The dialogs edit a copy of the form: Cancel has to leave the form as it was and OK has to carry
// the change over.
TEST_F(DocFormDialogsTest, FormPropertiesDialogsWorkOnCopiesAndNameTemplates)
{
    CString title;
    std::vector<CMessageBoxScript::Asked> asked;
    // The two steps serve the two calls of EditProperties below, in this order.
    DialogSteps steps({[&](CWnd& w) {
                           w.GetWindowText(title);
                           CMessageBoxScript script;
                           Type(w, IDC_WATERMARK_MAG, "0%");
                           w.SendMessage(WM_COMMAND, IDOK);  // refused: the dialog stays
                           asked = script.GetAsked();
                           // Valid values are typed before Cancel, so the unchanged 100 below
                           // shows that Cancel dropped them and not that they were refused.
                           Type(w, IDC_WATERMARK_MAG, "150%");
                           Type(w, IDC_WATERMARK_FADE, "25%");
                           w.SendMessage(WM_COMMAND, IDCANCEL);
                       },
                       [&](CWnd& w) {
                           Type(w, IDC_WATERMARK_MAG, "150%");
                           w.SendMessage(WM_COMMAND, IDOK);
                       }});
    EXPECT_FALSE(m_form.EditProperties(nullptr, "Template Properties", FALSE, m_t.reg, DOCFORMPROPS_WATERMARK));
    EXPECT_EQ(title, "Template - Watermark");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.Find("between"), -1);
    EXPECT_EQ(m_form.m_data.m_wmMagnification.ToString(), "100");  // Cancel kept the form
    EXPECT_TRUE(m_form.EditProperties(nullptr, "Form Properties", FALSE, m_t.reg, DOCFORMPROPS_WATERMARK | 1));
    EXPECT_EQ(m_form.m_data.m_wmMagnification.ToString(), "150");
    // The boxes must survive the copying of the form out to the dialog and back.
    EXPECT_EQ(m_form.GetBoxCount(), 2);

    // The sheet: three pages in order; OK runs them all.
    std::vector<CString> tabs;
    DialogSteps sheetSteps({[&](CWnd& w) {
        auto& sheet = dynamic_cast<CPropertySheet&>(w);
        // Each page is made active before it is asked for its caption, as only the active page is
        // at hand. The "&" marks the access key and is part of the text.
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            CString caption;
            sheet.GetActivePage()->GetWindowText(caption);
            tabs.push_back(caption);
        }
        // Only the page border is edited here; its page is the third.
        sheet.SetActivePage(2);
        Click(*sheet.GetActivePage(), IDC_FRAME_STANDARD, FALSE);
        Click(*sheet.GetActivePage(), IDC_FRAME_CUSTOMISED, TRUE);
        Click(*sheet.GetActivePage(), IDC_FRAME_LEFT, TRUE);
        sheet.PressButton(PSBTN_OK);
    }});
    // Without the flag of a single page, all three open together as a sheet.
    EXPECT_TRUE(m_form.EditProperties(nullptr, "Form Properties", FALSE, m_t.reg, 1));
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0], "&Printer/Paper");
    EXPECT_EQ(tabs[1], "&Watermark");
    EXPECT_EQ(tabs[2], "Page &Border");
    EXPECT_EQ(m_form.m_data.m_pageBorder.m_left, 1);
}

// The Printer/Paper dialog shows the form on the paper chosen, before its base dialog's
// initialisation has read the form and after it has made its controls.
TEST_F(DocFormDialogsTest, PrinterPaperDialogShowsTheFormOnTheChosenConfiguration)
{
    // The fixture stores a portrait configuration only. The defaults of a fresh map add the
    // landscape one this test switches to.
    m_t.doc.ReplaceConfigObjectMapMgr(CRegDoc::configPrinters, new CPrinterConfigMapMgr);
    m_t.doc.GetConfigObjectMapMgr(CRegDoc::configPrinters)->CreateDefaults(0);
    // What one run of the dialog showed. The two flags start as the opposite of what is expected.
    struct Seen {
        CString title, choices, before, after;
        BOOL placeholderShown = TRUE, sample = FALSE;
    };
    std::vector<Seen> seen;
    // Shared by both runs, which differ just in the button that ends them. What it sees is stored
    // and checked after the dialogs have closed.
    auto look = [&](CWnd& w, int button) {
        Seen s;
        w.GetWindowText(s.title);
        s.placeholderShown = w.GetDlgItem(IDC_DOCFORM_SAMPLE)->IsWindowVisible();
        // The live sample has the placeholder's id plus 1000 and stands in its place, so the
        // placeholder itself must be hidden.
        auto* sample = dynamic_cast<CDocFormWnd*>(w.GetDlgItem(IDC_DOCFORM_SAMPLE + 1000));
        s.sample = sample && sample->GetDisplayMode() == CDocFormWnd::modeSample;
        auto* combo = dynamic_cast<CMyComboBox*>(w.GetDlgItem(IDC_DOCFORM_PRINTER_CONFIG));
        ASSERT_NE(combo, nullptr);
        // The entry is found by its text, as its place depends on the other configurations. If it
        // is missing, nothing is chosen and the checks on the list and on "after" fail.
        int landscape = -1;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            s.choices += (i ? "|" : "") + text;
            if (text == "Default-Landscape")
                landscape = i;
        }
        // Read before the choice, so it tells whether the sample had the form's own configuration
        // when the dialog opened.
        if (sample)
            s.before = sample->GetForm().m_data.m_printerConfig;
        if (landscape >= 0)
            Choose(w, IDC_DOCFORM_PRINTER_CONFIG, landscape);
        // The sample is laid out first, so the configuration is read from a form that could be
        // laid out on the new paper. If that fails, "after" stays empty and the check fails.
        if (sample && sample->EnsureLaidOut())
            s.after = sample->GetForm().m_data.m_printerConfig;
        seen.push_back(s);
        w.SendMessage(WM_COMMAND, button);
    };
    DialogSteps steps({[&](CWnd& w) { look(w, IDCANCEL); }, [&](CWnd& w) { look(w, IDOK); }});
    // Both runs choose landscape in the sample. Cancelled, the form keeps portrait; confirmed, it
    // takes landscape, so the sample works on a form of its own.
    EXPECT_FALSE(m_form.EditProperties(nullptr, "Template Properties", FALSE, m_t.reg, DOCFORMPROPS_PRINTER_PAPER));
    EXPECT_EQ(m_form.m_data.m_printerConfig, "Default-Portrait");
    EXPECT_TRUE(m_form.EditProperties(nullptr, "Form Properties", FALSE, m_t.reg, DOCFORMPROPS_PRINTER_PAPER | 1));
    EXPECT_EQ(m_form.m_data.m_printerConfig, "Default-Landscape");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Template - Printer/Paper");
    EXPECT_EQ(seen[1].title, "Printer/Paper");
    for (const Seen& s : seen) {
        EXPECT_NE(s.choices.Find("Default-Landscape"), -1) << s.choices.GetString();
        EXPECT_FALSE(s.placeholderShown);
        EXPECT_TRUE(s.sample);
        EXPECT_EQ(s.before, "Default-Portrait");
        EXPECT_EQ(s.after, "Default-Landscape");
    }
}

// Colour and transparency are offered for a picture stored in two colours, while the resolution is
// offered for both kinds.
TEST_F(DocFormDialogsTest, WatermarkColourAndTransparencyOnlyForATwoColourBitmap)
{
    const CString folder = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    CDib picture;
    ASSERT_TRUE(picture.Create(16, 16, RGB(255, 255, 255)));
    picture.GetRow(3)[3] = 0xFF000000;
    const CString twoColour = folder + "/two-colour.bmp", fullColour = folder + "/full-colour.png";
    // The same pixels are saved twice, with 1 and with 24 bits. Both look black and white, so it
    // is the way the file is stored that decides, not the colours that occur in it.
    ASSERT_TRUE(SavePictureFile(twoColour, EPictureFormat::Bmp, picture, nullptr, 90, 1));
    ASSERT_TRUE(SavePictureFile(fullColour, EPictureFormat::Png, picture, nullptr, 90, 24));
    struct Seen {
        BOOL colour, transparent, dpi;
    };
    std::vector<Seen> seen;
    DialogSteps steps({[&](CWnd& w) {
        Click(w, IDC_WATERMARK_FIELD_CODE_RADIO, FALSE);
        Click(w, IDC_WATERMARK_FILE_RADIO, TRUE);
        // Both files are typed into one dialog, the two-colour one first, so the second has to
        // switch off controls the first had enabled.
        for (const CString& file : {twoColour, fullColour}) {
            Type(w, IDC_WATERMARK_FILE, file);
            seen.push_back({w.GetDlgItem(IDC_WATERMARK_COLOUR)->IsWindowEnabled(),
                            w.GetDlgItem(IDC_WATERMARK_TRANSPARENT)->IsWindowEnabled(),
                            w.GetDlgItem(IDC_WATERMARK_DPI)->IsWindowEnabled()});
        }
        w.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    m_form.EditProperties(nullptr, "Form Properties", FALSE, m_t.reg, DOCFORMPROPS_WATERMARK | 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].colour);
    EXPECT_TRUE(seen[0].transparent);
    EXPECT_TRUE(seen[0].dpi);
    EXPECT_FALSE(seen[1].colour);
    EXPECT_FALSE(seen[1].transparent);
    EXPECT_TRUE(seen[1].dpi);
}

// The preview draws the picture as the page draws its watermark: "Fade:" lightens it, the colour
// paints a two-colour picture's ink, and "Transparent" leaves its white out; each redraws at once.
TEST_F(DocFormDialogsTest, WatermarkPreviewShowsTheFadeTheColourAndTheTransparency)
{
    const CString file = CString(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/ink.bmp";
    CDib picture;
    ASSERT_TRUE(picture.Create(16, 16, RGB(255, 255, 255)));
    // An ink square of 8 by 8 in a picture of 16 by 16: 64 black pixels against 192 white ones.
    // This is why more white than black is expected in the preview below.
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            picture.GetRow(y)[x] = 0xFF000000;
    ASSERT_TRUE(SavePictureFile(file, EPictureFormat::Bmp, picture, nullptr, 90, 1));
    // Counts of the preview's pixels that have exactly one of these colours; blended pixels are
    // not counted.
    struct Seen {
        int black, grey, red, white, face;
    };
    std::vector<Seen> seen;
    DialogSteps steps({[&](CWnd& w) {
        Click(w, IDC_WATERMARK_FIELD_CODE_RADIO, FALSE);
        Click(w, IDC_WATERMARK_FILE_RADIO, TRUE);
        Type(w, IDC_WATERMARK_FILE, file);
        // As with the form's sample, the live preview has the placeholder's id plus 1000.
        CWnd* preview = w.GetDlgItem(IDC_WATERMARK_PICTURE + 1000);
        ASSERT_NE(preview, nullptr);
        // Takes a picture of the preview and adds its counts to seen. It is called four times, and
        // the checks below rely on that order: as read, faded, red, red and transparent.
        auto look = [&] {
            CShot shot(*preview);
            CRect client;
            preview->GetClientRect(&client);
            const COLORREF face = GetToolkitSysColor(COLOR_BTNFACE);
            Seen s{};
            for (int y = 0; y < client.bottom; ++y)
                for (int x = 0; x < client.right; ++x) {
                    const COLORREF c = shot.Pixel(x, y);
                    s.black += c == RGB(0, 0, 0);
                    s.grey += c == RGB(128, 128, 128);
                    s.red += c == RGB(255, 0, 0);
                    s.white += c == RGB(255, 255, 255);
                    s.face += c == face;
                }
            seen.push_back(s);
        };
        look();
        // Half faded, black moves halfway to white, from 0 to 128 in each channel, which is the
        // grey counted above.
        Type(w, IDC_WATERMARK_FADE, "50%");
        look();
        // The fade is taken back, as otherwise the ink would come out as a lighter red and match
        // no count.
        Type(w, IDC_WATERMARK_FADE, "0%");
        auto* colour = dynamic_cast<CColourButton*>(w.GetDlgItem(IDC_WATERMARK_COLOUR_BUTTON));
        ASSERT_NE(colour, nullptr);
        AfxSimulateClick(*colour);
        CColourPopupWnd* popup = colour->GetOpenPopup();
        ASSERT_NE(popup, nullptr);
        // Finds the place of pure red in the popup's grid of colours, or -1 if it is not offered,
        // so the test does not depend on the layout of the palette.
        const int red = [&] {
            for (int i = 0; i < CColourPopupWnd::COLUMNS * CColourPopupWnd::ROWS; ++i)
                if (popup->GetEntryColour(i) == RGB(255, 0, 0))
                    return i;
            return -1;
        }();
        ASSERT_GE(red, 0);
        // Clicks the middle of that colour's cell, as a user would.
        AfxSimulateClick(*popup, popup->GetEntryRect(red).CenterPoint());
        // Handles the messages still waiting after the click before the preview is looked at.
        AfxPumpMessages();
        look();
        Click(w, IDC_WATERMARK_TRANSPARENT, TRUE);
        look();
        if (const char* pictures = getenv("PEDIVAR_TEST_PICTURES"))
            w.RenderToPng(JoinPath(pictures, "WatermarkDialog.png"));
        w.SendMessage(WM_COMMAND, IDCANCEL);
    }});
    m_form.EditProperties(nullptr, "Form Properties", FALSE, m_t.reg, DOCFORMPROPS_WATERMARK | 1);
    ASSERT_EQ(seen.size(), 4u);
    // As read: black ink on white.
    EXPECT_GT(seen[0].black, 0);
    EXPECT_GT(seen[0].white, seen[0].black);
    EXPECT_EQ(seen[0].grey, 0);
    // Faded by half: the ink is grey.
    EXPECT_EQ(seen[1].black, 0);
    // Equal counts show that the same pixels were recoloured: the ink neither grew nor shrank and
    // the picture kept its size.
    EXPECT_EQ(seen[1].grey, seen[0].black);
    // In red: the same ink, red.
    EXPECT_EQ(seen[2].black, 0);
    EXPECT_EQ(seen[2].red, seen[0].black);
    // Transparent: the picture's white shows the preview's own background.
    EXPECT_EQ(seen[3].red, seen[0].black);
    // No white may be left once it is transparent. The red stays as it was, because transparency
    // leaves the ink alone.
    EXPECT_EQ(seen[3].white, 0);
    // The background now covers its old area and what used to be white.
    EXPECT_GE(seen[3].face, seen[0].face + seen[0].white);
}
