// Ids of the dialogs of configurable objects (resources/toolkit/ConfigObjectDialogs.rc): the
// list-management dialog, whose control ids the kinds' own list templates use too.
#pragma once

#define IDD_CONFIG_OBJECTS 409

#define IDC_CONFIG_OBJECTS_DUPLICATE 39117
#define IDC_CONFIG_OBJECTS_DELETE 39118
#define IDC_CONFIG_OBJECTS_SUMMARY 39119
#define IDC_CONFIG_OBJECTS_UPDATE 39120
#define IDC_CONFIG_OBJECTS_LIST 39121
#define IDC_CONFIG_OBJECTS_NEW 39122
#define IDC_CONFIG_OBJECTS_RENAME 39123
#define IDC_CONFIG_OBJECTS_COUNT 39124
#define IDC_CONFIG_OBJECTS_NOTE 39933
