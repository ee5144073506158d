// A Descendants form of four generations, made by its template for an animal, printed offscreen
// through Print Form to a real PDF and read back with poppler: the heading and the listing the
// field code gave, values as written.
#include "platform/base/MessageBox.h"
#include "platform/gdi/Printing.h"
#include "platform/window/WinApp.h"

#include "resources/docforms/ids/DocForms.h"

#include "foundation/Terms.h"

#include "database/FieldIds.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "breeding/document/PvDoc.h"
#include "forms/DescendantsTemplates.h"
#include "forms/window/DocFormPrintDlg.h"
#include "forms/window/FormServices.h"
#include "print/PrinterData.h"
#include "records/RegisterNumbers.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/print/PrintTestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Adds one animal in a batch of its own and returns its entry number, which later calls pass as
// father or mother, so parents must be added before their young. A sex of 1 sets the male flag and
// any other value clears it; ENTRY_NONE leaves that parent's field untouched.
int AddAnimal(CPvDoc& doc, LPCTSTR name, int sex, int father, int mother, int year)
{
    CRegDocBatch batch(&doc);
    CReg& reg = *doc.GetReg(breg_animals);
    CEnt* e = reg.NewEnt();
    e->SetTextFieldVal(a_str_name, name);
    e->SetBOOLFieldVal(a_flag_male, sex == 1);
    if (father != ENTRY_NONE)
        e->SetRefFieldVal(a_refanimal_father, father);
    if (mother != ENTRY_NONE)
        e->SetRefFieldVal(a_refanimal_mother, mother);
    e->SetDateFieldVal(a_date_birth, year, 3, 4);
    // The number is taken before the pointer goes to AddNewEnt, so the entry is not touched again
    // afterwards.
    const int n = e->GetEntryNo();
    reg.AddNewEnt(e);
    batch.Commit();
    return n;
}

}  // namespace

TEST(DescendantsFormPrintTest, AFourGenerationFormPrintsItsListingToPdf)
{
    if (!printtest::HavePoppler())
        GTEST_SKIP() << "pdftotext and pdfinfo are not installed";
    InstallFormWindows();
    // Declared before the document, so it is destroyed after it.
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    CReg& animals = *doc.GetReg(breg_animals);
    // Counted from Rootley, Sonny and Dotty are generation 1, Grandy 2, Greaty and Greater 3, Last
    // 4 and Too far 5. Sonny and Dotty are full siblings mated together, so Grandy descends from
    // the root by two lines and still has to count once. Matilda is a mate, not a descendant.
    const int root = AddAnimal(doc, "Rootley", 1, ENTRY_NONE, ENTRY_NONE, 2010);
    const int mate = AddAnimal(doc, "Matilda", 0, ENTRY_NONE, ENTRY_NONE, 2010);
    const int son = AddAnimal(doc, "Sonny", 1, root, mate, 2012);
    const int daughter = AddAnimal(doc, "Dotty {H+}", 0, root, mate, 2013);
    const int grand = AddAnimal(doc, "Grandy", 0, son, daughter, 2015);
    AddAnimal(doc, "Greaty", 1, ENTRY_NONE, grand, 2017);
    const int greater = AddAnimal(doc, "Greater", 0, ENTRY_NONE, grand, 2018);
    // The inner call runs first: it adds Last and gives her number as the mother of Too far, one
    // generation beyond the form's limit.
    AddAnimal(doc, "Too far", 1, ENTRY_NONE, AddAnimal(doc, "Last", 0, ENTRY_NONE, greater, 2020), 2022);

    // The sample form "Descendants - Descendants Listing - By Name - 4 G", as the list makes it.
    CDescendentsDocFormTemplate tmpl("<FullTitledName>");
    auto choice = tmpl.CreateChoice(CString(), EncodeDescendantsStyle(dk_listing, ds_name));
    CString definition;
    // Starts at a value the template would not leave, so the 83 below shows that the call filled
    // it in.
    int number = -1;
    // The "4" is the generation limit, the same 4 looked for in the printed heading.
    tmpl.GenerateFormDefinition(0, &animals, *choice, definition, number, "4");
    ASSERT_FALSE(definition.IsEmpty());
    EXPECT_EQ(number, 83);

    const std::string pdf = printtest::TempPath("descendants.pdf");
    // A PDF left by an earlier run would satisfy the FileExists check even if nothing had been
    // printed.
    std::remove(pdf.c_str());
    const PdfOutputFileAsker previous = printtest::AnswerPdfOutputWith(pdf);
    CString printer;
    // The hook presses OK as soon as the dialog is set up, so DoModal returns without a user. It
    // reads the printer's name first, while the control still exists.
    const MyDialogInitHook previousHook = SetMyDialogInitHook([&](CWnd& w) {
        w.GetDlgItem(IDC_DOCFORM_PRINT_PRINTER)->GetWindowText(printer);
        w.SendMessage(WM_COMMAND, IDOK);
    });
    CDocFormPrintDlg dlg(IDD_DOCFORM_PRINT, &animals, nullptr, "Descendants 4 G", definition, animals.FindIndex(""),
                         root, 2);
    const INT_PTR result = dlg.DoModal();
    // Both are put back before the first ASSERT, which would leave the test at once and leave
    // behind a hook that refers to this test's local variables.
    SetMyDialogInitHook(previousHook);
    SetPdfOutputFileAsker(previous);
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(printer.Find(PdfPrinterName()), -1) << printer;
    ASSERT_TRUE(printtest::FileExists(pdf));
    printtest::KeepForViewing(pdf, "descendants.pdf");
    EXPECT_EQ(printtest::PdfPageCount(pdf), 1);
    const std::string text = printtest::PdfPageText(pdf, 1);
    // The heading, then six descendants to four generations by name; the fifth generation not.
    EXPECT_NE(text.find("Rootley - "), std::string::npos) << text;
    EXPECT_NE(text.find(ExpandTerms("~to~ 4 ~generations~").GetString()), std::string::npos) << text;
    EXPECT_NE(text.find("6 "), std::string::npos) << text;
    // Each name must be found further on than the one before, which proves the order by name:
    // Greater comes before Greaty because "e" sorts before "y". Starting from 0 also demands that
    // some text, the heading, comes before Dotty. Her "{H+}" must come through as written and not
    // be taken as formatting.
    size_t last = 0;
    for (const char* name : {"Dotty {H+}", "Grandy", "Greater", "Greaty", "Last", "Sonny"}) {
        const size_t at = text.find(name);
        ASSERT_NE(at, std::string::npos) << name << "\n" << text;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    EXPECT_EQ(text.find("Too far"), std::string::npos);
}
