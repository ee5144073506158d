/*
 * Stores, loads and typesets a logo of one of three kinds. CLogoBoxData holds the choice and turns
 * it into positioned texts in BuildTextArea; CLogoBox wraps it as a form box whose saved string
 * nests the base box's string and the data's string. ConvertStoredData shortens stored picture
 * paths to relative ones, and ResolveRelativePaths joins relative ones to the program's pictures
 * folder.
 */
#include "forms/LogoBox.h"

#include "platform/base/Folders.h"

#include "foundation/GlobalFieldCodes.h"
#include "foundation/PackedArray.h"
#include "foundation/Preferences.h"
#include "foundation/StringUtil.h"

#include "typeset/Typesetter.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CLogoBox, CBox)

namespace {

// Both counts must follow the matching SaveToString, since LoadFromString refuses a string with
// any other number of items.
constexpr int LOGO_DATA_ITEMS = 5;  // "a", style letter, kind letter, picture path, text area
constexpr int LOGO_BOX_ITEMS = 3;   // "a", the box head, the logo data
constexpr int POS_CENTRE = 0;
constexpr int POS_NORTH_EAST = 5;
constexpr int POS_SOUTH_WEST = 8;
constexpr char LOGO_STYLE[] = "Logo";
constexpr char PICTURE_MARKUP[] = "{p%s}";

CString PictureMarkup(LPCTSTR path)
{
    CString s;
    s.Format(PICTURE_MARKUP, path);
    return s;
}

// Replaces one character by one, so a position found in the copy is also right in the original
// path.
CString BackslashSeparated(const CString& path)
{
    CString s(path);
    s.Replace('/', '\\');
    return s;
}

}  // namespace

// ---- the logo data -----------------------------------------------------------------------

void CLogoBoxData::Reset()
{
    m_nKind = kindDefault;
    m_customArea.Reset();
    // Filled even though the kind is the default, so that a switch to kindCustom has a text to
    // show.
    m_customArea.SetEntry(POS_CENTRE, LOGO_STYLE, "Sample custom logo");
    m_strPicturePath.Empty();
}

BOOL CLogoBoxData::IsEqual(const CLogoBoxData& other) const
{
    return m_customArea.IsEqual(other.m_customArea) && m_strPicturePath == other.m_strPicturePath &&
           m_nKind == other.m_nKind;
}

CString CLogoBoxData::SaveToString() const
{
    static const char* const KIND_LETTERS[] = {"d", "o", "t"};
    CStringArray a;
    a.Add("a");
    // LoadFromString does not look at this item, but it has to be there for the count and for the
    // places of the items after it.
    a.Add("i");
    // The letters are indexed by the kind's number; a number outside the enum is saved as the
    // default logo.
    a.Add(KIND_LETTERS[m_nKind >= kindDefault && m_nKind <= kindCustom ? m_nKind : kindDefault]);
    a.Add(m_strPicturePath);
    a.Add(m_customArea.ToString());
    return PackStringArray(a);
}

BOOL CLogoBoxData::LoadFromString(LPCTSTR text)
{
    // Starting from the defaults means that a string refused for its form or kind leaves no trace
    // of the earlier logo.
    Reset();
    CStringArray a;
    if (!UnpackStringArray(text, a) || a.GetSize() != LOGO_DATA_ITEMS || a[0] != "a")
        return FALSE;
    // "a" is accepted as a second spelling of the default kind; saving writes it back as "d".
    const CString& kind = a[2];
    if (kind == "t")
        m_nKind = kindCustom;
    else if (kind == "o")
        m_nKind = kindPicture;
    else if (kind == "d" || kind == "a")
        m_nKind = kindDefault;
    else
        return FALSE;
    m_strPicturePath = a[3];
    return m_customArea.FromString(a[4]);
}

void CLogoBoxData::BuildTextArea(CTextArea& area) const
{
    area.Reset();
    switch (m_nKind) {
    case kindCustom:
        area.Copy(m_customArea);
        return;
    case kindPicture:
        // A path is taken as it stands: no terms are expanded in it.
        // Braces and bars in the file's name stay part of the name.
        area.m_texts[POS_CENTRE] = CTypesetter::MakePictureCode(m_strPicturePath);
        return;
    default:
        break;
    }
    const CPreferences& prefs = Prefs();
    const BOOL isPath = prefs.m_nDefaultLogoIsPath != 0;
    const BOOL isText = prefs.m_nDefaultLogoIsText != 0;
    // Both flags set gives two entries, picture at the north east and text at the south west.
    // Neither gives a notice to the user, and exactly one gives the single $Logo field in the
    // centre.
    if (isPath && isText) {
        area.SetEntry(POS_NORTH_EAST, LOGO_STYLE, PictureMarkup(MakeFieldCode("$LogoPath")));
        area.SetEntry(POS_SOUTH_WEST, LOGO_STYLE, MakeFieldCode("$LogoText"));
    } else if (!isPath && !isText) {
        area.SetEntry(POS_CENTRE, LOGO_STYLE,
                      "*** Logo not set - select Preferences from the Configure menu to set it ***");
    } else {
        area.SetEntry(POS_CENTRE, LOGO_STYLE, MakeFieldCode("$Logo"));
    }
}

// ---- the logo box ------------------------------------------------------------------------

BOOL CLogoBox::IsEqual(const CCloneableObject& other) const
{
    auto* o = dynamic_cast<const CLogoBox*>(&other);
    return o && IsEqualBase(*o) && m_logo.IsEqual(o->m_logo);
}

void CLogoBox::Reset()
{
    CBuiltTextAreaBox::Reset();
    m_logo.Reset();
    m_data.m_name = "Logo";
}

CString CLogoBox::SaveToString() const
{
    CStringArray a;
    a.Add("a");
    // The class name is needed: an unqualified call would come back to this override without end.
    a.Add(CBox::SaveToString());
    a.Add(m_logo.SaveToString());
    return PackStringArray(a);
}

BOOL CLogoBox::LoadFromString(LPCTSTR text)
{
    m_logo.Reset();
    CStringArray a;
    // The order of the tests matters: the items are read only after their number is known to be
    // right.
    return UnpackStringArray(text, a) && a.GetSize() == LOGO_BOX_ITEMS && a[0] == "a" && CBox::LoadFromString(a[1]) &&
           m_logo.LoadFromString(a[2]);
}

void CLogoBox::MakePathsRelative(const CStringArray& folders)
{
    CString& path = m_logo.m_strPicturePath;
    const CString search = BackslashSeparated(path);
    int at = -1;
    // The first folder in the list that occurs in the path wins, wherever it stands; empty entries
    // are skipped.
    for (INT_PTR i = 0; i < folders.GetSize() && at < 0; ++i)
        if (!folders[i].IsEmpty())
            at = search.Find(BackslashSeparated(folders[i]));
    if (at < 0)
        return;
    // For the folder "DecorativeText\", "C:/Prog/DecorativeText/Star.bmp" matches at 8 and becomes
    // "DecorativeText/Star.bmp", then "DecorativeText/Star.tgf" below. A path without a match has
    // already returned with its extension untouched.
    path = path.Mid(at);
    static const char* const CONVERTED[] = {".jpg", ".jpe", ".jpeg", ".bmp", ".wmf", ".emf"};
    for (const char* ext : CONVERTED) {
        const int n = int(strlen(ext));
        // The whole ending is compared, ignoring case, so ".jpe" does not catch a ".jpeg" name.
        if (path.GetLength() >= n && path.Right(n).CompareNoCase(ext) == 0) {
            path = path.Left(path.GetLength() - n) + ".tgf";
            break;
        }
    }
}

void CLogoBox::ConvertStoredData()
{
    CStringArray folders;
    folders.Add("DecorativeText\\");
    MakePathsRelative(folders);
}

void CLogoBox::ResolveRelativePaths(LPCTSTR)
{
    // Logo pictures ship with the program, so a relative one lies in the program's pictures folder.
    CString& path = m_logo.m_strPicturePath;
    // Empty and absolute paths stay as they are, and so does one with a drive letter but no root,
    // such as "C:star.tgf". The folder argument plays no part.
    if (!path.IsEmpty() && IsRelativePath(path) && !(path.GetLength() >= 2 && path[1] == ':'))
        path = AppendPath(GetProgramArtworkFolder(), path);
}

void RegisterLogoBoxKind()
{
    // The letter must be the one GetKindLetter returns.
    RegisterBoxKind('l', [] { return std::unique_ptr<CBox>(std::make_unique<CLogoBox>()); });
}
