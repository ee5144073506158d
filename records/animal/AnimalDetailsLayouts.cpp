/*
 * Builds the animal's details layouts as plain item lists, to be turned into markup by a separate
 * builder. Body supplies the items of layouts 0 to 5; MakeLayouts puts a header before each and
 * strings all six together again for layout 6, so a field added in Body shows up in both places.
 * Layouts 7 and 8 hold a header and one section, while 9 to 13 stay without items and get their
 * whole text from GetAnimalPictureDetailsText. The list is made on first request and kept; the
 * hook holds the builder and has to be set before the builder is called.
 */
#include "records/animal/AnimalDetailsLayouts.h"

#include "registers/EntDetailsFormCreationHelper.h"

namespace {
SAnimalDetailsItem Item(EAnimalDetailsItem kind, const char* key = "", const char* label = "")
{
    return {kind, key, label, 0};
}
SAnimalDetailsItem Field(const char* key, const char* label = "")
{
    return Item(adi_field, key, label);
}
void Fields(std::vector<SAnimalDetailsItem>& items, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        items.push_back(Field(key));
}

// The body of layout 0-5 (what follows its header and the blank after it).
std::vector<SAnimalDetailsItem> Body(int n)
{
    std::vector<SAnimalDetailsItem> b;
    const SAnimalDetailsItem blank = Item(adi_blank);
    switch (n) {
    case 0:
        b.push_back(Field("ShortTitle"));
        b.push_back(Item(adi_field_as_text, "TitleHighlightStyle"));
        b.push_back(Item(adi_multiline, "AdditionalTitles"));
        Fields(b, {"PetName", "IsActive"});
        b.push_back(blank);
        Fields(b, {"Sex", "Status", "Weight", "Cage", "BrandMark", "Tattoo"});
        b.push_back(blank);
        // The registration lines carry their short labels.
        b.push_back(Field("RegNo", "~ShortRegistrationNo~"));
        b.push_back(Field("RegBody", "~ShortRegistrationBody~"));
        b.push_back(Field("RegDate", "~ShortRegistrationDate~"));
        b.push_back(Field("RegCountry", "~ShortRegistrationCountry~"));
        b.push_back(Field("RegNoAlt", "~ShortRegistrationNo~ (~ShortAlternative~)"));
        b.push_back(Field("RegBodyAlt", "~ShortRegistrationBody~ (~ShortAlternative~)"));
        b.push_back(Field("RegDateAlt", "~ShortRegistrationDate~ (~ShortAlternative~)"));
        b.push_back(Field("RegCountryAlt", "~ShortRegistrationCountry~ (~ShortAlternative~)"));
        Fields(b, {"IncludeInRegDocs", "IsForBreeding", "AlternateName"});
        b.push_back(blank);
        b.push_back(Item(adi_titled_link, "Father"));
        b.push_back(Item(adi_titled_link, "Mother"));
        b.push_back(blank);
        b.push_back(Item(adi_contact, "Breeder"));
        b.push_back(blank);
        b.push_back(Item(adi_contact, "Owner"));
        b.push_back(blank);
        Fields(b, {"ShowMissingAncestorsAs", "Legs", "GCNumber"});
        b.push_back(Item(adi_multiline, "Wins"));
        Fields(b, {"Points", "DateOfBirth"});
        // The number goes into the key and the label: 2 gives "PictureFileName2" and "~Picture~
        // #2". It is stored in the item as well, so a reader need not parse it out of the key.
        for (int p = 1; p <= 4; ++p) {
            CString key, label;
            key.Format("PictureFileName%d", p);
            label.Format("~Picture~ #%d", p);
            b.push_back({adi_picture, key, label, p});
        }
        break;
    case 1:
        Fields(b, {"Type", "AbbrevType", "Breed", "Var", "IsNonStandard"});
        b.push_back(blank);
        Fields(b, {"FurType", "CoatPattern", "CoatColour", "EyeColour", "EarType", "TailType"});
        b.push_back(blank);
        b.push_back(Field("GestationPeriod"));
        b.push_back(blank);
        b.push_back(Field("Temperament"));
        b.push_back(Item(adi_section, "Faults"));
        break;
    case 2:
        Fields(b, {"BreedGenotype", "CoatPatternGenotype", "CoatColourGenotype", "EyeColourGenotype", "Genotype",
                   "DiseaseGenotype"});
        b.push_back(blank);
        for (const char* name : {"AssumedGenotype", "Phenotype", "CarriedTraits"})
            b.push_back(Item(adi_attribute, name));
        b.push_back(blank);
        b.push_back(Item(adi_attribute, "InbreedingCoefficient"));
        b.push_back(Field("InbreedingLock"));
        break;
    case 3:
        Fields(b, {"VaccinationSummary", "BloodType", "CauseOfDeath", "DateOfDeath"});
        b.push_back(blank);
        b.push_back(Item(adi_contact, "UsualVet"));
        b.push_back(Item(adi_section, "HealthNotes"));
        break;
    case 4:
        b.push_back(Field("ImportFromCountry", "~ImportedFrom~ ~Country~"));
        Fields(b, {"BoughtOnDate", "PurchasePrice"});
        b.push_back(Item(adi_contact, "BoughtFrom"));
        b.push_back(blank);
        b.push_back(Field("ExportToCountry", "~ExportedTo~ ~Country~"));
        Fields(b, {"SoldOnDate", "SalePrice"});
        b.push_back(Item(adi_contact, "SoldTo"));
        break;
    case 5:
        b.push_back(Item(adi_standard));
        b.push_back(blank);
        for (const char* name :
             {"OffspringCount", "MatingCount", "TrialMatingCount", "ShowRecordCount", "VetRecordCount",
              "VaccinationRecordCount", "AccountingRecordCount", "AppointmentRecordCount"})
            b.push_back(Item(adi_attribute, name));
        break;
    default:
        break;
    }
    return b;
}

std::vector<SAnimalDetailsLayout> MakeLayouts()
{
    // Indexed by layout number, so the order is fixed: 0 is "General", 6 "All Details", 13 "All
    // Pictures". GetAnimalPictureDetailsText relies on 9 to 13 being the picture layouts.
    static const char* const kNames[ANIMAL_DETAILS_LAYOUTS] = {
        "General",     "Breed",       "Mendelian Genetics",  "Health",     "Transfer",   "Admin",
        "All Details", "Notes",       "User Defined Fields", "Picture #1", "Picture #2", "Picture #3",
        "Picture #4",  "All Pictures"};
    std::vector<SAnimalDetailsLayout> layouts;
    for (int n = 0; n < ANIMAL_DETAILS_LAYOUTS; ++n) {
        SAnimalDetailsLayout layout{n, kNames[n], {}};
        std::vector<SAnimalDetailsItem>& items = layout.m_items;
        if (n <= 5) {
            items.push_back(Item(adi_header));
            items.push_back(Item(adi_blank));
            const auto body = Body(n);
            items.insert(items.end(), body.begin(), body.end());
        } else if (n == 6) {
            items.push_back(Item(adi_header));
            items.push_back(Item(adi_blank));
            // A blank goes only between bodies; the first already follows the header's blank, and
            // another would put two together.
            for (int b = 0; b <= 5; ++b) {
                if (b > 0)
                    items.push_back(Item(adi_blank));
                const auto body = Body(b);
                items.insert(items.end(), body.begin(), body.end());
            }
            // Notes and user fields are not part of any body, so the full layout adds them itself,
            // once, at the end.
            items.push_back(Item(adi_notes));
            items.push_back(Item(adi_user_fields));
        } else if (n == 7) {
            items.push_back(Item(adi_header));
            items.push_back(Item(adi_notes));
        } else if (n == 8) {
            items.push_back(Item(adi_header));
            items.push_back(Item(adi_user_fields));
        }
        layouts.push_back(std::move(layout));
    }
    return layouts;
}
}  // namespace

const std::vector<SAnimalDetailsLayout>& GetAnimalDetailsLayouts()
{
    // Built once; the returned reference stays valid until the program shuts down, and later calls
    // see the same vector.
    static const std::vector<SAnimalDetailsLayout> layouts = MakeLayouts();
    return layouts;
}

CString GetAnimalPictureDetailsText(int nLayout)
{
    // Layout 13 calls this function for 9 to 12 and joins the texts; the break is left out after
    // 12 so that none trails at the end.
    if (nLayout == 13) {
        CString all;
        for (int n = 9; n <= 12; ++n) {
            all += GetAnimalPictureDetailsText(n);
            if (n < 12)
                all += "\r\n";
        }
        return all;
    }
    if (nLayout < 9 || nLayout > 12)
        return CString();
    // Layouts 9 to 12 map to pictures 1 to 4, so 11 gives 3.
    const int p = nLayout - 8;
    // The picture is drawn from its path; under it the file's name is shown.
    CString text;
    // The doubled percent sign comes out of Format as one, so the markup reads {p%|||nw}. The
    // arguments are the number for the label, the file name text, and the number again for the
    // field.
    text.Format("[e[m~Picture~ #%d ~notgiven~],{p%%|||nw}\r\n(%s),[u[m<PictureFileName%d>]]]", p,
                GetAnimalPictureLineText(p).GetString(), p);
    return text;
}

CString GetAnimalPictureLineValue(int nPicture)
{
    CString text;
    text.Format("[u[m<PictureFileName%d>]]", nPicture);
    return text;
}

CString GetAnimalPictureLineText(int nPicture)
{
    CString text;
    text.Format("[u[m<PictureFileName%d,filename>]]", nPicture);
    return text;
}

CString GetAnimalPictureLineFormat(int nPicture)
{
    // The picture starts under its file's name, in the value column the line's margin keeps.
    return GetAnimalPictureLineText(nPicture) + "\r\n{p%||3in|nw}";
}

AnimalDetailsSpecBuilder& AnimalDetailsSpecHook()
{
    // A function's own static is ready whenever the function is called, so installing the builder
    // does not depend on the order in which globals are initialised. The reference lets the
    // installer assign through it; until then callers get null and must test for it.
    static AnimalDetailsSpecBuilder builder = nullptr;
    return builder;
}

void AddPairParentsDetails(CEntDetailsFormCreationHelper& helper)
{
    for (const char* parent : {"Father", "Mother"}) {
        // For "Father" the label starts with "~OfTheFather~ " and the key with "Father", which
        // gives "~OfTheFather~ ~DateOfBirth~" and "FatherDateOfBirth". Each word in the loop
        // therefore has to fit both a term and a field key.
        const CString of = CString("~OfThe") + parent + "~ ";
        const CString prefix(parent);
        helper.AddBlankLine();
        helper.AddField(of + "~DateOfBirth~", prefix + "DateOfBirth");
        helper.AddField(of + "~FullBreed~", prefix + "Type");
        helper.AddField(of + "~ShortRegistrationNo~", prefix + "RegNo");
        helper.AddContactBlock(of + "~Owner~", prefix + "Owner");
    }
}
