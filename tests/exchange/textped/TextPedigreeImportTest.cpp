// The text pedigree import: an importable text pedigree printed by the text pedigree form reads
// back through its decoding format into linked animals; the built-in formats, missing
// ancestors, the settings and the program's own messages for text it cannot use.
#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "fields/DateFieldVal.h"

#include "exchange/ImportInput.h"
#include "exchange/textped/TextPedigreeImport.h"
#include "forms/TextForm.h"
#include "forms/TextPedigreeTemplate.h"
#include "typeset/StyleConfig.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/text/TextImportTestSupport.h"
#include "tests/support/ScopedTerms.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every animal as "name|sex|sire|dam|regno", sorted.
std::vector<std::string> Animals(CAnimalTestDoc& doc)
{
    std::vector<std::string> out;
    CReg& reg = doc.Animals();
    auto nameOf = [&](int e) { return e == ENTRY_NONE ? CString() : reg.GetEnt(e)->GetTextFieldVal(a_str_name); };
    for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1)) {
        CAnimalEnt& a = doc.Ent(e);
        const CString sexLetter = a.GetSexLetter();
        const CString sex = sexLetter == "?" ? CString() : sexLetter.Left(1);
        const CString s = a.GetTextFieldVal(a_str_name) + "|" + sex + "|" +
                          nameOf(a.GetRefOrDefault(a_refanimal_father, ENTRY_NONE)) + "|" +
                          nameOf(a.GetRefOrDefault(a_refanimal_mother, ENTRY_NONE)) + "|" +
                          a.GetTextFieldVal(a_str_regno);
        out.push_back(s.GetString());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Animals() with each animal's date of birth.
std::vector<std::string> AnimalsBorn(CAnimalTestDoc& doc)
{
    std::vector<std::string> out = Animals(doc);
    CReg& reg = doc.Animals();
    for (std::string& line : out)
        for (int e = reg.m_allocMap.FindNextEnt(0); e != ENTRY_NONE; e = reg.m_allocMap.FindNextEnt(e + 1))
            if (line.substr(0, line.find('|')) == reg.GetEnt(e)->GetTextFieldVal(a_str_name).GetString()) {
                CEnt& a = *reg.GetEnt(e);
                if (a.IsFieldEmpty(a_date_birth))
                    break;
                const CDateYMD d = static_cast<const CDateFieldVal*>(a.GetFieldVal(a_date_birth))->GetDate();
                line +=
                    "|" + std::to_string(d.m_year) + "-" + std::to_string(d.m_month) + "-" + std::to_string(d.m_day);
                break;
            }
    return out;
}

struct CTextPedRun {
    CImportScript script;
    CTestLookups lookups;
    CImportReport report;
    CImportTextPedSettings settings;
    CImportRunOptions options;
    CTextPedDecoded decoded;

    CString Decode(CAnimalTestDoc& doc, const CString& text, const CString& format = CString())
    {
        return DecodeTextPedigree(PrepareTextPedigree(text), settings, format, doc.Animals(), decoded);
    }
    BOOL Import(CAnimalTestDoc& doc, int* pSubject = nullptr)
    {
        CImportContext context(doc, script, report, "pasted", &lookups);
        context.m_options = options;
        return RunTextPedigreeImport(context, settings, decoded, pSubject);
    }
};

// Pup's importable pedigree over two generations as the text pedigree form prints it.
CString PrintImportablePedigree(CAncTextFormTemplateData& data)
{
    CAnimalTestDoc source;
    const auto e = AddAnimals(
        source, {{"Grand Sire", sex_male}, {"Sire", sex_male, -1}, {"Dam", sex_female}, {"Pup", sex_female, -2, -3}});
    CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
    CTextForm form;
    tmpl.CreateFormForView(0, &source.Animals(), form, *tmpl.CreateChoice("", STYLECODE_IMPORTABLE), "ci2");
    data.ApplyLayoutSpec("ci2", STYLECODE_IMPORTABLE, 2);
    return ExpandTextFormTemplate(source.Animals(), e[3], form.m_strText);
}

}  // namespace

TEST(TextPedigreeImportTest, AnImportablePedigreeReadsBackThroughItsFormat)
{
    CAncTextFormTemplateData data;
    const CString printed = PrintImportablePedigree(data);
    const CString format = BuildDecodingMask(data);

    CAnimalTestDoc doc;
    CTextPedRun run;
    run.settings.m_bDecodeAutomatically = FALSE;
    ASSERT_EQ(run.Decode(doc, printed, format), "");
    // The subject first, then the dam's line before the sire's.
    ASSERT_EQ(run.decoded.m_paths.GetSize(), 4);
    EXPECT_EQ(run.decoded.m_paths[0], "");
    EXPECT_EQ(run.decoded.m_paths[1], "D");
    EXPECT_EQ(run.decoded.m_paths[2], "S");
    EXPECT_EQ(run.decoded.m_paths[3], "SS");
    EXPECT_EQ(run.decoded.m_nGenerations, 2);
    // What the user confirms is the tree again, from what was decoded.
    const CString verify = BuildTextPedigreeVerifyText(run.decoded);
    EXPECT_GE(verify.Find("+-- Grand Sire"), 0) << verify.GetString();
    EXPECT_GE(verify.Find(" +-- Pup"), 0) << verify.GetString();

    ASSERT_TRUE(run.Import(doc)) << run.report.Format().GetString();
    EXPECT_EQ(Animals(doc),
              (std::vector<std::string>{"Dam|F|||", "Grand Sire|M|||", "Pup|F|Sire|Dam|", "Sire|M|Grand Sire||"}));
}

// A pedigree of g generations whose ancestors are named by their paths ("Anc SD" the sire's
// dam), without those that bMissing leaves unknown; the subject, "Pup", is a female.
struct CSourcePedigree {
    CAnimalTestDoc doc;
    int subject = ENTRY_NONE;

    CSourcePedigree(int g, const std::vector<std::string>& missing) { subject = Add("", g, missing); }
    int Add(const std::string& path, int g, const std::vector<std::string>& missing)
    {
        if (static_cast<int>(path.size()) > g || std::find(missing.begin(), missing.end(), path) != missing.end())
            return ENTRY_NONE;
        const int sire = Add(path + "S", g, missing), dam = Add(path + "D", g, missing);
        const int sex = path.empty() || path.back() == 'D' ? sex_female : sex_male;
        SAnimal a;
        a.name = path.empty() ? "Pup" : ("Anc " + path).c_str();
        a.sex = sex;
        a.father = sire;
        a.mother = dam;
        a.year = 2020 - static_cast<int>(path.size());
        a.month = 3;
        a.day = 4 + static_cast<int>(path.size());
        const int n = AddAnimal(doc, a);
        EditAnimal(doc, n, [&](CEnt& e) { e.SetTextFieldVal(a_str_regno, ("R-" + path).c_str()); });
        return n;
    }
    // What the import must make: every animal as Animals() shows it, with its date of birth.
    std::vector<std::string> Expected() { return AnimalsBorn(doc); }
    // The text pedigree form's importable tree for the subject.
    CString Print(int g)
    {
        CAncTextFormTemplate tmpl(105, "Text Pedigree", 2);
        CTextForm form;
        CString spec;
        spec.Format("ci%d", g);
        tmpl.CreateFormForView(0, &doc.Animals(), form, *tmpl.CreateChoice("", STYLECODE_IMPORTABLE), spec);
        return ExpandTextFormTemplate(doc.Animals(), subject, form.m_strText);
    }
};

// Every importable text pedigree the program offers (the stock "Importable 2 G" to "6 G"),
// printed for animals with full and with partly unknown ancestry, imports back into a fresh
// database with the same animals and links: decoded automatically (also when the generations
// asked for are more than the text has) and through the form's own decoding format.
TEST(TextPedigreeImportTest, EveryImportableStockPedigreeImportsBackWithTheSameAnimalsAndLinks)
{
    const std::vector<std::vector<std::string>> ancestries = {
        {},                                // every ancestor known
        {"SS", "DSD"},                     // the top line of the tree, and a dam's line below
        {"S"},                             // no sire at all: his whole side is unknown
        {"SD", "DS", "DD", "SSS", "SSSS"}  // most of the tree unknown
    };
    for (int g = 2; g <= 6; ++g) {
        for (const auto& missing : ancestries) {
            CSourcePedigree source(g, missing);
            const CString printed = source.Print(g);
            CAncTextFormTemplateData data;
            data.ApplyLayoutSpec("ci" + IntToStr(g), STYLECODE_IMPORTABLE, 2);
            for (int nWay = 0; nWay < 3; ++nWay) {
                SCOPED_TRACE(std::to_string(g) + " generations, way " + std::to_string(nWay) + ", " +
                             std::to_string(missing.size()) + " missing:\n" + printed.GetString());
                CAnimalTestDoc doc;
                CTextPedRun run;
                run.settings.m_nGenerations = nWay == 1 ? TEXTPED_IMPORT_MAX_GENERATIONS : g;
                run.settings.m_bDecodeAutomatically = nWay != 2;
                ASSERT_EQ(run.Decode(doc, printed, nWay == 2 ? BuildDecodingMask(data) : CString()), "");
                ASSERT_TRUE(run.Import(doc)) << run.report.Format().GetString();
                EXPECT_EQ(AnimalsBorn(doc), source.Expected());
            }
        }
    }
    // Fewer generations asked for than the text has: the ancestors beyond them are not read.
    CSourcePedigree source(4, {});
    CAnimalTestDoc doc;
    CTextPedRun run;
    run.settings.m_nGenerations = 2;
    ASSERT_EQ(run.Decode(doc, source.Print(4)), "");
    EXPECT_EQ(run.decoded.m_nGenerations, 2);
    EXPECT_EQ(run.decoded.m_paths.GetSize(), 7);
}

// A name that holds the ", " between the tree's details ("Smith, Rex") is read whole, with a date
// of birth and without one, the subject's as the ancestors', decoded automatically and through the
// form's own decoding format: the details after it keep their places.
TEST(TextPedigreeImportTest, ANameHoldingTheSeparatorOfTheDetailsIsReadWhole)
{
    CSourcePedigree source(1, {});
    EditAnimal(source.doc, source.doc.Ent(source.subject).GetRefOrDefault(a_refanimal_father, ENTRY_NONE),
               [](CEnt& e) { e.SetTextFieldVal(a_str_name, "Smith, Rex"); });
    EditAnimal(source.doc, source.doc.Ent(source.subject).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), [](CEnt& e) {
        e.SetTextFieldVal(a_str_name, "Ann, the Second");
        e.SetDateOrNull(a_date_birth, 0, 0, 0);
    });
    EditAnimal(source.doc, source.subject, [](CEnt& e) { e.SetTextFieldVal(a_str_name, "Pup, Jr"); });
    const CString printed = source.Print(1);
    CAncTextFormTemplateData data;
    data.ApplyLayoutSpec("ci1", STYLECODE_IMPORTABLE, 2);
    for (BOOL bAutomatic : {TRUE, FALSE}) {
        SCOPED_TRACE(printed.GetString());
        CAnimalTestDoc doc;
        CTextPedRun run;
        run.settings.m_bDecodeAutomatically = bAutomatic;
        ASSERT_EQ(run.Decode(doc, printed, bAutomatic ? CString() : BuildDecodingMask(data)), "");
        ASSERT_TRUE(run.Import(doc)) << run.report.Format().GetString();
        EXPECT_EQ(AnimalsBorn(doc), source.Expected());
    }
}

TEST(TextPedigreeImportTest, BuiltInFormatsDecodeOneLinePerAncestorAndDropUnknownAncestors)
{
    CStringArray masks;
    MakeAutoImportMasks(3, masks);
    ASSERT_EQ(masks.GetSize(), 2);
    EXPECT_EQ(masks[1].Replace("_TitledName-*-0-0", "x"), 2 + 4 + 8);
    MakeAutoImportMasks(16, masks);
    EXPECT_EQ(masks[1].Replace("_TitledName-*-0-0", "x"), 131070);

    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    // Blank lines before the pedigree and blanks around its lines are no matter.
    // The Ruzaridave Info listing of a form, a line per position.
    CString text;
    text.Format("\n\n  Pup - Ruzaridave Info\nInbreeding: 0%%\n\n%s - R9\n--G1------\n %s-Unknown sire \n"
                " %s-Dam - R2\n--G2------\n %s-Grand Sire - R3\n %s-Grand Dam\n %s-Dams Sire\n %s-missing\n",
                f.GetString(), m.GetString(), f.GetString(), m.GetString(), f.GetString(), m.GetString(),
                f.GetString());
    CAnimalTestDoc doc;
    CTextPedRun run;
    run.settings.m_nGenerations = 2;
    ASSERT_EQ(run.Decode(doc, text), "") << text.GetString();
    ASSERT_TRUE(run.Import(doc)) << run.report.Format().GetString();
    // The unknown sire is not imported, his parents are; the pup gets no sire.
    const std::vector<std::string> animals = Animals(doc);
    EXPECT_NE(std::find(animals.begin(), animals.end(), "Grand Sire|M|||"), animals.end());
    EXPECT_NE(std::find(animals.begin(), animals.end(), "Grand Dam|F|||"), animals.end());
    for (const std::string& a : animals)
        EXPECT_EQ(a.find("Unknown"), std::string::npos) << a;
    EXPECT_EQ(animals.size(), 5u);
}

// The built-in formats are built only as far as a text reaches (sixteen generations whole are
// 131,070 lines): what they decode is what the whole ones decode.
TEST(TextPedigreeImportTest, BuiltInFormatsAreBuiltOnlyAsFarAsTheTextReaches)
{
    auto count = [](const CString& text, char c) {
        return std::count(text.GetString(), text.GetString() + text.GetLength(), c);
    };
    const CString whole = MakeLinePerAncestorMask(16);
    const CString forty = MakeLinePerAncestorMask(16, 40);
    EXPECT_EQ(count(forty, '\n'), 40);
    EXPECT_EQ(whole.Left(forty.GetLength()), forty);
    EXPECT_EQ(MakeLinePerAncestorMask(16, 1), MakeLinePerAncestorMask(16, 4));  // the subject's lines always
    EXPECT_EQ(count(MakeImportableTreeMask(3), '+'), 15);

    // A listing and a tree of three generations decode the same at three and at sixteen.
    CSourcePedigree source(3, {"SD"});
    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    CString listing;
    listing.Format("Pup - Info\nInbreeding: 0%%\n\n%s - R1\n--G1------\n %s-Anc S\n %s-Anc D\n--G2------\n"
                   " %s-Anc SS\n %s-unknown\n %s-Anc DS\n %s-Anc DD\n",
                   f.GetString(), m.GetString(), f.GetString(), m.GetString(), f.GetString(), m.GetString(),
                   f.GetString());
    for (const CString& text : {listing, source.Print(3)}) {
        std::vector<std::vector<std::string>> decoded;
        for (int n : {3, 16}) {
            CAnimalTestDoc doc;
            CTextPedRun run;
            run.settings.m_nGenerations = n;
            ASSERT_EQ(run.Decode(doc, text), "") << text.GetString();
            decoded.emplace_back();
            for (POSITION pos = run.decoded.m_values.GetStartPosition(); pos;) {
                CString name, value;
                run.decoded.m_values.GetNextAssoc(pos, name, value);
                decoded.back().push_back((name + "=" + value).GetString());
            }
            std::sort(decoded.back().begin(), decoded.back().end());
        }
        EXPECT_EQ(decoded[0], decoded[1]);
        EXPECT_GE(decoded[0].size(), 6u);
    }
}

// A pedigree that names its subject again as its own grandsire would run in a loop: the link
// that would close it is left out and named, in the program's own words; the rest is kept.
TEST(TextPedigreeImportTest, AnAncestorThatIsTheSubjectAgainClosesNoLoop)
{
    CScopedTerms terms;
    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    CString text;
    text.Format("Pip - Info\nInbreeding: 0%%\n\n%s - R1\n--G1------\n %s-Sire\n %s-Dam\n--G2------\n %s-Pip\n",
                m.GetString(), m.GetString(), f.GetString(), m.GetString());
    CAnimalTestDoc doc;
    CTextPedRun run;
    run.settings.m_nGenerations = 2;
    ASSERT_EQ(run.Decode(doc, text), "") << text.GetString();
    ASSERT_TRUE(run.Import(doc)) << run.report.Format().GetString();
    const int pip = FindAnimal(doc, "Pip"), sire = FindAnimal(doc, "Sire"), dam = FindAnimal(doc, "Dam");
    ASSERT_NE(pip, ENTRY_NONE);
    ASSERT_NE(sire, ENTRY_NONE);
    EXPECT_EQ(doc.Animals().GetEntCount(), 3);
    EXPECT_EQ(doc.Ent(pip).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), ENTRY_NONE);
    EXPECT_EQ(doc.Ent(pip).GetRefOrDefault(a_refanimal_mother, ENTRY_NONE), dam);
    EXPECT_EQ(doc.Ent(sire).GetRefOrDefault(a_refanimal_father, ENTRY_NONE), pip);
    CString expected;
    expected.Format("Warning: Pip would become its own ancestor through the %s link to Sire; that link was left out.",
                    doc.Animals().GetFieldLongLabel(a_refanimal_father).GetString());
    EXPECT_EQ(run.report.GetWarningCount(), 1);
    EXPECT_NE(run.report.Format().Find(expected), -1) << run.report.Format().GetString();
}

// The report names the animal that was in the database already, with the fields the pedigree
// changed (its sire and dam, set after the pass), and not an ancestor that the pedigree names
// twice (a linebred grand sire), which this import added; the import gives the subject's animal.
TEST(TextPedigreeImportTest, TheAnimalsFoundInTheDatabaseAreNamedWithWhatChanged)
{
    CScopedTerms terms;
    const CString f = ExpandTerms("~FemaleLetter~"), m = ExpandTerms("~MaleLetter~");
    CString text;
    text.Format("Pup - Info\nInbreeding: 0%%\n\n%s - R1\n--G1------\n %s-Sire\n %s-Dam\n--G2------\n %s-Old Boar\n"
                " %s-Granny\n %s-Old Boar\n %s-Nan\n",
                f.GetString(), m.GetString(), f.GetString(), m.GetString(), f.GetString(), m.GetString(),
                f.GetString());
    CAnimalTestDoc doc;
    const int dam = AddAnimal(doc, {"Dam", sex_female});
    EditAnimal(doc, dam, [](CEnt& a) { a.SetBOOLFieldVal(a_flag_entire, TRUE); });
    CTextPedRun run;
    run.settings.m_nGenerations = 2;
    ASSERT_EQ(run.Decode(doc, text), "") << text.GetString();
    int subject = ENTRY_NONE;
    ASSERT_TRUE(run.Import(doc, &subject)) << run.report.Format().GetString();
    EXPECT_EQ(subject, FindAnimal(doc, "Pup"));
    EXPECT_EQ(doc.Animals().GetEntCount(), 6);
    const CString report = run.report.Format();
    EXPECT_NE(report.Find(
                  ExpandTerms("pasted: The ~animal~ \"Dam\" already in the database was updated from the "
                              "pedigree: its " +
                              doc.Animals().DescribeFieldList(CFieldArray(a_refanimal_father, a_refanimal_mother, 0)) +
                              " changed.")),
              -1)
        << report.GetString();
    EXPECT_EQ(report.Find("Old Boar"), -1) << report.GetString();
    EXPECT_EQ(run.report.GetAdded(), 5) << report.GetString();
    EXPECT_EQ(run.report.GetUpdated(), 1) << report.GetString();
}

TEST(TextPedigreeImportTest, TextItCannotUseEndsInItsOwnMessages)
{
    CAnimalTestDoc doc;
    CTextPedRun run;
    EXPECT_EQ(run.Decode(doc, "\n \n"), "The imported text appears to be empty");
    run.settings.m_bDecodeAutomatically = FALSE;
    // A text that names no animal at all; the subject alone is the one animal it imports.
    EXPECT_EQ(run.Decode(doc, "Unknown\nNot known\n", "_TitledName-*-1-0\nS_TitledName-*-1-0"),
              "Insufficient ancestors located in this text pedigree");
    EXPECT_EQ(run.Decode(doc, "Pup\n", "_TitledName-*-1-0"), "");
    EXPECT_EQ(run.decoded.m_paths.GetSize(), 1);
    EXPECT_EQ(run.Decode(doc, "Pup, x\nSire\n", "_TitledName-*-1-0, _Bogus-*-0-0\nS_TitledName-*-1-0"),
              "'_Bogus' was seen in the import format, but is not a valid import field");
    // Element names that are no ancestor paths are ignored.
    EXPECT_EQ(run.Decode(doc, "Pup x\nSire\n", "_TitledName-*-1-0 Note-*-0-0\nS_TitledName-*-1-0"), "");
    EXPECT_EQ(run.decoded.m_paths.GetSize(), 2);
}

TEST(TextPedigreeImportTest, SettingsReadBackAndDamagedOnesGiveTheDefaults)
{
    CImportTextPedSettings s;
    EXPECT_TRUE(s.m_bFromClipboard);
    ASSERT_EQ(s.m_ignorePrefixes.GetSize(), 6);
    EXPECT_EQ(s.m_ignorePrefixes[5], "no info on");
    s.m_strFormatName = "Mine";
    s.m_bDecodeAutomatically = FALSE;
    s.m_nGenerations = 7;
    s.m_ignorePrefixes.Add("n/k");
    CImportTextPedSettings back;
    back.FromString(s.ToString());
    EXPECT_EQ(back.ToString(), s.ToString());
    EXPECT_EQ(back.m_nGenerations, 7);
    for (const char* bad : {"", "x", "e"}) {
        back.FromString(bad);
        EXPECT_EQ(back.ToString(), CImportTextPedSettings().ToString()) << bad;
    }
    CStringArray items;
    ASSERT_TRUE(UnpackStringArray(s.ToString(), items));
    items[4] = "99";
    back.FromString(PackStringArray(items));
    EXPECT_EQ(back.m_nGenerations, 4);
}

TEST(TextPedigreeImportTest, DamagedTextsDecodeOrStopWithAMessage)
{
    CAncTextFormTemplateData data;
    const CString printed = PrintImportablePedigree(data);
    const CString format = BuildDecodingMask(data);
    const std::string good(printed.GetString());
    // Decoding reads the animals' schema only: one database serves every copy; every eighth
    // copy that decodes is imported into a database of its own.
    CAnimalTestDoc schema;
    int nCopy = 0, nImported = 0;
    const CDamageRuns runs =
        RunOnDamagedCopies(std::vector<BYTE>(good.begin(), good.end()), [&](const BYTE* p, size_t n) {
            CTextPedRun run;
            run.settings.m_bDecodeAutomatically = FALSE;
            const CString text(std::string_view(reinterpret_cast<const char*>(p), n));
            if (!run.Decode(schema, text, format).IsEmpty() || ++nCopy % 8 != 0)
                return;
            CAnimalTestDoc doc;
            run.Import(doc);
            ++nImported;
        });
    EXPECT_GT(nImported, 0);
    EXPECT_GT(runs.nRuns, 0);
}
