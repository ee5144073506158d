/*
 * Builds the default tag definitions, stores and loads them together with the match pattern, and
 * asks the questions that precede a tagging operation. A definition set is stored as a count
 * followed by each definition's own block, and a failed load falls back to the defaults before the
 * exception goes on. ConfirmTagOperation shows the active tags through FormatTagLabels and leaves
 * choosing others to a callback. One chooser is shared by the whole program:
 * SetRegActiveTagsChooser installs it and ChooseActiveTagsOfReg calls it.
 */
#include "registers/RegTags.h"

#include "platform/base/Archive.h"
#include "platform/base/Exceptions.h"

#include "resources/storage/ids/RegLoadErrors.h"

#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/PromptException.h"

#include <utility>

void CRegTagDef::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0xA6) << BYTE(0) << m_strLabel << m_dwMask << m_bSystem << DWORD(m_colour) << m_shape;
        return;
    }
    try {
        ReadStoredByteHead(ar, 0xA6, 0, IDS_LOADERR_TAG_DEF_EXPECTED, IDS_LOADERR_TAG_DEF_FORMAT);
        // The colour is stored as a DWORD, so it is read through one and then assigned.
        DWORD colour = 0;
        ar >> m_strLabel >> m_dwMask >> m_bSystem >> colour >> m_shape;
        m_colour = colour;
    } catch (...) {
        // The fields are read straight into the members, so a failure midway would otherwise leave
        // a mix of new and old values.
        Reset();
        throw;
    }
}

// Both index operators pass through here, so an index outside 0 to 11 throws instead of reaching
// past the array.
int CRegTagDefs::Check(int i)
{
    if (i < 0 || i >= REG_TAG_COUNT)
        AfxThrowInvalidArgException();
    return i;
}

void CRegTagDefs::ResetTagDefs()
{
    // A COLORREF keeps red in its low byte, so 0x002068FF is red 255, green 104, blue 32. Four
    // colours serve eight tags and the shape tells the pairs apart: Tag 1 and Tag 5 share a
    // colour, one as a square, the other as a circle.
    static const COLORREF userColours[4] = {0x00FF00FF, 0x00FFFF00, 0x002068FF, 0x00009300};
    for (int i = 0; i < 8; ++i) {
        CRegTagDef& d = m_defs[i];
        d.m_strLabel.Format("Tag %d", i + 1);
        // Gives 0x01 for the first tag up to 0x80 for the eighth, which together make up
        // REG_TAGS_USER.
        d.m_dwMask = DWORD(1) << i;
        d.m_bSystem = 0;
        d.m_colour = userColours[i % 4];
        d.m_shape = i < 4 ? rts_square : rts_circle;
    }
    static const struct {
        const char* label;
        DWORD mask;
        COLORREF colour;
        BYTE shape;
    } system[4] = {
        {"Inserted Manually", REG_TAG_INSERTED_MANUALLY, 0x00CBC0FF, rts_square},
        {"Updated Manually", REG_TAG_UPDATED_MANUALLY, 0x00CBC0FF, rts_circle},
        {"Inserted by Import", REG_TAG_INSERTED_BY_IMPORT, 0x0000D7FF, rts_square},
        {"Updated by Import", REG_TAG_UPDATED_BY_IMPORT, 0x0000D7FF, rts_circle},
    };
    for (int i = 0; i < 4; ++i) {
        // System tags fill slots 8 to 11, after the user tags. Their order here is also their
        // order in storage and in label lists.
        CRegTagDef& d = m_defs[8 + i];
        d.m_strLabel = system[i].label;
        d.m_dwMask = system[i].mask;
        d.m_bSystem = 1;
        d.m_colour = system[i].colour;
        d.m_shape = system[i].shape;
    }
}

bool CRegTagDefs::operator==(const CRegTagDefs& o) const
{
    for (int i = 0; i < REG_TAG_COUNT; ++i)
        if (m_defs[i] != o.m_defs[i])
            return false;
    return true;
}

// With the default definitions, 0x5 gives 'Tag 1', 'Tag 3'. Bits that no definition covers add
// nothing, and a mask of 0 gives an empty string.
CString CRegTagDefs::FormatTagLabels(DWORD dwMask) const
{
    CString out;
    for (const CRegTagDef& d : m_defs) {
        if ((d.m_dwMask & dwMask) == 0)
            continue;
        if (!out.IsEmpty())
            out += ", ";
        out += "'" + d.m_strLabel + "'";
    }
    return out;
}

void CRegTagDefs::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(0xA7) << BYTE(0) << DWORD(REG_TAG_COUNT);
        for (CRegTagDef& d : m_defs)
            d.Serialize(ar);
        return;
    }
    try {
        ReadStoredByteHead(ar, 0xA7, 0, IDS_LOADERR_TAG_DEFS_EXPECTED, IDS_LOADERR_TAG_DEFS_FORMAT);
        // The count comes from the input and may be anything. It is widened to 64 bits before it
        // is multiplied by 13, so a huge count cannot wrap round to a small size and pass the
        // test.
        DWORD count = 0;
        ar >> count;
        // Tags a short list does not hold keep their defaults.
        ResetTagDefs();
        // Each definition takes at least 13 bytes: a count the input cannot hold is damage.
        if (ar.GetRemainingBytes() < ULONGLONG(count) * 13)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        for (DWORD i = 0; i < count; ++i) {
            CRegTagDef d;
            d.Serialize(ar);
            // Definitions past the twelfth are still read in full, since that is what moves the
            // archive on to the data behind the list.
            if (i < DWORD(REG_TAG_COUNT))
                m_defs[i] = d;
        }
    } catch (...) {
        // Some slots may already hold loaded definitions when a later one fails.
        ResetTagDefs();
        throw;
    }
}

void CRegTagPattern::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << BYTE(1) << m_dwMask << BYTE(m_nMode);
        return;
    }
    BYTE version = 0;
    ar >> version;
    // The version is tested before any member is written, so an unknown one leaves the pattern as
    // it was.
    if (version != 1)
        AfxThrowArchiveException(CArchiveException::genericException);
    BYTE mode = 0;
    ar >> m_dwMask >> mode;
    m_nMode = mode;
}

BOOL ConfirmTagOperation(const CRegTagDefs& defs, DWORD& dwActive, LPCTSTR pszVerb, LPCTSTR pszPrompt,
                         const std::function<BOOL(DWORD& dwActive)>& chooseActive, BOOL* pbChanged)
{
    for (;;) {
        const int answer = YesNoCancelMsgRaw(pszPrompt,
                                             "The following tag(s) will be %s:\n- %s\n\nDo you want to proceed?\n\n"
                                             "(if you would like to proceed but with different tags, click 'No')",
                                             pszVerb, defs.FormatTagLabels(dwActive).GetString());
        if (answer == IDYES)
            return TRUE;
        // No without a chooser ends the operation just as Cancel does, since there is no way to
        // arrive at other tags.
        if (answer != IDNO || !chooseActive)
            return FALSE;
        // The chooser works on a copy, so whatever it writes before being cancelled does not reach
        // the active tags.
        DWORD chosen = dwActive;
        const BOOL bChosen = chooseActive(chosen);
        if (bChosen && chosen != dwActive) {
            // *pbChanged is only ever set to TRUE here, so the caller has to start it at FALSE.
            dwActive = chosen;
            if (pbChanged)
                *pbChanged = TRUE;
        }
        // A question switched off with No as its answer would come back as No for ever: the
        // tags just chosen are the answer then.
        if (pszPrompt && *pszPrompt && !GetMessageBoxSetting(pszPrompt))
            return bChosen;
    }
}

BOOL ConfirmTagReplace(int nTagged, const CString& singular, const CString& plural, LPCTSTR pszPrompt,
                       const std::function<void()>& clearActive)
{
    if (nTagged <= 0)
        return TRUE;
    CString already;
    if (nTagged == 1)
        already.Format("There is already 1 tagged %s", singular.GetString());
    else
        already.Format("There are already %s tagged %s", FormatCountText(FCT_GROUPED, nTagged).GetString(),
                       plural.GetString());
    const int answer = YesNoCancelMsgRaw(pszPrompt, "%s.\n\nDo you want to untag the previously tagged %s first?",
                                         already.GetString(), (nTagged == 1 ? singular : plural).GetString());
    if (answer == IDCANCEL)
        return FALSE;
    // Yes and No both let the tagging go on. No merely leaves the earlier tags in place, so the
    // new ones add to them.
    if (answer == IDYES && clearActive)
        clearActive();
    return TRUE;
}

namespace {
RegActiveTagsChooser& ActiveTagsChooser()
{
    // Built on first use, so a chooser can be installed even while other static objects are still
    // being set up.
    static RegActiveTagsChooser chooser;
    return chooser;
}
}  // namespace

void SetRegActiveTagsChooser(RegActiveTagsChooser chooser)
{
    ActiveTagsChooser() = std::move(chooser);
}

BOOL ChooseActiveTagsOfReg(CReg& reg, DWORD& dwActive)
{
    // Calling an empty std::function throws, hence the test first.
    return ActiveTagsChooser() ? ActiveTagsChooser()(reg, dwActive) : FALSE;
}
