// The appointment's texts for forms: its four "Record Details" layouts and the sample letter.
#include "records/CareFormTexts.h"
#include "records/appt/ApptEnt.h"

// Supplies the appointment's wording to the form builders shared through CareFormTexts.h. The
// details method passes on two blocks of lines, one with the appointment and its contact, the
// other with the animal, reminder and deletion, and leaves the choice by form type and style to
// BuildCareDetailsSpec. The letter method looks at the style alone.
CString CApptEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    auto head = [](CEntDetailsFormCreationHelper& h) {
        h.AddField("~Date~", "Date");
        h.AddField("~Time~", "Time");
        h.AddField("~Repeat~ ~Count~", "RepeatCount");
        // A named text in words, not the RepeatPeriod field, which holds bare minutes: 1440 there
        // is one day.
        h.AddField("~Repeat~ ~Period~", "PrettyRepeatPeriod");
        h.AddBlankLine();
        h.AddField("~Done~", "Done");
        h.AddBlankLine();
        h.AddField("~Description~", "Description");
        h.AddBlankLine();
        h.AddContactBlock("~Contact~", "Contact");
    };
    auto allDetails = [](CEntDetailsFormCreationHelper& h) {
        h.AddBlankLine();
        h.AddTitledNameField("~Animal~", "Radu");
        // This and the other Radu names depend on the prefix under which BuildApptEntConfig copies
        // the animal's named texts; the two must change together.
        h.AddField("~DateOfBirth~", "RaduDateOfBirth");
        h.AddField("~FullBreed~", "RaduType");
        h.AddField("~ShortRegistrationNo~", "RaduRegNo");
        h.AddBlankLine();
        h.AddField("~Reminder~ ~Date~", "ReminderDate");
        h.AddField("~Reminder~ ~Time~", "ReminderTime");
        h.AddField("Only Remind When Not ~Done~", "OnlyRemindWhenNotDone");
        h.AddBlankLine();
        h.AddField("~Autodelete~ ~Date~", "AutoDeleteDate");
        h.AddField("~Autodelete~ ~Time~", "AutoDeleteTime");
        h.AddField("Only Autodelete When ~Done~", "OnlyAutoDeleteWhenDone");
    };
    return BuildCareDetailsSpec(nFormType, nStyle, head, allDetails);
}

CString CApptEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    if (nStyle != CARE_LETTER_SAMPLE)
        return CString();
    return MakeCareSampleLetter("appointment/task records",
                                {{"ContactFullName", "the full name of the contact the appointment/task concerns"},
                                 {"Description", "the description of the appointment/task"},
                                 {"RaduFullTitledName", "the full titled name of the ~animal~ concerned"}});
}
