// With "VerifyGeneticsDuringAnimalEntry" on, OK checks the animal's genotype against its
// parents': the findings are listed with the question whether to go on; No keeps the window
// open and asks again at the next OK.
#include "platform/base/MessageBox.h"
#include "platform/window/Dialog.h"

#include "registers/window/EntDlgRunner.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "records/animal/window/AnimalEntSheet.h"

#include "tests/records/animal/AnimalTestDoc.h"
#include "tests/support/window/RunWhenUp.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimalGenotypeCheckTest, FindingsAgainstTheParentsAskWhetherToGoOn)
{
    CString error;
    ASSERT_TRUE(LoadStandardGeneConfiguration(error)) << error;
    RegisterAnimalEntDlgs();
    InstallEntDlgRunner();
    CScopedPref verify("VerifyGeneticsDuringAnimalEntry", 1);

    CAnimalTestDoc doc;
    const auto e = AddAnimals(doc, {{"Boar", sex_male}, {"Sow", sex_female}, {"Wrong", sex_male, -1, -2}});
    const EField colour = a_str_breeddb_coatcolourgenotype;
    EditAnimal(doc, e[0], [&](CEnt& a) { a.SetTextFieldVal(colour, "Aa EE"); });
    EditAnimal(doc, e[1], [&](CEnt& a) { a.SetTextFieldVal(colour, "aa EE"); });
    EditAnimal(doc, e[2], [&](CEnt& a) { a.SetTextFieldVal(colour, "AA EE"); });

    CMessageBoxScript script;
    int nAsked = 0;
    auto answer = [&](int nButton) {
        return [&, nButton](CWnd& wnd) {
            ++nAsked;
            dynamic_cast<CDialog&>(wnd).EndDialog(nButton);
        };
    };
    CDialogSteps steps({[&](CWnd& wnd) {
                            auto& sheet = dynamic_cast<CAnimalEntSheet&>(wnd);
                            sheet.m_simplified.SetDlgItemText(IDC_ANIMAL_CAGE, "Pen 4");
                            sheet.PressButton(PSBTN_OK);  // No: the window stays
                            EXPECT_TRUE(sheet.ContinueModal());
                            EXPECT_EQ(nAsked, 1);
                            sheet.PressButton(PSBTN_OK);  // asked again; Yes
                            EXPECT_EQ(nAsked, 2);
                        },
                        answer(IDNO), answer(IDYES)});
    EXPECT_TRUE(doc.Animals().EditEntViaDlg(e[2], FALSE, 0, nullptr));
    EXPECT_EQ(doc.Ent(e[2]).GetTextFieldVal(a_str_cage), "Pen 4");
    DeleteCurrentGeneConfiguration();
}

}  // namespace
