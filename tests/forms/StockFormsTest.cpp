// The animal kind's stock document forms: the table handed to the kind's configuration, the
// definitions (the inbreeding analysis to 8 generations byte for byte in length and shape),
// finding them by name and lookup name, and bringing a definition to the current stored form.
#include "platform/base/Folders.h"

#include "foundation/ConfigObjectMapMgr.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include "forms/DetailsBox.h"
#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/TextBoxes.h"
#include "records/animal/forms/AnimalStockForms.h"

#include "tests/breeding/document/PvDocTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Joins the kind letters of the boxes in stored order with a blank between them, such as "l d p
// r". A form without boxes gives an empty string.
CString BoxLetters(const CDocForm& form)
{
    CString letters;
    for (int i = 0; i < form.GetBoxCount(); ++i)
        letters += CString(i ? " " : "") + form.GetBox(i)->GetKindLetter();
    return letters;
}

TEST(StockFormsTest, TheInbreedingAnalysisToEightGenerationsIsThe1280CharacterDefinition)
{
    // Definitions are asked for by an index from 0, so 33 is the form that the other tests call
    // number 34.
    const CString definition = BuildStockFormDefinition(33);
    EXPECT_EQ(definition.GetLength(), 1280);
    // The head of a packed list gives the item count and then the length of each item, with 2:1
    // standing for two items of length 1. Here six items of 1, 6, 118, 1, 1 and 1133 characters
    // make 1260, and the 20 characters of the head bring the total to the 1280 checked above.
    EXPECT_EQ(definition.Left(20), "a6,1,6,118,2:1,1133,");
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(definition, items));
    ASSERT_EQ(items.GetSize(), 6);
    EXPECT_EQ(items[0], "b");
    EXPECT_EQ(items[1], "a1,1,a");
    EXPECT_EQ(items[3], "f");
    EXPECT_EQ(items[4], "1");
    CStringArray data;
    // The third item is a packed list inside the packed list and is unpacked a second time: its
    // 118 characters hold the 28 values of the form data. The size check is fatal because single
    // values are read by index after it.
    ASSERT_TRUE(UnpackStringArray(items[2], data));
    ASSERT_EQ(data.GetSize(), 28);
    EXPECT_EQ(data[1], "Default-Portrait");
    EXPECT_EQ(data[23], "a2,2:1,d0");  // no page border

    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(definition));
    auto* pText = dynamic_cast<CSimpleTextBox*>(form.GetBox(0));
    ASSERT_NE(pText, nullptr);
    const CString& text = pText->m_simpleData.m_strText;
    EXPECT_EQ(text.GetLength(), 1002);
    // The number given to Left or Right has to equal the length of the literal beside it, 39 here
    // and 31 at the end of the text, where each line break counts as two characters. Changing a
    // literal means counting it again.
    EXPECT_EQ(text.Left(39), "{T35}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]");
    EXPECT_NE(text.Find("{b+}[mMax generations]:{t}{b-}8\r\n"), -1);
    EXPECT_NE(text.Find("[m<InbreedingCoefficient,11,8>]]"), -1);
    EXPECT_EQ(text.Right(31), "\r\n\r\n<InbreedingCoefficient,9,8>");
    // Its sister forms differ only in the generations.
    EXPECT_NE(BuildStockFormDefinition(36).Find("<InbreedingCoefficient,9,32>"), -1);
}

TEST(StockFormsTest, EveryDefinitionReadsBackWithTheBoxesOfItsDesign)
{
    // The position in this table is the form number less one, and the letters follow the order in
    // which the boxes are stored. Too many entries would not compile, but one too few would leave
    // a null pointer at the end, so a new stock form needs its entry here.
    const char* const boxes[STOCK_FORM_COUNT] = {
        "d r",   "l s",     "s r",       "t",       "d p s r", "t",       "t",       "t",       "t",
        "t",     "t",       "t",         "l d p r", "l d r",   "l d r",   "s d r",   "l d p r", "l d r",
        "l d r", "l d r s", "l d r",     "l d r",   "l d p r", "l d r s", "l d r s", "l d r",   "l d p r s",
        "l d r", "l d p r", "l d p r s", "l d r s", "l d r s", "l d r",   "s",       "s",       "s",
        "s",     "s",       "s",         "s",       "s",       "s",
    };
    for (int n = 0; n < STOCK_FORM_COUNT; ++n) {
        const CString definition = BuildStockFormDefinition(n);
        CDocForm form;
        // The failure messages give n + 1, so that they show the same form numbers, counted from
        // 1, as the tables in the other tests.
        ASSERT_TRUE(form.LoadFromString(definition)) << n + 1;
        EXPECT_EQ(BoxLetters(form), boxes[n]) << n + 1;
        // Read and written again, a definition is what the program carries.
        EXPECT_EQ(form.SaveToString(), definition) << n + 1;
        // CheckLayout answers with a text, and an empty one is what a stock form has to give.
        EXPECT_EQ(form.CheckLayout(), "") << n + 1;
        // Forms 13 to 33 are landscape except 21, which makes 20 landscape and 22 portrait forms.
        // For n = 12 the number is 13 and the form is landscape; for n = 20 it is 21 and the form
        // is portrait.
        const bool landscape = n + 1 >= 13 && n + 1 <= 33 && n + 1 != 21;
        EXPECT_EQ(form.m_data.m_printerConfig, landscape ? "Default-Landscape" : "Default-Portrait") << n + 1;
    }
}

TEST(StockFormsTest, FormsCarryTheirWatermarksBordersAndHelp)
{
    // The expected values by form number, counted from 1. In these rows a watermark comes either
    // from a picture file or from a field code, and no row has both.
    struct Case {
        int number;
        const char* helpKey;
        const char* watermarkFile;
        const char* watermarkCode;
        int bleed;
        int sides;  // page border sides on
    } cases[] = {
        {1, "Animal_StudCards", "", "", 0, 0},
        {2, "", "", "", 0, 4},
        {4, "Animal_StudCards", "", "<PictureFileName1>", 1, 0},
        {6, "Animal_StudCards", "", "<PictureFileName1>", 0, 0},
        {15, "Form_WatermarkWithTiledBorder", "SamplePictures\\Radu.tgf", "", 0, 4},
        {20, "Animal_TextTiledWatermark", "DecorativeText\\PedigreeCertificate\\OneLine\\Italic-01.tgf", "", 0, 0},
        {21, "Animal_CopperplatePedigree", "SamplePictures\\SampleWatermarkTile.tgf", "", 0, 1},
        {34, "", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(BuildStockFormDefinition(c.number - 1)));
        const CDocFormData& d = form.m_data;
        EXPECT_EQ(d.m_helpKey, c.helpKey) << c.number;
        EXPECT_EQ(d.m_wmFile, c.watermarkFile) << c.number;
        EXPECT_EQ(d.m_wmFieldCode, c.watermarkCode) << c.number;
        EXPECT_EQ(d.m_wmBleed, c.bleed) << c.number;
        const CFrame& f = d.m_pageBorder;
        // The four side flags are added up, so the check says how many sides have a border but not
        // which. Form 21 has a border on one side alone.
        EXPECT_EQ(f.m_top + f.m_right + f.m_bottom + f.m_left, c.sides) << c.number;
    }
    // The stud cards' help names the button and group of each variant.
    CDocForm reverse, front;
    // Forms 1 and 6 share one help key in the table above, so the variants are told apart by their
    // help text.
    ASSERT_TRUE(reverse.LoadFromString(BuildStockFormDefinition(0)));
    ASSERT_TRUE(front.LoadFromString(BuildStockFormDefinition(5)));
    EXPECT_NE(reverse.m_data.m_helpText.Find("'My Forms'"), -1);
    EXPECT_NE(front.m_data.m_helpText.Find("'Display' button above the form and choose the 'Stud Card' group"), -1);
}

TEST(StockFormsTest, PedigreeDetailsListTheirFieldsWithLegsAtTheSouthEast)
{
    // Positions of four details in the style. They have to agree with the numbering the style
    // specification uses, since the checks below address the details by these numbers and not by
    // name.
    constexpr int kSex = 5, kBirth = 6, kInbreeding = 20, kLegs = 67;
    struct Case {
        int number;
        bool sex, birth, inbreeding, custom;
    } cases[] = {
        {13, true, true, false, false}, {21, false, false, false, true}, {22, true, true, true, false},
        {27, true, false, true, false}, {30, true, true, true, true},
    };
    for (const Case& c : cases) {
        CDocForm form;
        ASSERT_TRUE(form.LoadFromString(BuildStockFormDefinition(c.number - 1)));
        // A missing box and a box of another class both end as null here, and the fatal check
        // keeps the style from being read through it.
        auto* pDetails = dynamic_cast<CDetailsBox*>(form.FindBox("Details"));
        ASSERT_NE(pDetails, nullptr) << c.number;
        const CStyleSpec& style = pDetails->m_details.m_style;
        EXPECT_TRUE(style.IsSelected(kLegs)) << c.number;
        EXPECT_EQ(style.GetCustomisation(kLegs).m_nAlign, gravSouthEast) << c.number;
        EXPECT_EQ(style.IsSelected(kSex), c.sex) << c.number;
        EXPECT_EQ(style.IsSelected(kBirth), c.birth) << c.number;
        EXPECT_EQ(style.IsSelected(kInbreeding), c.inbreeding) << c.number;
        EXPECT_EQ(pDetails->m_details.m_nUseCustomStyle != 0, c.custom) << c.number;
        // The copperplate designs keep a custom text even where it is not shown.
        if (c.number >= 21) {
            // The custom texts are indexed by their place in the box. Forms 22 and 27 come through
            // here with the custom style switched off and still have to hold the text; form 13 is
            // skipped.
            EXPECT_NE(pDetails->m_details.m_customTexts.m_texts[gravSouthWest].Find("Breeder/Owner:_"), -1) << c.number;
        }
    }
}

TEST(StockFormsTest, TheAnimalKindFindsTheFormsByNameAndLookupName)
{
    CEntConfig config;
    RegisterAnimalStockForms(config);
    ASSERT_EQ(config.CountStockForms(FORMTYPE_DOCUMENT), STOCK_FORM_COUNT);
    EXPECT_EQ(config.CountStockForms(FORMTYPE_TEXT), 0);
    // Counts the entries that carry a flag. There must be exactly one, the form that is held back
    // below system level 5.
    int level5 = 0;
    for (int n = 0; n < STOCK_FORM_COUNT; ++n) {
        CString name, definition, lookup;
        int kind = 0;
        DWORD flags = 0;
        config.GetStockForm(FORMTYPE_DOCUMENT, n, &name, &definition, &kind, &lookup, &flags);
        EXPECT_EQ(name, GetStockFormEntry(n).m_pszName);
        EXPECT_FALSE(definition.IsEmpty());
        if (flags)
            ++level5;
        // Index 1 is the sale agreement, the one form whose lookup name differs from its name:
        // "Agreements" against "Agreement". For the other 41 the two are equal.
        if (n != 1) {
            EXPECT_EQ(lookup, name);
        }
        // The conditions are tried from left to right: numbers from 34 on give 81 whatever the
        // name, number 2 gives 38, and after that a name starting with "Stud" gives 119 and the
        // remaining ones 41.
        const int expectedKind = n + 1 >= 34 ? 81 : n + 1 == 2 ? 38 : name.Left(4) == "Stud" ? 119 : 41;
        EXPECT_EQ(kind, expectedKind) << name;
    }
    EXPECT_EQ(level5, 1);

    // The sale agreement: the name through the name, the lookup name through the lookup name.
    const CString byName = config.GetStockFormDefinition(FORMTYPE_DOCUMENT, "Agreement - Sale Agreement, Fancy Style");
    const CString byLookup = config.GetNamedEntryText(FORMTYPE_DOCUMENT, "Agreements - Sale Agreement, Fancy Style");
    EXPECT_FALSE(byName.IsEmpty());
    EXPECT_EQ(byName, byLookup);
    // A lookup name does not stand in for a name. The plural spelling gives an empty text here,
    // just as an unknown name does.
    EXPECT_EQ(config.GetStockFormDefinition(FORMTYPE_DOCUMENT, "Agreements - Sale Agreement, Fancy Style"), "");
    EXPECT_EQ(config.GetStockFormDefinition(FORMTYPE_DOCUMENT, "No Such Form"), "");

    // Offered by default: all 42, or 41 below system level 5 (no split pedigree).
    auto offered = [&](int level) {
        // Counts the forms available at a level and also checks the name of each one turned away,
        // so that a count of 41 cannot come from holding back the wrong form.
        int count = 0;
        for (int n = 0; n < STOCK_FORM_COUNT; ++n) {
            DWORD flags = 0;
            CString name;
            config.GetStockForm(FORMTYPE_DOCUMENT, n, &name, nullptr, nullptr, nullptr, &flags);
            if (CEntConfig::IsFormEntryAvailable(flags, level))
                ++count;
            else
                EXPECT_EQ(name, "Pedigree - 5 G Split");
        }
        return count;
    };
    EXPECT_EQ(offered(5), 42);
    EXPECT_EQ(offered(4), 41);

    // The stud cards are a family of forms of their own.
    ASSERT_EQ(config.GetFormFamilyCount(), 1);
    CString singular, plural;
    config.GetFormFamilyNames(0, &singular, &plural, nullptr);
    EXPECT_EQ(singular, "Stud Card");
    EXPECT_EQ(plural, "Stud Cards");
}

TEST(StockFormsTest, ANewDatabaseListsTheStockFormsByNameAndFindsTheirDefinitions)
{
    // The host is declared before the document, so it is destroyed after it.
    CPvTestHost host;
    CPvDoc doc;
    MakeEmptyDatabase(doc, host);
    CReg& animals = *doc.GetReg(breg_animals);
    CEntConfig& config = *animals.GetConfig();
    // The kind's configuration is shared by every database of the run: put it back afterwards.
    struct SRestore {
        // Initialised with the configuration alone. The members below then read the current values
        // through this reference, which works because members are initialised in the order they
        // are declared. The object therefore has to exist before the stock forms are registered,
        // and its destructor also runs when a fatal check leaves the test early.
        CEntConfig& c;
        const LPCTSTR* names = c.m_stockNames;
        const LPCTSTR* definitions = c.m_stockDefinitions;
        const int* ids = c.m_stockIds;
        const int* kinds = c.m_stockFormKinds;
        const LPCTSTR* lookups = c.m_stockSecondNames;
        const DWORD* flags = c.m_stockFlags;
        // The family names are in arrays that registration adds to, so their size is kept instead
        // of a pointer. Setting the three arrays back to that size cuts off what was added.
        INT_PTR families = c.m_formFamilySingular.GetSize();
        // The system level is static, so it holds for all configurations and has to be put back
        // along with this one.
        int level = CEntConfig::s_nSystemLevel;
        ~SRestore()
        {
            c.SetKindPointers(names, definitions, ids, kinds, lookups, flags);
            c.m_formFamilySingular.SetSize(families);
            c.m_formFamilyPlural.SetSize(families);
            c.m_formFamilyHelp.SetSize(families);
            CEntConfig::s_nSystemLevel = level;
        }
    } restore{config};
    RegisterAnimalStockForms(config);

    CConfigObjectMapMgr& forms = *animals.GetUserFormMapMgr(FORMTYPE_DOCUMENT);
    auto listed = [&](int level) {
        // The level is set before the defaults are made, because it decides which forms are
        // listed. The list is emptied first, or names from an earlier level would stay in it and
        // be counted.
        CEntConfig::s_nSystemLevel = level;
        forms.RemoveAll();
        forms.CreateDefaults(0);
        int count = 0;
        for (int n = 0; n < STOCK_FORM_COUNT; ++n) {
            CString definition;
            if (forms.m_definitions.Lookup(GetStockFormEntry(n).m_pszName, definition)) {
                // The list holds the name with an empty definition. The text itself comes from the
                // configuration when it is asked for, as the lookups further down show.
                EXPECT_EQ(definition, "") << GetStockFormEntry(n).m_pszName;
                ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(listed(4), 41);
    EXPECT_EQ(listed(5), STOCK_FORM_COUNT);

    // The user forms list finds a definition by name, the default-definition path by lookup name.
    const CString byName =
        animals.GetSampleFormItemTextByName(FORMTYPE_DOCUMENT, "Agreement - Sale Agreement, Fancy Style");
    EXPECT_FALSE(byName.IsEmpty());
    EXPECT_EQ(animals.GetSampleFormItemText(FORMTYPE_DOCUMENT, "Agreements - Sale Agreement, Fancy Style"), byName);
    CDocForm form;
    EXPECT_TRUE(form.LoadFromString(
        animals.GetSampleFormItemTextByName(FORMTYPE_DOCUMENT, "Inbreeding Analysis - Coefficient To 8 G")));
}

TEST(StockFormsTest, ResolvingPutsRelativePicturesIntoTheProgramFolder)
{
    const CString folder = GetProgramFolder();
    CEntConfig config;
    RegisterAnimalStockForms(config);
    CDocForm form;
    ASSERT_TRUE(form.LoadFromString(
        config.GetStockFormDefinition(FORMTYPE_DOCUMENT, "Pedigree - 3 G Copperplate - With Signature, Watermark")));
    // GetStockFormDefinition gives the picture paths already joined to the program folder, while
    // BuildStockFormDefinition leaves them relative, as the watermark test expects.
    EXPECT_EQ(form.m_data.m_wmFile, AppendPath(folder, "SamplePictures\\SampleWatermark.tgf"));
    auto* pLogo = dynamic_cast<CLogoBox*>(form.FindBox("Logo"));
    ASSERT_NE(pLogo, nullptr);
    EXPECT_EQ(pLogo->m_logo.m_strPicturePath,
              AppendPath(folder, "DecorativeText\\PedigreeCertificate\\TwoLine\\Fancy-01.tgf"));

    // Absolute paths, paths from the root and a definition that does not read stay as they are.
    for (const char* path : {"/srv/pictures/mark.tgf", "\\mark.tgf", "C:\\mark.tgf"}) {
        // Each path goes into an otherwise new form, is stored, resolved and read back. The three
        // stand for a path from a slash, one from a backslash and one with a drive letter.
        CDocForm mine;
        mine.m_data.m_wmFile = path;
        CDocForm back;
        ASSERT_TRUE(back.LoadFromString(ResolveStockFormDefinition(mine.SaveToString(), folder)));
        EXPECT_EQ(back.m_data.m_wmFile, path);
    }
    EXPECT_EQ(ResolveStockFormDefinition("damaged", folder), "damaged");
}

}  // namespace
