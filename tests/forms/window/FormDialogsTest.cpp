// The print dialog base of forms: the date <PrintDate> shows lives as long as the dialog.
#include "foundation/GlobalFieldCodes.h"

#include "forms/window/FormDialogs.h"

#include <gtest/gtest.h>

TEST(FormPrintDlg, ThePrintDateIsTodayWhileTheDialogLivesThenStars)
{
    CStringArray none;
    SetPrintDate(CDateYMD());
    EXPECT_EQ(GetGlobalFieldCodeValue("PrintDate", none, FALSE), "***");
    {
        auto dlg = std::make_unique<CFormPrintDlg>(0, nullptr, nullptr, 0, 0, "~Animal~ Card", "definition");
        EXPECT_EQ(GetPrintDate(), CDateYMD::Today());
        EXPECT_EQ(dlg->m_printDate, CDateYMD::Today());
        EXPECT_EQ(dlg->m_nCopies, 1);
        EXPECT_EQ(dlg->m_strFormDefinition, "definition");
        EXPECT_EQ(dlg->m_strFormName.Find('~'), -1);  // the terms are expanded
        EXPECT_NE(GetGlobalFieldCodeValue("PrintDate", none, FALSE), "***");
    }
    EXPECT_TRUE(GetPrintDate().IsEmpty());
    EXPECT_EQ(GetGlobalFieldCodeValue("PrintDate", none, FALSE), "***");

    // A date already chosen stays the dialog's starting date.
    const CDateYMD chosen(2024, 5, 17);
    SetPrintDate(chosen);
    {
        CFormPrintDlg dlg(0, nullptr, nullptr, 0, 0, "Card", "");
        EXPECT_EQ(dlg.m_printDate, chosen);
    }
    EXPECT_TRUE(GetPrintDate().IsEmpty());
}
