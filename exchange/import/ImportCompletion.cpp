// What the engine completes in a shown record from the lookup databases (registering body,
// titles), the combined import fields that split one text into several fields, and the
// address and phone helpers.
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "fields/BOOLFieldVal.h"
#include "fields/TextFieldMask.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"

#include "exchange/import/ImportEngine.h"
#include "exchange/import/ImportFields.h"
#include "exchange/import/ImportHelpers.h"

#include <algorithm>
#include <memory>

// ---- The import record's texts ---------------------------------------------------------------

int CImportEngine::FindImportValue(EField linkField, EField field) const
{
    // m_values and m_linkFields run in parallel: the link field at an index tells which linked
    // record the value at that index belongs to, FIELD_NONE meaning the main record. The first
    // match wins.
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_linkFields[i] == linkField && m_values[i]->GetField() == field)
            return static_cast<int>(i);
    return -1;
}

// An absent value, a null one and one that is not text all read as empty, so callers can test "not
// given" with IsEmpty alone.
CString CImportEngine::GetImportValueText(EField linkField, EField field) const
{
    const int i = FindImportValue(linkField, field);
    if (i < 0 || m_values[static_cast<size_t>(i)]->IsNull())
        return CString();
    const auto* pText = dynamic_cast<const CTextFieldVal*>(m_values[static_cast<size_t>(i)].get());
    return pText ? pText->m_strText : CString();
}

// An empty text is ignored, so this can fill or replace a value but never clear one. A value of
// the field that is not text is left as it is.
void CImportEngine::SetImportValueText(EField linkField, EField field, const CString& text)
{
    if (text.IsEmpty())
        return;
    const int i = FindImportValue(linkField, field);
    if (i >= 0) {
        if (auto* pText = dynamic_cast<CTextFieldVal*>(m_values[static_cast<size_t>(i)].get()))
            pText->SetText(text);
        return;
    }
    auto pValue = std::make_unique<CTextFieldVal>(field);
    pValue->SetText(text);
    // Both vectors must grow together, or later searches would pair values with the wrong link
    // field.
    m_values.push_back(std::move(pValue));
    m_linkFields.push_back(linkField);
}

// ---- Completion ------------------------------------------------------------------------------

void CImportEngine::CompleteRecord()
{
    // Tells a register's kind by its configuration key; a missing register or configuration
    // matches no kind.
    auto isKind = [](const CReg* pReg, const char* key) {
        return pReg && pReg->GetConfig() && pReg->GetConfig()->m_strKindKey == key;
    };
    // The lookup databases complete their own entries: a breed from the breed entry of the same
    // name, a title from the title entry (never adding one: the entry is being imported).
    if (isKind(m_pMainReg, "Breed"))
        return CompleteBreedFields(FIELD_NONE);
    if (isKind(m_pMainReg, "Title"))
        return CompleteTitleFields(FIELD_NONE, FALSE);
    // Otherwise only animal records carry registering bodies, breeds and titles.
    auto isAnimals = [&](const CReg* pReg) { return isKind(pReg, "Animal"); };
    // Several values usually share one link field, so the fields dealt with are remembered and
    // each linked record is completed once. The main record follows after the loop.
    std::vector<EField> done;
    // By index: a completion appends values (and their link fields) to the record.
    for (size_t i = 0; i < m_linkFields.size(); ++i) {
        // Taken by value, since the completions below may append to m_linkFields and move its
        // elements.
        const EField L = m_linkFields[i];
        if (!L || std::find(done.begin(), done.end(), L) != done.end())
            continue;
        done.push_back(L);
        if (!isAnimals(GetLinkTarget(*m_pMainReg, L)))
            continue;
        DeduceRegisteringBody(L);
        CompleteBreedFields(L);
        CompleteTitleFields(L, TRUE);
    }
    if (isAnimals(m_pMainReg)) {
        DeduceRegisteringBody(FIELD_NONE);
        CompleteBreedFields(FIELD_NONE);
        CompleteTitleFields(FIELD_NONE, TRUE);
    }
}

// Fills an empty registering body from the registration number, for the first and second number
// separately. With a known body "ABC", the number "abc 1234" gives the body "ABC" and becomes
// "1234", while "1234 ABC" gives the same body and keeps its text. A body given by the import
// leaves both values untouched.
void CImportEngine::DeduceRegisteringBody(EField linkField)
{
    if (!m_settings.m_bAutoDetectRegistry)
        return;
    const EField pairs[2][2] = {{a_str_regno, a_str_regbody}, {a_str_regno2, a_str_regbody2}};
    for (const auto& pair : pairs) {
        if (!GetImportValueText(linkField, pair[1]).IsEmpty())
            continue;
        CString number = GetImportValueText(linkField, pair[0]);
        if (number.IsEmpty())
            continue;
        // The names are fetched once per engine, and only when a number without a body turns up.
        if (!m_bRegisteringBodiesLoaded) {
            m_pLookups->GetRegisteringBodyNames(m_registeringBodies);
            m_bRegisteringBodiesLoaded = TRUE;
        }
        CString body;
        const CString upper = ToUpperText(number);
        // The loop ends with the first name found in the number, so the order of the list decides
        // when several would match.
        for (INT_PTR k = 0; k < m_registeringBodies.GetSize() && body.IsEmpty(); ++k) {
            const CString name = m_registeringBodies[k];
            if (name.IsEmpty() || upper.Find(ToUpperText(name)) < 0)
                continue;
            body = name;
            if (upper.Left(name.GetLength()) == ToUpperText(name)) {
                CString rest = number.Mid(name.GetLength());
                rest.Trim();
                // The index cannot be -1 here, because the number just read from this value was
                // not empty. The text is set directly, as SetImportValueText would ignore an empty
                // rest and leave a number that is nothing but the body's name.
                const int i = FindImportValue(linkField, pair[0]);
                if (auto* pText = dynamic_cast<CTextFieldVal*>(m_values[static_cast<size_t>(i)].get()))
                    pText->SetText(rest);
            }
        }
        // The default covers numbers in which no name was found; if it is empty too, the next call
        // adds nothing.
        if (body.IsEmpty())
            body = m_settings.m_strDefaultRegistry;
        SetImportValueText(linkField, pair[1], body);
    }
}

// Works in two stages: if no key field has a text, a breed is sought from variety or colour
// through the lookup table; then the entry of each key field that has a text fills what is still
// empty. The second stage also picks up a breed set by the first.
void CImportEngine::CompleteBreedFields(EField linkField)
{
    if (!m_bBreedKeyFieldsLoaded) {
        m_pLookups->GetBreedKeyFields(m_breedKeyFields);
        m_bBreedKeyFieldsLoaded = TRUE;
    }
    const std::vector<EField>& keys = m_breedKeyFields;
    std::vector<std::pair<EField, CString>> linked;
    const bool bBreedGiven = std::any_of(keys.begin(), keys.end(),
                                         [&](EField key) { return !GetImportValueText(linkField, key).IsEmpty(); });
    if (!bBreedGiven) {
        // A file that names only the colour or only the variety gives it to both.
        CString colour = GetImportValueText(linkField, a_str_breeddb_coatcolour);
        CString variety = GetImportValueText(linkField, a_str_breeddb_var);
        if (!colour.IsEmpty() && variety.IsEmpty()) {
            variety = colour;
            SetImportValueText(linkField, a_str_breeddb_var, variety);
        } else if (!variety.IsEmpty() && colour.IsEmpty()) {
            colour = variety;
            SetImportValueText(linkField, a_str_breeddb_coatcolour, colour);
        }
        // The lookup table turns the text into a breed the breed database knows, by the first
        // key field that has an entry of that text.
        const CString& file = m_settings.m_strLookupTableFile;
        // Succeeds only if the table translates the text and the breed database has an entry for
        // the result. The key field is set, but the entry's other texts are left to the loop at
        // the end.
        auto breedFrom = [&](const CString& text) {
            CString breed;
            if (file.IsEmpty() || text.IsEmpty() || !m_pLookups->LookupTable(file, text, breed) || breed.IsEmpty())
                return false;
            for (EField key : keys)
                if (m_pLookups->FindBreed(key, breed, linked)) {
                    SetImportValueText(linkField, key, breed);
                    return true;
                }
            return false;
        };
        // The variety has precedence. When one text was copied to both fields above, the second
        // test saves looking up the same text again.
        if (!breedFrom(variety) && colour != variety)
            breedFrom(colour);
    }
    // A breed named fills the fields of its entry that the import leaves empty.
    for (EField key : keys) {
        const CString text = GetImportValueText(linkField, key);
        if (text.IsEmpty() || !m_pLookups->FindBreed(key, text, linked))
            continue;
        // The empty test keeps the import's own texts, and also those filled in by an earlier
        // key's entry.
        for (const auto& [field, entryText] : linked)
            if (!entryText.IsEmpty() && GetImportValueText(linkField, field).IsEmpty())
                SetImportValueText(linkField, field, entryText);
    }
}

// Completes full title, short title and highlight style from one another. Texts already given are
// kept, and a title found by neither lookup may be noted for adding when bMayAdd allows it.
void CImportEngine::CompleteTitleFields(EField linkField, BOOL bMayAdd)
{
    CString full = GetImportValueText(linkField, a_str_title_full);
    CString shortTitle = GetImportValueText(linkField, a_str_title_short);
    if (full.IsEmpty() && shortTitle.IsEmpty())
        return;
    CString style = GetImportValueText(linkField, a_str_title_highlightstyle);
    BOOL bKnown = FALSE;
    CString s, f, h;
    if (!full.IsEmpty() && m_pLookups->FindTitleByFull(full, s, h)) {
        bKnown = TRUE;
        if (shortTitle.IsEmpty())
            shortTitle = s;
        if (style.IsEmpty())
            style = h;
    }
    // The short title may come from the entry just found by the full one. This second lookup then
    // fills only what is still empty, so the first entry's style has precedence.
    if (!shortTitle.IsEmpty() && m_pLookups->FindTitleByShort(shortTitle, f, h)) {
        bKnown = TRUE;
        if (full.IsEmpty())
            full = f;
        if (style.IsEmpty())
            style = h;
    }
    // A record with only an unknown short title gets no style; the default needs a full title.
    if (style.IsEmpty() && !full.IsEmpty())
        style = "Default";
    SetImportValueText(linkField, a_str_title_full, full);
    SetImportValueText(linkField, a_str_title_short, shortTitle);
    SetImportValueText(linkField, a_str_title_highlightstyle, style);
    if (!bKnown && bMayAdd && m_settings.m_bAutoAddTitles && m_pLookups->CanAddTitles()) {
        // Added to the title database only once the record is written and the import kept.
        if (full.IsEmpty())
            full = shortTitle;
        if (shortTitle.IsEmpty())
            shortTitle = full;
        // Both names are filled from each other for the new entry only: the record's values were
        // set above and stay as they were.
        m_pendingTitle = {full, shortTitle, "Default"};
    }
}

// ---- Combined import fields ------------------------------------------------------------------

namespace {

std::unique_ptr<CFieldVal> TextValue(EField field, const CString& text)
{
    auto p = std::make_unique<CTextFieldVal>(field);
    p->SetText(text);
    return p;
}

// Joins the words from index from up to but not including to; an empty range gives an empty text.
CString JoinWords(const CStringArray& words, int from, int to)
{
    CString s;
    for (int i = from; i < to; ++i)
        AppendWithSpace(s, words[i]);
    return s;
}

}  // namespace

// Compares without regard to case and after dropping full stops at the end, so "DR." matches "Dr".
BOOL CImportLookups::IsContactTitle(const CString& word)
{
    static const char* const titles[] = {"Mr", "Mrs", "Ms", "Miss", "Dr", "Prof", "Rev", "Sir", "Lady", "Lord", "Mx"};
    CString w = word;
    w.TrimRight('.');
    for (const char* t : titles)
        if (w.CompareNoCase(t) == 0)
            return TRUE;
    return FALSE;
}

const CSexNames& CImportEngine::SexNames()
{
    if (!m_pSexNames)
        m_pSexNames = std::make_unique<CSexNames>();
    return *m_pSexNames;
}

// Returns FALSE with out untouched for a field that is not one of the three combined ones.
// Otherwise it appends a fixed set of values, two for sex and status and three for a name, even
// when some of them are empty.
BOOL CImportEngine::DecodeCombined(const CFieldVal& prototype, const CReg& reg, const CString& textIn,
                                   const CString& params, std::vector<std::unique_ptr<CFieldVal>>& out)
{
    const EField field = prototype.GetField();
    if (field != x_titledanimal && field != x_sexandstatus && field != x_fullcontactname)
        return FALSE;
    (void)reg;
    CString text = textIn;
    text.Trim();
    if (field == x_sexandstatus) {
        // The sex is the first character and the status the one after it. The sexes are the
        // letters the species' terms give them ("B" and "S" for cavies) and else the plain "M" and
        // "F", so that an import reads what the program itself writes as well as other files.
        const CString upper = ToUpperText(text);
        // After decoding, pos is the byte offset of the second character, so a sex letter of
        // several bytes does not shift the status. "MN" gives male and not entire; "M" alone gives
        // male and entire.
        int pos = 0;
        if (!upper.IsEmpty())
            Utf8Decode(upper.GetString(), upper.GetLength(), pos);
        auto sex = std::make_unique<CBOOLFieldVal>(a_flag_male);
        BOOL bMale = FALSE;
        // An unknown letter leaves the sex value as constructed, with no sex set.
        if (SexNames().ReadLetter(upper, bMale))
            sex->SetBOOL(bMale);
        auto status = std::make_unique<CBOOLFieldVal>(a_flag_entire);
        status->SetBOOL(!(upper.GetLength() > pos && upper[pos] == 'N'));
        out.push_back(std::move(sex));
        out.push_back(std::move(status));
        return TRUE;
    }
    CStringArray words;
    SplitString(text, words, ' ', 0, 0, '(', ')');
    RemoveEmptyStrings(words);
    const int n = static_cast<int>(words.GetSize());
    if (field == x_fullcontactname) {
        // The surname is the last word that begins with a letter; known titles at the front
        // form the title.
        int surname = -1;
        // Searching from the end passes over suffixes such as "3rd". "Dr. Mary Ann Smith 3rd"
        // gives the title "Dr.", the forenames "Mary Ann" and the surname "Smith 3rd".
        for (int i = n - 1; i >= 0 && surname < 0; --i) {
            int pos = 0;
            if (UnicodeIsLetter(Utf8Decode(words[i].GetString(), words[i].GetLength(), pos)))
                surname = i;
        }
        int nTitle = 0;
        // Stopping at the surname keeps a name that is itself a title word: "Lord" alone becomes
        // the surname and not the title.
        while (nTitle < n && nTitle != surname && m_pLookups->IsContactTitle(words[nTitle]))
            ++nTitle;
        const CString title = JoinWords(words, 0, nTitle);
        // If no word begins with a letter, the surname stays empty and the words go to the
        // forenames.
        const CString forenames = surname < 0 ? JoinWords(words, nTitle, n) : JoinWords(words, nTitle, surname);
        const CString last = surname < 0 ? CString() : JoinWords(words, surname, n);
        out.push_back(TextValue(c_str_title, title));
        out.push_back(TextValue(c_str_forename, forenames));
        out.push_back(TextValue(c_str_surname, last));
        return TRUE;
    }
    // A titled name: the longest run of leading words that is a known title, at least one word
    // left as the name.
    int nCase = 0;
    CString split, table;
    ParseTextImportParams(params, nCase, split, table);
    CString full, shortTitle;
    int nTitleWords = 0;
    // The import's own table goes first. Its translation counts only if the title database knows
    // it, as a full or a short title; otherwise a shorter run is tried. The translated text is
    // what gets stored.
    if (!table.IsEmpty()) {
        for (int k = n - 1; k >= 1 && !nTitleWords; --k) {
            CString translated, other, style;
            if (!m_pLookups->LookupTable(table, JoinWords(words, 0, k), translated))
                continue;
            if (m_pLookups->FindTitleByFull(translated, other, style)) {
                full = translated, shortTitle = other, nTitleWords = k;
            } else if (m_pLookups->FindTitleByShort(translated, other, style)) {
                shortTitle = translated, full = other, nTitleWords = k;
            }
        }
    }
    // The first pass takes the words as written; the second drops one full stop from the end of
    // each, so that "Ch. Rex" can match a title "Ch". A shorter title matching as written
    // therefore beats a longer one that needs its stops dropped.
    for (int pass = 0; pass < 2 && !nTitleWords; ++pass) {
        CStringArray tried;
        tried.Copy(words);
        if (pass == 1)
            for (int i = 0; i < n; ++i)
                if (tried[i].Right(1) == ".")
                    tried[i] = tried[i].Left(tried[i].GetLength() - 1);
        // With "Grand Champion Blue Star" the runs of three, two and one words are tried in turn;
        // if "Grand Champion" is known, the name is "Blue Star". A single word never enters the
        // loop and remains the name.
        for (int k = n - 1; k >= 1 && !nTitleWords; --k) {
            const CString candidate = JoinWords(tried, 0, k);
            CString other, style;
            if (m_pLookups->FindTitleByFull(candidate, other, style))
                full = candidate, shortTitle = other, nTitleWords = k;
            else if (m_pLookups->FindTitleByShort(candidate, other, style))
                shortTitle = candidate, full = other, nTitleWords = k;
        }
    }
    // Built from the original words, so the name keeps full stops that the second pass removed for
    // comparing. Without a title the trimmed text is taken whole, inner spacing included.
    const CString name = nTitleWords ? JoinWords(words, nTitleWords, n) : text;
    out.push_back(TextValue(a_str_title_full, full));
    out.push_back(TextValue(a_str_title_short, shortTitle));
    out.push_back(TextValue(a_str_name, name));
    return TRUE;
}

// ---- Address and phone helpers ---------------------------------------------------------------

namespace {

BOOL Given(LPCTSTR p)
{
    return p && *p;
}

// Puts a part on a new line; an empty or null part adds nothing, so no blank lines arise.
void Join(CString& address, LPCTSTR part)
{
    if (!Given(part))
        return;
    if (!address.IsEmpty())
        address += "\r\n";
    address += part;
}

int CountLines(const CString& text)
{
    CStringArray lines;
    return SplitLinesAtAnyBreak(lines, text);
}

}  // namespace

// Lays the parts out in one of three ways and names the matching form by its line count. With a
// country but no other part, only outCountry is set, and address and formName keep what the caller
// passed in.
void FormatAddressByCountry(LPCTSTR line1, LPCTSTR line2, LPCTSTR line3, LPCTSTR town, LPCTSTR county, LPCTSTR postcode,
                            LPCTSTR country, BOOL bIncludeCountry, LPCTSTR defaultCountry, CString& address,
                            CString& outCountry, CString& formName)
{
    const BOOL bAny = Given(line1) || Given(line2) || Given(line3) || Given(town) || Given(county) || Given(postcode);
    CString strCountry = Given(country) ? country : "";
    // The default country is assumed only when there is some address to go with it.
    if (bAny && strCountry.IsEmpty())
        strCountry = Given(defaultCountry) ? defaultCountry : "";
    outCountry = strCountry;
    if (!bAny)
        return;
    CString a;
    CString form;
    // The middle part must be the last thing joined to the text, since the last part is appended
    // directly behind it.
    auto tail = [&](LPCTSTR middle, LPCTSTR last) {
        // The last part follows the middle one after ", ", or stands on its own line.
        if (Given(middle) && Given(last))
            a += CString(", ") + last;
        else
            Join(a, last);
    };
    const CString def = Given(defaultCountry) ? defaultCountry : "";
    // The short layouts without a country line are for addresses in the default country when the
    // caller does not want the country shown. The comparison is exact, so a country spelt
    // otherwise than the default gets the international layout.
    if (!bIncludeCountry && strCountry == def) {
        static const char* const usa[] = {"United States", "United States of America", "US", "USA", "U.S", "U.S.A"};
        BOOL bUsa = FALSE;
        for (const char* name : usa)
            if (strCountry.CompareNoCase(name) == 0)
                bUsa = TRUE;
        Join(a, line1);
        Join(a, line2);
        Join(a, line3);
        Join(a, town);
        if (bUsa) {
            tail(town, county);
            Join(a, postcode);
            if (Given(line1) && Given(town)) {
                const int n = CountLines(a);
                if (n >= 3 && n <= 5)
                    form.Format("USA-%dline", n);
            }
        } else {
            Join(a, county);
            tail(county, postcode);
            if (Given(line1) && Given(county)) {
                // Lines are counted in the finished text, so a part that itself contains line
                // breaks counts as several. Outside 3 to 5 the form name stays empty.
                const int n = CountLines(a);
                if (n >= 3 && n <= 5)
                    form.Format("UK-%dline", n);
            }
        }
    } else {
        Join(a, line1);
        Join(a, line2);
        Join(a, line3);
        Join(a, town);
        Join(a, county);
        tail(county, postcode);
        Join(a, strCountry);
        const int n = CountLines(a);
        // The range is one higher than for the other layouts, as the country takes a line of its
        // own.
        if (n >= 4 && n <= 6)
            form.Format("International-%dline", n);
    }
    address = a;
    formName = form;
}

// Tries the mask names in the order listed and takes the first whose mask accepts the number. If
// none does, or the number is empty, name keeps its earlier value.
void FindPhoneMaskName(const std::function<BOOL(const CString& name, CString& stringForm)>& lookup,
                       const CString& number, CString& name)
{
    if (number.IsEmpty() || !lookup)
        return;
    static const char* const names[] = {
        "Country Area-Exchg-Num", "Country Area Exchg Num", "Country Area-Num", "Country Area Num",
        "Area-Exchg-Num",         "Area Exchg Num",         "Area-Num",         "Area Num"};
    for (const char* candidate : names) {
        CString stringForm;
        CTextFieldMask mask;
        // A name that the lookup does not know, or whose mask cannot be read or has no definition,
        // is passed over and the next one tried.
        if (!lookup(candidate, stringForm) || !mask.FromString(stringForm) || mask.m_strDefinition.IsEmpty())
            continue;
        // An empty text from FormatText is what counts as a fit here.
        if (mask.FormatText(number).IsEmpty()) {
            name = candidate;
            return;
        }
    }
}
