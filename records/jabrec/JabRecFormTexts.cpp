// The vaccination record's texts for forms: its four "Record Details" layouts and the sample
// letter.
#include "records/CareFormTexts.h"
#include "records/jabrec/JabRecEnt.h"

namespace {
// The key of a slot's field: slot 1 the plain key ("Type"), the others numbered ("Type2").
CString SlotKey(const char* pszKey, int nSlot)
{
    CString key = pszKey;
    if (nSlot > 1)
        key.AppendFormat("%d", nSlot);
    return key;
}

// Unlike the key, the label numbers slot 1 too: "VaccineType" with 1 gives "~VaccineType~ (1)",
// the term still in its marks.
CString SlotLabel(const char* pszTerm, int nSlot)
{
    CString label;
    label.Format("~%s~ (%d)", pszTerm, nSlot);
    return label;
}
}  // namespace

CString CJabRecEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    auto head = [](CEntDetailsFormCreationHelper& h) {
        h.AddTitledNameField("~Animal~", "Radu");
        h.AddField("~Date~", "Date");
        h.AddField("~Summary~", "Summary");
    };
    auto allDetails = [](CEntDetailsFormCreationHelper& h) {
        h.AddBlankLine();
        // Labels and keys must take the same slot number: slot 1 asks for "Type", "VaccineBrand"
        // and "BatchNumbers", slot 2 for "Type2", "VaccineBrand2" and "BatchNumbers2".
        for (int slot = 1; slot <= JABREC_SLOTS; ++slot) {
            h.AddField(SlotLabel("VaccineType", slot), SlotKey("Type", slot));
            h.AddField(SlotLabel("VaccineBrand", slot), SlotKey("VaccineBrand", slot));
            h.AddField(SlotLabel("VaccineBatchNos", slot), SlotKey("BatchNumbers", slot));
            h.AddBlankLine();
        }
        h.AddContactBlock("~Vet~", "Vet");
        h.AddBlankLine();
        h.AddField("~DateOfBirth~", "RaduDateOfBirth");
        h.AddField("~FullBreed~", "RaduType");
        h.AddField("~ShortRegistrationNo~", "RaduRegNo");
    };
    // The two lambdas supply only this kind's rows; form type and style are not read here but go
    // on to the shared builder.
    return BuildCareDetailsSpec(nFormType, nStyle, head, allDetails);
}

CString CJabRecEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    // A style other than the sample letter gives an empty text, whatever the form type.
    if (nStyle != CARE_LETTER_SAMPLE)
        return CString();
    // Each pair is a token and the words that explain it to the reader of the sample; the token
    // must be spelt as the record's schema knows it.
    return MakeCareSampleLetter("vaccination records",
                                {{"VetFullName", "the full name of the vet who gave the vaccination"},
                                 {"VetAddress", "the postal address of the vet"},
                                 {"RaduFullTitledName", "the full titled name of the ~animal~ vaccinated"}});
}
