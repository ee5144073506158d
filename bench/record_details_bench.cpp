// The "Record Details - General" text form expanded for every animal of a large register: the
// layout of the animal's general details (about 30 labelled lines built by the details layout
// builder: names and titles, sex and status, registrations, parents, breeder and owner,
// show results, pictures) against reading the same fields of each record directly and
// writing them as labelled lines, with the ratio; each the median of three rounds. Goal: at
// least 8,000 records/s. Figures of build/ include the PV_ASSERT checks.
#include "platform/base/Settings.h"

#include "foundation/TermTables.h"
#include "foundation/Terms.h"

#include "forms/RecordDetailsTemplates.h"
#include "forms/TextForm.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The general layout's plain field lines, in order, with the labels the layout gives them.
struct SLine {
    // Labels hold terms between tildes. They go into the layout unexpanded and are resolved by
    // ExpandTerms: for the form once over the finished layout, for the direct reads label by label
    // in main.
    const char* label;
    EField field;
};
const SLine kHeader[] = {
    {"~Name~", a_str_name}, {"~Suffix~", a_str_namesuffix}, {"~FullAnimalTitle~", a_str_title_full}};
const SLine kTitles[] = {{"~AnimalTitle~", a_str_title_short},
                         {"~TitleHighlightStyle~", a_str_title_highlightstyle},
                         {"~PetName~", a_str_petname},
                         {"~IsActive~", a_flag_isactive}};
const SLine kLooks[] = {{"~Sex~", a_flag_male}, {"~Status~", a_flag_entire},      {"~Weight~", a_str_weight},
                        {"~Cage~", a_str_cage}, {"~BrandMark~", a_str_brandmark}, {"~Tattoo~", a_str_tattoo}};
// The first and fifth lines share the term ~ShortRegistrationNo~; only the bracketed alternative
// tells a_str_regno2 from a_str_regno in the printed form.
const SLine kRegistration[] = {{"~ShortRegistrationNo~", a_str_regno},
                               {"~ShortRegistrationBody~", a_str_regbody},
                               {"~ShortRegistrationDate~", a_date_registered},
                               {"~ShortRegistrationCountry~", a_str_regcountry},
                               {"~ShortRegistrationNo~ (~ShortAlternative~)", a_str_regno2},
                               {"~IncludeInRegDocs~", a_flag_includeinregistrationdocs},
                               {"~IsForBreeding~", a_flag_forbreeding},
                               {"~AlternateName~", a_str_name2}};
const SLine kShows[] = {{"~ShowMissingAncestorsAs~", a_str_missingancestor},
                        {"~Legs~", a_str_legs},
                        {"~GCNumber~", a_str_gcnumber},
                        {"~Points~", a_str_points},
                        {"~DateOfBirth~", a_date_birth}};

// N is deduced from the array, so a line added to one of the tables above reaches the layout
// without a count to keep in step.
template <size_t N> void AddFields(CEntDetailsFormCreationHelper& h, const CEntConfig& config, const SLine (&lines)[N])
{
    for (const SLine& l : lines)
        h.AddField(l.label, config.GetFieldDescriptionLine(l.field, 3));
}

// The helper collects lines in call order, so the order of the calls below is the order of the
// form. Terms are expanded once over the whole text at the end, which leaves none of that work to
// the expansion of each record.
CString BuildGeneralLayout(const CEntConfig& config)
{
    CEntDetailsFormCreationHelper h;
    AddFields(h, config, kHeader);
    h.AddBlankLine();
    AddFields(h, config, kTitles);
    h.AddMultiLineField("~AdditionalTitles~", config.GetFieldDescriptionLine(a_strmulti_additionaltitles, 3));
    h.AddBlankLine();
    AddFields(h, config, kLooks);
    h.AddBlankLine();
    AddFields(h, config, kRegistration);
    h.AddBlankLine();
    h.AddTitledNameField("~Father~", "Father");
    h.AddTitledNameField("~Mother~", "Mother");
    h.AddBlankLine();
    h.AddContactBlock("~Breeder~", "Breeder");
    h.AddBlankLine();
    h.AddContactBlock("~Owner~", "Owner");
    h.AddBlankLine();
    AddFields(h, config, kShows);
    h.AddMultiLineField("~Wins~", config.GetFieldDescriptionLine(a_strmulti_wins, 3));
    // Picture fields are numbered from 1: the second pass gives the label "~Picture~ #2" and the
    // value "[u[m<PictureFileName2>]]".
    for (int i = 1; i <= 4; ++i) {
        CString label, value;
        label.Format("~Picture~ #%d", i);
        value.Format("[u[m<PictureFileName%d>]]", i);
        h.AddLine(label, value, value, "%\r\n{p%||3in|nw}");
    }
    return ExpandTerms(h.GetLayoutText(FORMTYPE_TEXT));
}

// The same fields read straight from the record and written as labelled lines.
CString DirectLines(CReg& reg, int entry, const std::vector<SLine>& lines, const std::vector<CString>& labels)
{
    // Static, so that the empty list is constructed on the first call only and adds nothing to the
    // time of each field.
    static const CStringArray none;
    CString out;
    CEnt* ent = reg.GetEnt(entry);
    if (!ent)
        return out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const CFieldVal* value = ent->GetFieldVal(lines[i].field);
        // A field without a value is skipped, and so is one whose value formats to nothing, so a
        // label never stands without text after it.
        if (!value)
            continue;
        const CString text = value->FormatForOutput(&reg, entry, none, nullptr);
        if (text.IsEmpty())
            continue;
        // Labels run parallel to lines: labels[i] belongs to lines[i], and the caller must pass at
        // least as many labels as lines.
        out += labels[i];
        out += ": ";
        out += text;
        out += "\r\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // Text that is no number reads as 0 and is raised to 1, so there is at least one record and
    // entries.back() has something to return.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
    const benchfigures::CScratchFolder folder("pedivar-details-bench");
    if (folder.GetPath().empty())
        return 1;
    const char* scratch = folder.GetPath().c_str();
    // The last argument replaces values already set in the environment. This comes before the
    // terminology and the document are set up, so that what they look up through these variables
    // lies in the scratch folder.
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    benchfigures::PrintLoadAverage("before");

    // Must precede BuildGeneralLayout and the loop over the direct labels, which both expand
    // terms.
    LoadDefaultTerminology(scratch);
    CAnimalTestDoc doc;
    std::vector<SAnimal> animals(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SAnimal& a = animals[size_t(i)];
        a.name.Format("Apricot of Highfield %d", i);
        a.sex = i % 2 ? sex_female : sex_male;
        // Parents among the earlier animals, so that the titled-name lines have something to show.
        if (i >= 2) {
            // Integer division gives neighbouring animals the same parents: 4 and 5 both get -3
            // and -4. Counted from one, those are the animals with index 2 and 3, a male and a
            // female as the sexes alternate above. The result never points at the animal itself or
            // a later one.
            a.father = -((i - 2) / 2 * 2 + 1);
            a.mother = -((i - 2) / 2 * 2 + 2);
        }
        // Days stop at 28, so each date exists in every month: i = 59 gives 4 December 2009.
        a.year = 2000 + i % 25, a.month = 1 + i % 12, a.day = 1 + i % 28;
    }
    // Started after the list is filled, so the figure covers adding the animals and not preparing
    // them.
    auto start = Clock::now();
    const std::vector<int> entries = AddAnimals(doc, animals);
    std::printf("built %d animals in %.2f s\n", count, Seconds(start));
    CReg& reg = doc.Animals();
    // Some text in the other general fields of every record.
    {
        CRegDocBatch batch(&doc);
        for (size_t i = 0; i < entries.size(); ++i) {
            // The field changes are made between BeginEditEnt and StoreEditedEnt, inside one batch
            // for the whole register.
            CEnt* e = reg.BeginEditEnt(entries[i]);
            e->SetTextFieldVal(a_str_cage, "Cage 7");
            e->SetTextFieldVal(a_str_tattoo, "T-1234");
            e->SetTextFieldVal(a_str_regno, "GB 9876");
            e->SetTextFieldVal(a_str_title_short, "Ch.");
            e->SetTextFieldVal(a_str_weight, "1.2 kg");
            reg.StoreEditedEnt(e);
        }
        batch.End(1, 0, 0);
    }

    // One layout, made from the sample record's configuration before any timing, serves all
    // records.
    const CString layout = BuildGeneralLayout(*reg.GetSampleEnt()->GetConfig());
    // Starts at 1 because the text after the last line break counts as a line too: two lines
    // parted by one "\r\n" count as 2.
    int lines = 1;
    for (int i = 0; i < layout.GetLength(); ++i)
        lines += layout[i] == '\n';
    std::printf("Record Details - General: %d template lines\n", lines);

    // "show" as the second argument prints the form of the last animal, to look at.
    if (argc > 2 && CString(argv[2]) == "show")
        std::printf("%s\n", ExpandTextFormTemplate(reg, entries.back(), layout).GetString());
    size_t chars = 0;
    const double formSeconds = benchfigures::MedianSeconds(3, [&] {
        // Reset in each round, so that the printed total is that of one round and not the sum of
        // all three.
        chars = 0;
        for (int entry : entries)
            chars += size_t(ExpandTextFormTemplate(reg, entry, layout).GetLength());
    });

    std::vector<SLine> direct;
    for (const SLine& l : kHeader)
        direct.push_back(l);
    for (const SLine& l : kTitles)
        direct.push_back(l);
    for (const SLine& l : kLooks)
        direct.push_back(l);
    for (const SLine& l : kRegistration)
        direct.push_back(l);
    for (const SLine& l : kShows)
        direct.push_back(l);
    // These ten fields bring the 26 plain ones to 36. They come after all the plain lines instead
    // of at their places in the form, and the form lays out parents and contacts in its own way,
    // so the two character totals need not agree.
    for (EField f :
         {a_strmulti_additionaltitles, a_refanimal_father, a_refanimal_mother, a_refcontact_breeder, a_refcontact_owner,
          a_strmulti_wins, a_strpath_picture1, a_strpath_picture2, a_strpath_picture3, a_strpath_picture4})
        direct.push_back({"", f});
    // Expanded before the timing starts, as the layout's terms are, and in the order of direct,
    // which DirectLines relies on.
    std::vector<CString> labels;
    for (const SLine& l : direct)
        labels.push_back(ExpandTerms(l.label));
    size_t directChars = 0;
    const double directSeconds = benchfigures::MedianSeconds(3, [&] {
        directChars = 0;
        for (int entry : entries)
            directChars += size_t(DirectLines(reg, entry, direct, labels).GetLength());
    });

    // A measured time of zero gives a rate of 0, which counts as a missed goal, instead of a
    // division by zero. At 200,000 records the goal allows 25 seconds.
    const double rate = formSeconds > 0 ? count / formSeconds : 0;
    const double directRate = directSeconds > 0 ? count / directSeconds : 0;
    // The goal only changes the printed mark; the exit code stays 0 when it is missed.
    std::printf("  text form     %8.2f s %10.0f records/s (goal >= 8000 records/s) %s; %zu characters\n", formSeconds,
                rate, benchfigures::GoalMark(rate >= 8000), chars);
    std::printf("  direct reads  %8.2f s %10.0f records/s (%zu characters, %zu fields)\n", directSeconds, directRate,
                directChars, direct.size());
    // Above 1 the form is the slower side: 10 s against 2 s prints 5.00.
    std::printf("  ratio         %8.2f\n", directSeconds > 0 ? formSeconds / directSeconds : 0.0);
    benchfigures::PrintLoadAverage("after");
    return 0;
}
