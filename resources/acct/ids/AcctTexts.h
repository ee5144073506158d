#pragma once
// The accounting records' load errors.
#define IDS_LOADERR_ACCT_CONFIG_FORMAT 10008
