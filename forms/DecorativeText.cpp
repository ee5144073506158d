/*
 * Scans the known sub-folders of one folder for .tgf pictures at construction and keeps a sorted,
 * numbered list of the groups that have any. From then on the order and the numbers stay fixed,
 * and only a group's last selected name changes. Lookups go two ways: a stored path leads to a
 * group and then to a picture with its full path and number, and a number leads back to its group.
 * Group numbers are positions in the sorted list, not in the built-in table.
 */
#include "forms/DecorativeText.h"

#include "foundation/FileKinds.h"
#include "foundation/StringUtil.h"

#include <algorithm>
#include <iterator>

namespace {

struct SBuiltInGroup {
    const char* subFolder;
    const char* displayName;
    int columns;
    double aspect;
};

// The groups in the order they are looked for; the catalogue sorts them by display name.
constexpr SBuiltInGroup BUILT_IN_GROUPS[] = {
    {"Agreement", "'Agreement'", 3, 4.0},
    {"SaleAgreement", "'Sale Agreement'", 2, 6.0},
    {"TestMating\\OneLine", "'Test Mating' (one line)", 2, 6.0},
    {"TestMating\\TwoLine", "'Test Mating' (two lines)", 4, 2.0},
    {"TrialPedigree\\OneLine", "'Trial Pedigree' (one line)", 2, 6.0},
    {"TrialPedigree\\TwoLine", "'Trial Pedigree' (two lines)", 4, 2.0},
    {"MatingAgreement", "'Mating Agreement'", 2, 7.0},
    {"MatingCertificate\\OneLine", "'Mating Certificate' (one line)", 2, 7.0},
    {"MatingCertificate\\TwoLine", "'Mating Certificate' (two lines)", 3, 2.5},
    {"Pedigree", "'Pedigree'", 2, 4.0},
    {"PedigreeCertificate\\OneLine", "'Pedigree Certificate' (one line)", 2, 7.0},
    {"PedigreeCertificate\\TwoLine", "'Pedigree Certificate' (two lines)", 3, 2.5},
};

constexpr char FOLDER_PREFIX[] = "DecorativeText\\";
// 14 letters and the backslash; the assertion stops the build if the text and its length drift
// apart.
constexpr int FOLDER_PREFIX_LENGTH = 15;
static_assert(sizeof(FOLDER_PREFIX) - 1 == FOLDER_PREFIX_LENGTH);

// Stored paths come from both kinds of system, so either separator counts.
CString BackslashSeparated(LPCTSTR path)
{
    CString s(path ? path : "");
    s.Replace('/', '\\');
    return s;
}

}  // namespace

CDecorativeTextCatalogue::CDecorativeTextCatalogue(LPCTSTR folder) : m_strFolder(folder ? folder : "")
{
    m_groups.reserve(std::size(BUILT_IN_GROUPS));
    for (const SBuiltInGroup& g : BUILT_IN_GROUPS) {
        CDirListArray list;
        if (!list.Fill(AppendPath(AppendPath(m_strFolder, g.subFolder), "*.tgf")))
            continue;
        CDecorativeTextGroup group;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (!list[i].IsDirectory())
                group.m_fileNames.Add(list[i].strFileName);
        // Groups without pictures are left out, here or when the listing fails above, so no group
        // has an empty range of numbers.
        if (group.m_fileNames.GetSize() == 0)
            continue;
        group.m_strSubFolder = g.subFolder;
        group.m_strDisplayName = g.displayName;
        group.m_nColumns = g.columns;
        group.m_aspect = g.aspect;
        m_groups.push_back(std::move(group));
    }
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const CDecorativeTextGroup& a, const CDecorativeTextGroup& b) {
                         return CompareNoCase(a.m_strDisplayName, b.m_strDisplayName) < 0;
                     });
    // Numbering has to follow the sort, as the ranges run in list order: with 3 files in the first
    // group and 5 in the second, they hold 1 to 3 and 4 to 8.
    int base = 1;
    for (CDecorativeTextGroup& g : m_groups) {
        g.m_nBaseIndex = base;
        base += int(g.m_fileNames.GetSize());
    }
}

int CDecorativeTextCatalogue::FindGroupOfPath(LPCTSTR path, CString* fileName) const
{
    const CString p = BackslashSeparated(path);
    CString relative;
    if (p.GetLength() >= FOLDER_PREFIX_LENGTH && p.Left(FOLDER_PREFIX_LENGTH).CompareNoCase(FOLDER_PREFIX) == 0) {
        relative = p.Mid(FOLDER_PREFIX_LENGTH);
    } else {
        const int at = p.Find("\\DecorativeText\\");
        if (at < 0)
            return -1;
        // The extra 1 skips the leading backslash: in "C:\App\DecorativeText\Agreement\A1.tgf" at
        // is 6, so the rest starts at 22 with "Agreement".
        relative = p.Mid(at + 1 + FOLDER_PREFIX_LENGTH);
    }
    // Splitting at the last backslash keeps two-level sub-folders whole:
    // "TestMating\OneLine\T1.tgf" gives "TestMating\OneLine". A file directly under the folder
    // belongs to no group.
    const int slash = relative.ReverseFind('\\');
    if (slash < 1)
        return -1;
    const CString subFolder = relative.Left(slash);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (m_groups[i].m_strSubFolder.CompareNoCase(subFolder) == 0) {
            // Passed on without checking that the group lists such a file; FindPicture does that.
            if (fileName)
                *fileName = relative.Mid(slash + 1);
            return int(i);
        }
    }
    return -1;
}

BOOL CDecorativeTextCatalogue::FindPicture(LPCTSTR path, CString& fullPath, int& index) const
{
    CString name;
    const int group = FindGroupOfPath(path, &name);
    if (group < 0)
        return FALSE;
    const CDecorativeTextGroup& g = m_groups[size_t(group)];
    for (INT_PTR i = 0; i < g.m_fileNames.GetSize(); ++i) {
        if (g.m_fileNames[i].CompareNoCase(name) == 0) {
            // Rebuilt from this catalogue's folder, so a path stored under another folder still
            // leads to the picture here.
            fullPath = GetPicturePath(group, int(i));
            index = g.m_nBaseIndex + int(i);
            return TRUE;
        }
    }
    return FALSE;
}

void CDecorativeTextCatalogue::SetLastSelected(int group, LPCTSTR fileName)
{
    // A group out of range is ignored, and a null name clears the selection. The name is not
    // checked against the group's files.
    if (group >= 0 && group < GetGroupCount())
        m_groups[size_t(group)].m_strLastSelected = fileName ? fileName : "";
}

int CDecorativeTextCatalogue::FindGroupOfIndex(int index) const
{
    for (size_t i = 0; i < m_groups.size(); ++i) {
        const CDecorativeTextGroup& g = m_groups[i];
        // The end is exclusive: base 4 with 5 files holds 4 to 8. Numbers below 1 fall in no
        // group.
        if (index >= g.m_nBaseIndex && index < g.m_nBaseIndex + int(g.m_fileNames.GetSize()))
            return int(i);
    }
    return -1;
}

CString CDecorativeTextCatalogue::GetGroupFolder(int group) const
{
    if (group < 0 || group >= GetGroupCount())
        return CString();
    return AppendPath(m_strFolder, m_groups[size_t(group)].m_strSubFolder);
}

// The position counts from 0 within the group, so for a catalogue index it is the index less the
// group's m_nBaseIndex. Either number out of range gives an empty string.
CString CDecorativeTextCatalogue::GetPicturePath(int group, int position) const
{
    if (group < 0 || group >= GetGroupCount())
        return CString();
    const CDecorativeTextGroup& g = m_groups[size_t(group)];
    if (position < 0 || position >= int(g.m_fileNames.GetSize()))
        return CString();
    return AppendPath(GetGroupFolder(group), g.m_fileNames[position]);
}
