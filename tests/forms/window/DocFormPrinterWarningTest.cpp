// A document form whose printer cannot be set up: its print dialog warns each time, unless the
// program-wide switch keeps the printer warnings after the first one back, as the printer
// margin calibration does.
#include "platform/base/MessageBox.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/PrinterWarnings.h"

#include "database/RegIndex.h"

#include "forms/DocForm.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "print/PrinterConfig.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(DocFormPrinterWarningTest, APrinterThatCannotBeSetUpWarnsOnceWhenTheSwitchSaysSo)
{
    InstallFormWindows();
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    // A printer for a label sheet the database does not have.
    doc.GetPrinterConfigMapMgr()->m_definitions.SetAt("Labels", printtest::PdfConfig("No Such Sheet").SaveToString());
    const int pup = AddTestAnimal(doc, "Pup", 0);
    CDocForm form;
    form.m_data.SetPrinterConfigName("Labels");
    const CString definition = form.SaveToString();
    CReg& animals = *doc.GetReg(breg_animals);

    for (const BOOL bFirstOnly : {FALSE, TRUE}) {
        ResetPrinterWarnings();
        SetPrinterWarningsFirstOnly(bFirstOnly);
        CMessageBoxScript answers;
        for (int i = 0; i < 2; ++i) {
            CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &animals, nullptr, "Card", definition, animals.FindIndex(""), pup,
                                 2);
            EXPECT_FALSE(dlg.LoadFormAndPrinter());
        }
        ASSERT_EQ(answers.GetAsked().size(), bFirstOnly ? 1u : 2u) << bFirstOnly;
        EXPECT_NE(answers.GetAsked()[0].text.Find("printer 'Labels' - invalid/unknown label sheet type"), -1)
            << answers.GetAsked()[0].text;
        EXPECT_TRUE(WasPrinterWarningShown());
    }
    ResetPrinterWarnings();
}

}  // namespace
