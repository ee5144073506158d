// The pages of the text-carrying boxes, worked in a sheet as a user works them.
#include "platform/window/Controls.h"

#include "resources/typeset/ids/TypesetDialogs.h"

#include "database/RegDoc.h"

#include "ui/MyPropertySheet.h"

#include "typeset/TextStyle.h"
#include "typeset/window/TextBoxPages.h"

#include "tests/support/window/ScriptedPage.h"
#include "tests/ui/DialogScript.h"

#include "StylesDoc.h"

#include <gtest/gtest.h>

namespace {

template <class TPage> using CScriptedPage = CScriptedSheetPage<TPage>;

// Blocks until the sheet closes and returns its modal result. The page's data and script must be
// set before the call, and the stored values are read from the page afterwards.
template <class TPage> INT_PTR RunPage(CScriptedPage<TPage>& page)
{
    return RunScriptedPage(page, "Box Properties");
}

// Gives an empty string when nothing is selected. A combo then reports -1, which is no valid index
// for GetLBText, and the caller's comparison fails with a readable message.
CString Selected(CWnd& page, int id)
{
    auto* pCombo = static_cast<CComboBox*>(page.GetDlgItem(id));
    CString text;
    if (pCombo->GetCurSel() >= 0)
        pCombo->GetLBText(pCombo->GetCurSel(), text);
    return text;
}

TEST(TextBoxPages, SimpleTextBoxContentsShowAndStore)
{
    // Declared before the page, which is given a pointer to it, so the document is destroyed after
    // the page.
    CStylesDoc doc;
    CScriptedPage<CSimpleTextBoxPage> page(&doc);
    page.m_data.m_strText = "Stud card";
    page.m_data.m_strStyle = "Logo";
    // The position is also the combo's index: 8 must show as "South-West", and choosing index 1 in
    // the script must store 1.
    page.m_data.m_nPosition = 8;
    page.m_data.m_nJustification = 2;
    page.m_data.m_nSideways = 2;
    page.m_data.m_nTidy = 1;
    page.script = [](CSimpleTextBoxPage& p) {
        EXPECT_STREQ(Selected(p, IDC_SIMPLE_TEXT_BOX_POSITION), "South-West");
        EXPECT_STREQ(Selected(p, IDC_SIMPLE_TEXT_BOX_JUSTIFY), "Right Justified");
        EXPECT_STREQ(Selected(p, IDC_SIMPLE_TEXT_BOX_STYLE), "Logo");
        // The stored value is 2, but the box shows a plain tick, not the indeterminate state.
        // Copying the check state straight back would turn 2 into 1, which the check after the run
        // would catch.
        EXPECT_EQ(static_cast<CButton*>(p.GetDlgItem(IDC_SIMPLE_TEXT_BOX_SIDEWAYS))->GetCheck(), BST_CHECKED);
        p.SetDlgItemText(IDC_SIMPLE_TEXT_BOX_TEXT, "Stud card of <Name>");
        static_cast<CComboBox*>(p.GetDlgItem(IDC_SIMPLE_TEXT_BOX_POSITION))->SetCurSel(1);
    };
    // The script closes nothing itself, so the IDOK expected below comes from the way the page is
    // run. With any other result the edited values would not count as stored.
    const INT_PTR result = RunPage(page);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(page.m_data.m_strText, "Stud card of <Name>");
    EXPECT_EQ(page.m_data.m_nPosition, 1);
    EXPECT_EQ(page.m_data.m_nJustification, 2);
    EXPECT_EQ(page.m_data.m_nSideways, 2);  // still ticked: the third state stays
    EXPECT_EQ(page.m_data.m_nTidy, 1);      // no box of its own: carried through
    EXPECT_EQ(page.m_data.m_strStyle, "Logo");
}

TEST(TextBoxPages, TextBoxPageEditsItsNineTexts)
{
    CStylesDoc doc;
    CScriptedPage<CTextBoxPage> page(&doc);
    page.m_data.m_area.m_texts[0] = "Centre";
    page.script = [](CTextBoxPage& p) {
        CString text;
        p.GetDlgItemText(CTextAreaCtrls::TextId(0), text);
        EXPECT_STREQ(text, "Centre");
        // One text is changed and one left alone: after the run, index 1 must hold the new text
        // and index 0 its old one, so a mix-up of ids and indexes shows.
        p.SetDlgItemText(CTextAreaCtrls::TextId(1), "North");
    };
    const INT_PTR result = RunPage(page);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(page.m_data.m_area.m_texts[1], "North");
    EXPECT_EQ(page.m_data.m_area.m_texts[0], "Centre");
}

}  // namespace
