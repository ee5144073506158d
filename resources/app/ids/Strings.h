// String-table ids of the program's general texts (resources/app/Strings.rc).
#pragma once

#define IDS_APP_NAME 1
#define IDS_APP_TITLE 2
#define IDS_COMPANY_NAME 3
