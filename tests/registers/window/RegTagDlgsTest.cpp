// The tag dialogs worked as a user works them: the definitions with their symbols and their
// refusals, the selections of tags, the choice of other active tags before a tagging
// operation, and the symbols' shapes.
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/TagDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/window/WindowUtil.h"

#include "registers/window/RegTagDlgs.h"

#include "tests/registers/RegTestDoc.h"
#include "tests/ui/DialogScript.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// Tells whether a modal dialog is still running. EndDialog clears WF_CONTINUEMODAL at once, while
// the window itself lives on until DoModal unwinds, so the handle alone would make an accepted OK
// look like a refused one.
BOOL IsOpen(CWnd& d)
{
    return d.GetSafeHwnd() && (d.m_nFlags & CWnd::WF_CONTINUEMODAL);
}

// SetCurSel changes the selection without notifying the parent, so the CBN_SELCHANGE that a user's
// choice would cause is sent by hand; without it the dialog would not learn of the new shape. Each
// tag's row takes three control ids, so row 1 uses IDC_REG_TAG_SHAPE + 3. The shape's value serves
// directly as the index in the combo.
void ChooseShape(CRegTagDefsDlg& d, int k, int shape)
{
    d.m_shapeCombos[k].SetCurSel(shape);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REG_TAG_SHAPE + 3 * k, CBN_SELCHANGE), LPARAM(d.m_shapeCombos[k].m_hWnd));
}

// The id must belong to the dialog's own template, since the handle found is passed on unchecked.
void Click(CWnd& d, int id)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, id));
}
}  // namespace

TEST(RegTagDlgsTest, DefinitionsShowSymbolsAndRefuseDuplicateLabelsAndSymbols)
{
    CMessageBoxScript boxes;
    CScripted<CRegTagDefsDlg> dlg(nullptr);
    // The script runs inside DoModal. A failing ASSERT in it returns from the lambda only, not
    // from the test.
    dlg.script = [&](CScripted<CRegTagDefsDlg>& d) {
        // For a person to look at: the dialog with its symbols.
        if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES"))
            d.RenderToPng(CString(folder) + "/TagDefinitions.png");
        // Rows count from 0 and labels from 1: row 4, at id offset 12, holds "Tag 5".
        EXPECT_STREQ(d.ItemText(IDC_REG_TAG_LABEL + 3 * 4), "Tag 5");
        EXPECT_TRUE(d.GetDlgItem(IDC_REG_TAG_LABEL)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_REG_TAG_LABEL + 3 * 8)->IsWindowEnabled());  // a system tag

        // Each symbol: a square as tall as its colour button, on its line, ending with Help.
        const CRect help = GetWindowRectInParent(d.GetDlgItem(IDC_DIALOG_HELP));
        // One row from each side of row 8, so the layout is checked among the editable labels and
        // further down as well.
        for (int k : {0, 11}) {
            const CRect button = GetWindowRectInParent(d.GetDlgItem(IDC_REG_TAG_COLOUR_BUTTON + 3 * k));
            const CRect symbol = GetWindowRectInParent(&d.m_previews[k]);
            EXPECT_EQ(symbol.right, help.right);
            EXPECT_EQ(symbol.top, button.top);
            EXPECT_EQ(symbol.Height(), button.Height());
            EXPECT_EQ(symbol.Width(), symbol.Height());
        }
        EXPECT_EQ(d.m_previews[4].GetShape(), rts_circle);
        // A COLORREF keeps red in its lowest byte: 0x002068FF is red 0xFF, green 0x68, blue 0x20.
        EXPECT_EQ(d.m_previews[2].GetColour(), COLORREF(0x002068FF));

        // A shape or a colour chosen shows in the row's symbol at once.
        ChooseShape(d, 1, rts_triangle);
        EXPECT_EQ(d.m_previews[1].GetShape(), rts_triangle);
        // Calls the button's handler directly with the colour in LPARAM, so no popup has to be
        // opened. The symbol can follow only if the button passes the choice on to the dialog.
        d.m_colourButtons[0].OnPopupAccepted(0, LPARAM(RGB(1, 2, 3)));
        EXPECT_EQ(d.m_previews[0].GetColour(), RGB(1, 2, 3));

        // Tag 3 named as tag 5 is refused, and so is tag 2 with the symbol of tag 6.
        d.SetDlgItemText(IDC_REG_TAG_LABEL + 3 * 2, "Tag 5");
        d.OnOK();
        ASSERT_TRUE(IsOpen(d));
        // The label must be unique again before the next OK; otherwise the label refusal would
        // come up a second time and the symbol check would not be seen.
        d.SetDlgItemText(IDC_REG_TAG_LABEL + 3 * 2, "Show");
        ChooseShape(d, 1, rts_circle);  // tag 2 is cyan, as tag 6, a circle
        d.OnOK();
        ASSERT_TRUE(IsOpen(d));
        // Back to the triangle chosen earlier, which makes the symbol unique, so the third OK is
        // accepted and ends DoModal.
        ChooseShape(d, 1, rts_triangle);
        d.OnOK();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // One box for each refusal and none for the accepted OK. Their order follows the script: the
    // label first, then the symbol.
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    EXPECT_STREQ(boxes.GetAsked()[0].text,
                 "The tag labels must all be different. You have at least one duplicate label.");
    EXPECT_STREQ(boxes.GetAsked()[1].text, "The tag symbols (shape + colour) must all be different. You have at "
                                           "least one duplicate symbol.");
    // The definitions hold the values at the accepted OK: "Show", not the refused "Tag 5", and the
    // triangle, not the refused circle.
    EXPECT_STREQ(dlg.m_defs[2].m_strLabel, "Show");
    EXPECT_EQ(dlg.m_defs[1].m_shape, rts_triangle);
    EXPECT_EQ(dlg.m_defs[0].m_colour, RGB(1, 2, 3));
}

TEST(RegTagDlgsTest, EditedDefinitionsAreStoredAndMarkTheDatabaseChanged)
{
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    // Cleared first, so that a set flag later on can only come from the edits below.
    doc.SetModifiedFlag(FALSE);
    {
        // Each dialog that opens takes the next step, so the order of the steps must match the
        // order of the three EditRegTagDefs calls: cancel, OK without a change, OK with a new
        // label.
        CDialogSteps steps;
        steps.Add([](CMyDialog& d) { d.EndDialog(IDCANCEL); });
        steps.Add([](CMyDialog& d) { d.OnOK(); });  // nothing changed
        steps.Add([](CMyDialog& d) {
            d.SetDlgItemText(IDC_REG_TAG_LABEL, "Show");
            d.OnOK();
        });
        EXPECT_FALSE(EditRegTagDefs(reg, nullptr));
        EXPECT_FALSE(EditRegTagDefs(reg, nullptr));
        // Checked before the third call, because that one does set the flag.
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(EditRegTagDefs(reg, nullptr));
    }
    EXPECT_STREQ(reg.m_tagDefs[0].m_strLabel, "Show");
    EXPECT_TRUE(doc.IsModified());
}

TEST(RegTagDlgsTest, SelectionsOfferTheirTemplatesTagsAndRefuseAnEmptyChoice)
{
    // For each template, the tags it must offer and whether it also lets the user choose a mode.
    const struct {
        UINT nTemplate;
        DWORD dwAvailable;
        BOOL bModes;
    } cases[] = {
        {IDD_REG_TAG_CLEAR_SYSTEM, REG_TAGS_SYSTEM, FALSE}, {IDD_REG_TAG_CLEAR_SYSTEM_INDEX, REG_TAGS_SYSTEM, FALSE},
        {IDD_REG_TAG_ACTIVE, REG_TAGS_USER, FALSE},         {IDD_REG_TAG_PATTERN, REG_TAGS_ALL, TRUE},
        {IDD_REG_TAG_IMPORT_PATTERN, REG_TAGS_ALL, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nTemplate);
        CMessageBoxScript boxes;
        CScripted<CRegTagSelectDlg> dlg(nullptr, c.nTemplate);
        dlg.m_defs[9].m_strLabel = "Updated";
        // With REG_TAGS_USER on offer the dialog starts with just the other tags selected, with
        // REG_TAGS_ALL it starts with 0. If the leftover bits were counted, the first OK below
        // would be accepted instead of refused.
        dlg.m_dwSelected = REG_TAGS_ALL & ~c.dwAvailable;  // tags the template does not offer count for nothing
        dlg.m_strPrompt = "Records to import:";
        dlg.script = [&](CScripted<CRegTagSelectDlg>& d) {
            EXPECT_EQ(d.m_dwAvailable, c.dwAvailable);
            if (const char* folder = std::getenv("PEDIVAR_TEST_PICTURES")) {
                CString name;
                name.Format("/TagSelection%u.png", c.nTemplate);
                d.RenderToPng(CString(folder) + name);
            }
            // Bit n of the mask stands for tag n, so bit 0 tells whether the offer begins with the
            // user tags; if not, it begins at tag 8.
            const int first = (c.dwAvailable & 1) ? 0 : 8;  // the first tag offered
            CWnd* pCheck = d.GetDlgItem(IDC_REG_TAG_CHECK + first);
            ASSERT_NE(pCheck, nullptr);
            EXPECT_STREQ(d.ItemText(IDC_REG_TAG_CHECK + first), d.m_defs[first].m_strLabel);
            // Its symbol: a square of the box's height, 4 pixels to its right.
            const CRect box = GetWindowRectInParent(pCheck);
            const CRect symbol = GetWindowRectInParent(&d.m_previews[first]);
            EXPECT_EQ(symbol.left, box.right + 4);
            EXPECT_EQ(symbol.Height(), box.Height());
            EXPECT_EQ(symbol.Width(), box.Height());
            if (c.nTemplate == IDD_REG_TAG_IMPORT_PATTERN) {
                EXPECT_STREQ(d.ItemText(IDC_REG_TAG_PROMPT), "Records to import:");
            }

            d.OnOK();  // nothing chosen
            ASSERT_TRUE(IsOpen(d));
            if (c.dwAvailable & REG_TAG_UPDATED_MANUALLY) {
                EXPECT_STREQ(d.ItemText(IDC_REG_TAG_CHECK + 9), "Updated");
                Click(d, IDC_REG_TAG_CHECK + 9);
            }
            // 0x2 is bit 1, the box at IDC_REG_TAG_CHECK + 1.
            if (c.dwAvailable & 0x2)
                Click(d, IDC_REG_TAG_CHECK + 1);
            if (c.bModes)
                Click(d, IDC_REG_TAG_RESTRICTIVE);
            d.OnOK();
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        ASSERT_EQ(boxes.GetAsked().size(), 1u);
        EXPECT_STREQ(boxes.GetAsked()[0].text, "At least one tag should be selected.");
        // The mask drops the tag whose box was not offered and so not clicked: the system
        // templates give REG_TAG_UPDATED_MANUALLY, the active tags 0x2, the two pattern templates
        // both.
        EXPECT_EQ(dlg.m_dwSelected, (REG_TAG_UPDATED_MANUALLY | 0x2) & c.dwAvailable);
        // Restrictive is mode 0; a template without the choice leaves the mode at 1.
        EXPECT_EQ(dlg.m_nMode, c.bModes ? 0 : 1);
    }
}

TEST(RegTagDlgsTest, NoToTheTaggingQuestionChoosesOtherActiveTagsThenYesGoesOn)
{
    // ChooseActiveTags needs the chooser installed here. It is not tied to the document, so it is
    // taken out again below and does not carry over into other tests.
    InstallRegTagDialogs();
    CTestRegDoc doc;
    CReg& reg = doc.Reg(0);
    doc.SetModifiedFlag(FALSE);
    // No to the first question opens the Active Tags dialog, after which the question is put again
    // and gets Yes.
    CMessageBoxScript boxes{IDNO, IDYES};
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_STREQ(caption, "Active Tags");
        Click(d, IDC_REG_TAG_CHECK);  // tag 1 off, tags 2 and 3 on
        Click(d, IDC_REG_TAG_CHECK + 1);
        Click(d, IDC_REG_TAG_CHECK + 2);
        d.OnOK();
    });
    EXPECT_TRUE(ConfirmTagOperation(reg.m_tagDefs, reg.m_dwActiveTags, "set", "PromptSelectTagForTaggingOperation",
                                    [&](DWORD& dwActive) { return doc.ChooseActiveTags(&reg, dwActive); }));
    SetRegActiveTagsChooser(nullptr);
    // Each click toggles a box: tag 1 goes off, tags 2 and 3 come on, leaving bits 1 and 2, 0x2 +
    // 0x4 = 0x6.
    EXPECT_EQ(reg.m_dwActiveTags, DWORD(0x6));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(boxes.GetAsked().size(), 2u);
    // The second question must name the newly chosen tags, not those active when the operation
    // began.
    EXPECT_NE(boxes.GetAsked()[1].text.Find("- 'Tag 2', 'Tag 3'"), -1);
}

TEST(RegTagDlgsTest, SymbolsFillTheirShapeWithoutAnOutline)
{
    const COLORREF back = RGB(255, 255, 255), colour = RGB(200, 0, 0);
    // Points for a symbol drawn in the rectangle from 0 to 20, whose right and bottom edges are
    // exclusive: (20, 20) is already outside the square. For the circle around (10, 10), (10, 2)
    // lies 8 pixels from the centre and is filled, while (1, 1) lies nearly 13 away and is not.
    // The triangle points upwards, so its upper corners stay empty.
    const struct {
        BYTE shape;
        POINT inside[2];
        POINT outside[2];
    } cases[] = {
        {rts_square, {{1, 1}, {18, 18}}, {{20, 20}, {21, 5}}},
        {rts_circle, {{10, 10}, {10, 2}}, {{1, 1}, {18, 18}}},
        {rts_triangle, {{10, 3}, {2, 18}}, {{2, 2}, {17, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        // Four pixels larger than the symbol each way, so that drawing beyond the rectangle would
        // show. With 32 bits per pixel GetPixel returns the exact colours.
        ASSERT_TRUE(bitmap.CreateBitmap(24, 24, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 24, 24, back);
        DrawTagSymbol(&dc, CRect(0, 0, 20, 20), colour, c.shape);
        for (const POINT& p : c.inside)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), colour) << p.x << "," << p.y;
        for (const POINT& p : c.outside)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), back) << p.x << "," << p.y;
        // The bitmap is declared after the DC and so destroyed before it; GDI does not delete a
        // bitmap that is still selected, hence the old one goes back first.
        dc.SelectObject(old);
    }
}
