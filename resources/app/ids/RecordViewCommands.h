// Ids of the commands that the main frame's tool bars carry besides the record view's own
// (resources/registers/ids/RegViewCommands.h): the form pane's and the contacts' commands.
#pragma once

#define ID_FORM_DESIGN_MODE 33154
#define ID_FORM_EXPORT_DISPLAYED 33156  // Database/Export/Displayed Form...
#define ID_FORM_PRINT 33163
#define ID_FORM_PRINT_DROPDOWN 33165
#define ID_FORM_PROPERTIES 33166
#define ID_FORM_SAVE_AS 33167
#define ID_SEND_EMAIL 33132
#define ID_VISIT_WEBSITE 33135
