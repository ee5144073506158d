// Ids of the logo box's and the picture box's pages and of the decorative-text browser
// (resources/forms/LogoPictureDialogs.rc).
#pragma once

// "Calligraphic Text": the wording's group, the frame the thumbnails window replaces.
#define IDD_CALLIGRAPHIC_TEXT 9640
#define IDC_CALLIGRAPHIC_WORDING 41960
#define IDC_CALLIGRAPHIC_FRAME 41961
// The thumbnails window takes this id in the frame's place.
#define IDC_CALLIGRAPHIC_THUMBNAILS 40639

// The logo box's "Logo" page; the custom logo's nine positions are the Custom Text
// controls (resources/typeset/ids/TypesetDialogs.h).
#define IDD_LOGO_BOX_PAGE 9641
#define IDC_LOGO_DEFAULT 41965
#define IDC_LOGO_PICTURE 41966
#define IDC_LOGO_PICTURE_FILE 41967
#define IDC_LOGO_CALLIGRAPHIC 41968
#define IDC_LOGO_CALLIGRAPHIC_LIST 41969
#define IDC_LOGO_CALLIGRAPHIC_CHOOSE 41970
#define IDC_LOGO_CUSTOM 41971

// The picture box's "Picture" page.
#define IDD_PICTURE_BOX_PAGE 9642
#define IDC_PICTURE_BOX_PREVIEW 41975
#define IDC_PICTURE_BOX_LABEL 41976
#define IDC_PICTURE_BOX_NUMBER_LABEL 41977
#define IDC_PICTURE_BOX_NUMBER 41978
#define IDC_PICTURE_BOX_NUMBER_SPIN 41979
#define IDC_PICTURE_BOX_NOTE 41980
