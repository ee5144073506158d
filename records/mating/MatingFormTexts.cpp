// What new forms of a mating start from: the "Record Details" layouts, and the agreement and
// letter texts (typesetter markup with field codes).
#include "foundation/Terms.h"

#include "registers/EntDetailsFormCreationHelper.h"

#include "records/CareFormTexts.h"
#include "records/SampleFieldCodes.h"
#include "records/animal/AnimalDetailsLayouts.h"
#include "records/mating/MatingEnt.h"

namespace {

// The pups of the litter listed in its details, and those for registration.
constexpr int kDetailsLitterMates = 15;

// The text still holds ~terms~ and field codes when it leaves this file's tables:
// GetMatingLetterFormText hands it on unchanged, and GetLetterFormText expands the terms. A caller
// that takes the text from the free function has to expand them itself.
const char* const kMatingAgreementText =
    "\r\n"
    "I have agreed to be bound by the following:\r\n"
    "\r\n"
    "1. No male ~children~ of this mating will be bred from, in the British Isles or abroad, without the full and "
    "prior written agreement of <FatherOwnerFullName>, the Stud Owner.\r\n"
    "\r\n"
    "[e,2. None of the ~children~ from the mating between <FatherFullTitledName> and <MotherFullTitledName> will be "
    "released to their new homes until they are at least % old.\r\n\r\n,[m<ReadyWhenPeriod>]]"
    "I have read and agreed the above terms, and have had them fully explained to me.\r\n"
    "\r\n"
    "Signed:{T10}{t}.............................\r\n"
    "\r\n"
    "Date: {t}.............................\r\n"
    "\r\n"
    "<MotherOwnerFullName>\r\n"
    "<MotherOwnerAddress>";

// The explanation the sample agreement and the sample letter share, around the examples of
// two field codes; %s names the kind of form.
const char* const kSampleFormHead =
    "\r\n"
    "<$Date>\r\n"
    "\r\n"
    "This is an example of %s. The words in angle brackets, the field codes, are replaced by the details of the "
    "~mating~ shown when the form is displayed or printed. For example:\r\n"
    "\r\n";
// Appended after formatting and not used as a format string, so a percent sign here would be plain
// text, while one in kSampleFormHead would have to be doubled.
const char* const kSampleFormTail =
    "\r\n"
    "To create a form of your own, choose {b+}New Form{b-} from the Form menu. To change this one, choose "
    "{b+}Design Mode{b-} from the Form menu and double-click the text. To start from a copy, choose "
    "{b+}~Organise~ Forms...{b-} and then {b+}Duplicate Form...{b-}.\r\n"
    "\r\n"
    "TIP: to see how the standard mating agreement is made:\r\n"
    "a. Choose 'Agreements' above the form, then 'Mating Agreement'.\r\n"
    "b. Choose {b+}Design Mode{b-} from the Form menu.\r\n"
    "c. Double-click the text to open its 'Text Box Details' window.";

// Builds the sample as head, two example lines, then tail. The head ends with a blank line and the
// tail begins with a line break, so lines added between them keep their spacing.
CString SampleFormText(const char* pszKindOfForm)
{
    CString text;
    // The head takes exactly one string argument; a second placeholder in it would need a second
    // argument here.
    text.Format(kSampleFormHead, pszKindOfForm);
    text += SampleFieldCodeLine("FatherBreederFullName", "the full name of the breeder of the ~father~");
    text += SampleFieldCodeLine("MotherDateOfBirth", "the ~dateofbirth~ of the ~mother~");
    return text + kSampleFormTail;
}

// The head of every details layout: the pair, the dates and the litter.
void AddDetailsHead(CEntDetailsFormCreationHelper& h)
{
    // A titled name row is given a token prefix, "Father", where AddField is given a whole token
    // such as "StartDate". The litter rows below rely on the same form.
    h.AddTitledNameField("~Father~", "Father");
    h.AddTitledNameField("~Mother~", "Mother");
    h.AddBlankLine();
    h.AddField("~StartDate~", "StartDate");
    h.AddField("~EndDate~", "EndDate");
    h.AddField("~GestationPeriod~", "MotherGestationPeriodDescription");
    h.AddField("~DueDate~", "ExpectedDateOfBirth");
    h.AddField("~Actual~ ~DateOfBirth~", "DateOfBirth");
    // Each row pairs a token prefix with a label whose single %d receives the number of the litter
    // mate.
    static const struct {
        const char* m_prefix;
        const char* m_label;
    } kMates[] = {{"LitterMate", "~Child~ #%d"}, {"RegLitterMate", "~Child~ ~For~ ~Registration~ #%d"}};
    for (const auto& mates : kMates) {
        h.AddBlankLine();
        // Counting starts at 1 because litter tokens 0 and 1 both name the first animal, so a
        // start at 0 would list it twice. The two passes give 30 rows: LitterMate1 to
        // LitterMate15, then RegLitterMate1 to RegLitterMate15.
        for (int n = 1; n <= kDetailsLitterMates; ++n) {
            CString label, prefix;
            label.Format(mates.m_label, n);
            prefix.Format("%s%d", mates.m_prefix, n);
            h.AddTitledNameField(label, prefix);
        }
    }
}

}  // namespace

// Kind 1 is the sample agreement, built on each call; kinds other than 0 and 1 leave the text
// empty.
CString GetMatingLetterFormText(int nKind)
{
    CString text;
    if (nKind == 0)
        text = kMatingAgreementText;
    else if (nKind == 1)
        text = SampleFormText("an agreement");
    return text;
}

// The numbering is separate from that of GetMatingLetterFormText: 0 is the sample letter here, and
// 1 already gives an empty text.
CString GetMatingSecondLetterFormText(int nKind)
{
    CString text;
    if (nKind == 0)
        text = SampleFormText("a letter");
    return text;
}

CString CMatingEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    // Ties the number of layouts the mating announces to the number the shared builder knows, so a
    // change to one of them alone stops the build.
    static_assert(MATING_DETAILS_LAYOUTS == care_details_count, "the care kinds' four layouts");
    auto allDetails = [](CEntDetailsFormCreationHelper& h) {
        AddPairParentsDetails(h);
        h.AddBlankLine();
        h.AddField("~NestingPeriod~", "ReadyWhenPeriod");
        h.AddField("~ReadyBy~ ~Date~", "ReadyWhenDate");
        h.AddBlankLine();
        h.AddField("~Tag~", "Tag");
        h.AddField("~Fee~", "Fee");
        h.AddField("~Costs~", "Costs");
        h.AddField("~ReasonForCosts~", "ReasonForCosts");
        h.AddField("~Total~", "TotalCharge");
        // The key serves as both token and label: "NumberLive" becomes the label "#~NumberLive~",
        // the same one the schema gives that field. A count can join this list only if a term of
        // the same name exists.
        for (const char* key :
             {"NumberLive", "NumberStillborn", "NumberDiedInNesting", "SurvivingMales", "SurvivingFemales"})
            h.AddField(CString("#~") + key + "~", key);
        h.AddMultiLineField("~Diet~", "Diet");
    };
    // Terms are expanded once over the finished markup, which is why the labels above can be
    // written with their ~terms~ in place.
    return ExpandTerms(BuildCareDetailsSpec(nFormType, nStyle, AddDetailsHead, allDetails));
}

CString CMatingEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    return ExpandTerms(GetMatingLetterFormText(nStyle));
}

CString CMatingEnt::GetSecondLetterFormText(int, int nStyle, const CString&)
{
    return ExpandTerms(GetMatingSecondLetterFormText(nStyle));
}
