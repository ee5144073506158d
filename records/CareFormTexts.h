// What the forms of the care kinds (appointments, vaccination and vet records) share: their four
// "Record Details" layouts by number and name, and the sample letter that shows how a letter of
// the kind mixes fixed text with the kind's field codes (the show records' too). Matings and
// trial matings have the same four layouts and build them here too.
#pragma once

#include "platform/base/String.h"

#include "registers/EntDetailsFormCreationHelper.h"

#include "records/SampleFieldCodes.h"

#include <initializer_list>

// The care kinds' Record Details layouts, by the style number the templates ask for.
enum ECareDetailsLayout : int {
    care_details_admin = 0,
    care_details_all = 1,
    care_details_notes = 2,
    care_details_user_fields = 3,
    care_details_count = 4,
};

inline const char* CareDetailsLayoutName(int nLayout)
{
    static const char* const names[care_details_count] = {"Admin", "All Details", "Notes", "User Defined Fields"};
    return nLayout >= 0 && nLayout < care_details_count ? names[nLayout] : "";
}

// Layout nLayout as document (form type 0) or text (1) markup: the kind's head lines, then the
// standard fields (Admin); the kind's further lines, the user fields, the notes and the standard
// fields (All Details); the notes; or the user fields. Empty for another layout.
template <typename HeadFn, typename AllDetailsFn>
CString BuildCareDetailsSpec(int nFormType, int nLayout, HeadFn addHead, AllDetailsFn addAllDetails)
{
    if (nLayout < 0 || nLayout >= care_details_count)
        return CString();
    CEntDetailsFormCreationHelper h;
    addHead(h);
    switch (nLayout) {
    case care_details_admin:
        h.AddStandardFields();
        break;
    case care_details_all:
        addAllDetails(h);
        h.AddUserFields();
        h.AddNotes();
        h.AddStandardFields();
        break;
    case care_details_notes:
        h.AddNotes();
        break;
    default:
        h.AddUserFields();
        break;
    }
    return h.GetLayoutText(nFormType);
}

// The "Letter" template's style whose new forms start from the sample letter (the other, 0, is
// "Blank").
constexpr int CARE_LETTER_SAMPLE = 1;

// A field code the sample letter explains: the code and what it stands for.
struct SCareLetterCode {
    const char* m_pszCode;
    const char* m_pszMeaning;
};

// The sample letter of a kind whose records are called pszRecords ("vet records"): typesetter
// markup with ~terms~, which the form expands. Each example code is shown as written, then its
// value for the record shown, when it has one. The show records' sample letter is made here too.
inline CString MakeCareSampleLetter(const char* pszRecords, std::initializer_list<SCareLetterCode> codes)
{
    CString text = "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other "
                   "document that is associated with ";
    text += pszRecords;
    text += ".\r\n\r\nA form such as this one mixes fixed text, which is printed exactly as it is written, with "
            "field codes written between angle brackets, which are replaced by the values of the record the form "
            "is shown or printed for. For example:\r\n\r\n";
    for (const SCareLetterCode& code : codes)
        text += SampleFieldCodeLine(code.m_pszCode, code.m_pszMeaning);
    text += "\r\nTo create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu and choose the kind of form "
            "you want. To change the layout of a document form, display it and select {b+}Design Mode{b-} from the "
            "{b+}Form{b-} menu, then double-click over the part you want to change. To start from an existing form, "
            "select {b+}~Organise~ Forms...{b-} from the {b+}Form{b-} menu, choose the form and click "
            "{b+}Duplicate Form...{b-}, then change the copy.\r\n"
            "\r\n"
            "TIP: the sale agreement of the ~animal~ records shows how a longer document is written. To look at "
            "it:\r\n"
            "a. {b+}Go to{b-} the {b+}~Animals~{b-} records.\r\n"
            "b. Select any ~animal~, or use {b+}Add Record{b-} to make one.\r\n"
            "c. {b+}Display{b-} the form {b+}Agreements{b-}, {b+}Pup Sale Agreement{b-}.\r\n"
            "d. Select {b+}Design Mode{b-} from the {b+}Form{b-} menu.\r\n"
            "e. Double-click the text of the agreement: its {b+}Text Box Details{b-} show the field codes and "
            "formatting instructions it is written with.\r\n"
            "\r\n"
            "You use the same techniques when creating a letter or similar for any type of record.\r\n";
    return text;
}
