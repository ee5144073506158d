// The text pedigree import: an importable text pedigree printed by the text pedigree form reads
// back through its decoding format into linked animals; the built-in formats, missing
// ancestors, the settings and the program's own messages for text it cannot use.
#include "foundation/PackedArray.h"

#include "exchange/ImportInput.h"
#include "exchange/textped/TextPedigreeImport.h"
#include "forms/TextForm.h"
#include "forms/TextPedigreeTemplate.h"
#include "typeset/StyleConfig.h"

#include "tests/exchange/DamagedInput.h"
#include "tests/exchange/text/TextImportTestSupport.h"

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
    BOOL Import(CAnimalTestDoc& doc)
    {
        CImportContext context(doc, script, report, "pasted", &lookups);
        context.m_options = options;
        return RunTextPedigreeImport(context, settings, decoded);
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

TEST(TextPedigreeImportTest, TextItCannotUseEndsInItsOwnMessages)
{
    CAnimalTestDoc doc;
    CTextPedRun run;
    EXPECT_EQ(run.Decode(doc, "\n \n"), "The imported text appears to be empty");
    run.settings.m_bDecodeAutomatically = FALSE;
    EXPECT_EQ(run.Decode(doc, "Pup\n", "_TitledName-*-1-0"), "Insufficient ancestors located in this text pedigree");
    EXPECT_EQ(run.Decode(doc, "Pup, x\nSire\n", "_TitledName-*-1-0, _Bogus-*-0-0\nS_TitledName-*-1-0"),
              "'_Bogus' was seen in the import format, but is not a valid import field");
    EXPECT_FALSE(run.Decode(doc, "Pup\n", "_TitledName-*-9").IsEmpty());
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
