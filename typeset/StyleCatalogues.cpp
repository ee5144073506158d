// The definition rows of the four details-style catalogues and how a catalogue is built from
// them. Option numbers are stored in every box, template and generation list: never change
// the number of an option.
//
// Map: rows and their helpers (contact and user-field families); the four tables; building a
// catalogue (headings and separators folded into the option that follows them, terms
// expanded through the catalogue's own term map, help texts).
#include "foundation/Terms.h"

#include "typeset/StyleCatalogueRows.h"
#include "typeset/StyleConfig.h"

#include <vector>

namespace {

// Used only in the notes argument of the row helpers: Opt turns it into a row of its own and masks
// it out, so it never reaches the flags of a stored option.
constexpr UINT SEP = 0x10000;  // a separator row precedes the option
constexpr UINT FIRST = STYLEOPT_FIRST_OF_SET;
constexpr UINT LAST = STYLEOPT_LAST_OF_SET;
constexpr UINT NOT1 = STYLEOPT_NOT_KIND1;
constexpr UINT NOT12 = STYLEOPT_NOT_KIND1 | STYLEOPT_NOT_KIND2;

// The values are the catalogue numbers callers pass to GetStyleCatalogueRows and
// BuildStyleCatalogue, so they have to agree with the list in the header.
enum ECatalogue { catAncestor = 0, catAnimal = 1, catMating = 2, catTrialMating = 3 };

// Takes the text by value and returns the changed copy, so a shared template such as an entry of
// kVariantMarkup can be filled in again and again.
CString Replace(CString text, LPCTSTR what, LPCTSTR with)
{
    text.Replace(what, with);
    return text;
}

// Collects the rows of one catalogue in display order. The catalogue given to the constructor
// decides how the helpers fill in the columns t1 to t4, whose meaning differs between ancestors
// and the other three, and how field tokens and help texts are worded.
class CRows {
public:
    explicit CRows(ECatalogue cat) : m_cat(cat) {}

    // The row keeps its default bit of -1, by which BuildStyleCatalogue knows that it is no option
    // and folds it into the next one.
    void Group(LPCTSTR heading)
    {
        CStyleRow r;
        r.flags = STYLEOPT_GROUP;
        r.name = heading;
        m_rows.push_back(r);
    }

    // label null: the same as the name; "": none.
    CStyleRow& Opt(int bit, LPCTSTR name, LPCTSTR label, LPCTSTR markup, UINT notes = 0, LPCTSTR description = nullptr)
    {
        // The separator row has no name, so it contributes just its flag when BuildStyleCatalogue
        // folds it into the option pushed right after it.
        if (notes & SEP) {
            CStyleRow s;
            s.flags = STYLEOPT_SEPARATOR;
            m_rows.push_back(s);
        }
        CStyleRow r;
        r.flags = notes & ~SEP;
        r.bit = bit;
        r.name = name;
        r.label = label ? label : name;
        r.markup = markup;
        // Without a description of its own the option gets a noun phrase: "~PetName~" in the
        // animal catalogue becomes "the ~animal~'s ~PetName~". The terms between tildes are
        // expanded later, in BuildStyleCatalogue.
        r.description = description ? CString(description) : Subject(markup) + " " + name;
        // The plain markup of ancestors is the markup unless a row says otherwise.
        if (m_cat == catAncestor) {
            r.t1 = markup;
            r.t3 = "0:0";
        }
        m_rows.push_back(r);
        // The reference points into the vector and is valid only until the next row is pushed, so
        // callers fill in further columns at once, before another Opt, Switch or Group.
        return m_rows.back();
    }

    // An option that changes how the block is built instead of adding a field: it has an empty
    // label and "!" in place of markup. For ancestors the plain markup and field numbers that Opt
    // has just filled in are cleared again, as there is no field to name.
    void Switch(int bit, LPCTSTR name, LPCTSTR description, UINT notes = 0)
    {
        CStyleRow& r = Opt(bit, name, "", "!", notes, description);
        if (m_cat == catAncestor) {
            r.t1.Empty();
            r.t3.Empty();
        }
    }

    // Ancestor options: the fields they read and the field numbers of imports.
    void Anc(int bit, LPCTSTR name, LPCTSTR label, LPCTSTR markup, LPCTSTR fields, LPCTSTR ids, UINT notes = 0,
             LPCTSTR plain = nullptr)
    {
        CStyleRow& r = Opt(bit, name, label, markup, notes);
        r.t2 = fields;
        // Null stands for "no import numbers" and gives "0:0", the same value Opt puts in by
        // default.
        r.t3 = ids ? ids : "0:0";
        // Replaces the copy of the markup that Opt stored in t1. It is given where the markup
        // holds a conditional expression, as for option 10, whose plain form is simply the two
        // field tokens with a comma between.
        if (plain)
            r.t1 = plain;
    }

    // A person in eight variants: bits in canonical order, rows in the given order.
    void Family(const int (&bits)[8], LPCTSTR base, LPCTSTR prefix, LPCTSTR ids = nullptr, const int* order = nullptr);
    // The breeder and owner side by side: one line when they are the same person.
    void FamilyPair(const int (&bits)[8], LPCTSTR base, LPCTSTR label1, LPCTSTR label2, LPCTSTR prefix1,
                    LPCTSTR prefix2, const int* order = nullptr);
    // Five user fields of one type.
    void UserFamily(const int (&bits)[5], LPCTSTR kind, LPCTSTR type, const int* ids, UINT notes);

    // Rows in the order they were added. That order is what places headings and separators before
    // their option, so rows must not be sorted or inserted elsewhere afterwards.
    std::vector<CStyleRow> m_rows;

private:
    // The running text that names the field in an option's help.
    CString Subject(LPCTSTR markup) const
    {
        switch (m_cat) {
        case catAncestor:
            return "the ancestor's";
        case catAnimal:
            return "the ~animal~'s";
        default:
            // Markup with a %s is filled in for a parent, markup without one reads the mating
            // itself: "<%sWins>" gives "the parents'", "<StartDate>" gives "the ~mating~'s".
            return CString(markup).Find("%s") >= 0 ? "the parents'" : "the ~mating~'s";
        }
    }
    // Builds the markup of one variant for the contact whose field names start with the prefix.
    CString Markup(int variant, LPCTSTR prefix) const;

    ECatalogue m_cat;
};

// The index is the variant number, 0 for the bare name up to 7 for full details. It is shared with
// kVariantMarkup and with the bits arrays passed to Family and FamilyPair, so the three have to be
// kept in the same order.
const char* const kVariantSuffix[8] = {
    "",
    " & ~Phone~",
    " & ~Address~",
    " & Net",
    " & ~Address~ & ~Phone~",
    " & ~Address~ & Net",
    " & ~Phone~ & Net",
    " - Full Details",
};
// Templates with three kinds of placeholder: @ is replaced by the contact's prefix in Markup, %s
// stays for the ancestor's or parent's prefix, and words between tildes are terms. The conditional
// parts drop their caption and line break together with an empty phone, email or website.
const char* const kVariantMarkup[8] = {
    "<%s@FullName>",
    "[j<%s@FullName>[e,\r\n[m~Phone~]: ,[m<%s@Phone>]]]",
    "[j<%s@FullName>\r\n<%s@Address>]",
    "[j<%s@FullName>[e,\r\n[m~Email~]: ,[u<%s@Email>]][e,\r\n[m~Web~]: ,[u<%s@Website>]]]",
    "[j<%s@FullName>\r\n<%s@Address>[e,\r\n[m~Phone~]: ,[m<%s@Phone>]]]",
    "[j<%s@FullName>\r\n<%s@Address>[e,\r\n[m~Email~]: ,[u<%s@Email>]][e,\r\n[m~Web~]: ,[u<%s@Website>]]]",
    "[j<%s@FullName>[e,\r\n[m~Phone~]: ,[m<%s@Phone>]][e,\r\n[m~Email~]: ,[u<%s@Email>]][e,\r\n[m~Web~]: ,[u<%s@"
    "Website>]]]",
    "[j<%s@FullName>\r\n<%s@Address>[e,\r\n[m~Phone~]: ,[m<%s@Phone>]][e,\r\n[m~Email~]: ,[u<%s@Email>]][e,\r\n[m~"
    "Web~]: ,[u<%s@Website>]]]",
};
// Used when Family or FamilyPair gets no order. An order must start with variant 0 and end with
// variant 7, because the flags for the start and end of the set are tied to those variants.
const int kCanonicalOrder[8] = {0, 1, 2, 3, 4, 5, 6, 7};
// The primary owner family is listed name, Address, Net, Phone, then the combinations.
const int kOwnerListOrder[8] = {0, 2, 3, 1, 4, 5, 6, 7};

// Variant 0 with the prefix "Owner" gives "<%sOwnerFullName>", or "<OwnerFullName>" in the animal
// catalogue. The @ has to be replaced first or last without difference, but the %s must be gone
// for animals, whose tokens carry no prefix.
CString CRows::Markup(int variant, LPCTSTR prefix) const
{
    CString m = Replace(kVariantMarkup[variant], "@", prefix);
    // The animal catalogue names the subject's own fields.
    if (m_cat == catAnimal)
        m.Replace("<%s", "<");
    return m;
}

// Here k is the position in the list and v the variant shown there. The option number is looked up
// by v, so a different order moves rows without renumbering them: with kOwnerListOrder the second
// row of the animal's owner is variant 2, the address, and keeps its number 207.
void CRows::Family(const int (&bits)[8], LPCTSTR base, LPCTSTR prefix, LPCTSTR ids, const int* order)
{
    order = order ? order : kCanonicalOrder;
    for (int k = 0; k < 8; ++k) {
        const int v = order[k];
        // The separator goes by position, the set flags by variant. Both existing orders begin
        // with 0 and end with 7, so the first row listed also opens the set and the last one
        // closes it.
        UINT notes = (k == 0 ? SEP : 0) | (v == 0 ? FIRST : 0) | (v == 7 ? LAST : 0);
        CString name = CString(base) + kVariantSuffix[v];
        // The eight variants share the base as their label and differ just in name and markup.
        // Passing "%s" to Subject makes the help text speak of the parents in the mating
        // catalogues, whatever the real markup is.
        CStyleRow& r = Opt(bits[v], name, base, Markup(v, prefix), notes, Subject("%s") + " " + name);
        if (m_cat == catAncestor) {
            // The bare name alone carries a field name and import numbers. The other seven
            // variants show the same contact with more detail and are marked "Ignore" with "0:0".
            r.t2 = v == 0 ? CString(prefix) + "FullName" : CString("Ignore");
            r.t3 = v == 0 && ids ? ids : "0:0";
        }
    }
}

// Numbers and order work as in Family, but each row carries two contacts: the first in label and
// markup, the second in t2 and t3. It is for the non-ancestor catalogues, since it overwrites t1
// to t3, which mean something else for ancestors.
void CRows::FamilyPair(const int (&bits)[8], LPCTSTR base, LPCTSTR label1, LPCTSTR label2, LPCTSTR prefix1,
                       LPCTSTR prefix2, const int* order)
{
    order = order ? order : kCanonicalOrder;
    for (int k = 0; k < 8; ++k) {
        const int v = order[k];
        UINT notes = (k == 0 ? SEP : 0) | (v == 0 ? FIRST : 0) | (v == 7 ? LAST : 0);
        CString name = CString(base) + kVariantSuffix[v];
        CStyleRow& r = Opt(bits[v], name, label1, Markup(v, prefix1), notes,
                           CString(m_cat == catAnimal ? "the ~animal~'s " : "the parents' ") + name);
        // The identities in t1 and t4 use variant 0, the bare name, whatever detail the row shows.
        // For variant 2 of breeder and owner in the animal catalogue the markup has name and
        // address, while the identities are "<BreederFullName>" and "<OwnerFullName>".
        r.t1 = Markup(0, prefix1);
        r.t2 = label2;
        r.t3 = Markup(v, prefix2);
        r.t4 = Markup(0, prefix2);
    }
}

// Adds five numbered fields of one type; an empty type means the text fields. The notes go to the
// first row alone, so a separator appears once before the five and not between them.
void CRows::UserFamily(const int (&bits)[5], LPCTSTR kind, LPCTSTR type, const int* ids, UINT notes)
{
    for (int k = 0; k < 5; ++k) {
        CString name, markup, field, id;
        // Kind "Animal", type "Date" and k = 0 give the name "~AnimalUserDate1Name~" and the field
        // "UserDate1". The name is a term, so what is displayed comes from the term map.
        name.Format("~%sUser%s%dName~", kind, type, k + 1);
        field.Format("User%s%d", type, k + 1);
        // Just the ancestor catalogue needs the prefix placeholder. In the mating catalogues these
        // are fields of the mating itself, not of its parents, so they have no %s there.
        markup = (m_cat == catAncestor ? "<%s" : "<") + field + ">";
        CString description;
        // The lower-cased temporary lives until Format returns, so its pointer stays valid for the
        // call. Type "Date" reads "user defined date field #1"; an empty type reads "text".
        description.Format("!Causes the user defined %s field #%d to be included.",
                           *type ? CString(type).MakeLower().GetString() : "text", k + 1);
        CStyleRow& r = Opt(bits[k], name, nullptr, markup, k == 0 ? notes : 0, description);
        if (m_cat == catAncestor && ids) {
            // Only the first of the two numbers is used: text field 4 of an ancestor, with ids[3]
            // = 376, gets "376:0".
            id.Format("%d:0", ids[k]);
            r.t2 = field;
            r.t3 = id;
        }
    }
}

// The user-field families of every catalogue: text, date, flag, currency and count fields.
void AddUserGroups(CRows& t, LPCTSTR kind, const int (&textBits)[5], bool ancestorIds)
{
    // Field numbers for the ancestor catalogue, in the order of the fields 1 to 5. The text fields
    // do not run on: after 2, 3 and 4 come 376 and 377.
    static const int textIds[5] = {2, 3, 4, 376, 377};
    static const int dateIds[5] = {378, 379, 380, 381, 382};
    static const int flagIds[5] = {383, 384, 385, 386, 387};
    static const int currencyIds[5] = {388, 389, 390, 391, 392};
    static const int countIds[5] = {393, 394, 395, 396, 397};
    t.Group("User");
    // The text fields take their option numbers from the caller because the first three differ
    // between catalogues. They have no separator, as they directly follow the heading. The other
    // twenty fields use 236 to 255 in all four catalogues, so those numbers are taken everywhere.
    t.UserFamily(textBits, kind, "", ancestorIds ? textIds : nullptr, 0);
    t.UserFamily({236, 237, 238, 239, 240}, kind, "Date", ancestorIds ? dateIds : nullptr, SEP);
    t.UserFamily({241, 242, 243, 244, 245}, kind, "Flag", ancestorIds ? flagIds : nullptr, SEP);
    t.UserFamily({246, 247, 248, 249, 250}, kind, "Currency", ancestorIds ? currencyIds : nullptr, SEP);
    t.UserFamily({251, 252, 253, 254, 255}, kind, "Count", ancestorIds ? countIds : nullptr, SEP);
}

// Switch help texts shared by the catalogues.
const char* const kLabelsHelp =
    "!Causes each field to be shown with a label to its left (you can change a label on the 'Advanced' tab).";
// Help texts with a leading ! are whole sentences, while the others are noun phrases such as "the
// ~animal~'s sex". Keep the mark in step with the form when adding a text.
const char* const kFullTitleHelp = "!Causes the full form of the ~animal~'s title to be used in the name.";
const char* const kAdditionalTitlesHelp = "!Causes any additional titles to be shown after the name.";
const char* const kStripPrefixHelp = "!Causes your own ~Licence~ prefix to be removed from the start of names.";
const char* const kExcludeTagsHelp = "!Stops the tag symbols from being shown after the name.";

// Order of display and option number are independent: the first rows here are 31, 232 and 231. A
// new option can be put in any place, but needs a number that no other row of this catalogue has.
std::vector<CStyleRow> AncestorRows()
{
    CRows t(catAncestor);
    t.Group("General");
    t.Switch(31, "Include Field Labels", kLabelsHelp);
    t.Switch(232, "Use ~FullAnimalTitle~ In Name", kFullTitleHelp);
    t.Switch(231, "Additional ~AnimalTitles~ After Name", kAdditionalTitlesHelp);
    t.Switch(230, "Strip ~Licence~ Prefix", kStripPrefixHelp);
    t.Switch(85, "Exclude Tag Symbols In Name", kExcludeTagsHelp, NOT12);
    t.Switch(86, "Exclude '~Father~'/'~Mother~' Label",
             "!Stops the '~Father~' and '~Mother~' labels from being shown beside the parents.", NOT12);
    // The four picture switches form one set: the first opens it and the one for picture 4 closes
    // it. An option added between them would become part of the set.
    t.Switch(226, "Picture #1 Above Name", "!Causes the ancestor's first picture to be shown above the name.",
             SEP | FIRST | NOT1);
    t.Switch(227, "Picture #2 Above Name", "!Causes the ancestor's second picture to be shown above the name.", NOT1);
    t.Switch(228, "Picture #3 Above Name", "!Causes the ancestor's third picture to be shown above the name.", NOT1);
    t.Switch(229, "Picture #4 Above Name", "!Causes the ancestor's fourth picture to be shown above the name.",
             LAST | NOT1);
    t.Anc(44, "~Sex~", nullptr, "<%sSex>", "Sex", "17:0", SEP);
    t.Anc(20, "~Status~", nullptr, "<%sStatus>", "Status", "18:0");
    t.Anc(69, "~Points~", nullptr, "<%sPoints>", "Points", "419:0", SEP);
    t.Anc(70, "~Wins~", nullptr, "<%sWins>", "Wins", "418:0");
    t.Anc(71, "~Legs~", nullptr, "<%sLegs>", "Legs", "416:0");
    t.Anc(72, "GC#", nullptr, "<%sGCNumber>", "GCNumber", "417:0");
    // Labelled like the short title in option 65, so the block reads the same whichever form is
    // chosen, while the names keep the two apart in the list.
    t.Anc(64, "~FullAnimalTitle~", "~AnimalTitle~", "<%sFullTitle>", "FullTitle", "82:0", SEP);
    t.Anc(65, "~AnimalTitle~", nullptr, "<%sShortTitle>", "ShortTitle", "83:0");
    t.Anc(19, "~AdditionalTitles~", nullptr, "[j<%sAdditionalTitles>]", "AdditionalTitles", "85:0");
    t.Anc(7, "~DateOfBirth~", "~DOB~", "<%sDateOfBirth>", "DateOfBirth", "30:0", SEP);
    t.Anc(8, "~ShortRegistrationNo~", nullptr, "<%sRegNo>", "RegNo", "40:0", SEP);
    t.Anc(66, "~ShortRegisteringBody~", nullptr, "<%sRegBody>", "RegBody", "41:0");
    // The percent signs are doubled because markup with a %s is a format pattern, in which %%
    // stands for one percent sign. The animal catalogue has no %s in its markup and writes a
    // single % instead.
    t.Anc(10, "~ShortRegistrationNo~ & ~Body~", "~ShortRegistrationNo~",
          "[m<%sRegNo>][,%%!e,[,%%!e[m<%sRegBody>], ([m<%sRegBody>]),[m<%sRegNo>]],[m<%sRegBody>]]", "RegNo,RegBody",
          nullptr, 0, "<%sRegNo>, <%sRegBody>");
    t.Anc(73, "~ShortRegistration~ ~Country~", nullptr, "<%sRegCountry>", "RegCountry", "428:0");
    t.Anc(9, "~ShortRegistrationNo~ (~ShortAlternative~)", nullptr, "<%sRegNoAlt>", "RegNoAlt", "43:0", SEP);
    t.Anc(67, "~ShortRegisteringBody~ (~ShortAlternative~)", nullptr, "<%sRegBodyAlt>", "RegBodyAlt", "44:0");
    t.Anc(11, "~ShortRegistrationNo~ & ~Body~ (~ShortAlternative~)", "~ShortRegistrationNo~ (~ShortAlternative~)",
          "[m<%sRegNoAlt>][,%%!e,[,%%!e[m<%sRegBodyAlt>], ([m<%sRegBodyAlt>]),[m<%sRegNoAlt>]],[m<%sRegBodyAlt>]]",
          "RegNoAlt,RegBodyAlt", nullptr, 0, "<%sRegNoAlt>, <%sRegBodyAlt>");
    t.Anc(74, "~ShortRegistration~ ~Country~ (~ShortAlternative~)", nullptr, "<%sRegCountryAlt>", "RegCountryAlt",
          "429:0");
    t.Anc(18, "~Tattoo~", nullptr, "<%sTattoo>", "Tattoo", "50:0", SEP);
    t.Anc(6, "~BrandMark~", nullptr, "<%sBrandMark>", "BrandMark", "37:0");
    t.Anc(5, "~Cage~", nullptr, "<%sCage>", "Cage", "36:0");
    t.Anc(2, "~BreedGroup~", nullptr, "<%sBreed>", "Breed", "66:0", SEP);
    t.Anc(0, "~FullBreed~", "~Breed~", "<%sType>", "Type", "64:0");
    // "Ignore" in the field column is also used for computed values and contact lists below. These
    // rows have no import numbers either, hence the null.
    t.Anc(15, "~FullBreedWithoutBreedGroup~", "~Breed~", "<%sVariety>", "Ignore", nullptr);
    t.Anc(1, "~ShortBreed~", "~Breed~", "<%sAbbrevType>", "AbbrevType", "65:0");
    // Compares the value with "Standard" and yields nothing when they are equal, otherwise the
    // value itself, so an ordinary variety adds no text. The plain markup in t1 leaves the
    // comparison out.
    t.Anc(68, "~Variety~", nullptr, "[s<%sVar>,Standard,,<%sVar>]", "Var", "93:0", 0, "<%sVar>");
    t.Anc(32, "~CoatColour~", nullptr, "<%sCoatColour>", "CoatColour", "72:0", SEP);
    t.Anc(30, "~CoatPattern~", nullptr, "<%sCoatPattern>", "CoatPattern", "70:0");
    t.Anc(33, "~EyeColour~", nullptr, "<%sEyeColour>", "EyeColour", "74:0");
    t.Anc(34, "~TailType~", nullptr, "<%sTailType>", "TailType", "76:0");
    t.Anc(4, "~EarType~", nullptr, "<%sEarType>", "EarType", "77:0");
    t.Anc(3, "~FurType~", nullptr, "<%sFurType>", "FurType", "86:0");
    // Five ways of showing one field, told apart by the number after the comma, 0 to 4. They share
    // the label "Tags" and form a set from option 80 to option 84.
    t.Anc(80, "Tag Symbols", "Tags", "<%sTags,0>", "", nullptr, SEP | FIRST | NOT12);
    t.Anc(81, "Tag Symbols + Names List", "Tags", "<%sTags,1>", "", nullptr, NOT12);
    t.Anc(82, "Tag Symbols + Names Multiline List", "Tags", "<%sTags,2>", "", nullptr, NOT12);
    t.Anc(83, "Tag Names List", "Tags", "<%sTags,3>", "", nullptr, NOT12);
    t.Anc(84, "Tag Names Multiline List", "Tags", "<%sTags,4>", "", nullptr, LAST | NOT12);

    t.Group("Breeder");
    // The array position decides the variant, so 40 is the bare name and 132 is name, address and
    // phone. The numbers in "25:332" end up on option 40 alone.
    t.Family({40, 41, 42, 43, 132, 133, 134, 135}, "~Breeder~", "Breeder", "25:332");
    t.Family({136, 137, 138, 139, 140, 141, 142, 143}, "~Breeder~ #2", "AdditionalBreeder2", "458:332");
    t.Family({152, 153, 154, 155, 156, 157, 158, 159}, "~Breeder~ #3", "AdditionalBreeder3", "459:332");
    t.Anc(170, "~All~ ~Breeders~", "~BreederOrBreeders~", "<%sAllBreeders>", "Ignore", nullptr, SEP);
    t.Anc(168, "~AdditionalBreeders~", nullptr, "<%sAdditionalBreeders>", "Ignore", nullptr);

    t.Group("Owner");
    t.Family({36, 37, 38, 39, 128, 129, 130, 131}, "~Owner~", "Owner", "24:332");
    t.Family({144, 145, 146, 147, 148, 149, 150, 151}, "~Owner~ #2", "AdditionalOwner2", "460:332");
    t.Family({160, 161, 162, 163, 164, 165, 166, 167}, "~Owner~ #3", "AdditionalOwner3", "461:332");
    t.Anc(171, "~All~ ~Owners~", "~OwnerOrOwners~", "<%sAllOwners>", "Ignore", nullptr, SEP);
    t.Anc(169, "~AdditionalOwners~", nullptr, "<%sAdditionalOwners>", "Ignore", nullptr);

    t.Group("Health/Genetics");
    t.Anc(29, "~Weight~", nullptr, "<%sWeight>", "Weight", "33:0", SEP);
    t.Anc(16, "~DateOfDeath~", nullptr, "<%sDateOfDeath>", "DateOfDeath", "31:0", SEP);
    t.Anc(17, "~CauseOfDeath~", nullptr, "<%sCauseOfDeath>", "CauseOfDeath", "32:0");
    t.Anc(76, "~Breed~ ~Genotype~", nullptr, "<%sBreedGenotype>", "BreedGenotype", "464:0", SEP);
    t.Anc(22, "~CoatPattern~ ~Genotype~", nullptr, "<%sCoatPatternGenotype>", "CoatPatternGenotype", "71:0");
    t.Anc(23, "~CoatColour~ ~Genotype~", nullptr, "<%sCoatColourGenotype>", "CoatColourGenotype", "73:0");
    t.Anc(24, "~EyeColour~ ~Genotype~", nullptr, "<%sEyeColourGenotype>", "EyeColourGenotype", "75:0");
    t.Anc(75, "~Disease~ ~Genotype~", nullptr, "<%sDiseaseGenotype>", "DiseaseGenotype", "435:0");
    t.Anc(21, "~Other~ ~Genotype~", nullptr, "<%sGenotype>", "Genotype", "67:0");
    // Names the same field as option 21 but has no import number, so "67:0" belongs to one option
    // only.
    t.Anc(25, "~AllGenotypes~", nullptr, "<%sAllGenotypes>", "Genotype", nullptr);
    t.Anc(35, "~InbreedingCoefficient~", "~ShortInbreedingCoefficient~", "<%sInbreedingCoefficient>", "Ignore", nullptr,
          SEP);
    // This and the next two options read the same field as option 35 and differ in the number
    // after the comma.
    t.Anc(77, "~RateOfInbreeding~", "~ShortRateOfInbreeding~", "<%sInbreedingCoefficient,10>", "Ignore", nullptr);
    t.Anc(78, "~LossOfHeterozygosity~", "~ShortLossOfHeterozygosity~", "<%sInbreedingCoefficient,11>", "Ignore",
          nullptr);
    t.Anc(79, "Maximum ~LossOfHeterozygosity~", "Max. ~ShortLossOfHeterozygosity~", "<%sInbreedingCoefficient,13>",
          "Ignore", nullptr);
    t.Anc(26, "~Computed~ ~Phenotype~", "~Phenotype~", "<%sPhenotype>", "Ignore", nullptr, SEP);
    t.Anc(27, "~Computed~ ~Phenotype~ & ~CarriedTraits~", "~Phenotype~ & ~CarriedTraits~",
          "<%sPhenotypeWithCarriedTraits>", "Ignore", nullptr);
    t.Anc(28, "~Computed~ ~CarriedTraits~", "~CarriedTraits~", "<%sCarriedTraits>", "Ignore", nullptr);

    // True passes the field number arrays on, which the other catalogues leave out.
    AddUserGroups(t, "Animal", {12, 13, 14, 234, 235}, true);
    return t.m_rows;
}

// Tokens name the subject's own fields and therefore have no %s. Option numbers belong to one
// catalogue: 5 is the sex here and the cage for ancestors, so a number cannot be carried over from
// one table to another.
std::vector<CStyleRow> AnimalRows()
{
    CRows t(catAnimal);
    t.Group("General");
    t.Switch(31, "Include Field Labels", kLabelsHelp);
    t.Switch(206, "Include '~Pedigree~ ~Of~' Before Name", "!Causes the words '~Pedigree~ ~Of~' to precede the name.");
    t.Switch(224, "Use ~FullAnimalTitle~ In Name", kFullTitleHelp);
    t.Switch(223, "Additional ~AnimalTitles~ After Name", kAdditionalTitlesHelp);
    t.Switch(222, "Strip ~Licence~ Prefix", kStripPrefixHelp);
    t.Switch(83, "Exclude Tag Symbols In Name", kExcludeTagsHelp, NOT12);
    // The explicit text replaces the phrase Opt would compose from the name, which is also done
    // for the status in the next row.
    t.Opt(5, "~Sex~", nullptr, "<Sex>", SEP, "the ~animal~'s sex");
    t.Opt(27, "~Status~", nullptr, "<Status>", 0, "the status (~entire~/~neuter~) of the ~animal~");
    t.Opt(73, "~PetName~", nullptr, "<PetName>");
    t.Opt(25, "~AdditionalTitles~", nullptr, "[j<AdditionalTitles>]");
    t.Opt(0, "~FullBreed~", "~Breed~", "<Type>", SEP);
    t.Opt(2, "~BreedGroup~", nullptr, "<Breed>");
    t.Opt(1, "~ShortBreed~", "~Breed~", "<AbbrevType>");
    t.Opt(21, "~FullBreedWithoutBreedGroup~", "~Breed~", "<Variety>");
    t.Opt(64, "~Variety~", nullptr, "[s<Var>,Standard,,<Var>]");
    t.Opt(39, "~CoatColour~", nullptr, "<CoatColour>", SEP);
    t.Opt(38, "~CoatPattern~", nullptr, "<CoatPattern>");
    t.Opt(40, "~EyeColour~", nullptr, "<EyeColour>");
    t.Opt(41, "~TailType~", nullptr, "<TailType>");
    t.Opt(4, "~EarType~", nullptr, "<EarType>");
    t.Opt(3, "~FurType~", nullptr, "<FurType>");
    t.Opt(65, "~Points~", nullptr, "<Points>", SEP);
    t.Opt(66, "~Wins~", nullptr, "<Wins>");
    t.Opt(67, "~Legs~", nullptr, "<Legs>");
    t.Opt(68, "GC#", nullptr, "<GCNumber>");
    t.Opt(42, "~Notes~", nullptr, "<Notes>", SEP);
    t.Opt(70, "#~Offspring~", nullptr, "<OffspringCount>", SEP);
    t.Opt(71, "#~Matings~", nullptr, "<MatingCount>");
    t.Opt(6, "~DateOfBirth~", "~DOB~", "<DateOfBirth>", SEP);
    t.Opt(7, "~ShortRegistrationNo~", nullptr, "<RegNo>", SEP);
    // The body is added in brackets only when there is one; the single % marks its place.
    t.Opt(9, "~ShortRegistrationNo~ & ~Body~", "~ShortRegistrationNo~", "<RegNo>[e, (%),[m<RegBody>]]");
    t.Opt(8, "~ShortRegistrationNo~ (~ShortAlternative~)", nullptr, "<RegNoAlt>", SEP);
    t.Opt(10, "~ShortRegistrationNo~ & ~Body~ (~ShortAlternative~)", "~ShortRegistrationNo~ (~ShortAlternative~)",
          "<RegNoAlt>[e, (%),[m<RegBodyAlt>]]");
    t.Opt(24, "~Tattoo~", nullptr, "<Tattoo>", SEP);
    t.Opt(26, "~BrandMark~", nullptr, "<BrandMark>");
    t.Opt(69, "~Cage~", nullptr, "<Cage>", SEP);
    t.Opt(78, "Tag Symbols", "Tags", "<Tags,0>", SEP | FIRST | NOT12);
    t.Opt(79, "Tag Symbols + Names List", "Tags", "<Tags,1>", NOT12);
    t.Opt(80, "Tag Symbols + Names Multiline List", "Tags", "<Tags,2>", NOT12);
    t.Opt(81, "Tag Names List", "Tags", "<Tags,3>", NOT12);
    t.Opt(82, "Tag Names Multiline List", "Tags", "<Tags,4>", LAST | NOT12);

    t.Group("Breeder");
    // The numbers do not run in sequence, so read them by position: 14 is the name, 15 adds the
    // phone, 212 the address, 213 the net details, and 16 is address and phone together.
    t.Family({14, 15, 212, 213, 16, 214, 215, 216}, "~Breeder~", "Breeder");
    t.Family({144, 145, 146, 147, 148, 149, 150, 151}, "~Breeder~ #2", "AdditionalBreeder2");
    t.Family({168, 169, 170, 171, 172, 173, 174, 175}, "~Breeder~ #3", "AdditionalBreeder3");
    t.Opt(227, "~All~ ~Breeders~", "~BreederOrBreeders~", "<AllBreeders>", SEP);
    t.Opt(225, "~AdditionalBreeders~", nullptr, "<AdditionalBreeders>");

    t.Group("Owner");
    // The arrangement changes the list alone. The bits are still given by variant: 17, 207, 208,
    // 18 is the order in which the first four appear.
    t.Family({17, 18, 207, 208, 19, 209, 210, 211}, "~Owner~", "Owner", nullptr, kOwnerListOrder);
    t.Family({152, 153, 154, 155, 156, 157, 158, 159}, "~Owner~ #2", "AdditionalOwner2");
    t.Family({176, 177, 178, 179, 180, 181, 182, 183}, "~Owner~ #3", "AdditionalOwner3");
    t.Opt(228, "~All~ ~Owners~", "~OwnerOrOwners~", "<AllOwners>", SEP);
    t.Opt(226, "~AdditionalOwners~", nullptr, "<AdditionalOwners>");

    t.Group("Br/Own");
    t.FamilyPair({230, 231, 217, 218, 232, 219, 220, 221}, "~Breeder~/~Owner~", "~Breeder~", "~Owner~", "Breeder",
                 "Owner");
    t.FamilyPair({160, 161, 162, 163, 164, 165, 166, 167}, "~Breeder~/~Owner~ #2", "~Breeder~ #2", "~Owner~ #2",
                 "AdditionalBreeder2", "AdditionalOwner2");
    t.FamilyPair({184, 185, 186, 187, 188, 189, 190, 191}, "~Breeder~/~Owner~ #3", "~Breeder~ #3", "~Owner~ #3",
                 "AdditionalBreeder3", "AdditionalOwner3");
    // Filled in by hand because a list of contacts has no eight variants. The whole lists serve as
    // identities, so t1 repeats the markup and t4 repeats t3. The reference must not be used after
    // the next Group call, which pushes a row.
    CStyleRow& all = t.Opt(229, "~All~ ~Breeders~/~Owners~", "~BreederOrBreeders~", "<AllBreeders>", SEP);
    all.t1 = "<AllBreeders>";
    all.t2 = "~OwnerOrOwners~";
    all.t3 = "<AllOwners>";
    all.t4 = "<AllOwners>";

    t.Group("Health/Genetics");
    t.Opt(37, "~Weight~", nullptr, "<Weight>", SEP);
    t.Opt(22, "~DateOfDeath~", nullptr, "<DateOfDeath>", SEP);
    t.Opt(23, "~CauseOfDeath~", nullptr, "<CauseOfDeath>");
    t.Opt(20, "~InbreedingCoefficient~", "~ShortInbreedingCoefficient~", "<InbreedingCoefficient>", SEP);
    t.Opt(75, "~RateOfInbreeding~", "~ShortRateOfInbreeding~", "<InbreedingCoefficient,10>");
    t.Opt(76, "~LossOfHeterozygosity~", "~ShortLossOfHeterozygosity~", "<InbreedingCoefficient,11>");
    t.Opt(77, "Maximum ~LossOfHeterozygosity~", "Max. ~ShortLossOfHeterozygosity~", "<InbreedingCoefficient,13>");
    t.Opt(74, "~Breed~ ~Genotype~", nullptr, "<BreedGenotype>", SEP);
    t.Opt(29, "~CoatPattern~ ~Genotype~", nullptr, "<CoatPatternGenotype>");
    t.Opt(30, "~CoatColour~ ~Genotype~", nullptr, "<CoatColourGenotype>");
    t.Opt(32, "~EyeColour~ ~Genotype~", nullptr, "<EyeColourGenotype>");
    t.Opt(72, "~Disease~ ~Genotype~", nullptr, "<DiseaseGenotype>");
    t.Opt(28, "~Other~ ~Genotype~", nullptr, "<Genotype>");
    t.Opt(33, "~AllGenotypes~", nullptr, "<AllGenotypes>");
    t.Opt(34, "~Computed~ ~Phenotype~", "~Phenotype~", "<Phenotype>", SEP);
    t.Opt(35, "~Computed~ ~Phenotype~ & ~CarriedTraits~", "~Phenotype~ & ~CarriedTraits~",
          "<PhenotypeWithCarriedTraits>");
    t.Opt(36, "~Computed~ ~CarriedTraits~", "~CarriedTraits~", "<CarriedTraits>");

    AddUserGroups(t, "Animal", {11, 12, 13, 234, 235}, false);
    return t.m_rows;
}

// The parents' options of the mating and trial-mating catalogues that both share.
void AddParentFields(CRows& t, bool trial)
{
    // The two mating catalogues offer the same fields under different numbers: the status is 25
    // for a mating and 32 for a trial mating. Where a plain number stands below instead of a
    // choice, both catalogues use that number.
    const int status = trial ? 32 : 25, petName = trial ? 73 : 72, addTitles = trial ? 29 : 23;
    t.Opt(status, "~Status~", nullptr, "<%sStatus>", SEP, "the status (~entire~/~neuter~) of the parents");
    t.Opt(petName, "~PetName~", nullptr, "<%sPetName>");
    t.Opt(addTitles, "~AdditionalTitles~", nullptr, "[j<%sAdditionalTitles>]");
    // A trial mating shows the short label "Group"; for a mating the null makes the label the same
    // as the name.
    t.Opt(2, "~BreedGroup~", trial ? "Group" : nullptr, "<%sBreed>", SEP);
    t.Opt(0, "~FullBreed~", "~Breed~", "<%sType>");
    t.Opt(trial ? 21 : 15, "~FullBreedWithoutBreedGroup~", "~Breed~", "<%sVariety>");
    t.Opt(1, "~ShortBreed~", "~Breed~", "<%sAbbrevType>");
    t.Opt(trial ? 65 : 64, "~Variety~", nullptr, "[s<%sVar>,Standard,,<%sVar>]");
    t.Opt(trial ? 43 : 37, "~CoatColour~", nullptr, "<%sCoatColour>", SEP);
    t.Opt(trial ? 42 : 36, "~CoatPattern~", nullptr, "<%sCoatPattern>");
    t.Opt(trial ? 44 : 38, "~EyeColour~", nullptr, "<%sEyeColour>");
    t.Opt(trial ? 45 : 39, "~TailType~", nullptr, "<%sTailType>");
    t.Opt(4, "~EarType~", nullptr, "<%sEarType>");
    t.Opt(3, "~FurType~", nullptr, "<%sFurType>");
    t.Opt(trial ? 66 : 65, "~Points~", nullptr, "<%sPoints>", SEP);
    t.Opt(trial ? 67 : 66, "~Wins~", nullptr, "<%sWins>");
    t.Opt(trial ? 68 : 67, "~Legs~", nullptr, "<%sLegs>");
    t.Opt(trial ? 69 : 68, "GC#", nullptr, "<%sGCNumber>");
    // Offered for trial matings only. Number 64 is free there because the variety has 65, whereas
    // in the mating catalogue 64 is the variety.
    if (trial)
        t.Opt(64, "~Notes~", nullptr, "<%sNotes>", SEP);
    t.Opt(trial ? 70 : 69, "#~Offspring~", nullptr, "<%sOffspringCount>", SEP);
    t.Opt(trial ? 71 : 70, "#~Matings~", nullptr, "<%sMatingCount>");
    t.Opt(5, "~DateOfBirth~", "~DOB~", "<%sDateOfBirth>", SEP);
    t.Opt(6, "~ShortRegistrationNo~", nullptr, "<%sRegNo>", SEP);
    // The percent sign is doubled here, unlike in the animal catalogue, because this markup also
    // holds a %s.
    t.Opt(8, "~ShortRegistrationNo~ & ~Body~", "~ShortRegistrationNo~", "<%sRegNo>[e, (%%),[m<%sRegBody>]]");
    t.Opt(7, "~ShortRegistrationNo~ (~ShortAlternative~)", nullptr, "<%sRegNoAlt>", SEP);
    t.Opt(9, "~ShortRegistrationNo~ & ~Body~ (~ShortAlternative~)", "~ShortRegistrationNo~ (~ShortAlternative~)",
          "<%sRegNoAlt>[e, (%%),[m<%sRegBodyAlt>]]");
    t.Opt(trial ? 28 : 22, "~Tattoo~", nullptr, "<%sTattoo>", SEP);
    t.Opt(trial ? 30 : 24, "~BrandMark~", nullptr, "<%sBrandMark>");
}

// Adds the breeder, owner and combined groups for both parents. The second and third contacts have
// the same numbers in both catalogues; the main contact and the lists of contacts do not, which is
// why the flag is tested again and again.
void AddParentContacts(CRows& t, bool trial)
{
    t.Group("Breeder");
    if (trial)
        t.Family({14, 15, 212, 213, 16, 214, 215, 216}, "~Breeder~", "Breeder");
    else
        t.Family({209, 210, 211, 212, 213, 214, 215, 216}, "~Breeder~", "Breeder");
    t.Family({144, 145, 146, 147, 148, 149, 150, 151}, "~Breeder~ #2", "AdditionalBreeder2");
    t.Family({168, 169, 170, 171, 172, 173, 174, 175}, "~Breeder~ #3", "AdditionalBreeder3");
    // Number 226 means all breeders for a mating but additional owners for a trial mating, so the
    // two branches must not be merged.
    t.Opt(trial ? 227 : 226, "~All~ ~Breeders~", "~BreederOrBreeders~", "<%sAllBreeders>", SEP);
    if (trial)
        t.Opt(225, "~AdditionalBreeders~", nullptr, "<%sAdditionalBreeders>");

    t.Group("Owner");
    if (trial)
        t.Family({17, 18, 207, 208, 19, 209, 210, 211}, "~Owner~", "Owner", nullptr, kOwnerListOrder);
    else
        t.Family({201, 202, 203, 204, 205, 206, 207, 208}, "~Owner~", "Owner", nullptr, kOwnerListOrder);
    t.Family({152, 153, 154, 155, 156, 157, 158, 159}, "~Owner~ #2", "AdditionalOwner2");
    t.Family({176, 177, 178, 179, 180, 181, 182, 183}, "~Owner~ #3", "AdditionalOwner3");
    t.Opt(228, "~All~ ~Owners~", "~OwnerOrOwners~", "<%sAllOwners>", SEP);
    if (trial)
        t.Opt(226, "~AdditionalOwners~", nullptr, "<%sAdditionalOwners>");

    t.Group("Br/Own");
    // The title switches decide which numbers are left. A trial mating has them at 222 to 224, so
    // its pairs also use 230 to 232; a mating has them at 230 to 232, so its pairs can run from
    // 217 to 224.
    if (trial)
        t.FamilyPair({230, 231, 217, 218, 232, 219, 220, 221}, "~Breeder~/~Owner~", "~Breeder~", "~Owner~", "Breeder",
                     "Owner");
    else
        t.FamilyPair({217, 218, 219, 220, 221, 222, 223, 224}, "~Breeder~/~Owner~", "~Breeder~", "~Owner~", "Breeder",
                     "Owner");
    t.FamilyPair({160, 161, 162, 163, 164, 165, 166, 167}, "~Breeder~/~Owner~ #2", "~Breeder~ #2", "~Owner~ #2",
                 "AdditionalBreeder2", "AdditionalOwner2");
    t.FamilyPair({184, 185, 186, 187, 188, 189, 190, 191}, "~Breeder~/~Owner~ #3", "~Breeder~ #3", "~Owner~ #3",
                 "AdditionalBreeder3", "AdditionalOwner3");
    // The one pair option whose number, 229, is the same for matings, trial matings and single
    // animals.
    CStyleRow& all = t.Opt(229, "~All~ ~Breeders~/~Owners~", "~BreederOrBreeders~", "<%sAllBreeders>", SEP);
    all.t1 = "<%sAllBreeders>";
    all.t2 = "~OwnerOrOwners~";
    all.t3 = "<%sAllOwners>";
    all.t4 = "<%sAllOwners>";
}

// Mixes fields of the parents, whose markup has a %s, with coefficients that belong to the mating
// as a whole and have none.
void AddParentHealth(CRows& t, bool trial)
{
    t.Group("Health/Genetics");
    // For a trial mating this row opens the group and needs no separator. A mating lists it after
    // the cause of death, under number 14, because 20 is its date of death.
    if (trial)
        t.Opt(20, "~ShortVaccinationSummary~", nullptr, "<%sVaccinationSummary>");
    t.Opt(trial ? 41 : 35, "~Weight~", nullptr, "<%sWeight>", SEP);
    t.Opt(trial ? 26 : 20, "~DateOfDeath~", nullptr, "<%sDateOfDeath>", SEP);
    t.Opt(trial ? 27 : 21, "~CauseOfDeath~", nullptr, "<%sCauseOfDeath>");
    if (!trial)
        t.Opt(14, "~ShortVaccinationSummary~", nullptr, "<%sVaccinationSummary>", SEP);
    // The token has no %s, so the composed help text would speak of the mating; the explicit one
    // says that the value is that of the offspring.
    t.Opt(13, "~InbreedingCoefficient~", "~ShortInbreedingCoefficient~", "<InbreedingCoefficient>", SEP,
          "the inbreeding coefficient of the offspring");
    t.Opt(trial ? 75 : 117, "~RateOfInbreeding~", "~ShortRateOfInbreeding~", "<InbreedingCoefficient,10>");
    t.Opt(trial ? 76 : 118, "~LossOfHeterozygosity~", "~ShortLossOfHeterozygosity~", "<InbreedingCoefficient,11>");
    t.Opt(trial ? 77 : 119, "Maximum ~LossOfHeterozygosity~", "Max. ~ShortLossOfHeterozygosity~",
          "<InbreedingCoefficient,13>");
    t.Opt(trial ? 25 : 19, "~RelationshipCoefficient~", "~ShortRelationshipCoefficient~", "<RelationshipCoefficient>");
    t.Opt(trial ? 74 : 116, "~Breed~ ~Genotype~", nullptr, "<%sBreedGenotype>", SEP);
    t.Opt(trial ? 34 : 27, "~CoatPattern~ ~Genotype~", nullptr, "<%sCoatPatternGenotype>");
    t.Opt(trial ? 35 : 28, "~CoatColour~ ~Genotype~", nullptr, "<%sCoatColourGenotype>");
    t.Opt(trial ? 36 : 29, "~EyeColour~ ~Genotype~", nullptr, "<%sEyeColourGenotype>");
    t.Opt(trial ? 72 : 71, "~Disease~ ~Genotype~", nullptr, "<%sDiseaseGenotype>");
    t.Opt(trial ? 33 : 26, "~Other~ ~Genotype~", nullptr, "<%sGenotype>");
    t.Opt(trial ? 37 : 30, "~AllGenotypes~", nullptr, "<%sAllGenotypes>");
    t.Opt(trial ? 38 : 32, "~Computed~ ~Phenotype~", "~Phenotype~", "<%sPhenotype>", SEP);
    t.Opt(trial ? 39 : 33, "~Computed~ ~Phenotype~ & ~CarriedTraits~", "~Phenotype~ & ~CarriedTraits~",
          "<%sPhenotypeWithCarriedTraits>");
    t.Opt(trial ? 40 : 34, "~Computed~ ~CarriedTraits~", "~CarriedTraits~", "<%sCarriedTraits>");
}

// Takes three consecutive numbers from first on: 16 to 18 for a mating, 22 to 24 for a trial
// mating. The numbers right after them, 19 and 25, already belong to the relationship coefficient.
void AddPredictions(CRows& t, int first)
{
    t.Opt(first, "~Expected~ ~Litter~ ~Genotypes~", "~Expected~ ~Genotypes~", "<ExpectedOffspring,1,3>", SEP);
    t.Opt(first + 1, "~Expected~ ~Litter~ ~Phenotypes~", "~Expected~ ~Phenotypes~", "<ExpectedOffspring,2,2>");
    t.Opt(first + 2, "~Expected~ ~Litter~ ~Phenotypes~ & ~CarriedTraits~", "~Expected~ ~Phenotypes~ & ~CarriedTraits~",
          "<ExpectedOffspring,3,2>");
}

// Starts with the fields of the mating itself, then the litter, and ends with the parents' fields
// and the user fields. The switches for the parents' names stand under the parents' heading, not
// at the top as in the other catalogues.
std::vector<CStyleRow> MatingRows()
{
    CRows t(catMating);
    t.Group("~Mating~");
    // Heading and separator both come before this option, so both flags are folded into it.
    t.Switch(31, "Include Field Labels", kLabelsHelp, SEP);
    t.Switch(200, "Include '~LitterPedigree~ ~Of~' Before Names",
             "!Causes the words '~LitterPedigree~ ~Of~' to precede the names of the parents.");
    t.Opt(92, "~StartDate~", nullptr, "<StartDate>", SEP);
    t.Opt(93, "~EndDate~", nullptr, "<EndDate>");
    t.Opt(94, "~GestationPeriod~", nullptr, "<MotherGestationPeriodDescription>");
    t.Opt(95, "~DueDate~", nullptr, "<ExpectedDateOfBirth>");
    t.Opt(96, "~Actual~ ~DateOfBirth~", "~Actual~ ~DOB~", "<DateOfBirth>");
    t.Opt(98, "~NestingPeriod~", nullptr, "<ReadyWhenPeriod>");
    t.Opt(99, "~ReadyBy~ ~Date~", nullptr, "<ReadyWhenDate>");
    t.Opt(101, "~Tag~", nullptr, "<Tag>", SEP);
    t.Opt(102, "~Fee~", nullptr, "<Fee>");
    t.Opt(103, "~Costs~", nullptr, "<Costs>");
    t.Opt(104, "~ReasonForCosts~", nullptr, "<ReasonForCosts>");
    t.Opt(105, "~Total~", nullptr, "<TotalCharge>");
    t.Opt(107, "#~NumberLive~", nullptr, "<NumberLive>", SEP);
    t.Opt(108, "#~NumberStillborn~", nullptr, "<NumberStillborn>");
    t.Opt(109, "#~NumberDiedInNesting~", nullptr, "<NumberDiedInNesting>");
    t.Opt(110, "#~SurvivingMales~", nullptr, "<SurvivingMales>");
    t.Opt(111, "#~SurvivingFemales~", nullptr, "<SurvivingFemales>");
    t.Opt(115, "~Diet~", nullptr, "<Diet>", SEP);
    AddPredictions(t, 16);

    t.Group("~Litter~ Mates");
    // Mates 1 to 15 get the options 77 to 91, directly below the start date at 92, so the loop
    // cannot be made longer. A separator precedes mates 1, 6 and 11, which splits the list into
    // groups of five.
    for (int k = 1; k <= 15; ++k) {
        CString name, markup;
        name.Format("~Child~ %d", k);
        markup.Format("<LitterMate%dShortTitledName>", k);
        t.Opt(76 + k, name, nullptr, markup, k % 5 == 1 ? SEP : 0);
    }
    // The same pattern for the registration fields, with the options 128 to 142; the contact
    // families begin at 144.
    for (int k = 1; k <= 15; ++k) {
        CString name, markup;
        name.Format("~Child~ ~For~ ~Registration~ %d", k);
        markup.Format("<RegLitterMate%dShortTitledName>", k);
        t.Opt(127 + k, name, nullptr, markup, k % 5 == 1 ? SEP : 0);
    }

    t.Group("Parents");
    t.Switch(232, "Use ~FullAnimalTitles~ In Names", kFullTitleHelp, SEP);
    t.Switch(231, "Additional ~AnimalTitles~ After Names", kAdditionalTitlesHelp);
    t.Switch(230, "Strip ~Licence~ Prefix", kStripPrefixHelp);
    AddParentFields(t, false);
    AddParentContacts(t, false);
    AddParentHealth(t, false);
    // The kind is part of the term that names each field, so matings have user field names of
    // their own, apart from those of animals.
    AddUserGroups(t, "Mating", {10, 11, 12, 234, 235}, false);
    return t.m_rows;
}

// Shares the parents' rows with the mating catalogue but passes true to pick its own numbers. The
// switches at the top have the numbers of the animal catalogue: 206 and 222 to 224.
std::vector<CStyleRow> TrialMatingRows()
{
    CRows t(catTrialMating);
    t.Group("General");
    t.Switch(31, "Include Field Labels", kLabelsHelp);
    t.Switch(206, "Include '~TrialMatingPedigree~ ~Of~' Before Names",
             "!Causes the words '~TrialMatingPedigree~ ~Of~' to precede the names of the parents.");
    t.Switch(224, "Use ~FullAnimalTitles~ In Names", kFullTitleHelp);
    t.Switch(223, "Additional ~AnimalTitles~ After Names", kAdditionalTitlesHelp);
    t.Switch(222, "Strip ~Licence~ Prefix", kStripPrefixHelp);
    // No heading is added first, so the parents' fields continue the "General" group, set off by
    // the separator of the status row.
    AddParentFields(t, true);
    t.Group("Predictions");
    AddPredictions(t, 22);
    AddParentContacts(t, true);
    AddParentHealth(t, true);
    AddUserGroups(t, "TrialMating", {10, 11, 12, 234, 235}, false);
    return t.m_rows;
}

}  // namespace

// Builds the rows anew on each call, headings and separators included and terms unexpanded. An
// unknown number gives an empty list.
std::vector<CStyleRow> GetStyleCatalogueRows(int nCatalogue)
{
    switch (nCatalogue) {
    case catAncestor:
        return AncestorRows();
    case catAnimal:
        return AnimalRows();
    case catMating:
        return MatingRows();
    case catTrialMating:
        return TrialMatingRows();
    default:
        return {};
    }
}

// Clears the catalogue first, so it can be called again with other terms, and an unknown number
// leaves it empty. Rows are taken in table order and each one with a bit of 0 or more becomes one
// option.
void BuildStyleCatalogue(CStyleConfigInfo& info, int nCatalogue, const CMapStringToString& terms)
{
    info.Clear();
    const std::vector<CStyleRow> rows = GetStyleCatalogueRows(nCatalogue);
    const bool ancestor = nCatalogue == catAncestor;
    size_t previous = 0;  // the first row after the previous option
    for (size_t i = 0; i < rows.size(); ++i) {
        const CStyleRow& row = rows[i];
        if (row.bit < 0)
            continue;
        // Headings and separators before the option fold into it.
        UINT flags = row.flags;
        CString heading, separator;
        // Walks back from the option to the previous one. For the breeder group the separator is
        // met first and then the heading, so the option ends up with both flags, its own set flag
        // and the heading "Breeder". Names of several headings in a row would be joined with the
        // nearest first.
        for (size_t k = i; k > previous; --k) {
            const CStyleRow& before = rows[k - 1];
            flags |= before.flags;
            if ((before.flags & STYLEOPT_GROUP) && !before.name.IsEmpty())
                heading += before.name;
            // The separators Opt makes have no name, so with these tables the text stays empty and
            // the flag alone tells that there is a separator.
            if ((before.flags & STYLEOPT_SEPARATOR) && !before.name.IsEmpty())
                separator += before.name;
        }
        previous = i + 1;
        const CString name = ExpandTerms(row.name, &terms);
        const CString label = ExpandTerms(row.label, &terms);
        // For ancestors t2 holds field names, which must stay as they are; in the other catalogues
        // it is the second label and is expanded like the first.
        CString fields = row.t2;
        CString descriptionLabel = label;
        CString markup = row.markup;
        if (!ancestor) {
            fields = ExpandTerms(row.t2, &terms);  // the second label
            // The help text names both parts: the labels "Breeder" and "Owner" give
            // "Breeder/Owner". The label handed to AddOption remains the first one.
            if (!fields.IsEmpty())
                descriptionLabel += "/" + fields;
            // Two-part options show no formatting hint.
            if (!row.t4.IsEmpty())
                markup.Empty();
        }
        // Terms are expanded after the text is put together, because the description from the row
        // still contains them, for example "~animal~".
        const CString description =
            ExpandTerms(BuildStyleOptionDescription(row.description, descriptionLabel, markup), &terms);
        // The markup and t1, t3 and t4 are passed as the table has them, with their terms and %s
        // still in place. It is row.markup that is stored, not the local copy that was emptied for
        // two-part options.
        info.AddOption(name, ExpandTerms(heading, &terms), ExpandTerms(separator, &terms), StyleOptionMasks(row.bit),
                       flags, label, row.markup, row.t1, fields, row.t3, row.t4, description);
    }
}
