// The show record's "Record Details" layouts: every layout starts with the entry (the animal, the
// show, the class and the result) and the class judge, then adds its own lines.
#include "registers/EntDetailsFormCreationHelper.h"

#include "records/showing/ShowingEnt.h"

#include <initializer_list>
#include <iterator>
#include <utility>

namespace {
// Indexed directly by the layout number, so the names must stand in the order of
// EShowingDetailsLayout. The assert below checks only how many there are; two swapped names would
// still compile.
const char* const kLayoutNames[] = {"Admin", "All Details", "Results", "Notes", "User Defined Fields"};
static_assert(std::size(kLayoutNames) == SHOWING_DETAILS_LAYOUTS);

enum EShowingDetailsLayout : int {
    sdl_admin = 0,
    sdl_all = 1,
    sdl_results = 2,
    sdl_notes = 3,
    sdl_userfields = 4,
};

// GetDetailsFormSpec calls this before its switch, so the placing, the awards, the points and the
// class judge are already on the form when a layout adds its own lines.
void AddCommonPart(CEntDetailsFormCreationHelper& h)
{
    h.AddTitledNameField("~Animal~", "Radu");
    // The second string is a key passed as text, so the compiler cannot catch a misspelt one.
    // ShowDate or Placing is a key of the schema in ShowingEntConfig.cpp, RaduType is a name of
    // the linked animal under its prefix, and Awards is no stored field but the text that
    // GetAwardsText puts together.
    static const struct {
        const char* label;
        const char* field;
    } kLines[] = {
        {"~FullBreed~", "RaduType"},
        {"~Show~ ~Date~", "ShowDate"},
        {"~Show~ ~Name~", "ShowName"},
        {"~ShowKind~", "Kind"},
        {"~ShowStatus~", "Status"},
        {"~Class~ ~Name~", "ClassName"},
        {"~Sex~", "Sex"},
        {"~Class~ ~Type~", "Type"},
        {"~Placing~", "Placing"},
        {"~Awards~", "Awards"},
        {"~Points~", "Points"},
    };
    for (const auto& line : kLines)
        h.AddField(line.label, line.field);
    h.AddBlankLine();
    h.AddContactBlock("~Judge~", "Judge");
}

// Each of the show's other contacts after a blank line.
void AddContacts(CEntDetailsFormCreationHelper& h, std::initializer_list<std::pair<const char*, const char*>> contacts)
{
    // The blank line goes before each block, so the first contact is set off from the fields above
    // it and no blank line trails the last.
    for (const auto& [label, prefix] : contacts) {
        h.AddBlankLine();
        h.AddContactBlock(label, prefix);
    }
}
}  // namespace

// A number outside the range gives an empty string, not null: 4 gives "User Defined Fields", while
// 5 and -1 give "".
LPCTSTR GetShowingDetailsLayoutName(int nLayout)
{
    return nLayout >= 0 && nLayout < SHOWING_DETAILS_LAYOUTS ? kLayoutNames[nLayout] : "";
}

CString CShowingEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    // Without this test an unknown style would reach the default case and return a form holding
    // just the common part.
    if (nStyle < 0 || nStyle >= SHOWING_DETAILS_LAYOUTS)
        return CString();
    CEntDetailsFormCreationHelper h;
    AddCommonPart(h);
    switch (nStyle) {
    case sdl_admin:
        h.AddStandardFields();
        break;
    case sdl_all:
        h.AddBlankLine();
        h.AddField("~DateOfBirth~", "RaduDateOfBirth");
        h.AddField("~ShortRegistrationNo~", "RaduRegNo");
        h.AddBlankLine();
        h.AddField("~Class~ ~ShortNumber~", "ClassNumber");
        h.AddField("~Catalogue~ ~ShortNumber~", "CtlogNumber");
        h.AddField("~Sponsor~", "Sponsor");
        h.AddField("~Date~ ~Entered~", "EnteredDate");
        h.AddField("~EntryFee~", "EntryFee");
        h.AddField("#~Entered~", "NumberEntered");
        h.AddField("#~Shown~", "NumberShown");
        h.AddField("~PrizeMoney~", "PrizeMoney");
        h.AddMultiLineField("~JudgesComments~", "Comments");
        // The location is an address of several lines, set off below its label.
        h.AddRefField("~Show~ ~Location~", "ShowLocation");
        h.AddField("~ClosingDate~", "ClosingDate");
        // The class judge is left out of this list because AddCommonPart has already added that
        // block.
        AddContacts(h, {{"~ShowManager~", "ShowManager"},
                        {"~Organising~ ~Body~", "OrganisingBody"},
                        {"~BIS~ ~Judge~", "BISJudge"},
                        {"~BOB~ ~Judge~", "BOBJudge"}});
        h.AddUserFields();
        h.AddNotes();
        h.AddStandardFields();
        break;
    case sdl_results:
        h.AddField("~PrizeMoney~", "PrizeMoney");
        h.AddMultiLineField("~JudgesComments~", "Comments");
        AddContacts(h, {{"~BIS~ ~Judge~", "BISJudge"}, {"~BOB~ ~Judge~", "BOBJudge"}});
        break;
    case sdl_notes:
        h.AddNotes();
        break;
    case sdl_userfields:
        h.AddUserFields();
        break;
    default:
        break;
    }
    // The form type plays no part until here: the same collected lines serve each type, and
    // GetLayoutText turns them into its markup.
    return h.GetLayoutText(nFormType);
}
