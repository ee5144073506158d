// Command ids of the accounting records (resources/acct/AcctCommands.rc).
#pragma once

#define ID_ACCT_SEARCH_SAME_ANIMAL 35000
#define ID_ACCT_SEARCH_SAME_CONTACT 35001
#define ID_ACCT_TAG_SAME_ANIMAL 35002
#define ID_ACCT_TAG_SAME_CONTACT 35003
