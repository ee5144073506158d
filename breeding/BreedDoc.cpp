// The breed database: its linked fields, standard set, sample texts and program-wide instance.
#include "breeding/BreedDoc.h"

#include "resources/lookup/ids/LookupDialogs.h"

#include "foundation/DateYMD.h"
#include "foundation/MsgBox.h"
#include "foundation/Terms.h"

#include "breeding/BreedEnt.h"
#include "breeding/LookupDatabase.h"
#include "breeding/LookupStandardSet.h"

namespace {
// A row holds a field, its flag bits and the dialog control that shows it. The row with field 0
// ends the table: GetFlaggedFields walks until it meets that row, so new rows go above it. The
// order of the genotype rows is the order in which that method returns them.
const LinkedFieldDef s_linkedFields[] = {
    {a_str_breeddb_full, 0xE, IDC_BREED_FULL},
    {a_str_breeddb_short, 0xE, IDC_BREED_SHORT},
    {a_str_breeddb_gestation, 0x8, IDC_BREED_GESTATION},
    {a_str_breeddb_var, 0x9, IDC_BREED_VARIETY},
    {a_str_breeddb_group, 0x9, IDC_BREED_GROUP},
    {a_str_breeddb_furtype, 0x9, IDC_BREED_FURTYPE},
    {a_str_breeddb_coatpattern, 0x9, IDC_BREED_COATPATTERN},
    {a_str_breeddb_coatcolour, 0x9, IDC_BREED_COATCOLOUR},
    {a_str_breeddb_eyecolour, 0x9, IDC_BREED_EYECOLOUR},
    {a_str_breeddb_eartype, 0x9, IDC_BREED_EARTYPE},
    {a_str_breeddb_tailtype, 0x9, IDC_BREED_TAILTYPE},
    {a_str_breeddb_breedgenotype, 0x10, IDC_BREED_BREEDGENOTYPE},
    {a_str_breeddb_othergenotype, 0x10, IDC_BREED_OTHERGENOTYPE},
    {a_str_breeddb_diseasegenotype, 0x10, IDC_BREED_DISEASEGENOTYPE},
    {a_str_breeddb_coatpatterngenotype, 0x10, IDC_BREED_COATPATTERNGENOTYPE},
    {a_str_breeddb_coatcolourgenotype, 0x10, IDC_BREED_COATCOLOURGENOTYPE},
    {a_str_breeddb_eyecolourgenotype, 0x10, IDC_BREED_EYECOLOURGENOTYPE},
    {0, 0, 0},
};

// Shared by the three data file edits below, which call it and then return FALSE, so a caller
// needs no message of its own.
void WarnFailedUpdate()
{
    WarningMsg(nullptr, 0, "Failed to update ~breed~ data file");
}

// ---- The sample database's texts ------------------------------------------------------------------
constexpr int kSampleAnimals = 30;
// Not used to size anything: the static_assert at the end of GetSampleDataTable checks it against
// the tables, so a new fixed pair or per-animal text needs a new total here.
constexpr int kSamplePairs = 208;

// Stand by position for breed1 to breed6 when the database yields no text for that place, so
// breed3 falls back to "Dutch".
const char* const s_sampleBreedDefaults[] = {"Agouti", "Coronet", "Dutch", "Himalayan", "Rex", "Sheltie"};

// Pairs 7 to 28 (the six breeds come first). A null text is the program's own term of the name,
// so that the sample records name the animal as the program does: the categories of their
// accounts are then those of the type lists.
const char* const s_fixedPairs[][2] = {
    {"animal", nullptr},
    {"Animal", nullptr},
    {"child", nullptr},
    {"Child", nullptr},
    {"children", nullptr},
    {"Children", nullptr},
    {"pricemultiplier", ""},
    {"myprefix", "Bramblewick"},
    {"blankprefix", ""},
    {"DomesticBreeder3Prefix", "Larkspur"},
    {"faults1", "Lop sided ears"},
    {"faults2", "Some white spotting"},
    {"faults3", "Lop sided ears - some white spotting"},
    {"faults4", "Long nose"},
    {"faults5", "Big ears"},
    {"whatfor1", "Bacterial Podermatitis"},
    {"vacctype1", "FootJab"},
    {"whatfor2", "Ringworm"},
    {"vacctype2", "Ivermectin"},
    {"whatfor3", "Scurvy"},
    {"vacctype3", "Scurvojab"},
    {"animal11picture", "SamplePictures\\Radu.tgf"},
};

// The sample animals' own names, after the breeder prefix.
const char* const s_sampleNames[kSampleAnimals] = {
    "Acorn",   "Bracken", "Clover",   "Damson", "Elder",  "Fennel",  "Garnet", "Hazel",     "Ivy",     "Juniper",
    "Kestrel", "Linden",  "Marigold", "Nutmeg", "Oberon", "Pippin",  "Quince", "Rowan",     "Saffron", "Thistle",
    "Umber",   "Violet",  "Willow",   "Yarrow", "Zinnia", "Bramble", "Cobnut", "Dandelion", "Ember",   "Foxglove"};

// Which of the six sample breeds each sample animal has.
const int s_sampleBreeds[kSampleAnimals] = {2, 1, 1, 1, 1, 4, 4, 1, 1, 3, 1, 2, 2, 3, 5,
                                            5, 4, 2, 2, 2, 3, 5, 4, 4, 4, 4, 2, 2, 2, 2};

// The dates of birth: each destination is born 400 + i days before its source (pair i).
const int s_dateSteps[kSampleAnimals][2] = {{11, 6}, {6, 5},  {5, 15}, {15, 22}, {15, 13}, {5, 23},  {23, 25}, {23, 18},
                                            {6, 30}, {30, 9}, {9, 4},  {9, 27},  {30, 12}, {12, 14}, {12, 27}, {11, 1},
                                            {1, 2},  {2, 28}, {28, 7}, {28, 10}, {2, 23},  {23, 25}, {23, 18}, {1, 30},
                                            {30, 9}, {9, 4},  {9, 27}, {30, 12}, {12, 14}, {12, 27}};
// The root of every chain in s_dateSteps. A step whose source has no date yet is skipped, so the
// table must start from this animal and name each source only after it has been a destination.
constexpr int kFirstDatedAnimal = 11;
// Read as dd/mm/yyyy, so this is 11 April 2021. If it did not parse, no other animal would get a
// date or a registration number.
constexpr const char* kFirstDate = "11/04/2021";

// Chosen by animal number modulo 6: animal 6 takes "XY" and animal 11 takes "BW".
const char* const s_regNoPrefixes[] = {"XY", "AB", "QV", "BD", "DA", "BW"};
}  // namespace

// ---- CBreedDoc -------------------------------------------------------------------------------------

const LinkedFieldDef* GetBreedLinkedFields()
{
    return s_linkedFields;
}

// The set is built on the first call and lives until the program exits. Each CBreedDoc keeps to
// this one object, whose address its constructor passes on, so the set must outlast the documents.
CLookupStandardSet& GetBreedStandardSet()
{
    static CLookupStandardSet set(
        "StandardBreeds.txt",
        "Please select from the following breeds. Your selection will determine the initial contents of the breed "
        "list within the program. NOTE: if your breed is not included, or you want to extend this list, simply "
        "select Breeds from the Configure menu once you have completed the installation process.");
    return set;
}

CBreedDoc::CBreedDoc() : CLookupDoc(&GetBreedEntConfig(), FILE_NAME, s_linkedFields, a_str_breeddb_group)
{
    AddStandardSet("Standard", &GetBreedStandardSet());
}

CBreedDoc::~CBreedDoc() = default;

// Fills the cache on the first call and returns the same array afterwards. The reference points
// into this document, so it must not be kept once the document is deleted or replaced.
const CFieldArray& CBreedDoc::GetFlaggedFields()
{
    if (m_genotypeFields.GetSize() == 0)
        for (const LinkedFieldDef* p = m_pLinkedFields; p->m_field != 0; ++p)
            if (p->m_flags & lff_genetics)
                m_genotypeFields.Add(static_cast<EField>(p->m_field));
    return m_genotypeFields;
}

// Builds two parallel arrays: keys[i] belongs to values[i], so every step must add to both. Values
// may hold other keys between tildes, such as ~breed2~ or ~myprefix~, and these are left
// unexpanded here.
void CBreedDoc::GetSampleDataTable(CStringArray& keys, CStringArray& values, CStringArray& addedNames)
{
    keys.RemoveAll();
    values.RemoveAll();
    CStringArray breeds;
    // Only keys and values are emptied above; addedNames goes to this call as the caller passed
    // it.
    GetSampleEntTexts(breeds, 6, a_str_breeddb_full, addedNames);

    // 1. The six breeds, then the fixed pairs.
    for (int i = 0; i < 6; ++i) {
        CString key;
        key.Format("breed%d", i + 1);
        keys.Add(key);
        // The size test comes first because fewer than six texts may come back, and indexing past
        // the end of breeds would be an error.
        values.Add(i < breeds.GetSize() && !breeds[i].IsEmpty() ? breeds[i] : CString(s_sampleBreedDefaults[i]));
    }
    for (const auto& pair : s_fixedPairs) {
        keys.Add(pair[0]);
        // A null text and an empty one differ: "Child" has null and becomes the expansion of
        // ~Child~, while "blankprefix" stays empty. The key's capitals carry over into the term.
        values.Add(pair[1] ? CString(pair[1]) : ExpandTerms(CString("~") + pair[0] + "~"));
    }

    // 2. Dates of birth, walking back from the one given date.
    CString dates[kSampleAnimals + 1];
    dates[kFirstDatedAnimal] = kFirstDate;
    // Steps run in table order and a later one overwrites an earlier date, so the last step naming
    // an animal decides. Step 0 puts animal 6 400 days before animal 11, on 07/03/2020; step 1
    // puts animal 5 401 days before that, on 31/01/2019. Animal 30 is first dated from animal 6 in
    // step 8, then again from animal 1 in step 23, and the steps after that redo its descendants.
    for (int i = 0; i < kSampleAnimals; ++i) {
        CDateYMD date;
        const CString& source = dates[s_dateSteps[i][0]];
        // An undated or unreadable source leaves the destination as it was. Animals that are never
        // a destination, such as 3 and 8, end with an empty date.
        if (source.IsEmpty() || !date.SetFromText(source, "dd/mm/yyyy") || !date.IsComplete())
            continue;
        date.AddDays(-(400 + i));
        dates[s_dateSteps[i][1]] = date.Format("dd/mm/yyyy");
    }

    // 3. Per animal: name, breed, tattoo, registration number and body, date of birth.
    for (int n = 1; n <= kSampleAnimals; ++n) {
        // Every call adds exactly one pair, so the six calls per animal, empty values included,
        // are what the total at the end counts on. For animal 8 the suffix "tattoo" gives the key
        // "animal8tattoo".
        auto add = [&](LPCTSTR suffix, const CString& value) {
            CString key;
            key.Format("animal%d%s", n, suffix);
            keys.Add(key);
            values.Add(value);
        };
        add("name", CString("~myprefix~ ") + s_sampleNames[n - 1]);
        CString breed;
        // The number must be 1 to 6 to match a breed key added above. Animal 1 has 2 and so gets
        // "~breed2~".
        breed.Format("~breed%d~", s_sampleBreeds[n - 1]);
        add("breed", breed);
        add("tattoo", n == 8 ? "6354759622" : (n == 11 ? "123456789" : ""));
        CString regNo;
        // Only a dated animal is given a number; the others keep an empty text.
        if (!dates[n].IsEmpty()) {
            // The first two animals share a registration number.
            const int c = n == 2 ? 1 : n;
            // Animal 11 gives "BW 000011"; animals 1 and 2 both give "AB 000001".
            regNo.Format("%s %06d", s_regNoPrefixes[c % 6], c);
        }
        add("regno", regNo);
        add("regbody", CString());
        add("dob", dates[n]);
    }
    // 6 breeds, 22 fixed pairs and 6 texts for each of 30 animals make 208; a table changed
    // without the total stops the build.
    static_assert(6 + std::size(s_fixedPairs) + 6 * kSampleAnimals == kSamplePairs, "208 sample pairs");
}

// ---- The program-wide instance ------------------------------------------------------------------------

CBreedDoc* GetBreedDatabase()
{
    // The pointer is borrowed: the instance stays owned by its unique_ptr. Fetch it again after
    // DeleteBreedDatabase or a successful ReplaceBreedDatabase.
    return LookupDatabaseInstance<CBreedDoc>().get();
}

void EnsureBreedDatabaseOpen()
{
    EnsureLookupDatabaseOpen<CBreedDoc>();
}

void DeleteBreedDatabase()
{
    // Leaves the owner empty, so GetBreedDatabase returns null until EnsureBreedDatabaseOpen is
    // called or a copy is put in place.
    LookupDatabaseInstance<CBreedDoc>().reset();
}

std::unique_ptr<CBreedDoc> OpenBreedDatabaseCopy()
{
    return OpenLookupDatabaseCopy<CBreedDoc>();
}

BOOL ReplaceBreedDatabase(std::unique_ptr<CBreedDoc> pCopy)
{
    // Ownership passes in with the call, so the caller's pointer is empty afterwards, even when
    // FALSE comes back.
    return ReplaceLookupDatabase(std::move(pCopy));
}

BOOL AddBreedDataFileEntry(LPCTSTR pszFullBreed, LPCTSTR pszShortBreed, int n, const LinkedFieldItem* pItems)
{
    if (AddLookupDataFileEntry<CBreedDoc>(a_str_breeddb_full, pszFullBreed, a_str_breeddb_short, pszShortBreed, n,
                                          pItems))
        return TRUE;
    WarnFailedUpdate();
    return FALSE;
}

BOOL UpdateBreedDataFileEntry(LPCTSTR pszFullBreed, int n, const LinkedFieldItem* pItems)
{
    auto pCopy = OpenBreedDatabaseCopy();
    // A null breed is looked up as an empty text. The replacement runs only if the update
    // succeeded; otherwise the edited copy is dropped on return and the open instance is
    // untouched.
    if (pCopy->UpdateEntWithTexts(a_str_breeddb_full, pszFullBreed ? pszFullBreed : "", n, pItems) &&
        ReplaceBreedDatabase(std::move(pCopy)))
        return TRUE;
    WarnFailedUpdate();
    return FALSE;
}

BOOL AddBreedDataFileListValues(int n, const LinkedFieldItem* pItems)
{
    // The user lists are changed in a copy first, so a refused item cannot leave the open instance
    // with half of the values.
    auto pCopy = OpenBreedDatabaseCopy();
    std::vector<LookupFieldText> pairs;
    // Only the field and text of an item are carried over. The text is read through its pointer,
    // so each of the n items must have one.
    for (int i = 0; i < n; ++i)
        pairs.push_back({pItems[i].m_field, *pItems[i].m_pText});
    if (pCopy->AddUserListValues(n, pairs.data()) && ReplaceBreedDatabase(std::move(pCopy)))
        return TRUE;
    WarnFailedUpdate();
    return FALSE;
}
