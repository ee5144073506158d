#pragma once
// The decorative-lettering pictures that come with the program, listed by group from the
// sub-folders of the "DecorativeText" folder; pictures are numbered from 1 over all groups.
#include "platform/base/Array.h"
#include "platform/base/String.h"

#include <vector>

struct CDecorativeTextGroup {
    CString m_strSubFolder;  // relative to the catalogue folder; may hold a backslash
    CString m_strDisplayName;
    int m_nColumns = 1;
    double m_aspect = 1.0;  // cell width over height
    CStringArray m_fileNames;
    CString m_strLastSelected;
    int m_nBaseIndex = 0;  // catalogue index of the first picture
};

class CDecorativeTextCatalogue {
public:
    explicit CDecorativeTextCatalogue(LPCTSTR folder);

    // The picture that a stored path names, relative ("DecorativeText\Agreement\A1.tgf") or
    // inside a full path; "/" separates as well as "\". FALSE leaves the out values alone.
    BOOL FindPicture(LPCTSTR path, CString& fullPath, int& index) const;
    void SetLastSelected(int group, LPCTSTR fileName);

    // The group and the full path of a catalogue index; -1 when no group holds it.
    int FindGroupOfIndex(int index) const;
    CString GetPicturePath(int group, int position) const;
    CString GetGroupFolder(int group) const;

    // The group a path names (steps 1 and 2 of FindPicture) with its file name; -1 for none.
    int FindGroupOfPath(LPCTSTR path, CString* fileName) const;

    const CString& GetFolder() const { return m_strFolder; }
    int GetGroupCount() const { return int(m_groups.size()); }
    const CDecorativeTextGroup& GetGroup(int i) const { return m_groups[size_t(i)]; }

private:
    CString m_strFolder;
    std::vector<CDecorativeTextGroup> m_groups;
};
