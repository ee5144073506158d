// The vet record's texts for forms: its four "Record Details" layouts and the sample letter.
#include "records/CareFormTexts.h"
#include "records/vetrec/VetRecEnt.h"

// This method supplies just the two blocks that are particular to vet records;
// BuildCareDetailsSpec receives them with the form type and style and returns the finished text.
// The third argument is not used.
CString CVetRecEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    // Neither lambda captures anything: what it adds goes to the helper it is given, in the order
    // of the calls.
    auto head = [](CEntDetailsFormCreationHelper& h) {
        h.AddTitledNameField("~Animal~", "Radu");
        h.AddField("~DateOfVisit~", "VisitDate");
        h.AddField("~Summary~", "Summary");
    };
    auto allDetails = [](CEntDetailsFormCreationHelper& h) {
        h.AddBlankLine();
        h.AddField("~Fee~", "Fee");
        h.AddBlankLine();
        h.AddContactBlock("~Vet~", "Vet");
        h.AddBlankLine();
        h.AddField("~DateOfBirth~", "RaduDateOfBirth");
        h.AddField("~FullBreed~", "RaduType");
        h.AddField("~ShortRegistrationNo~", "RaduRegNo");
    };
    return BuildCareDetailsSpec(nFormType, nStyle, head, allDetails);
}

CString CVetRecEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    // The form type plays no part here; a style other than the sample gives an empty string.
    if (nStyle != CARE_LETTER_SAMPLE)
        return CString();
    // Each pair is a field name and the words that describe it.
    return MakeCareSampleLetter("vet records", {{"VetFullName", "the full name of the vet the ~animal~ visited"},
                                                {"VetAddress", "the postal address of the vet"},
                                                {"RaduFullTitledName", "the full titled name of the ~animal~"}});
}
