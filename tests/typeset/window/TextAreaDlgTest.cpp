// "Custom Text" worked as a user: the nine positions show their texts, justifications and
// styles; typing, choosing and OK give the area back.
#include "platform/window/Controls.h"
#include "platform/window/Simulate.h"

#include "resources/toolkit/ids/ToolkitDialogs.h"
#include "resources/typeset/ids/TypesetDialogs.h"

#include "database/RegDoc.h"

#include "typeset/TextStyle.h"
#include "typeset/window/TextAreaDlg.h"

#include "tests/ui/DialogScript.h"

#include "StylesDoc.h"

#include <gtest/gtest.h>

namespace {

TEST(TextAreaDlg, NinePositionsExchangeTextJustificationAndStyle)
{
    CStylesDoc doc;
    CScripted<CTextAreaDlg> dlg(&doc);
    // Texts, justifications and styles share one index from 0 to 8, and the control ids are
    // derived from it. Here 0 is the centre, 5 the top right and 8 the bottom left.
    dlg.m_area.m_texts[5] = "Top right";
    dlg.m_area.m_styles[5] = "Logo";
    dlg.m_area.m_styles[2] = "Times New Roman,9";  // a style string stays selectable
    dlg.script = [](CScripted<CTextAreaDlg>& d) {
        EXPECT_STREQ(d.ItemText(CTextAreaCtrls::TextId(5)), "Top right");
        auto* pJustify = static_cast<CComboBox*>(d.GetDlgItem(CTextAreaCtrls::JustifyId(0)));
        EXPECT_EQ(pJustify->GetCount(), 3);
        // Nothing was set for position 0, so this is the default justification. Index 1 is the
        // middle one of the three choices.
        EXPECT_EQ(pJustify->GetCurSel(), 1);  // the centre is centred
        auto* pStyle = static_cast<CComboBox*>(d.GetDlgItem(CTextAreaCtrls::StyleId(5)));
        CString style;
        pStyle->GetLBText(pStyle->GetCurSel(), style);
        EXPECT_STREQ(style, "Logo");
        auto* pString = static_cast<CComboBox*>(d.GetDlgItem(CTextAreaCtrls::StyleId(2)));
        // The string is no style's name, yet the combo must have it selected. With no selection,
        // OK would have nothing to give back for this position.
        EXPECT_GE(pString->GetCurSel(), 0);
        {
            // A double-click edits the text in the larger window.
            CDialogSteps larger;
            // The step has to be queued before the double-click, because SendMessage returns only
            // after the larger window has been closed.
            larger.Add([](CMyDialog& edit) {
                CString caption;
                edit.GetWindowText(caption);
                EXPECT_STREQ(caption, "Edit Text");
                edit.SetDlgItemText(IDC_MULTILINE_TEXT_EDIT, "Bottom\r\nleft");
                edit.OnOK();
            });
            d.GetDlgItem(CTextAreaCtrls::TextId(8))->SendMessage(WM_LBUTTONDBLCLK, 0, 0);
            EXPECT_EQ(larger.GetDoneCount(), 1u);
        }
        static_cast<CComboBox*>(d.GetDlgItem(CTextAreaCtrls::JustifyId(8)))->SetCurSel(2);
        // The combo selections are set without notifications, so the results below depend on OnOK
        // reading the controls themselves. FindStringExact matches the whole text, so a longer
        // name that begins with "Letter" is not taken.
        pStyle->SetCurSel(pStyle->FindStringExact(-1, "Letter"));
        d.OnOK();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_area.m_texts[8], "Bottom\r\nleft");
    EXPECT_EQ(dlg.m_area.m_justifications[8], 2);
    EXPECT_EQ(dlg.m_area.m_styles[5], "Letter");
    // This position was left alone in the dialog, and its style string must come back character
    // for character.
    EXPECT_EQ(dlg.m_area.m_styles[2], "Times New Roman,9");
    EXPECT_EQ(dlg.m_area.m_texts[5], "Top right");
}

}  // namespace
