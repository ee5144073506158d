// String-table ids of the load errors of indexes, entry bitmaps, search and sort criteria,
// saved searches, index columns and tags (resources/storage/RegLoadErrors.rc).
#pragma once

// Gives the string-table numbers of these load errors; RegisterLoadErrors.h takes others from the
// same 8000s, such as 8055, 8056 and 8061, so a gap here may be in use there.
#define IDS_LOADERR_ENTNO_ARRAY_RANGE         8000
#define IDS_LOADERR_REGMAP_RANGE              8001
#define IDS_LOADERR_INDEX_COLUMN_CORRUPT      8017
#define IDS_LOADERR_REGMAP_PARAMS             8018
#define IDS_LOADERR_ENT_COMPARE_EXPECTED      8039
#define IDS_LOADERR_ENT_MATCH_EXPECTED        8040
#define IDS_LOADERR_ENTNO_ARRAY_EXPECTED      8041
#define IDS_LOADERR_INDEX_EXPECTED            8058
#define IDS_LOADERR_INDEX_COLUMN_EXPECTED     8059
#define IDS_LOADERR_REGMAP_EXPECTED           8060
// Up to the index map, a kind's FORMAT id is its EXPECTED id plus 43: 8039 gives 8082 and 8060
// gives 8103. The tag ids further down are 2 apart.
#define IDS_LOADERR_ENT_COMPARE_FORMAT        8082
#define IDS_LOADERR_ENT_MATCH_FORMAT          8083
#define IDS_LOADERR_ENTNO_ARRAY_FORMAT        8084
#define IDS_LOADERR_INDEX_FORMAT              8101
#define IDS_LOADERR_INDEX_COLUMN_FORMAT       8102
#define IDS_LOADERR_REGMAP_FORMAT             8103
#define IDS_LOADERR_SAVED_SEARCH_FORMAT       8105
#define IDS_LOADERR_TAG_DEF_EXPECTED          8118
#define IDS_LOADERR_TAG_DEFS_EXPECTED         8119
#define IDS_LOADERR_TAG_DEF_FORMAT            8120
#define IDS_LOADERR_TAG_DEFS_FORMAT           8121
