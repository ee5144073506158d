// Map: the settings and layout specifications; the tree geometry shared by the form text, the
// decoding mask and the decoded preview; the template; registration with a record kind.
#include "forms/TextPedigreeTemplate.h"

#include "foundation/Sort.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"

#include "typeset/DetailsMarkup.h"
#include "typeset/StyleConfig.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

IMPLEMENT_DYNAMIC(CAncTextFormTemplate, CTextFormTemplate)

namespace {

// Flags of one tree line.
enum : UINT {
    // Leaves out the connector line below an entry; in the form text it also puts the details on
    // the entry's own line.
    TL_COMPACT = 0x1,
    TL_BOTTOM = 0x2,  // the last line of the tree: no connector line after it
    TL_FATHER = 0x4,
    TL_MOTHER = 0x8,
    TL_TOP = 0x10,  // the first line of the tree: no line break before it
};

// Both pieces are seven characters long, so each generation moves the columns by the same amount
// whether or not a bar passes through.
const char* const kSevenBlanks = "       ";
const char* const kSevenBar = "  |    ";

// Shifting a 32-bit value by 32 or more is undefined, so higher positions read as clear.
bool Bit(DWORD bits, int i)
{
    return i < 32 && ((bits >> i) & 1) != 0;
}

// The geometry of one ancestor's line, as every text drawn as the tree shares it.
struct STreeEntry {
    UINT flags;
    // What stands before the "+-- ": 3 + 7 * depth characters for an ancestor, a single blank for
    // the subject.
    CString prefix;
    // Drawn below the entry to carry the bars on downwards; in a spaced tree it also starts the
    // entry's detail lines, so that the bars are not interrupted there.
    CString connector;
    // Bit i is set when step i away from the subject goes to a father and clear when it goes to a
    // mother. The bits alone do not identify an ancestor: the father and the father's mother both
    // have 1, so depth must be read with them.
    DWORD bits;
    int depth;  // -1 the subject, 0 the parents
};

// Walks the tree in drawing order (the father's whole branch above each ancestor, the
// mother's below): the father's side, the subject, the mother's side.
void WalkTree(int nGenerations, UINT layoutFlags, const std::function<void(const STreeEntry&)>& visit)
{
    // Visits one branch in order. For two generations the bits come as 3, 1, 1 (father's father,
    // father, father's mother), then the subject, then 2, 0, 0 for the mother's side. A tree of n
    // generations has 2^(n+1) - 1 lines, so 7 for two and 8191 for twelve.
    std::function<void(DWORD, int)> side = [&](DWORD b, int d) {
        if (d >= nGenerations)
            return;
        // Setting bit d + 1 goes to this ancestor's father. The mother needs no change of b, as
        // the bits above d are still clear.
        side(b | (DWORD(1) << (d + 1)), d + 1);
        STreeEntry e;
        e.bits = b;
        e.depth = d;
        CString body;
        // A bar passes through a column where the path changes sex, for there the ancestor lies
        // between its child and the child's own child. The father's mother (bits 1, depth 1) has
        // such a bar at the father's column; the father's father (bits 3) has blanks.
        for (int i = 0; i < d; ++i)
            body += Bit(b, i) == Bit(b, i + 1) ? kSevenBlanks : kSevenBar;
        e.prefix = " " + body + "  ";
        // A father's child is drawn below him, so his column goes on as a bar; a mother's child is
        // above her, so hers ends. The closing "|" leads to the ancestor's own mother below and is
        // left out in the last generation, which has no parents in the tree.
        e.connector = " " + body + (Bit(b, d) ? kSevenBar : kSevenBlanks) + "  " + (d < nGenerations - 1 ? "|" : "");
        e.flags = layoutFlags | (Bit(b, 0) ? TL_FATHER : TL_MOTHER);
        if (d == nGenerations - 1) {
            // The mask covers bits 0..d: at depth 1 it is 3, so only the father's father is the
            // top line. At depth 31 all 32 bits are needed and the shift could not express that
            // directly.
            const DWORD all = d >= 31 ? 0xFFFFFFFFu : (DWORD(2) << d) - 1;
            if ((b & all) == all)
                e.flags |= TL_TOP;
            if (b == 0)
                e.flags |= TL_BOTTOM;
        }
        visit(e);
        side(b, d + 1);
    };
    side(1, 0);
    // The subject's "|" is in column 3, counted from 0, right under the place where the parents'
    // "+" stands.
    STreeEntry subject{layoutFlags, " ", "   |", 0, -1};
    visit(subject);
    side(0, 0);
}

// The line break goes before an entry and not after it, so the tree neither begins nor ends with
// an empty line. The callers append entries in WalkTree's order, since TL_TOP and TL_BOTTOM rely
// on it.
void AppendTreeLine(CString& out, UINT flags, const CString& prefix, const CString& connector, const CString& entry)
{
    if (!(flags & TL_TOP))
        out += "\r\n";
    out += prefix + "+-- " + entry;
    if (!(flags & TL_BOTTOM) && !(flags & TL_COMPACT) && !connector.IsEmpty())
        out += "\r\n" + connector;
}

// "Father"/"Mother" for bits 0..depth.
CString AncestorPath(DWORD bits, int depth)
{
    // At depth -1 the loop does not run and the subject gets an empty path. Bits 1 at depth 1 give
    // "FatherMother".
    CString path;
    for (int i = 0; i <= depth; ++i)
        path += Bit(bits, i) ? "Father" : "Mother";
    return path;
}

// "S"/"D" for bits 0..depth: the keys of decoding formats.
CString PathLetters(DWORD bits, int depth)
{
    // Runs parallel to AncestorPath: bits 1 at depth 1 give "SD", and the subject gets an empty
    // key. The mask writes these keys and the decoded preview looks them up, so both must use this
    // function.
    CString letters;
    for (int i = 0; i <= depth; ++i)
        letters += Bit(bits, i) ? 'S' : 'D';
    return letters;
}

// Puts the path after every "<" of the markup; "<^" loses its caret and keeps to the record
// itself. An escaped "\<" is literal text, not a token.
CString InsertAncestorPath(const CString& text, const CString& path)
{
    // With the path "FatherMother", "<ShortTitledName>" becomes "<FatherMotherShortTitledName>".
    // Text that already contains its path must not pass through here, or the path would be put in
    // twice.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        out += c;
        if (c != '<' || (i > 0 && text[i - 1] == '\\'))
            continue;
        if (i + 1 < text.GetLength() && text[i + 1] == '^')
            ++i;
        else
            out += path;
    }
    return out;
}

const CStyleSpec& GenerationStyle(const CAncTextFormTemplateData& data, int depth)
{
    // The subject (depth -1) shares slot 0 with the parents, and generations beyond the last slot
    // share the last one.
    return data.m_styles[size_t(std::clamp(depth, 0, GEN_STYLE_SLOTS - 1))];
}

// A generation count can reach the drawing functions without passing ApplyLayoutSpec, which has
// its own range check, so each of them limits it here.
int ClampGenerations(int n)
{
    return std::clamp(n, TEXTPED_MIN_GENERATIONS, TEXTPED_MAX_GENERATIONS);
}

}  // namespace

// ---- Settings --------------------------------------------------------------------------------

CAncTextFormTemplateData::CAncTextFormTemplateData()
{
    // Used when neither the wizard nor a layout specification gives another number.
    m_nGenerations = 2;
    m_headingStyle.m_nDefaultAlign = 8;
    m_headingStyle.Clear();
}

// The generations' styles depend on the overall style alone, the heading's on the kind of record
// too, so the heading is set up separately.
void CAncTextFormTemplateData::ResetStyles(int nOverallStyle, int nStyleKind)
{
    ApplyToAll(nOverallStyle);
    InitStyleConfigForKind(nStyleKind, nOverallStyle, m_headingStyle);
}

// Reads letters followed by a number: "s3" is spaced with three generations, "c10" compact with
// ten, "ci4" importable with four. Unknown letters are passed over. An empty specification changes
// nothing, which leaves the wizard's settings as they are.
void CAncTextFormTemplateData::ApplyLayoutSpec(const CString& spec, int nOverallStyle, int nStyleKind)
{
    int i = 0;
    // The cast matters because isalpha is undefined for negative char values other than EOF.
    for (; i < spec.GetLength() && isalpha(static_cast<unsigned char>(spec[i])); ++i) {
        switch (spec[i]) {
        case 'c':
            m_nCompact = 1;
            break;
        case 's':
            m_nCompact = 0;
            break;
        case 'i':
            m_nImportable = 1;
            m_nCompact = 1;
            break;
        default:
            break;
        }
    }
    // Stopping after four digits keeps n from overflowing; characters after that are ignored.
    int n = 0, digits = 0;
    for (; i < spec.GetLength() && isdigit(static_cast<unsigned char>(spec[i])) && digits < 4; ++i, ++digits)
        n = n * 10 + (spec[i] - '0');
    // Without a usable number the letters already read still count, but the generations and styles
    // stay.
    if (digits == 0 || n < TEXTPED_MIN_GENERATIONS || n > TEXTPED_MAX_GENERATIONS)
        return;
    m_nGenerations = n;
    // A valid number also replaces the styles, including any set for single generations.
    ResetStyles(nOverallStyle, nStyleKind);
}

// ---- Texts drawn as the tree -----------------------------------------------------------------

CString BuildDecodingMask(const CAncTextFormTemplateData& data)
{
    CString out;
    WalkTree(ClampGenerations(data.m_nGenerations), TL_COMPACT, [&](const STreeEntry& e) {
        // The entry starts with the subject's form of the field, an empty key before the
        // underscore, which the Replace below completes.
        CString entry = "_TitledName-*-1-0";
        AppendAncestorFieldList(e.depth, GenerationStyle(data, e.depth), entry);
        // Done after the field list is appended, so that underscores in the added fields get the
        // key as well. For the father's mother the entry then starts with "SD_TitledName-*-1-0".
        entry.Replace("_", PathLetters(e.bits, e.depth) + "_");
        AppendTreeLine(out, e.flags, e.prefix, e.connector, entry);
    });
    return out;
}

CString RenderDecodedPedigree(const CAncTextFormTemplateData& data, const CMapStringToString& values)
{
    // Each animal's name and other values, by its path, read from the values once.
    struct SDecodedAnimal {
        CString name;
        std::vector<CString> pairs;
    };
    std::map<CString, SDecodedAnimal> animals;
    for (POSITION pos = values.GetStartPosition(); pos;) {
        CString k, v;
        values.GetNextAssoc(pos, k, v);
        const int underscore = k.Find('_');
        // The key is split at its first underscore: "SD_Name" is the name of the father's mother,
        // and "_Name" belongs to the subject under an empty key. Empty values and keys without a
        // field name are dropped.
        if (v.IsEmpty() || underscore < 0 || underscore + 1 >= k.GetLength())
            continue;
        SDecodedAnimal& a = animals[k.Left(underscore)];
        const CString field = k.Mid(underscore + 1);
        if (field == "Name" || field == "TitledName")
            a.name = v;
        else
            a.pairs.push_back(field + ";" + v);
    }
    CString out;
    WalkTree(ClampGenerations(data.m_nGenerations), TL_COMPACT, [&](const STreeEntry& e) {
        CString entry;
        const auto it = animals.find(PathLetters(e.bits, e.depth));
        // An animal without a name keeps its place in the tree as a bare "+-- ", and its other
        // values are not shown.
        if (it != animals.end() && !it->second.name.IsEmpty()) {
            std::vector<CString> sorted = it->second.pairs;
            // The values come from a hash map, whose order means nothing, so they are sorted
            // without regard to case to give a steady result.
            std::sort(sorted.begin(), sorted.end(),
                      [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
            entry = it->second.name;
            for (const CString& p : sorted) {
                // Splitting at the first semicolon keeps semicolons inside the value:
                // "Color;Red;White" prints as ", Color:Red;White".
                const int semi = p.Find(';');
                entry += ", " + p.Left(semi) + ":" + p.Mid(semi + 1);
            }
        }
        AppendTreeLine(out, e.flags, e.prefix, e.connector, entry);
    });
    return out;
}

// ---- The template ----------------------------------------------------------------------------

CAncTextFormTemplate::CAncTextFormTemplate(int nNumber, LPCTSTR pszName, int nStyleKind)
    : CTextFormTemplate(nNumber, pszName), m_nStyleKind(nStyleKind)
{
    // Kinds not listed keep the plain pattern set by the base constructor.
    switch (nStyleKind) {
    case 2:
        m_strWizardTitlePattern = "Text Pedigree %sWizard";
        break;
    case 10:
        m_strWizardTitlePattern = "Text Litter Pedigree %sWizard";
        break;
    case 12:
        m_strWizardTitlePattern = "Text Trial Mating Pedigree %sWizard";
        break;
    default:
        break;
    }
    m_ancData.ResetStyles(CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE, nStyleKind);
}

std::unique_ptr<CFormTemplateData> CAncTextFormTemplate::CreateChoice(const CString& layout, int nStyle) const
{
    auto base = CTextFormTemplate::CreateChoice(layout, nStyle);
    auto choice = std::make_unique<CAncTextFormTemplateChoice>();
    // The cast down holds because the base version creates a CTextFormTemplateData on its only
    // path. Copying that part brings over the layout, style and form data.
    static_cast<CTextFormTemplateData&>(*choice) = static_cast<const CTextFormTemplateData&>(*base);
    choice->m_anc = m_ancData;
    // m_ancData was set up with the default overall style, so the styles are rebuilt for the
    // chosen one; a negative style means the default.
    choice->m_anc.ResetStyles(choice->m_nStyle >= 0 ? choice->m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE,
                              m_nStyleKind);
    return choice;
}

void CAncTextFormTemplate::CreateFormForView(DWORD dwFlags, CReg* pReg, CForm& form, const CFormTemplateData& choice,
                                             const CString& param)
{
    // The base version would accept any text form choice. A choice without the pedigree settings
    // does nothing here and leaves the form alone.
    if (const auto* pChoice = dynamic_cast<const CAncTextFormTemplateChoice*>(&choice))
        CreateForm(dwFlags, pReg, form, *pChoice, param);
}

void CAncTextFormTemplate::CreateForm(DWORD dwFlags, CReg* pReg, CForm& form, const CAncTextFormTemplateChoice& choice,
                                      const CString& layoutSpec)
{
    // This call must come first: it copies the choice's line length and reads the layout's text
    // into the form, and both are replaced below.
    CTextFormTemplate::CreateForm(dwFlags, pReg, form, choice, layoutSpec);
    auto* pText = dynamic_cast<CTextForm*>(&form);
    if ((dwFlags & FORM_MAKE_NUMBER_ONLY) || !pText)
        return;
    // Works on a copy, so the specification does not alter the caller's choice.
    CAncTextFormTemplateData data = choice.m_anc;
    const int overall = choice.m_nStyle >= 0 ? choice.m_nStyle : CGenSizesAndStylesData::DEFAULT_OVERALL_STYLE;
    // The importable flag is checked after this step because an "i" in the specification can set
    // it. Clearing it then still leaves the tree compact, since "i" sets that too.
    data.ApplyLayoutSpec(layoutSpec, overall, m_nStyleKind);
    // Only the animal pedigree reads back; the others keep their own contents.
    if (!CanBeImportable())
        data.m_nImportable = 0;
    // Word wrapping would break the columns of the tree, so it is turned off whatever length the
    // choice carries.
    pText->m_data.m_nMaxLineLength = 0;
    pText->m_strText = BuildPedigreeText(data);
}

CString CAncTextFormTemplate::BuildPedigreeText(const CAncTextFormTemplateData& data) const
{
    const int kind = m_nStyleKind;
    const bool importable = data.m_nImportable != 0;
    // An importable text is drawn compact even when m_nCompact is 0, matching the mask and the
    // decoded preview, which use TL_COMPACT too.
    const UINT layoutFlags = (data.m_nCompact || importable) ? UINT(TL_COMPACT) : 0u;
    const CStyleSpec& heading = data.m_headingStyle;
    const auto name = [&](UINT flags, LPCTSTR path) { return BuildDetailsNameMarkup(heading, kind, flags, path, "^"); };

    CString out;
    switch (kind) {
    case 2:
        out += "~Pedigree~ ~Of~ " + name(0, "");
        break;
    case 10:
        out += "~LitterPedigree~ ~Of~: " + name(0, "Father") + " x " + name(0, "Mother");
        break;
    case 12:
        out += "~TrialMatingPedigree~ ~Of~: " + name(0, "Father") + " x " + name(0, "Mother");
        break;
    default:
        break;
    }
    out += "\r\n\r\n";
    out += BuildDetailsMarkup(0, kind, heading, 4, FALSE, 0);
    out += "\r\n\r\n";

    const int group = StyleKindGroup(kind);
    const auto appendEntry = [&](const STreeEntry& e, const CString& path, const CString& entryText) {
        // Only the entry's own text gets the path this way; the details below receive it as an
        // argument and are added afterwards.
        CString entry = InsertAncestorPath(entryText, path);
        const CStyleSpec& style = GenerationStyle(data, e.depth);
        if (e.flags & TL_COMPACT) {
            entry +=
                "[:e:, :" + BuildAncestorDetailsMarkup(style, importable ? 6 : 5, FALSE, 0, path, "", e.depth) + "]";
        } else {
            // In a spaced tree this separator starts a new line that repeats the connector, then
            // indents the details.
            CString separator = "\r\n" + e.connector;
            // Only the subject gets padding: 1 + 4 - 4 = 1 blank. An ancestor's connector is
            // longer than its prefix plus 4 (at depth 0, 3 + 4 - 11 = -4), so the loop adds
            // nothing.
            const int pad = e.prefix.GetLength() + 4 - e.connector.GetLength();
            for (int i = 0; i < pad; ++i)
                separator += ' ';
            separator += "    ";
            entry += BuildAncestorDetailsMarkup(style, 4, FALSE, 0, path, separator, e.depth);
        }
        AppendTreeLine(out, e.flags, e.prefix, e.connector, entry);
    };
    WalkTree(ClampGenerations(data.m_nGenerations), layoutFlags, [&](const STreeEntry& e) {
        // The root is a line for the animal itself, or the word for the mating when the record is
        // a litter or trial mating, which has no details of its own.
        if (e.depth < 0) {
            if (kind == 2)
                appendEntry(e, "", importable ? CString("<ShortTitledName>") : name(1, ""));
            else if (kind == 10)
                AppendTreeLine(out, e.flags, e.prefix, e.connector, "~Mating~");
            else if (kind == 12)
                AppendTreeLine(out, e.flags, e.prefix, e.connector, "~TrialMating~");
            return;
        }
        // Litters and trial matings are rooted at the record's father or mother; an animal at
        // the animal itself.
        CString root = "^";
        if (group == 2 || group == 4)
            root += Bit(e.bits, 0) ? "Father" : "Mother";
        const CString text = importable ? CString("<ShortTitledName>")
                                        : BuildAncestorMarkupWithPicture(GenerationStyle(data, e.depth), 1, "", root);
        appendEntry(e, AncestorPath(e.bits, e.depth), text);
    });
    // The "~...~" terms are replaced once here, over the finished text, so the pieces above can
    // use them freely.
    return ExpandTerms(out);
}

// ---- Registration ----------------------------------------------------------------------------

void RegisterTextPedigreeLayouts(CAncTextFormTemplate* pTemplate, CEntConfig& config,
                                 const CTextPedigreeSamples& samples)
{
    config.AddFormTemplate(pTemplate);
    for (INT_PTR s = 0; s < samples.m_styleCodes.GetSize(); ++s) {
        const int code = samples.m_styleCodes[s];
        const bool importable = code == STYLECODE_IMPORTABLE;
        const bool isDefault = s < samples.m_styleIsDefault.GetSize() && samples.m_styleIsDefault[s] != 0;
        CStringArray specs;
        struct SVariant {
            char letter;
            const char* word;
        };
        for (const SVariant& v : {SVariant{'s', "Spaced"}, SVariant{'c', "Compact"}}) {
            // Importable texts are compact by nature, so a spaced variant would only repeat the
            // same layout.
            if (importable && v.letter == 's')
                continue;
            for (INT_PTR g = 0; g < samples.m_generations.GetSize(); ++g) {
                const int n = samples.m_generations[g];
                CString layout;
                if (importable)
                    layout.Format("%d G", n);
                else
                    layout.Format("%s - %d G", v.word, n);
                // A layout is offered if its style is a default one and it has the default number
                // of generations, or if a sample names exactly this style and layout. The
                // comparison is by text, so the two formats above must agree with the layout names
                // in the sample table.
                bool taken = isDefault && n == samples.m_nDefaultGenerations;
                for (INT_PTR k = 0; !taken && k < samples.m_sampleStyles.GetSize(); ++k)
                    taken = samples.m_sampleStyles[k] == code && k < samples.m_sampleLayouts.GetSize() &&
                            samples.m_sampleLayouts[k] == layout;
                if (!taken)
                    continue;
                CString spec;
                // ApplyLayoutSpec reads this string back, so the letters and their order before
                // the number must suit it: "s3", "c10" or "ci5".
                spec.Format("%c%s%d", v.letter, importable ? "i" : "", n);
                specs.Add(FormatSampleFormSpec("", " - " + layout, "", 0, spec, ""));
            }
        }
        config.AddSampleForms(pTemplate, code, s < samples.m_styleNames.GetSize() ? samples.m_styleNames[s] : CString(),
                              JoinWithSemicolons(specs));
    }
    for (INT_PTR k = 0; k < samples.m_sampleStyles.GetSize() && k < samples.m_sampleLayouts.GetSize(); ++k) {
        // The titles follow once the sample forms are added, and each form is addressed by its
        // display name, which ends in the same " - " and layout as above.
        const CString display = pTemplate->GetName() + " - " + DescribeStyleOptions(samples.m_sampleStyles[k]) + " - " +
                                samples.m_sampleLayouts[k];
        config.SetSampleFormTitle(pTemplate, display,
                                  k < samples.m_sampleTitles.GetSize() ? samples.m_sampleTitles[k] : CString(),
                                  k < samples.m_sampleDefaults.GetSize() ? BOOL(samples.m_sampleDefaults[k]) : FALSE);
    }
}

void RegisterTextPedigreeFormTemplates(CEntConfig& config, int nStyleKind)
{
    struct SSample {
        int kind;
        int code;
        const char* layout;
        const char* title;
        int isDefault;
    };
    constexpr int kCompactInbreeding = STYLECODE_VARIETY | STYLECODE_INBREEDING;
    // Each row serves one kind. Its number of generations must also occur in m_generations below,
    // or the loops never form a matching layout and only the title is passed on.
    static const SSample kSamples[] = {
        {2, STYLECODE_IMPORTABLE, "2 G", "Importable 2 G", 0},
        {2, STYLECODE_IMPORTABLE, "3 G", "Importable 3 G", 0},
        {2, STYLECODE_IMPORTABLE, "4 G", "Importable 4 G", 0},
        {2, STYLECODE_IMPORTABLE, "5 G", "Importable 5 G", 0},
        {2, STYLECODE_IMPORTABLE, "6 G", "Importable 6 G", 0},
        {2, kCompactInbreeding, "Compact - 4 G", "4 G Compact, Inbreeding", 1},
        {2, STYLECODE_VARIETY, "Spaced - 3 G", "3 G Spaced", 0},
        {2, kCompactInbreeding, "Compact - 10 G", "10 G Compact, Inbreeding", 0},
        {2, STYLECODE_VARIETY | STYLECODE_REG_NUMBERS, "Compact - 5 G", "5 G Compact, Reg. No.s", 0},
        {2, kCompactInbreeding, "Compact - 6 G", "6 G Compact, Inbreeding", 0},
        {2, kCompactInbreeding, "Compact - 8 G", "8 G Compact, Inbreeding", 0},
        {10, kCompactInbreeding, "Compact - 5 G", "5 G Compact, Inbreeding", 0},
        {10, STYLECODE_VARIETY, "Compact - 3 G", "3 G Compact", 0},
        {10, STYLECODE_VARIETY, "Compact - 4 G", "4 G Compact", 1},
        {10, kCompactInbreeding, "Compact - 6 G", "6 G Compact, Inbreeding", 0},
        {10, kCompactInbreeding, "Compact - 8 G", "8 G Compact, Inbreeding", 0},
        {12, kCompactInbreeding, "Compact - 5 G", "5 G Compact, Inbreeding", 0},
        {12, STYLECODE_VARIETY, "Compact - 3 G", "3 G Compact", 1},
        {12, STYLECODE_VARIETY, "Compact - 4 G", "4 G Compact", 1},
        {12, kCompactInbreeding, "Compact - 6 G", "6 G Compact, Inbreeding", 0},
        {12, kCompactInbreeding, "Compact - 8 G", "8 G Compact, Inbreeding", 0},
    };

    CAncTextFormTemplate* pTemplate = nullptr;
    switch (nStyleKind) {
    case 10:
        pTemplate = new CAncTextFormTemplate(41, "Text Litter Pedigree", 10);
        break;
    case 12:
        pTemplate = new CAncTextFormTemplate(48, "Text Trial Mating Pedigree", 12);
        break;
    default:
        // Any other kind is treated as 2, and the variable is changed so that the sample filter
        // and style options below agree with the template.
        nStyleKind = 2;
        pTemplate = new CAncTextFormTemplate(105, "Text Pedigree", 2);
        break;
    }
    pTemplate->SetDescription(CAncTextFormTemplate::kDefaultFormName);
    pTemplate->m_strSingularCategory = "Pedigree Layout";
    pTemplate->m_strPluralCategory = "Pedigree Layouts";

    CTextPedigreeSamples samples;
    for (int n : {2, 3, 4, 5, 6, 8, 10, 12})
        samples.m_generations.Add(n);
    samples.m_nDefaultGenerations = 3;
    CArray<int, int> simple;
    ListStyleConfigOptions(samples.m_styleCodes, samples.m_styleNames, simple, nStyleKind == 2 ? 2 : 0);
    for (INT_PTR i = 0; i < samples.m_styleCodes.GetSize(); ++i) {
        const int code = samples.m_styleCodes[i];
        // The flags are added in the order of m_styleCodes, as registration reads both arrays by
        // the same index.
        samples.m_styleIsDefault.Add(simple[i] || code == STYLECODE_IMPORTABLE || code == DefaultStyleCode());
    }
    for (const SSample& s : kSamples) {
        if (s.kind != nStyleKind)
            continue;
        // The four sample arrays are filled together, so one index means the same sample in each.
        samples.m_sampleStyles.Add(s.code);
        samples.m_sampleLayouts.Add(s.layout);
        samples.m_sampleTitles.Add(s.title);
        samples.m_sampleDefaults.Add(s.isDefault);
    }
    RegisterTextPedigreeLayouts(pTemplate, config, samples);
}
