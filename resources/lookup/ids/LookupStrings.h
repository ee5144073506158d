// String ids of the lookup databases (resources/lookup/LookupStrings.rc).
#pragma once

// Load errors of a lookup data file's header.
#define IDS_LOADERR_LOOKUP_EXPECTED 8052
#define IDS_LOADERR_LOOKUP_FORMAT 8095
