// String-table ids of the load errors of the breeding database's block
// (resources/breeding/BreedingLoadErrors.rc).
#pragma once

#define IDS_LOADERR_PVDOC_EXPECTED 8029
#define IDS_LOADERR_PVDOC_FORMAT 8070
#define IDS_LOADERR_PVDOC_LATER_VERSION 8114
#define IDS_LOADERR_ANC_HIGHLIGHT_FORMAT 8122
#define IDS_LOADERR_ANC_HIGHLIGHT_ITEM_FORMAT 8123
// Not one of the family: a file of another kind.
#define IDS_LOADERR_NOT_PVDOC 8140
// A count in the block larger than the file can hold: damage, not a format of another version.
#define IDS_LOADERR_PVDOC_DATA 8141
