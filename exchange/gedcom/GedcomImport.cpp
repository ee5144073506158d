// Map: the settings; the line reader; the lines some field took; the columns; the individuals as
// the engine reads them; the import. The first pass over the lines is GedcomFamilies.cpp, the
// names of the animals GedcomNaming.cpp.
#include "exchange/gedcom/GedcomImport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "database/Ent.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/DateFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/ImportInput.h"
#include "exchange/ImportReport.h"
#include "exchange/gedcom/GedcomDate.h"
#include "exchange/gedcom/GedcomFamilies.h"
#include "exchange/gedcom/GedcomNaming.h"
#include "exchange/gedcom/GedcomText.h"
#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportExisting.h"
#include "exchange/import/ImportFields.h"
#include "exchange/text/ImportTextItem.h"
#include "records/RegisterNumbers.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

CString CImportGedcomSettings::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(CImportSettings::ToString());
    items.Add(PackStringArray(m_importFields));
    items.Add(Bool3ToStr(m_bNamesIncludeTitles));
    return PackStringArray(items);
}

void CImportGedcomSettings::FromString(const CString& text)
{
    CStringArray items, fields;
    int nTitles = 0;
    if (!UnpackStringArray(text, items) || items.GetSize() != 4 || items[0] != "a" ||
        !UnpackStringArray(items[2], fields) || !StrToBool3(items[3], nTitles)) {
        SetDefaults();
        return;
    }
    CImportSettings::FromString(items[1]);
    m_importFields.RemoveAll();
    m_importFields.Append(fields);
    m_bNamesIncludeTitles = nTitles;
}

namespace {

// The largest value that CONT and CONC lines may build: as long as one line may be.
constexpr size_t nMaxValue = CImportInput::nMaxLineLength;
// The deepest level of a line that the import reads.
constexpr int kMaxLevel = 99;

}  // namespace

BOOL ParseGedcomLine(std::string_view text, CGedcomLine& line)
{
    const char* p = text.data();
    const char* pEnd = p + text.size();
    while (p < pEnd && IsGedcomBlank(*p))
        ++p;
    if (p == pEnd || *p < '0' || *p > '9')
        return FALSE;
    // Every digit counts, so that a level past the deepest is named as it is.
    int level = 0;
    while (p < pEnd && *p >= '0' && *p <= '9') {
        if (level < 1000000)
            level = level * 10 + (*p - '0');
        ++p;
    }
    while (p < pEnd && IsGedcomBlank(*p))
        ++p;
    if (p == pEnd)
        return FALSE;
    const char* pToken = p;
    while (p < pEnd && !IsGedcomBlank(*p))
        ++p;
    line.m_nLevel = level;
    line.m_token = std::string_view(pToken, static_cast<size_t>(p - pToken));
    if (p < pEnd)
        ++p;  // exactly one separator: the value keeps its own leading spaces
    line.m_value = std::string_view(p, static_cast<size_t>(pEnd - p));
    return TRUE;
}

CGedcomLineReader::CGedcomLineReader(std::string_view text, LPCTSTR pszName)
    : m_input(reinterpret_cast<const BYTE*>(text.data()), text.size(), pszName)
{}

BOOL CGedcomLineReader::ReadParsed(CGedcomLine& line)
{
    const char* p = nullptr;
    size_t n = 0;
    while (m_input.ReadLine(p, n)) {
        if (ParseGedcomLine(std::string_view(p, n), line)) {
            line.m_nLine = m_input.GetLine();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGedcomLineReader::Next(CGedcomLine& line)
{
    if (!m_bStarted) {
        m_bStarted = TRUE;
        m_bAhead = ReadParsed(m_ahead);
    }
    if (!m_bAhead)
        return FALSE;
    // The line read ahead is a view of the text; the lines that continue it follow.
    CGedcomLine current = m_ahead;
    BOOL bJoined = FALSE;
    for (;;) {
        m_bAhead = ReadParsed(m_ahead);
        if (!m_bAhead)
            break;
        // A CONT or CONC line continues the line one level above it; at any other level it is a
        // line of its own, and one deeper is the level jump it is.
        const BOOL bCont = m_ahead.m_token == "CONT";
        if ((!bCont && m_ahead.m_token != "CONC") || m_ahead.m_nLevel != current.m_nLevel + 1)
            break;
        if (!bJoined) {
            m_joined.assign(current.m_value);
            bJoined = TRUE;
        }
        if (m_joined.size() + m_ahead.m_value.size() + 1 > nMaxValue)
            m_input.Fail("a value continued past 1 MiB");
        if (bCont)
            m_joined += '\n';
        m_joined += m_ahead.m_value;
    }
    if (bJoined)
        current.m_value = m_joined;
    if (current.m_nLevel == 0 && current.m_token == "TRLR") {
        m_bAhead = FALSE;  // nothing after it is read
        return FALSE;
    }
    line = current;
    return TRUE;
}

namespace {

// Which lines of an individual some field took, so that the report lists only what none took:
// a line is taken when a field took its value or a line under it was taken. Lines open and
// close in file order; a line that closes untaken is listed by its path once its parent is
// known to be taken (the individual itself always is).
class CTakenLines {
public:
    explicit CTakenLines(std::map<CString, int>& skipped) : m_skipped(skipped) {}

    void Open(int nLevel, const CString& path, BOOL bTaken)
    {
        CloseTo(nLevel);
        m_open.push_back({path, bTaken, {}});
    }
    // At the end of the individual.
    void CloseAll() { CloseTo(1); }

private:
    struct COpen {
        CString path;
        BOOL bTaken;
        std::vector<CString> untaken;  // the paths of its lines that closed untaken
    };
    // Closes the lines of the level and deeper (levels from 1: the level's line is m_open[level - 1]).
    void CloseTo(int nLevel)
    {
        while (static_cast<int>(m_open.size()) >= nLevel && !m_open.empty()) {
            COpen line = std::move(m_open.back());
            m_open.pop_back();
            COpen* pParent = m_open.empty() ? nullptr : &m_open.back();
            if (line.bTaken) {
                for (const CString& path : line.untaken)
                    ++m_skipped[path];
                if (pParent)
                    pParent->bTaken = TRUE;
            } else if (pParent)
                pParent->untaken.push_back(line.path);
            else
                ++m_skipped[line.path];
        }
    }

    std::map<CString, int>& m_skipped;
    std::vector<COpen> m_open;
};

// The parts of a NAME line's name, and the family links of an individual, which the families
// give: what they hold is taken with the name and the families.
BOOL IsTakenWithTheName(int nLevel, std::string_view token, const CString& parent)
{
    if (nLevel == 1)
        return token == "NAME" || token == "FAMC" || token == "FAMS";
    return nLevel == 2 && parent == "NAME" &&
           (token == "GIVN" || token == "SURN" || token == "NPFX" || token == "SPFX" || token == "NSFX");
}

CString ColumnText(EField field, EField sub)
{
    CString s;
    s.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(sub));
    return s;
}

// The label of a column's field as the record shows it ("Date of Birth", "Sire Name").
CString ColumnLabel(const CReg& reg, const CImportTextItem& column)
{
    return IsLinkField(reg, column.m_field) ? ImportFieldLabel(reg, column.m_field, column.m_subField)
                                            : ImportFieldLabel(reg, FIELD_NONE, column.m_field);
}

// The columns of an import: those the user mapped to tag paths, and the built-in ones.
struct CGedcomColumns {
    CImportTextItems mapped;
    std::unique_ptr<CImportTextItem> name, sex, father, mother;

    // FALSE when a column does not convert (or a mapped one is a built-in field).
    BOOL Create(const CImportGedcomSettings& settings, const CReg& reg)
    {
        for (INT_PTR i = 0; i < settings.m_importFields.GetSize(); ++i) {
            std::unique_ptr<CImportTextItem> column = CImportTextItem::Create(settings.m_importFields[i], reg);
            const EField f = column ? column->m_field : FIELD_NONE;
            if (!column || column->m_strTag.IsEmpty() || f == a_str_name || f == x_titledanimal ||
                f == x_sexandstatus || f == a_refanimal_father || f == a_refanimal_mother)
                return FALSE;
            mapped.push_back(std::move(column));
        }
        const EField nameField = settings.m_bNamesIncludeTitles ? x_titledanimal : a_str_name;
        auto builtIn = [&](EField field, EField sub) { return CImportTextItem::Create(ColumnText(field, sub), reg); };
        name = builtIn(nameField, FIELD_NONE);
        sex = builtIn(x_sexandstatus, FIELD_NONE);
        father = builtIn(a_refanimal_father, nameField);
        mother = builtIn(a_refanimal_mother, nameField);
        return name && sex && father && mother;
    }
};

// The individuals of the file, one a call, as the import engine reads them (ImportRecordSource).
class CGedcomSource {
public:
    CGedcomSource(const CImportContext& context, const CReg& reg, const CGedcomColumns& columns,
                  const CGedcomText& text, CGedcomFamilies& families)
        : m_context(context), m_report(context.m_report), m_reg(reg), m_columns(columns),
          m_reader(text.text, text.name), m_families(families), m_taken(m_skippedTags), m_path(kMaxLevel + 1)
    {}

    // 1 when an individual was read, 0 at the end (or after a level error), -1 when the user
    // cancelled.
    int Next(CImportEngine& engine)
    {
        if (!m_bStarted) {
            m_bStarted = TRUE;
            m_bLine = m_reader.Next(m_line);
        }
        for (;;) {
            while (m_bLine && !IsRecordType(m_line, "INDI"))
                m_bLine = m_reader.Next(m_line);
            if (!m_bLine) {
                m_families.KeepOnlyChildLines();
                return 0;
            }
            const size_t nIndex = m_nIndividual++;
            m_bLine = m_reader.Next(m_line);
            m_report.CountRead();
            engine.ResetRecord();
            // The record number says which individual a link came from.
            engine.m_nRecordNumber = static_cast<int>(m_nIndividual);
            CString sex;
            int previous = 0;
            for (; m_bLine && m_line.m_nLevel != 0; m_bLine = m_reader.Next(m_line)) {
                const int n = ReadLine(engine, m_line, previous, sex);
                if (n <= 0)
                    return n;
            }
            m_taken.CloseAll();
            if (!m_families.HasName(nIndex)) {
                // An individual without a name cannot be matched or linked: it is left out.
                ++(m_families.individuals[nIndex].bNameLine ? m_nEmptyName : m_nWithoutName);
                m_report.CountSkipped();
                continue;
            }
            return GiveNameSexAndParents(engine, nIndex, sex) ? 1 : -1;
        }
    }

    // The notes of what was left out: the individuals without a name, the lines no field took.
    void ReportSkipped() const
    {
        const CImportPlace place = m_context.GetPlace();
        if (m_nWithoutName > 0)
            m_report.Note(place, FormatQuantity(m_nWithoutName, "individual", "individuals") + " without a NAME line " +
                                     (m_nWithoutName == 1 ? "was" : "were") + " skipped.");
        if (m_nEmptyName > 0)
            m_report.Note(place, FormatQuantity(m_nEmptyName, "individual", "individuals") +
                                     " whose NAME line gives no name (such as \"/ /\") " +
                                     (m_nEmptyName == 1 ? "was" : "were") + " skipped.");
        if (!m_skippedTags.empty()) {
            CString message = "Tags that no import field takes were skipped:";
            for (const auto& [tag, count] : m_skippedTags) {
                CString item;
                item.Format(" %s (%d)", tag.GetString(), count);
                message += item;
            }
            m_report.Note(place, message);
        }
    }

private:
    // One line of the individual: 1 to go on, 0 after a level error (the data ends there), -1
    // when the user cancelled.
    int ReadLine(CImportEngine& engine, const CGedcomLine& line, int& previous, CString& sex)
    {
        if (line.m_nLevel > previous + 1 || line.m_nLevel > kMaxLevel) {
            CString message;
            if (line.m_nLevel > previous + 1)
                message.Format("Error in GEDCOM input: a level %d line followed a level %d line", line.m_nLevel,
                               previous);
            else
                message.Format("Error in GEDCOM input: a level %d line is deeper than the levels go (%d)",
                               line.m_nLevel, kMaxLevel);
            m_report.Error(m_context.GetPlace(line.m_nLine), message);
            m_bLine = FALSE;  // the data ends here
            return 0;
        }
        previous = line.m_nLevel;
        m_path[static_cast<size_t>(line.m_nLevel)] = ToCString(line.m_token);
        CString linePath;
        for (int l = 1; l <= line.m_nLevel; ++l) {
            if (l > 1)
                linePath += '|';
            linePath += m_path[static_cast<size_t>(l)];
        }
        BOOL bTaken =
            IsTakenWithTheName(line.m_nLevel, line.m_token,
                               line.m_nLevel > 1 ? m_path[static_cast<size_t>(line.m_nLevel - 1)] : CString());
        for (const auto& column : m_columns.mapped) {
            if (column->m_strTag.CompareNoCase(linePath) != 0)
                continue;
            bTaken = TRUE;
            BOOL bCancel = FALSE;
            if (!TakeMappedValue(engine, *column, line, linePath, bCancel))
                return -1;
            break;
        }
        if (!bTaken && line.m_nLevel == 1 && line.m_token == "SEX") {
            // GEDCOM's M and F are given to the sex field as the species' letters for the sexes,
            // which it reads before any other (a mare's "M" is no male).
            CString value = ToCString(line.m_value);
            value.Trim();
            value.MakeUpper();
            if (value == "M" || value == "F" || value == "U") {
                sex = value == "M"   ? ExpandTerms("~MaleAnimalLetter~")
                      : value == "F" ? ExpandTerms("~FemaleAnimalLetter~")
                                     : value;
                bTaken = TRUE;
            }
        }
        m_taken.Open(line.m_nLevel, linePath, bTaken);
        return 1;
    }

    // A mapped column's value: a date as GEDCOM writes dates, else decoded by the column. A value
    // the field cannot hold is named with its line and field, as every import names it. FALSE
    // when the user cancelled.
    BOOL TakeMappedValue(CImportEngine& engine, const CImportTextItem& column, const CGedcomLine& line,
                         const CString& linePath, BOOL& bCancel)
    {
        const CString value = ToCString(line.m_value);
        const EField linkField = IsLinkField(m_reg, column.m_field) ? column.m_field : FIELD_NONE;
        const CImportValuePlace place{line.m_nLine, linePath};
        CDateYMD date;
        const auto* pDate = dynamic_cast<const CDateFieldVal*>(column.m_pPrototype.get());
        const EGedcomDate kind = pDate ? ReadGedcomDate(value, date) : EGedcomDate::notGedcom;
        if (kind == EGedcomDate::held) {
            std::unique_ptr<CDateFieldVal> pValue(static_cast<CDateFieldVal*>(pDate->Clone()));
            pValue->SetValue(date);
            // What the field leaves out of the value is told in the report.
            if (IsQualifiedGedcomDate(value)) {
                CString message;
                message.Format("The %s field holds \"%s\" as %s (%s).", ColumnLabel(m_reg, column).GetString(),
                               value.GetString(), pValue->GetText(nullptr).GetString(), linePath.GetString());
                m_report.Note(m_context.GetPlace(line.m_nLine), message);
            }
            engine.AddImportValue(std::move(pValue), linkField);
        } else if (kind == EGedcomDate::notHeld) {
            engine.ReportValueLeftOut(linkField, column.m_pPrototype->GetField(), value, place);
        } else if (!engine.DecodeColumnValue(column, value, bCancel, place))
            return FALSE;
        return TRUE;
    }

    // The built-in columns: the name, the sex, and the parents' names from the families. FALSE
    // when the user cancelled.
    BOOL GiveNameSexAndParents(CImportEngine& engine, size_t nIndex, const CString& sex)
    {
        BOOL bCancel = FALSE;
        if (!engine.DecodeColumnValue(*m_columns.name, m_families.Name(nIndex), bCancel))
            return FALSE;
        if (!sex.IsEmpty() && !engine.DecodeColumnValue(*m_columns.sex, sex, bCancel))
            return FALSE;
        if (!m_families.IsFirstOfId(nIndex))
            return TRUE;
        const CGedcomFamilies::CRefInfo& info = m_families.byRef[m_families.individuals[nIndex].nRef];
        const std::pair<uint32_t, const CImportTextItem*> parents[] = {{info.nFather, m_columns.father.get()},
                                                                       {info.nMother, m_columns.mother.get()}};
        for (const auto& [nParentRef, column] : parents) {
            const uint32_t nParent = m_families.FirstOf(nParentRef);
            if (nParent != kNone && m_families.HasName(nParent) &&
                !engine.DecodeColumnValue(*column, m_families.Name(nParent), bCancel))
                return FALSE;
        }
        return TRUE;
    }

    const CImportContext& m_context;
    CImportReport& m_report;
    const CReg& m_reg;
    const CGedcomColumns& m_columns;
    CGedcomLineReader m_reader;
    CGedcomLine m_line;  // the line read last
    BOOL m_bLine = FALSE;
    BOOL m_bStarted = FALSE;
    CGedcomFamilies& m_families;
    size_t m_nIndividual = 0;
    int m_nWithoutName = 0;
    int m_nEmptyName = 0;                  // whose NAME line gives no name
    std::map<CString, int> m_skippedTags;  // the paths of the lines that no field took
    CTakenLines m_taken;
    std::vector<CString> m_path;  // the tokens of the open lines by level
};

// The name an animal will have: the name itself, or what is left when the titles are split off
// it (by the title database, as the name column does).
class CGedcomNamer {
public:
    CGedcomNamer(const CImportContext& context, const CImportGedcomSettings& settings, const CGedcomColumns& columns)
        : m_column(*columns.name)
    {
        if (settings.m_bNamesIncludeTitles)
            m_pEngine = std::make_unique<CImportEngine>(context.m_doc, breg_animals, settings, context.m_questions,
                                                        context.m_pLookups);
    }
    // Whether every name is its own.
    BOOL IsIdentity() const { return !m_pEngine; }
    CString operator()(const CString& name) const
    {
        if (!m_pEngine)
            return name;
        m_pEngine->ResetRecord();
        BOOL bCancel = FALSE;
        m_pEngine->DecodeColumnValue(m_column, name, bCancel);
        for (int i = 0; i < m_pEngine->GetValueCount(); ++i)
            if (m_pEngine->GetValue(i).GetField() == a_str_name && !m_pEngine->GetValue(i).IsNull())
                return static_cast<const CTextFieldVal&>(m_pEngine->GetValue(i)).m_strText;
        return CString();
    }

private:
    const CImportTextItem& m_column;
    std::unique_ptr<CImportEngine> m_pEngine;
};

}  // namespace

BOOL RunGedcomImport(const CImportContext& context, const CImportGedcomSettings& settings, const BYTE* pData,
                     size_t nSize)
{
    CImportReport& report = context.m_report;
    const CImportPlace place = context.GetPlace();
    CReg* pReg = context.m_doc.GetReg(breg_animals);
    if (!pReg) {
        report.Error(place, "There is no such register.");
        return FALSE;
    }
    CReg& reg = *pReg;
    CGedcomColumns columns;
    if (!columns.Create(settings, reg)) {
        report.Error(place, "Invalid import field");
        return FALSE;
    }

    // The text in UTF-8 (the file's own bytes where they are UTF-8 already) and the families. The
    // lines are read from the text again for each pass, not kept; the first pass reads them all,
    // so that damage is found before anything changes.
    std::string converted;
    const CGedcomText text{GedcomTextAsUtf8(pData, nSize, DetectGedcomCharset(pData, nSize), converted),
                           place.m_strSource};
    CGedcomFamilies families(text.text);
    try {
        // An individual is told from an animal of its name by its sex and birth date: read where the
        // database holds animals.
        ReadFamilies(text, families, report, context, reg.GetEntCount() > 0);
    } catch (CImportException& e) {
        report.AddException(e);
        return FALSE;
    }
    {
        const CGedcomNamer namer(context, settings, columns);
        std::function<CString(const CString&)> nameOf;
        if (!namer.IsIdentity())
            nameOf = [&namer](const CString& name) { return namer(name); };
        NameGedcomIndividuals(families, text, nameOf, reg, context);
    }
    BreakParentCycles(families, report, context);

    CGedcomSource source(context, reg, columns, text, families);
    CImportSourcePass pass;
    pass.nReg = breg_animals;
    pass.source = [&source](CImportEngine& engine) { return source.Next(engine); };
    // A sire or dam link that would make an animal its own ancestor in the database is left out
    // by the engine and named with the line of its family (or of the individual).
    pass.placeOfLink = [&](int nRecordNumber, EField linkField) {
        const int nChildLine =
            families.ChildLine(static_cast<size_t>(nRecordNumber - 1), linkField != a_refanimal_mother);
        return context.GetPlace(nChildLine ? nChildLine : FindIndividualLines(text, {size_t(nRecordNumber - 1)})[0]);
    };
    // The animals that were there and that individuals were written into: what each changed, and
    // what the file gives otherwise.
    CImportExistingRecords existing;
    existing.Follow(pass);
    CImportOutcome outcome;
    CImportContext inner = context;
    inner.m_pOutcome = &outcome;
    const BOOL bKept = RunImportSources(inner, {pass}, settings);
    if (context.m_pOutcome)
        *context.m_pOutcome = outcome;
    if (bKept)
        existing.Report(
            report, reg,
            [&](const std::vector<int>& recordNumbers) {
                std::vector<size_t> indexes;
                for (const int n : recordNumbers)
                    indexes.push_back(static_cast<size_t>(n - 1));
                std::vector<CImportPlace> places;
                for (const int nLine : FindIndividualLines(text, indexes))
                    places.push_back(context.GetPlace(nLine));
                return places;
            },
            "this individual", FALSE);
    source.ReportSkipped();
    return bKept;
}
