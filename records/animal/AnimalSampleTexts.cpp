// The texts new agreement and letter forms of animals start from: an example letter that
// explains how a form mixes fixed text with field codes, the same as an agreement, and a pet
// sale contract. Typesetter markup with field codes; the terms are expanded by the form.
#include "records/SampleFieldCodes.h"
#include "records/animal/AnimalTexts.h"

namespace {
// How forms are made and changed; the sale agreement is the model to study.
const char s_howTo[] =
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu and choose the kind of form "
    "you want. To change the layout of a document form, display it and select {b+}Design Mode{b-} from the "
    "{b+}Form{b-} menu, then double-click over the part you want to change. To start from an existing form, "
    "select {b+}~Organise~ Forms{b-} from the {b+}Form{b-} menu, choose the form and click {b+}Duplicate{b-}.\r\n"
    "\r\n"
    "The best way to learn what forms can do is to study the sample forms: the {b+}Pup Sale Agreement{b-} "
    "shows how addresses, prices and dates of the ~animal~'s records are laid out in a contract.\r\n";

// The kind lands right after "This is an example ", so it has to be a bare noun: "letter" gives
// "This is an example letter. A form such as this one ...". The result still holds its ~terms~ and
// field codes.
CString ExampleText(const char* kind)
{
    CString text = "\r\n<$Date>\r\n\r\n";
    // The first piece is made a CString because two plain character pointers can't be added; from
    // there on each + joins text.
    text += CString("This is an example ") + kind +
            ". A form such as this one mixes fixed text, which is printed exactly as it is written, with field "
            "codes written between angle brackets, which are replaced by the values of the ~animal~ the form is "
            "printed for. For example:\r\n\r\n";
    text += SampleFieldCodeLine("FullTitledName", "the ~fulltitledname~ of the ~animal~");
    // The extra line end after the last code line sets the list of codes apart from the how-to
    // paragraphs.
    text += SampleFieldCodeLine("BreederFullName", "the full name of the ~animal~'s breeder") + "\r\n";
    text += s_howTo;
    return text;
}

// The Vendor is filled from the breeder's codes and the Purchaser from the owner's, so the
// contract reads right only when the breeder is the seller and the record already names the buyer
// as owner. The text is returned as it stands and doesn't go through Format here, which is why the
// % beside the pet name is not doubled.
const char s_contract[] =
    "{b+}{i+}{u+}~Child~ Sales Contract{u-}{i-}{b-}\r\n"
    "\r\n"
    "Between <BreederFullName> (the 'Vendor') of [e*** Breeder Address Not Given ***,,[m[j<BreederAddress>]]] "
    "and <OwnerFullName> (the 'Purchaser') of [e*** Owner Address Not Given ***,,[m[j<OwnerAddress>]]].\r\n"
    "\r\n"
    "{b+}Whereby it is agreed as follows:{b-}\r\n"
    "\r\n"
    "1. The Vendor sells and the Purchaser buys for the price of <SalePrice> the ~child~:\r\n"
    "\r\n"
    "{b+}<FullTitledName>[e, (%),<PetName>]\r\n"
    "born <DateOfBirth>{b-}\r\n"
    "\r\n"
    "2. The Purchaser undertakes that the ~child~ will not be used for breeding, will not be sold or given "
    "away without the written consent of the Vendor, and will be ~neuteredorspayed~ when old enough; should "
    "the Purchaser no longer be able to keep it, the Vendor has the right to take the ~child~ back.\r\n"
    "\r\n"
    "3. The Purchaser warrants that the ~child~ will be properly housed, fed and cared for, that it will "
    "receive the vaccinations and veterinary care it needs, and that the costs of its ~neuteringorspaying~ "
    "are the Purchaser's.\r\n"
    "\r\n"
    "Should the Purchaser break any of these conditions, the Purchaser will surrender the ~child~ to the "
    "Vendor on demand, without any refund of the price.\r\n"
    "\r\n"
    "{T60}SIGNED by the above mentioned Vendor:{t}..............................\r\n"
    "\r\n"
    "SIGNED by the above mentioned Purchaser(s):{t}..............................\r\n"
    "\r\n"
    "DATE:{t}<$Date>\r\n";
}  // namespace

// There is one letter, variant 0. Any other number, negative ones included, gives an empty text,
// not the nearest variant.
CString GetAnimalSampleLetterText(int nVariant)
{
    return nVariant == 0 ? ExampleText("letter") : CString();
}

// The order of the variants differs from the letters: 0 is the sale contract and the explaining
// example comes second, as 1. CAnimalEnt::GetLetterFormText passes its style number straight in,
// so changing the cases here changes which text a style starts from.
CString GetAnimalSampleAgreementText(int nVariant)
{
    switch (nVariant) {
    case 0:
        return s_contract;
    case 1:
        return ExampleText("agreement");
    default:
        return CString();
    }
}
