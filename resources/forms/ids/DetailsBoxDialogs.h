// Ids of the details box's page (resources/forms/DetailsBoxDialogs.rc).
#pragma once

#define IDD_DETAILS_BOX_PAGE 514
#define IDC_DETAILS_BOX_CHANGE 39171
#define IDC_DETAILS_BOX_USE_CUSTOM 39172
#define IDC_DETAILS_BOX_RESET 39173
#define IDC_DETAILS_BOX_DESCRIPTION 39174
