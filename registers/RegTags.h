// Record tags of a register: 12 tag definitions (8 user tags and 4 system tags that the
// program sets on inserts and updates), the active tags that tagging operations set and
// clear, and the tag match pattern that defines the tag-matched records.
#pragma once

#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>

constexpr int REG_TAG_COUNT = 12;
constexpr DWORD REG_TAGS_USER = 0x000000FF;
constexpr DWORD REG_TAG_INSERTED_MANUALLY = 0x80000000;
constexpr DWORD REG_TAG_UPDATED_MANUALLY = 0x40000000;
constexpr DWORD REG_TAG_INSERTED_BY_IMPORT = 0x20000000;
constexpr DWORD REG_TAG_UPDATED_BY_IMPORT = 0x10000000;
constexpr DWORD REG_TAGS_SYSTEM = 0xF0000000;
constexpr DWORD REG_TAGS_ALL = REG_TAGS_USER | REG_TAGS_SYSTEM;
static_assert(REG_TAGS_SYSTEM == (REG_TAG_INSERTED_MANUALLY | REG_TAG_UPDATED_MANUALLY | REG_TAG_INSERTED_BY_IMPORT |
                                  REG_TAG_UPDATED_BY_IMPORT),
              "the system tags are the four the program sets");

// What an operation on tag bits does with the bits it is given.
enum ERegTagOp : int {
    tagop_set = 0,
    tagop_clear = 1,
    tagop_toggle = 2,
};

enum ERegTagShape : BYTE {
    rts_square = 0,
    rts_circle = 1,
    rts_triangle = 2,
};

// One tag definition.
struct CRegTagDef {
    CString m_strLabel;
    DWORD m_dwMask = 0;
    BYTE m_bSystem = 0;
    COLORREF m_colour = 0;
    BYTE m_shape = rts_square;

    bool operator==(const CRegTagDef& o) const
    {
        return m_strLabel == o.m_strLabel && m_dwMask == o.m_dwMask && m_bSystem == o.m_bSystem &&
               m_colour == o.m_colour && m_shape == o.m_shape;
    }
    bool operator!=(const CRegTagDef& o) const { return !(*this == o); }

    void Reset() { *this = CRegTagDef(); }
    // Byte 0xA6, byte version 0, label, dword mask, byte system flag, dword colour, byte
    // shape. A failed load resets the definition.
    void Serialize(CArchive& ar);
};

// The 12 definitions in tag order.
class CRegTagDefs {
public:
    CRegTagDefs() { ResetTagDefs(); }

    // The defaults: "Tag 1" to "Tag 8" and the four system tags.
    void ResetTagDefs();
    CRegTagDef& operator[](int i) { return m_defs[Check(i)]; }
    const CRegTagDef& operator[](int i) const { return m_defs[Check(i)]; }
    bool operator==(const CRegTagDefs& o) const;
    bool operator!=(const CRegTagDefs& o) const { return !(*this == o); }

    // The labels of the tags whose masks meet the mask, each in single quotes, joined by
    // ", ", in tag order.
    CString FormatTagLabels(DWORD dwMask) const;

    // Byte 0xA7, byte version 0, dword count (12), then the definitions. All stored
    // definitions are read and the first 12 kept; any failure restores the defaults.
    void Serialize(CArchive& ar);

private:
    static int Check(int i);
    CRegTagDef m_defs[REG_TAG_COUNT];
};

// Which records count as tag matched: relaxed (mode 1), any selected tag set; restrictive
// (mode 0), every selected tag in use set.
struct CRegTagPattern {
    DWORD m_dwMask = REG_TAGS_ALL;
    int m_nMode = 1;

    BOOL Matches(DWORD dwTags) const
    {
        if (m_nMode != 0)
            return (dwTags & m_dwMask) != 0;
        return (m_dwMask & REG_TAGS_ALL & ~dwTags) == 0;
    }
    // Byte version 1, dword mask, byte mode; another version is the archive's generic error.
    void Serialize(CArchive& ar);
};

// Before tagging or untagging records: asks, under the prompt name, whether to go on with the
// active tags. No lets the user choose other active tags (chooseActive answers FALSE when
// the choice is cancelled; *pbChanged is set when the active tags change) and asks again.
// FALSE when the user cancels.
BOOL ConfirmTagOperation(const CRegTagDefs& defs, DWORD& dwActive, LPCTSTR pszVerb, LPCTSTR pszPrompt,
                         const std::function<BOOL(DWORD& dwActive)>& chooseActive, BOOL* pbChanged = nullptr);
// How the user chooses other active tags for a register (the tag selection dialog, which the
// window layer installs); without one nothing is chosen. FALSE when cancelled.
class CReg;
using RegActiveTagsChooser = std::function<BOOL(CReg& reg, DWORD& dwActive)>;
void SetRegActiveTagsChooser(RegActiveTagsChooser chooser);
BOOL ChooseActiveTagsOfReg(CReg& reg, DWORD& dwActive);

// Before tagging records when nTagged records already carry an active tag: offers to untag
// them first (clearActive does it). FALSE when the user cancels.
BOOL ConfirmTagReplace(int nTagged, const CString& singular, const CString& plural, LPCTSTR pszPrompt,
                       const std::function<void()>& clearActive);
