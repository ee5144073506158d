// The text a new letter of show records starts from: an example that explains how a form mixes
// fixed text with field codes and where to look for a longer one. Typesetter markup; the terms
// are expanded by the form.
#include "records/showing/ShowingEnt.h"

namespace {
const char s_sampleLetter[] =
    "\r\n"
    "<$Date>\r\n"
    "\r\n"
    "This is an example of the type of form you might use for a letter or other document that is associated with "
    "show records.\r\n"
    "\r\n"
    "A form such as this one mixes fixed text, which is printed exactly as it is written, with field codes written "
    "between angle brackets, which are replaced by the values of the show record the form is printed for. For "
    "example:\r\n"
    "\r\n"
    "{b+}\\<JudgeFullName>{b-} is the full name of the judge.\r\n"
    "{b+}\\<Comments>{b-} is the judge's critique or comments.\r\n"
    "{b+}\\<RaduShortTitledName>{b-} is the normal titled name of the ~animal~ concerned.\r\n"
    "\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu and choose the kind of form you "
    "want. To change the layout of a document form, display it and select {b+}Design Mode{b-} from the "
    "{b+}Form{b-} menu, then double-click over the part you want to change. To start from an existing form, "
    "select {b+}~Organise~ Forms...{b-} from the {b+}Form{b-} menu, choose the form and click {b+}Duplicate "
    "Form...{b-}, then change the copy.\r\n"
    "\r\n"
    "TIP: the best way to learn what a letter can do is to look at a longer one. To see how the standard sale "
    "agreement of ~animal~ records is set up:\r\n"
    "\r\n"
    "a. {b+}Go to{b-} the {b+}~Animals~{b-} records.\r\n"
    "b. Select any ~animal~, or use {b+}Add Record{b-} to make one.\r\n"
    "c. {b+}Display{b-} the form {b+}Agreements{b-}, {b+}Sale Agreement{b-}.\r\n"
    "d. Select {b+}Design Mode{b-} from the {b+}Form{b-} menu.\r\n"
    "e. Double-click over the text of the agreement: its {b+}Text Box Details{b-} show the text with its field "
    "codes, which you can copy into a form of your own.\r\n";
}  // namespace

CString CShowingEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    return nStyle == showing_letter_sample ? CString(s_sampleLetter) : CString();
}
