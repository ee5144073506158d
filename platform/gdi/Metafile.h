// Windows metafiles (WMF, with or without the placeable header) and enhanced metafiles
// (EMF) that users keep as pictures. They are read record by record, every size checked
// against what is left, and played into a recorded picture: the drawing records that common
// drawing programs write are drawn, records this player does not know are skipped.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>

// A recorded picture from the bytes of a WMF or EMF file; null with the reason in error
// when the data is not a metafile or is damaged. Delete it with DeleteEnhMetaFile; draw
// it with CDC::PlayMetaFile or PlayEnhMetaFile, its frame from GetEnhMetaFileFrame.
HENHMETAFILE LoadMetafileData(const void* data, size_t size, CString* error);
HENHMETAFILE LoadMetafileFile(LPCTSTR path, CString* error);

// The classic names for the same.
HENHMETAFILE GetEnhMetaFile(LPCTSTR lpszMetaFile);
HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb);
HENHMETAFILE SetWinMetaFileBits(UINT nSize, const BYTE* lpMeta16Data, HDC hdcRef, const void* lpMFP);
