#pragma once
// What the rectangular and the circular ancestor charts share: the subject and caption
// prefixes of the father's and the mother's half, the mask of the rows that show their own
// text, the relation path of each ancestor, and the stored head of both, versions "a" to "c":
// the box's own part, the chart settings, the four prefixes (from "b" on) and the mask; each
// chart's custom texts follow it.
#include "platform/base/String.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"

#include "forms/Box.h"

class CAncBox : public CBox {
public:
    void SetFatherPathPrefix(LPCTSTR p) { m_fatherPathPrefix = p ? p : ""; }
    void SetFatherRootPrefix(LPCTSTR p) { m_fatherRootPrefix = p ? p : ""; }
    void SetMotherPathPrefix(LPCTSTR p) { m_motherPathPrefix = p ? p : ""; }
    void SetMotherRootPrefix(LPCTSTR p) { m_motherRootPrefix = p ? p : ""; }

    // Ancestor `index` of the generation `depth` steps back from the record (1 the parents):
    // its relation path, a step a bit of the index from the highest ("Mother" for a set bit),
    // and the path and root prefixes of its half, the father's for the first half of the row.
    static CString AncestorPath(int depth, int index);
    CString AncestorPathPrefix(int depth, int index) const;
    const CString& AncestorRootPrefix(int depth, int index) const;

    UINT m_nCustomMask = 0;
    CString m_fatherPathPrefix, m_fatherRootPrefix, m_motherPathPrefix, m_motherRootPrefix;

protected:
    CAncBox() = default;
    CAncBox(const CAncBox&) = default;

    // The box part, the mask and the prefixes.
    BOOL IsEqualAncBase(const CAncBox& other) const;
    // No custom rows, no prefixes, the name "Ancestors".
    void ResetAncBase();
    // The layout resolution the box was given, else the form's.
    void GetLayoutPPI(const CBoxLayoutHost& form, int& ppiX, int& ppiY) const;

    struct SStoredHead {
        CString version;
        UINT mask = 0;
        int first = 0;  // the item of the first custom text
        // Boxes stored before "c" drew their chart's lines with the box's frame.
        BOOL DrewLinesWithFrame() const { return version != "c"; }
    };
    // Version "c" with the settings' text and the mask given; the caller adds its texts.
    void SaveStoredHead(CStringArray& items, const CString& settings, UINT mask) const;
    // The stored text's items and its head; FALSE for a text that does not unpack, a version or
    // an item count it does not know, or a part that does not read.
    template <class TSettings>
    BOOL LoadStoredHead(LPCTSTR text, CStringArray& items, TSettings& settings, SStoredHead& head)
    {
        if (!UnpackStringArray(text, items) || !ReadStoredHeadStart(items, head) || !CBox::LoadFromString(items[1]) ||
            !settings.FromString(items[2]))
            return FALSE;
        ReadStoredPrefixes(items, head);
        return ParseUnsignedValue(items[head.first - 1], head.mask);
    }
    // The frame's outer line becomes the chart's lines, and the frame goes.
    template <class TSettings> void TakeLinesFromFrame(TSettings& settings)
    {
        const CFrame::CLine& outer = m_data.m_frame.m_lines[0];
        settings.m_thickness = outer.width;
        settings.m_crLine = outer.colour;
        m_data.m_frame.Clear();
    }

private:
    static BOOL ReadStoredHeadStart(const CStringArray& items, SStoredHead& head);
    void ReadStoredPrefixes(const CStringArray& items, const SStoredHead& head);
};
