// Configure > Text Styles as a user works it: the built-in styles listed and marked, a style
// duplicated and updated in the "Text Style" dialog, a size outside 4 to 72 refused.
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/registers/ids/RegViewCommands.h"
#include "resources/toolkit/ids/ConfigObjectDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"
#include "resources/typeset/ids/TypesetDialogs.h"

#include "database/RegDoc.h"

#include "ui/controls/MyListBox.h"

#include "typeset/TextStyle.h"
#include "typeset/window/TextStyleDlg.h"
#include "typeset/window/TypesetServices.h"

#include "tests/ui/DialogScript.h"

#include "StylesDoc.h"

#include <gtest/gtest.h>

namespace {

CString Text(CWnd& w, int id)
{
    CString s;
    w.GetDlgItemText(id, s);
    return s;
}

// When the click opens a dialog, this returns only once that dialog has closed. The step counts
// read straight after such clicks rely on it.
void Click(CWnd& d, int id)
{
    AfxSimulateClick(::GetDlgItem(d.m_hWnd, id));
}

// The text must be the whole row, including the "*" that marks a built-in style. If no row
// matches, the index is -1 and the selection is cleared. SetCurSel does not notify the parent, so
// LBN_SELCHANGE is sent here; without it the buttons would not follow the new row.
void Select(CMyDialog& d, LPCTSTR text)
{
    auto* pList = static_cast<CMyListBox*>(d.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
    pList->SetCurSel(pList->FindStringExact(-1, text));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONFIG_OBJECTS_LIST, LBN_SELCHANGE), LPARAM(pList->m_hWnd));
}

// SetUp installs the windows, and TearDown takes out the style editor and the list dialog factory
// again, so that a later test in the same process does not find them by accident.
class TextStyleDlgTest : public testing::Test {
protected:
    void SetUp() override { InstallTypesetWindows(); }
    void TearDown() override
    {
        SetTextStyleEditor(nullptr);
        SetKindListDlgFactory(RUNTIME_CLASS(CTextStyle), nullptr);
    }
};

TEST_F(TextStyleDlgTest, DuplicateAndUpdateEditStylesAndOversizedPointsAreRefused)
{
    CStylesDoc doc;
    // A reference into the document, so the document has to outlive it. The checks at the end read
    // the styles through it.
    CRegDocConfigObjectMapMgr& styles = *doc.GetConfigObjectMapMgr(CRegDoc::configTextStyles);
    // Stands in for message boxes while it exists and records what was asked. It must be in place
    // before the dialogs open, as the refused size brings one up.
    CMessageBoxScript boxes;
    CDialogSteps steps;
    steps.Add([&](CMyDialog& list) {
        CString caption;
        list.GetWindowText(caption);
        EXPECT_STREQ(caption, "Configure Text Styles");
        auto* pRows = static_cast<CMyListBox*>(list.GetDlgItem(IDC_CONFIG_OBJECTS_LIST));
        // The document holds just the default styles, so this number changes whenever a built-in
        // style is added or removed.
        EXPECT_EQ(pRows->GetCount(), 197);
        Select(list, "Letter*");
        // A built-in style may be edited but neither deleted nor renamed.
        EXPECT_TRUE(list.GetDlgItem(IDC_CONFIG_OBJECTS_UPDATE)->IsWindowEnabled());
        EXPECT_FALSE(list.GetDlgItem(IDC_CONFIG_OBJECTS_DELETE)->IsWindowEnabled());
        EXPECT_FALSE(list.GetDlgItem(IDC_CONFIG_OBJECTS_RENAME)->IsWindowEnabled());
        {
            // Duplicate: a name, then the style's dialog on a copy of "Letter".
            CDialogSteps inner;
            // Steps are used up in the order they were added: the first meets the name prompt, the
            // second the style dialog. Both are queued before the click because it does not return
            // until they are done.
            inner.Add([](CMyDialog& name) {
                name.SetDlgItemText(IDC_GET_TEXT_EDIT, "My Letter");
                name.OnOK();
            });
            inner.Add([](CMyDialog& style) {
                EXPECT_STREQ(Text(style, IDC_TEXT_STYLE_SIZE), "12");
                EXPECT_STREQ(Text(style, IDC_TEXT_STYLE_FACE), "Times New Roman");
                style.SetDlgItemText(IDC_TEXT_STYLE_SIZE, "14");
                static_cast<CButton*>(style.GetDlgItem(IDC_TEXT_STYLE_ITALIC))->SetCheck(BST_CHECKED);
                style.OnOK();
            });
            Click(list, IDC_CONFIG_OBJECTS_DUPLICATE);
            // Expectations inside a step that did not run cannot fail, so the count proves that
            // both dialogs really appeared.
            EXPECT_EQ(inner.GetDoneCount(), 2u);
        }
        // Update works on the selected row, so the row is chosen afresh after the duplication.
        Select(list, "Default*");
        {
            // Update: 73 points are refused and the dialog stays open; 72 are taken.
            CDialogSteps inner;
            inner.Add([&](CMyDialog& style) {
                style.SetDlgItemText(IDC_TEXT_STYLE_SIZE, "73");
                style.OnOK();
                // OnOK returns here both when it accepts and when it refuses. A live window with
                // the modal flag still set means that 73 was refused and the dialog can take
                // another value.
                EXPECT_TRUE(style.GetSafeHwnd() && (style.m_nFlags & CWnd::WF_CONTINUEMODAL));
                style.SetDlgItemText(IDC_TEXT_STYLE_SIZE, "72");
                style.OnOK();
            });
            Click(list, IDC_CONFIG_OBJECTS_UPDATE);
            EXPECT_EQ(inner.GetDoneCount(), 1u);
        }
        Click(list, IDOK);
    });
    // Everything queued above runs inside this call, which returns when the list's OK is clicked.
    EXPECT_TRUE(styles.ShowListDialog(&doc, nullptr, CString()));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    // Exactly one box: 73 was refused, while 14 and 72 went through silently. Its text has to name
    // the upper limit.
    ASSERT_EQ(boxes.GetAsked().size(), 1u);
    EXPECT_NE(boxes.GetAsked()[0].text.Find("72"), -1) << boxes.GetAsked()[0].text.GetString();
    EXPECT_STREQ(styles.m_definitions["My Letter"], "Times New Roman,14,Italic");
    // This string still lacks a third part, as its default was written. A style saved through the
    // dialog gains one, as "Default" does below with "Normal", so the short form shows that
    // "Letter" was not rewritten.
    EXPECT_STREQ(styles.m_definitions["Letter"], "Times New Roman,12");  // untouched
    EXPECT_STREQ(styles.m_definitions["Default"], "Times New Roman,72,Normal");
    // CStylesDoc clears the flag after creating its defaults, so a set flag comes from the edits
    // made here.
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace

namespace {

// The dialog's sample drawn as the dialog draws it (WM_DRAWITEM) into a white bitmap: its dark
// pixels and its red ones.
struct CSampleInk {
    // Counts of pixels. Dark needs a red part below 128 and red one above 160, so no pixel counts
    // as both, and smoothed edges in between may count as neither.
    int dark = 0;
    int red = 0;
    int unpainted = 0;  // the sample fills its whole rectangle
};

CSampleInk SampleInk(CMyDialog& dlg)
{
    CWnd* pSample = dlg.GetDlgItem(IDC_TEXT_STYLE_PREVIEW);
    EXPECT_NE(pSample, nullptr);
    // Returns zero counts when the control is missing. ASSERT cannot be used, as this function
    // returns a value.
    if (!pSample)
        return {};
    CRect client;
    pSample->GetClientRect(&client);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // The depth is given outright because a new memory DC starts with a monochrome bitmap, and a
    // bitmap compatible with it would lose the colours that are counted.
    bitmap.CreateBitmap(client.Width(), client.Height(), 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    // Pure green serves as a marker: a pixel that still has exactly this colour afterwards was not
    // painted by the dialog.
    dc.FillSolidRect(&client, RGB(0, 255, 0));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = IDC_TEXT_STYLE_PREVIEW;
    dis.hwndItem = pSample->GetSafeHwnd();
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = client;
    dlg.SendMessage(WM_DRAWITEM, IDC_TEXT_STYLE_PREVIEW, LPARAM(&dis));
    CSampleInk ink;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            ink.unpainted += c == RGB(0, 255, 0);
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128)
                ++ink.dark;
            if (GetRValue(c) > 160 && GetGValue(c) < 96 && GetBValue(c) < 96)
                ++ink.red;
        }
    // The bitmap is destroyed before the DC, being declared after it, and must not be selected
    // into it at that moment.
    dc.SelectObject(old);
    return ink;
}

// The sample follows the controls as the user changes them, before OK.
TEST_F(TextStyleDlgTest, TheSampleShowsTheStyleAsItIsSet)
{
    CTextStyle style;
    ASSERT_TRUE(style.LoadFromString("Times New Roman,10"));
    CDialogSteps steps;
    steps.Add([](CMyDialog& d) {
        // The cast is unchecked. It holds because EditTextStyleInDialog, called below, opens the
        // style dialog for this step.
        auto& dlg = static_cast<CTextStyleDlg&>(d);
        const CSampleInk plain = SampleInk(dlg);
        EXPECT_GT(plain.dark, 20);
        EXPECT_EQ(plain.red, 0);
        EXPECT_EQ(plain.unpainted, 0);
        Click(dlg, IDC_TEXT_STYLE_BOLD);
        EXPECT_TRUE(dlg.GetShownStyle().m_effects.m_wFlags & tsf_bold);
        const CSampleInk bold = SampleInk(dlg);
        EXPECT_GT(bold.dark, plain.dark);
        TypeInto(dlg, IDC_TEXT_STYLE_SIZE, "20");
        EXPECT_EQ(dlg.GetShownStyle().m_nSize, 20);
        const CSampleInk large = SampleInk(dlg);
        // Doubling the size from 10 to 20 covers roughly four times the area, so a factor of two
        // leaves room for clipping and differences in rendering.
        EXPECT_GT(large.dark, bold.dark * 2);
        // A size being typed that is out of range keeps the last one.
        TypeInto(dlg, IDC_TEXT_STYLE_SIZE, "2");
        EXPECT_EQ(dlg.GetShownStyle().m_nSize, 10);
        // Back to 20 points, so that the red sample is compared with the black one of the same
        // size.
        TypeInto(dlg, IDC_TEXT_STYLE_SIZE, "20");
        dlg.m_ctrls.m_colourButton.SetColour(RGB(255, 0, 0));
        const CSampleInk red = SampleInk(dlg);
        // Smoothed edges are too pale to count as red, hence half of the dark count and not all of
        // it.
        EXPECT_GT(red.red, large.dark / 2);
        d.OnCancel();
    });
    // The changes went to the dialog's own style. Cancel gives FALSE and leaves the caller's style
    // at 10 points; "Normal" is just how a style without effects is written out.
    EXPECT_FALSE(EditTextStyleInDialog(style, nullptr, "Text Style"));
    EXPECT_EQ(steps.GetDoneCount(), 1u);
    EXPECT_EQ(style.SaveToString(), "Times New Roman,10,Normal");  // Cancel keeps it
}

}  // namespace
