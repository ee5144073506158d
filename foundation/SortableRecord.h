// Records sorted by up to four keys chosen at run time. The key description holds four key
// bytes, most significant first; each picks a key, its text comparison and its direction.
#pragma once

#include "platform/base/Collections.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"

enum EGenericSortKey : DWORD {
    gsk_text1 = 0x20,
    gsk_text2 = 0x10,
    gsk_int1 = 0x08,
    gsk_int2 = 0x00,  // with any other bit set, or none of the three key bits
    gsk_matchcase = 0x40,
    gsk_descending = 0x80,
};

class CGenericSortObject : public CObject {
public:
    CString m_strKey1;
    CString m_strKey2;
    int m_nKey1 = 0;
    int m_nKey2 = 0;

    // The user's own data.
    CString m_strData1;
    CString m_strData2;
    CString m_strData3;
    DWORD_PTR m_dwUserData = 0;
};

int CompareGenericSortObjects(const CGenericSortObject& a, const CGenericSortObject& b, DWORD keys);
// Records at two positions of an array of CGenericSortObject; a position outside the array
// raises the invalid-argument exception.
int CompareGenericSortObjectsAt(const CObArray& array, INT_PTR i, INT_PTR j, DWORD keys);
void SortGenericSortObjects(CObArray* array, DWORD keys);
