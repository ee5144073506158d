// The show record kind as the breeding database lists it (records/RecordKinds.h), with the nine
// sample show records of a new database: three shows of the sample animals.
#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/showing/ids/ShowingDatabaseCommands.h"

#include "records/KindReportLayouts.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/SampleRecordRows.h"
#include "records/showing/ShowingEnt.h"

#include <iterator>

namespace {
// Describes show records to the rest of the program as one SRecordKind object, holding menu texts,
// command ids, menu positions and three function pointers. GetShowingRecordKind hands that object
// out, and the sample rows and report layouts are reached through its pointers.
// AddShowingSampleRecords pairs the field list here with the sample table by position, so the
// order of these fields is the column order of every row. Adding, removing or moving a field means
// changing each sample row in the same way.
const EField s_sampleFields[] = {s_str_showname,
                                 s_date_show,
                                 s_refcontact_manager,
                                 s_refcontact_organisingbody,
                                 s_currency_entryfee,
                                 s_date_entered,
                                 s_str_classname,
                                 s_str_type,
                                 s_refanimal_animal,
                                 s_str_placing,
                                 s_flag_cc,
                                 s_flag_cc_reserve,
                                 s_flag_bob,
                                 s_flag_bob_reserve,
                                 s_flag_bis,
                                 s_flag_bis_reserve,
                                 s_str_otheraward,
                                 s_currency_prizemoney,
                                 s_refcontact_judge,
                                 s_strmulti_judgescomments};

// Each SHOW macro expands to the first four columns of a row: show name, show date, manager and
// organising body. Rows of one show share the macro, so they cannot disagree about the show
// itself.
#define SHOW1 "~Child~town ~Animal~ Show", "19/11/~Y2~", "~ShowManager1Name~", "~Club2Name~"
#define SHOW2 "~Animal~shire ~Animal~ and ~Child~ Show", "03/12/~Y2~", "~ShowManager2Name~", "~Club1Name~"
// The empty third value keeps the manager's column in place; leaving it out would shift the
// organising body into it.
#define SHOW3 "Mainshire ~Animal~ Show", "03/01/~Y1~", "", "~Club3Name~"
// The row width comes from the field list, now 20 columns: four from a SHOW macro and sixteen
// written out. A row with too many values does not compile, but a short one does and ends in null
// pointers. In the first row the flags "t", "f", "t", "f", "t", "f" set s_flag_cc, s_flag_bob and
// s_flag_bis and leave the three reserve flags off. Long comments are split into adjacent literals
// that the compiler joins, so a comma between the pieces would make an extra column.
const char* const s_samples[][std::size(s_sampleFields)] = {
    {SHOW1, "18", "18/9/~Y2~", "~animal11breed~", "Open", "~animal11name~", "1st", "t", "f", "t", "f", "t", "f", "",
     "15", "~Judge1Name~", "Nice ~animal~, long body, big nose. I really liked him. Mind, he bit me."},
    {SHOW1, "18", "18/9/~Y2~", "~animal14breed~", "Open", "~animal14name~", "2nd", "f", "t", "f", "f", "f", "f", "",
     "0", "~Judge1Name~",
     "Not quite so keen on this one. Very similar characteristics as the winner of this class, but in poorer "
     "condition. "},
    {SHOW1, "0", "18/9/~Y2~", "~animal21breed~", "Open", "~animal21name~", "3rd", "f", "f", "f", "f", "f", "f", "", "0",
     "~Judge1Name~", "Big head, but good overall shape. "},
    {SHOW1, "0", "18/9/~Y2~", "~Child~town Friendliest ~Animal~", "Club", "~animal14name~", "2nd", "f", "f", "f", "f",
     "f", "f", "", "0", "~DomesticBreeder3Name~", ""},
    {SHOW1, "0", "18/9/~Y2~", "~Child~town Friendliest ~Animal~", "Club", "~animal21name~", "1st", "f", "f", "f", "f",
     "f", "f", "", "0", "~DomesticBreeder3Name~", ""},
    {SHOW2, "16", "18/10/~Y2~", "~animal11breed~", "Open", "~animal11name~", "2nd", "f", "f", "t", "f", "f", "f", "",
     "0", "~Judge1Name~", "Nice ~animal~, long body, big nose. Not in good condition today. Bad tempered"},
    {SHOW2, "16", "18/10/~Y2~", "~animal14breed~", "Open", "~animal14name~", "1st", "f", "t", "t", "f", "f", "f", "",
     "0", "~Judge1Name~", "Excellent shape, though perhaps a bit long in the body."},
    {SHOW3, "14.50", "22/11/~Y2~", "~animal11breed~", "Open", "~animal11name~", "1st", "t", "f", "t", "f", "f", "t", "",
     "45", "~DomesticBreeder3Name~",
     "Nice ~animal~, slightly long in the body, nose oversized. This ~animal~ has a problematic temperament, though "
     "otherwise a fine specimen."},
    {SHOW3, "0", "22/11/~Y2~", "~animal21breed~", "Open", "~animal21name~", "2nd", "f", "f", "f", "f", "f", "f", "",
     "0", "~DomesticBreeder3Name~",
     "Another fine specimen, in prime show condition. Not quite good enough on the day given the competition."},
};
#undef SHOW1
#undef SHOW2
#undef SHOW3
// The kind's standard report layouts (records/KindReportLayouts.h).
SKindReportLayouts ShowingReportLayouts()
{
    // The first list holds the layouts, the second pairs a caption with a field name, and the two
    // may differ, as "Judge" and JudgeFullName do. Every layout starts with the same four columns,
    // so a row can be recognised in whichever one is used. The field names are plain strings,
    // which the compiler cannot check: a misspelt one still builds. EntryFee appears only in the
    // second list.
    return {{{"Main Details",
              TRUE,
              {{"RaduShortTitledName", 1.2},
               {"ShowName", 0.75},
               {"ShowDate", 0.75},
               {"ClassName", 0.75},
               {"Type", 0.75},
               {"Sex", 0.75},
               {"Placing", 0.5},
               {"Awards", 0.75},
               {"JudgeFullName", 1.2},
               {"Comments", 1.5}}},
             {"Results",
              TRUE,
              {{"RaduShortTitledName", 1.2},
               {"ShowName", 0.75},
               {"ShowDate", 0.75},
               {"ClassName", 0.5},
               {"JudgeFullName", 1.2},
               {"Placing", 0.5},
               {"Awards", 0.75},
               {"OtherAwards", 0.75},
               {"Points", 0.5},
               {"PrizeMoney", 0.5}}},
             {"Notes",
              TRUE,
              {{"RaduShortTitledName", 1.2},
               {"ShowName", 0.75},
               {"ShowDate", 0.75},
               {"ClassName", 0.5},
               {"JudgeFullName", 1.2},
               {"Notes", 4.5}}},
             {"User Fields",
              TRUE,
              {{"RaduShortTitledName", 1.2},
               {"ShowName", 0.75},
               {"ShowDate", 0.75},
               {"ClassName", 0.5},
               {"JudgeFullName", 1.2},
               {"User1", 1.5},
               {"User2", 1.5},
               {"User3", 1.5}}}},
            {{"Radu", "RaduShortTitledName"},
             {"Judge", "JudgeFullName"},
             {"Entry Fee", "EntryFee"},
             {"Show", "ShowName"},
             {"Class", "ClassName"},
             {"Placing", "Placing"}}};
}
}  // namespace

// The document parameter is unnamed because only the register and the values are needed; it stays
// in the signature to match pfnAddSampleRecords. The sample animals have to be in place before
// this is called, or it returns having added nothing.
void AddShowingSampleRecords(CPvDoc&, CReg& reg, const CNamedStringMap& values)
{
    // The samples are entries of the sample animals: without them there is nothing to add.
    if (HasSampleAnimals(reg))
        AddSampleRows(reg, values, s_sampleFields, s_samples);
}

// The object is a local static, built on the first call and alive until the program ends. Callers
// get the same object each time and may keep the reference.
const SRecordKind& GetShowingRecordKind()
{
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new entry cannot go just anywhere. The positions in places are set one by one because they
    // differ between lists: 8 in most, but 4 for nImportChoice and 6 for nGotoMenu.
    static const SRecordKind kind = {
        .nRegNo = breg_showings,
        .pfnConfig = &GetShowingEntConfig,
        .pfnAddSampleRecords = &AddShowingSampleRecords,
        .pfnReportLayouts = &ShowingReportLayouts,
        .pszMenuName = "Show Records",
        .nImportTextCmd = ID_PVDOC_IMPORT_TEXT_SHOWINGS,
        .config = {"Show Record", "Show Record", "show record", ID_CONFIG_IMPORT_SHOWINGS_FIRST,
                   ID_CONFIG_RESET_SHOWINGS_FIRST, FALSE},
        .goTo = {ID_PVDOC_GOTO_SHOWINGS, "&Show Records", "mimetypes/x-office-presentation"},
        .places = {.nConfigBlock = 8,
                   .nConfigGroup = 8,
                   .nConfigMenu = 8,
                   .nImportPass = 8,
                   .nImportChoice = 4,
                   .nGotoMenu = 6,
                   .nGotoButton = 8},
    };
    return kind;
}
