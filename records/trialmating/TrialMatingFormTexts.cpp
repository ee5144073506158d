// What new forms of a trial mating start from: the "Record Details" layouts and the sample
// letter (typesetter markup with field codes).
#include "foundation/Terms.h"

#include "registers/EntDetailsFormCreationHelper.h"

#include "records/CareFormTexts.h"
#include "records/SampleFieldCodes.h"
#include "records/animal/AnimalDetailsLayouts.h"
#include "records/trialmating/TrialMatingEnt.h"

namespace {

// The sample letter: how field codes work, by three examples shown with their values.
CString SampleLetter()
{
    // The terms between tildes stay unexpanded in this function; GetLetterFormText expands the
    // finished text in one pass, so the strings returned by SampleFieldCodeLine are covered as
    // well.
    CString text =
        "\r\n"
        "<$Date>\r\n"
        "\r\n"
        "This is an example of the type of form you might use for a letter or other document that is associated with "
        "trial mating records. A form such as this one mixes fixed text, which is printed exactly as it is written, "
        "with field codes written between angle brackets, which are replaced by the details of the trial mating the "
        "form is displayed or printed for. For example:\r\n"
        "\r\n";
    // Each call pairs a field code with the words that describe it. The code name is fixed text,
    // while the ~father~ in the description is a term and changes with the wording in use.
    text += SampleFieldCodeLine("FatherBreederFullName", "the full name of the breeder of the ~father~");
    text += SampleFieldCodeLine("FatherOwnerAddress", "the postal address of the owner of the ~father~");
    text += SampleFieldCodeLine("FatherFullTitledName", "the ~fulltitledname~ of the ~father~ concerned");
    // The doubled backslash leaves one backslash before a bracket that is part of the sentence.
    // <$Date> at the top has none, because there the bracket opens a real field code.
    text +=
        "\r\n"
        "Every detail of the ~father~ and the ~mother~ can be printed in this way: put \\<Father or \\<Mother in "
        "front of the field code that ~aanimal~'s form would use. The field codes of a form are listed in its text "
        "box's details window.\r\n"
        "\r\n"
        "To create a form of your own, select {b+}New Form{b-} from the {b+}Form{b-} menu and choose the kind of form "
        "you want. To change the layout of a form, display it, select {b+}Design Mode{b-} from the {b+}Form{b-} "
        "menu, then double-click over the part you want to change; select {b+}Design Mode{b-} again when you have "
        "finished. To start from a copy of an existing form, select {b+}~Organise~ Forms...{b-} from the "
        "{b+}Form{b-} menu, choose the form and click {b+}Duplicate Form...{b-}.\r\n"
        "\r\n"
        "TIP: the sale agreement of the ~animals~ shows how names, addresses, prices and dates are laid out in a "
        "longer "
        "document. To see how it is made:\r\n"
        "a. Go to the ~animals~.\r\n"
        "b. Choose 'Agreements' above the form, then the sale agreement.\r\n"
        "c. Select {b+}Design Mode{b-} from the {b+}Form{b-} menu.\r\n"
        "d. Double-click the text to open its 'Text Box Details' window.\r\n"
        "e. Click {b+}Cancel{b-}, then select {b+}Design Mode{b-} again to leave it without changing the form.";
    return text;
}

}  // namespace

// The layout itself comes from the builder shared with the care kinds; this method supplies the
// two parts that differ, the heading and the parents' details. Terms are expanded last, over the
// whole specification, so labels such as ~Father~ can be passed on as they stand.
CString CTrialMatingEnt::GetDetailsFormSpec(int nFormType, int nStyle, const CString&)
{
    // nStyle goes to the shared builder unchanged, so both sides must count the same layouts. A
    // layout added on one side alone stops the build here.
    static_assert(TRIALMATING_DETAILS_LAYOUTS == care_details_count, "the care kinds' four layouts");
    // The first argument is a term that ExpandTerms rewrites. The second has no tildes and stays
    // as it is, since field codes such as FatherFullTitledName begin with it.
    auto head = [](CEntDetailsFormCreationHelper& h) {
        h.AddTitledNameField("~Father~", "Father");
        h.AddTitledNameField("~Mother~", "Mother");
    };
    return ExpandTerms(BuildCareDetailsSpec(nFormType, nStyle, head, AddPairParentsDetails));
}

CString CTrialMatingEnt::GetLetterFormText(int, int nStyle, const CString&)
{
    // Style 1 is the one RegisterTrialMatingLetter lists as "Sample". Every other number,
    // including 0 for "Blank", gives an empty text.
    return nStyle == 1 ? ExpandTerms(SampleLetter()) : CString();
}
