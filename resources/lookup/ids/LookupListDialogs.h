// Ids of the list window of registering bodies (resources/lookup/LookupListDialogs.rc); its
// controls are those of the configurable objects' list dialog.
#pragma once

#define IDD_REGISTERING_BODIES 416
