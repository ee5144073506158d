/*
 * Turns a stored picture choice into typeset text: a caption, then the picture or a note that none
 * was given. LoadFromString restores a box from its packed text and converts older style kinds
 * into a source prefix, which GetCaptionText and GetPictureFieldCode put before field names.
 * Without a usable record, BuildTextArea supplies a bracket expression in place of a file name.
 * With one, SetRecord looks up the file name itself and appends finished markup to the expanded
 * text.
 */
#include "forms/PictureBox.h"

#include "foundation/GlobalFieldCodes.h"
#include "foundation/PackedArray.h"
#include "foundation/Terms.h"

#include "registers/Reg.h"

#include "typeset/StyleConfig.h"
#include "typeset/Typesetter.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CPictureBox, CBox)

namespace {

constexpr int PICTURE_NUMBER_MIN = 1;
constexpr int PICTURE_NUMBER_MAX = 4;  // a record keeps four picture file names
constexpr int POS_CENTRE = 0;
constexpr char MISSING_PICTURE[] = "*** Picture Not Given For This ~Animal~ ***";
// Style kinds of mating (6-10) and trial-mating (11-13) details showed the father's picture.
constexpr int STYLEKIND_FIRST_MATING = 6;
constexpr int STYLEKIND_LAST_TRIAL_MATING = 13;

// Writes number only on success, so the caller's default survives bad text. Only digits pass, two
// at most: "04" gives 4, while "-1", "004" and "10" are refused.
BOOL ReadPictureNumber(const CString& text, int& number)
{
    if (text.IsEmpty())
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return FALSE;
    if (text.GetLength() > 2)
        return FALSE;
    const int n = atoi(text);
    if (n < PICTURE_NUMBER_MIN || n > PICTURE_NUMBER_MAX)
        return FALSE;
    number = n;
    return TRUE;
}

}  // namespace

// ---- the picture data --------------------------------------------------------------------

void CPictureBoxData::Reset()
{
    m_nStyleKind = 0;
    m_nPictureNumber = PICTURE_NUMBER_MIN;
    m_strCaption.Empty();
}

CString CPictureBoxData::SaveToString() const
{
    CStringArray a;
    a.Add("c");
    a.Add(StyleKindToLetter(m_nStyleKind));
    CString n;
    n.Format("%d", m_nPictureNumber);
    a.Add(n);
    a.Add(m_strCaption);
    return PackStringArray(a);
}

BOOL CPictureBoxData::LoadFromString(LPCTSTR text)
{
    m_nPictureNumber = PICTURE_NUMBER_MIN;
    m_strCaption.Empty();
    CStringArray a;
    if (!UnpackStringArray(text, a) || a.GetSize() < 2)
        return FALSE;
    const CString& version = a[0];
    // The version letter fixes the item count, itself included: "a" has the style kind, "b" adds
    // the picture number, "c" the caption. An unknown letter gives -1, which no array size equals,
    // so the next test refuses it.
    const INT_PTR expected = version == "a" ? 2 : version == "b" ? 3 : version == "c" ? 4 : -1;
    if (a.GetSize() != expected)
        return FALSE;
    if (!StyleKindFromLetter(a[1], m_nStyleKind))
        return FALSE;
    if (expected >= 3 && !ReadPictureNumber(a[2], m_nPictureNumber))
        return FALSE;
    if (expected >= 4)
        m_strCaption = a[3];
    return TRUE;
}

// ---- the picture box ---------------------------------------------------------------------

BOOL CPictureBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CPictureBox*>(&other);
    return o && IsEqualBase(*o) && m_picture.m_nPictureNumber == o->m_picture.m_nPictureNumber &&
           m_picture.m_strCaption == o->m_picture.m_strCaption && m_strSource == o->m_strSource;
}

void CPictureBox::Reset()
{
    CBuiltTextAreaBox::Reset();
    m_picture.Reset();
    m_data.m_name = "Picture";
    m_strSource.Empty();
}

CString CPictureBox::SaveToString() const
{
    CStringArray a;
    a.Add("b");
    // LoadFromString reads the items in this order and calls the same CBox level, so the two must
    // change together.
    a.Add(CBox::SaveToString());
    a.Add(m_picture.SaveToString());
    a.Add(m_strSource);
    return PackStringArray(a);
}

BOOL CPictureBox::LoadFromString(LPCTSTR text)
{
    m_picture.Reset();
    m_strSource.Empty();
    CStringArray a;
    if (!UnpackStringArray(text, a) || a.GetSize() < 1)
        return FALSE;
    const BOOL withSource = a[0] == "b";
    if (!(a[0] == "a" && a.GetSize() == 3) && !(withSource && a.GetSize() == 4))
        return FALSE;
    if (!CBox::LoadFromString(a[1]) || !m_picture.LoadFromString(a[2]))
        return FALSE;
    if (withSource)
        m_strSource = a[3];
    if (m_picture.m_nStyleKind != 0) {
        // A kind from 6 to 13 becomes the prefix "Father": kind 8 with picture 2 and no stored
        // source then asks for FatherPictureFileName2. Clearing the kind afterwards keeps a box
        // that is saved and read again from gaining the prefix twice.
        if (m_picture.m_nStyleKind >= STYLEKIND_FIRST_MATING && m_picture.m_nStyleKind <= STYLEKIND_LAST_TRIAL_MATING)
            m_strSource += "Father";
        m_picture.m_nStyleKind = 0;
    }
    return TRUE;
}

CString CPictureBox::GetCaptionText() const
{
    if (m_picture.m_strCaption.IsEmpty())
        return CString();
    CString caption = m_picture.m_strCaption;
    // Each "<" gets the prefix, so with the source "Father" a caption code "<Name>" becomes
    // "<FatherName>".
    if (!m_strSource.IsEmpty())
        caption.Replace("<", CString("<") + m_strSource);
    return "{fPicture Label}" + caption + "\r\n";
}

CString CPictureBox::GetPictureFieldCode() const
{
    CString field;
    field.Format("%sPictureFileName%d", (LPCTSTR)m_strSource, m_picture.m_nPictureNumber);
    return MakeFieldCode(field);
}

void CPictureBox::BuildTextArea(CTextArea& area) const
{
    area.Reset();
    CString picture;
    picture.Format("[e%s,{p%%},[u[m%s]]]", (LPCTSTR)MISSING_PICTURE, (LPCTSTR)GetPictureFieldCode());
    area.m_texts[POS_CENTRE] = GetCaptionText() + ExpandTerms(picture);
}

void CPictureBox::SetRecord(CReg* pReg, DWORD entry)
{
    CTextArea area;
    BuildTextArea(area);
    const int e = int(entry);
    // An entry that is out of range or not allocated, or a null register, gets the text made
    // without a record. The range tests come before IsEntAllocated so that it is asked only about
    // numbers from 0 to below ENTRY_NONE.
    if (!pReg || e < 0 || e >= ENTRY_NONE || !pReg->IsEntAllocated(e)) {
        SetText(pReg, entry, area);
        return;
    }
    // The record's picture file name goes into the picture markup by itself, not through
    // the bracket expression and the record values' escaping, so that commas, brackets,
    // braces and the like in a file name stay part of the name.
    area.m_texts[POS_CENTRE] = GetCaptionText();
    SetText(pReg, entry, area);
    const CString path = pReg->ExpandFieldTokens(e, GetPictureFieldCode(), "", "", 0);
    CString picture;
    if (path.IsEmpty()) {
        picture = ExpandTerms(MISSING_PICTURE);
    } else {
        CString escaped = path;
        // For example, "a[1].jpg" becomes "a\[1].jpg"; the closing bracket is left as it is.
        escaped.Replace("[", "\\[");  // the typesetter's bracket pass takes "\[" as "["
        picture = CTypesetter::MakePictureCode(escaped);
    }
    // SetText has to run before this: it is given the caption alone, and the picture is added to
    // its result, not to its input.
    m_expanded.m_texts[POS_CENTRE] += picture;
}

void RegisterPictureBoxKind()
{
    RegisterBoxKind('p', [] { return std::unique_ptr<CBox>(std::make_unique<CPictureBox>()); });
}
